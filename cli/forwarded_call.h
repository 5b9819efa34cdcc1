// Defines a library function by its own name as a forwarder to the same
// function in the library that cli/shared_library.h opens when it is first
// needed: the compiler checks each definition against the library's own
// declaration, and the address is looked up once, at the first call.
#pragma once

#include "cli/shared_library.h"

// CVN_FORWARDED_CALL(library, result type, name, (parameters), (arguments))
#define CVN_FORWARDED_CALL(library, result, name, parameters, arguments)                           \
    extern "C" result name parameters {                                                            \
        static const auto call =                                                                   \
            reinterpret_cast<decltype(&name)>(cli::SharedLibrarySymbol(library, #name));           \
        return call arguments;                                                                     \
    }
