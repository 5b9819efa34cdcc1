// The kernel's control functions for test hosts (exports/standin_control.h).
#include "exports/standin_control.h"

#include "exports/control_text.h"
#include "standin/host_log.h"
#include "standin/kernel/documents.h"

#include <string>
#include <vector>

extern "C" DocumentContext* CvnTestCreateDocument(uint32_t sampleRate, int32_t channels) {
    try {
        return &standin::CreateDocument(sampleRate, channels)->context;
    } catch (...) {
        return nullptr;
    }
}

extern "C" void CvnTestDestroyDocument(DocumentContext* document) {
    standin::DestroyDocument(standin::FindDocument(document));
}

extern "C" int32_t CvnTestSetSamples(DocumentContext* document, const int16_t* samples,
                                     int32_t count) {
    standin::Document* found = standin::FindDocument(document);
    // A negative count would put the end of the range before its start. A count of 0 passes and
    // hands SetSamples an empty vector.
    if (found == nullptr || count < 0) {
        return 0;
    }
    try {
        standin::SetSamples(found, std::vector<int16_t>(samples, samples + count));
        return 1;
    } catch (...) {
        return 0;
    }
}

extern "C" int32_t CvnTestFrameCount(const DocumentContext* document) {
    const standin::Document* found = standin::FindDocument(document);
    // -1 marks an unknown document, apart from the 0 of an empty one.
    return found != nullptr ? standin::FrameCount(found) : -1;
}

extern "C" int32_t CvnTestCommittedSample(const DocumentContext* document, int32_t frame,
                                          int32_t channel) {
    const standin::Document* found = standin::FindDocument(document);
    // 0 is also a silent sample's value; CvnTestFrameCount tells an unknown document apart by its
    // -1.
    return found != nullptr ? standin::CommittedSample(found, frame, channel) : 0;
}

extern "C" void CvnTestPlaceWindow(DocumentContext* document, int32_t firstByte,
                                   int32_t byteCount) {
    standin::Document* found = standin::FindDocument(document);
    if (found != nullptr) {
        standin::PlaceWindow(found, firstByte, byteCount);
    }
}

extern "C" void CvnTestStartHostLog(void) {
    try {
        standin::StartHostLog();
    } catch (...) {
    }
}

extern "C" int32_t CvnTestHostCallCount(void) {
    return static_cast<int32_t>(standin::HostLog().size());
}

extern "C" int32_t CvnTestHostCallName(int32_t index, char* buffer, int32_t size) {
    const auto& log = standin::HostLog();
    // The sign is tested before the cast, which would turn -1 into a huge index. With three logged
    // calls, 0 to 2 pass.
    if (index < 0 || static_cast<size_t>(index) >= log.size() || size <= 0) {
        return -1;
    }
    return CopyControlText(log[static_cast<size_t>(index)].function, buffer, size);
}

extern "C" int32_t CvnTestMessageBoxCount(void) {
    return static_cast<int32_t>(standin::MessageBoxTexts().size());
}

extern "C" int32_t CvnTestMessageBoxText(int32_t index, char* buffer, int32_t size) {
    const auto& texts = standin::MessageBoxTexts();
    // A size of 0 gives -1 here, so the length comes only with a copy: a size of 1 writes just the
    // terminator and still returns the whole length.
    if (index < 0 || static_cast<size_t>(index) >= texts.size() || buffer == nullptr || size <= 0) {
        return -1;
    }
    return CopyControlText(texts[static_cast<size_t>(index)], buffer, size);
}

extern "C" void CvnTestShowMessageBoxes(int32_t on) {
    standin::ShowMessageBoxes(on != 0);
}
