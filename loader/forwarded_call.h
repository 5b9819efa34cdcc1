// Defines a library function by its own name as a forwarder to the same
// function in a library that loader/shared_library.h opens when it is first
// needed: the compiler checks each definition against the library's own
// declaration, and the address is looked up once, at the first call.
#pragma once

#include "loader/shared_library.h"

#include <string>

namespace loader {

// The address of the function `name` in `library`, the library opened first
// when it is not yet; throws `Error` ("cannot call NAME: " and the reason,
// which names the file and its Debian package) when either cannot be found.
template <typename Error> void* ForwardedFunction(SharedLibrary* library, const char* name) {
    std::string reason;
    void* symbol = SharedLibrarySymbol(library, name, &reason);
    if (symbol == nullptr) {
        throw Error{std::string("cannot call ") + name + ": " + reason};
    }
    return symbol;
}

} // namespace loader

// CVN_FORWARDED_CALL(error type, library, result type, name, (parameters),
// (arguments)): the first call throws the library's user's error type when the
// function cannot be found (ForwardedFunction).
#define CVN_FORWARDED_CALL(error, library, result, name, parameters, arguments)                    \
    extern "C" result name parameters {                                                            \
        static const auto call =                                                                   \
            reinterpret_cast<decltype(&name)>(loader::ForwardedFunction<error>(library, #name));   \
        return call arguments;                                                                     \
    }
