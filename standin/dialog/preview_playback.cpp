// The preview through waveOut (preview_playback.h): the whole preview as one
// buffer, written once; stopping resets the device and lets it go. The native
// build has no sound output.
#include "standin/dialog/preview_playback.h"

#if defined(_WIN32)
#include <mmsystem.h>
#endif

#include <vector>

namespace standin {

#if defined(_WIN32)

namespace {

// Plays a preview by handing the device one buffer that stays in memory until playback is stopped.
// A single Playback, shared by the functions here, holds the device, the header and the samples; a
// null device means that nothing is open. PlayPreview first stops the old preview, then fills,
// opens, prepares and writes; PreviewPlayed looks at the header's flags, and StopPreview undoes
// the steps in reverse. Without _WIN32 the same three functions exist but play nothing.
struct Playback {
    HWAVEOUT device = nullptr;
    WAVEHDR header{};
    std::vector<int16_t> samples;
};

Playback& Playing() {
    static Playback playback;
    return playback;
}

} // namespace

std::string PlayPreview(const Document* preview) {
    // Must come before the resize below, which could move memory that the device is still reading.
    // It also means that an empty preview silences the one before.
    StopPreview();
    const int32_t frames = preview != nullptr ? FrameCount(preview) : 0;
    if (frames <= 0) {
        return "the preview is empty";
    }
    Playback& playback = Playing();
    const int32_t channels = preview->context.channels;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    try {
        playback.samples.resize(count);
    } catch (...) {
        return "no memory for the preview's samples";
    }
    preview->samples.Read(0, static_cast<int64_t>(count), playback.samples.data());

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = preview->context.sampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    // For 44100 Hz stereo, a frame is 4 bytes and a second 176400.
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    MMRESULT result = waveOutOpen(&playback.device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (result != MMSYSERR_NOERROR) {
        playback.device = nullptr;
        playback.samples.clear();
        return "no sound device";
    }
    playback.header = WAVEHDR{};
    // The device reads straight from this vector, so it must not change size until the header is
    // unprepared.
    playback.header.lpData = reinterpret_cast<LPSTR>(playback.samples.data());
    playback.header.dwBufferLength = static_cast<DWORD>(playback.samples.size() * 2);
    result = waveOutPrepareHeader(playback.device, &playback.header, sizeof playback.header);
    if (result == MMSYSERR_NOERROR) {
        result = waveOutWrite(playback.device, &playback.header, sizeof playback.header);
    }
    if (result != MMSYSERR_NOERROR) {
        // If preparing failed, WHDR_PREPARED is not set, so StopPreview skips unpreparing and just
        // closes the device.
        StopPreview();
        return "the sound device refused it";
    }
    return "";
}

bool PreviewPlayed() {
    const Playback& playback = Playing();
    return playback.device != nullptr && (playback.header.dwFlags & WHDR_DONE) != 0;
}

void StopPreview() {
    Playback& playback = Playing();
    if (playback.device == nullptr) {
        return;
    }
    // The reset returns a buffer still queued; until then waveOut refuses to unprepare the header
    // or close the device.
    waveOutReset(playback.device);
    if ((playback.header.dwFlags & WHDR_PREPARED) != 0) {
        waveOutUnprepareHeader(playback.device, &playback.header, sizeof playback.header);
    }
    waveOutClose(playback.device);
    playback.device = nullptr;
    playback.header = WAVEHDR{};
    playback.samples.clear();
}

#else

std::string PlayPreview(const Document*) {
    return "no sound output in this build";
}

bool PreviewPlayed() {
    return false;
}

void StopPreview() {}

#endif

} // namespace standin
