// Defines a library function by its own name as a forwarder to the same
// function in a library that loader/shared_library.h opens when it is first
// needed: the compiler checks each definition against the library's own
// declaration, and the address is looked up once, at the first call.
#pragma once

#include "loader/shared_library.h"

// CVN_FORWARDED_CALL(lookup, library, result type, name, (parameters),
// (arguments)): `lookup(library, "name")` returns the function's address or
// throws its user's error.
#define CVN_FORWARDED_CALL(lookup, library, result, name, parameters, arguments)                   \
    extern "C" result name parameters {                                                            \
        static const auto call = reinterpret_cast<decltype(&name)>(lookup(library, #name));        \
        return call arguments;                                                                     \
    }
