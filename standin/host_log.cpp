/*
 * Keeps one process-wide list of host calls, with switches for recording and an optional observer.
 * LogHostCall does the appending; the other functions set, replace or read this shared state.
 */
#include "standin/host_log.h"

#include <utility>

namespace standin {

namespace {

bool recording = false;
bool sampleCalls = false;

// A function-local static is built on first use, so it exists even for a caller running during
// static initialisation.
std::function<void(const HostCall&)>& Observer() {
    static std::function<void(const HostCall&)> observer;
    return observer;
}

std::vector<HostCall>& Calls() {
    static std::vector<HostCall> calls;
    return calls;
}

} // namespace

void StartHostLog() {
    Calls().clear();
    recording = true;
}

void StopHostLog() {
    recording = false;
}

void RestoreHostLog(std::vector<HostCall> calls) {
    Calls() = std::move(calls);
}

// Returns the live list, not a snapshot: a caller that wants to restore it later must copy it
// before StartHostLog clears it.
const std::vector<HostCall>& HostLog() {
    return Calls();
}

void LogSampleCalls(bool on) {
    sampleCalls = on;
}

bool SampleCallsLogged() {
    return sampleCalls;
}

bool HostLogging() {
    return recording;
}

void LogHostCall(const char* function, std::vector<int64_t> args, const char* text,
                 bool callbackSet) {
    if (!recording) {
        return;
    }
    HostCall call;
    call.function = function;
    call.args = std::move(args);
    call.textSet = text != nullptr;
    if (text != nullptr) {
        call.text = text;
    }
    call.callbackSet = callbackSet;
    Calls().push_back(std::move(call));
    if (Observer()) {
        // The observer must not keep this reference, as a later push_back may move the records.
        Observer()(Calls().back());
    }
}

void SetHostCallObserver(std::function<void(const HostCall&)> observer) {
    Observer() = std::move(observer);
}

std::vector<std::string> HostCallNames() {
    std::vector<std::string> names;
    names.reserve(Calls().size());
    for (const HostCall& call : Calls()) {
        names.push_back(call.function);
    }
    return names;
}

} // namespace standin
