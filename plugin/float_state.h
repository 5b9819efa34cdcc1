// The floating-point state of the plug-in's arithmetic, whatever its host set.
// The rendering and the dialogs' numbers are written for doubles as IEEE
// arithmetic gives them: 53-bit precision, rounding to nearest, every
// exception masked. On the x87 unit of the 32-bit target that is a control
// word, and a host may run with another one (64-bit precision from a C
// runtime's start-up, 24 bits after a graphics library set it, another
// rounding). So every function the host calls runs its body in the plug-in's
// state (WithPlugInFloatState), every call into the host runs in the state
// the host had (CallHost: its control and status words as it left them), and
// the host gets that state back when the plug-in returns. Where doubles are
// not kept on the x87 unit (the native 64-bit build) both are the call itself.
//
// Every switch is a call of its own with the x87 registers empty, as they are
// at any call: the bodies and host functions return integers or pointers.
#pragma once

#include <cstdint>
#include <type_traits>

// The x87 environment as fnstenv stores it in 32-bit mode: control, status
// and tag words, the last instruction and operand.
struct X87Environment {
    uint32_t words[7];
};
static_assert(sizeof(X87Environment) == 28);

#if defined(__i386__)

// The host's environment while the plug-in runs a call of the host's (the
// innermost one); null outside such a call.
extern X87Environment* HostFloatEnvironment;

// Out of line, so that no double stays in an x87 register across a switch.
void SaveX87Environment(X87Environment* environment);
void LoadX87Environment(const X87Environment* environment);
// 53-bit precision, rounding to nearest, every exception masked, the
// exception flags cleared.
void LoadPlugInControlWord();

// Runs `body`, the work of a function that the host called, in the plug-in's
// state; the host has its own state back on return.
template <class Body> auto WithPlugInFloatState(Body body) -> decltype(body()) {
    static_assert(std::is_integral_v<decltype(body())> || std::is_pointer_v<decltype(body())>);
    X87Environment host;
    SaveX87Environment(&host);
    X87Environment* const outer = HostFloatEnvironment;
    HostFloatEnvironment = &host;
    LoadPlugInControlWord();
    const auto result = body();
    HostFloatEnvironment = outer;
    LoadX87Environment(&host);
    return result;
}

// Calls the host function `function` in the host's state, and keeps the
// state it comes back with for the return to the host.
template <class Function, class... Args>
auto CallHost(Function* function, Args... args) -> decltype(function(args...)) {
    using Result = decltype(function(args...));
    static_assert(std::is_integral_v<Result> || std::is_pointer_v<Result>);
    X87Environment* const host = HostFloatEnvironment;
    if (host == nullptr) {
        return function(args...); // not inside a call of the host's (a test of the parts)
    }
    X87Environment own;
    SaveX87Environment(&own);
    LoadX87Environment(host);
    const Result result = function(args...);
    SaveX87Environment(host);
    LoadX87Environment(&own);
    return result;
}

#else

template <class Body> auto WithPlugInFloatState(Body body) -> decltype(body()) {
    return body();
}

template <class Function, class... Args>
auto CallHost(Function* function, Args... args) -> decltype(function(args...)) {
    return function(args...);
}

#endif
