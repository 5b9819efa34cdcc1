// The stand-in host's record of every call the plug-in makes into the two host
// libraries, in order, with its arguments, so that tests see the plug-in as
// the host sees it. Recording is off until StartHostLog; while it is off a
// logged call costs one bool test.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standin {

struct HostCall {
    std::string function;      // the host function's own name, e.g. "AddUndoOperation"
    std::vector<int64_t> args; // integer arguments in order; records are expanded in place
                               // ({code, start, length} of an EditRange), pointers left out
    std::string text;          // the text argument (caption, message, format), if any;
                               // a null text is logged as ""
    bool callbackSet = false;  // whether the plug-in's progress callback record was non-null
    bool textSet = false;      // whether the text argument was a non-null pointer
};

// Starts a fresh log (recording on) or stops recording (the log is kept).
void StartHostLog();
void StopHostLog();
const std::vector<HostCall>& HostLog();
// Puts a log taken before back in place (the recording goes on or stays off).
void RestoreHostLog(std::vector<HostCall> calls);
// The per-sample calls are recorded only when asked (they are many).
void LogSampleCalls(bool on);
bool SampleCallsLogged();

// Appends a call when recording; `text` null: no text (or a null text argument).
void LogHostCall(const char* function, std::vector<int64_t> args, const char* text = nullptr,
                 bool callbackSet = false);
bool HostLogging();

// Called with each call as it is logged, before the host acts on it (so that
// a test sees the plug-in's state at the moment of the call); null: none.
void SetHostCallObserver(std::function<void(const HostCall&)> observer);

// The names of the logged calls, in order: handy for sequence tests.
std::vector<std::string> HostCallNames();

} // namespace standin
