// A host call as the tools' tests compare sequences of them: the function,
// its integer arguments and its text (from the stand-in's host log).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct Call {
    std::string function;
    std::vector<int64_t> args;
    std::string text;
};

inline bool operator==(const Call& a, const Call& b) {
    return a.function == b.function && a.args == b.args && a.text == b.text;
}

inline std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.function << "(";
    for (int64_t arg : call.args) {
        out << arg << ",";
    }
    return out << "\"" << call.text << "\")";
}

} // namespace testing_support
