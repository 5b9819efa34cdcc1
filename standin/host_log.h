// The stand-in host's record of every call the plug-in makes into the two host
// libraries, in order, with its arguments, so that tests see the plug-in as
// the host sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct HostCall {
    std::string function;       // the host function's own name, e.g. "AddUndoOperation"
    std::vector<int64_t> args;  // integer arguments in order; records are expanded in place
                                // ({code, start, length} of an EditRange), pointers left out
    std::string text;           // the text argument (caption, message, format), if any
    bool callbackSet = false;   // whether the plug-in's progress callback record was non-null
};

// Starts a fresh log (recording on) or stops recording.
void StartHostLog();
void StopHostLog();
const std::vector<HostCall>& HostLog();
// The per-sample calls are recorded only when asked (they are many).
void LogSampleCalls(bool on);
bool SampleCallsLogged();

void LogHostCall(const char* function, std::vector<int64_t> args, const char* text = nullptr);
bool HostLogging();

// The names of the logged calls, in order: handy for sequence tests.
std::vector<std::string> HostCallNames();

} // namespace standin
