/*
 * Plays a sample source through PortAudio with blocking writes and lists the output devices. Both
 * entry points load the library, start a session and check it before they ask for devices; playing
 * then opens a stream, feeds it block by block and waits for the device to run empty. Session and
 * stream are scoped objects, so a thrown error or an interruption closes the stream before the
 * session ends. Standard error is silenced only around the calls where the sound libraries
 * chatter.
 */
#include "playback/playback.h"

#include "playback/playback_libraries.h"

#include <portaudio.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace playback {

using audiofile::SampleSource;

namespace {

// Blocks handed to the device: about 20 ms, so that Ctrl-C stops the sound
// within a block and the device's own buffer.
constexpr int64_t kBlocksPerSecond = 50;
constexpr int64_t kMinBlockFrames = 64;
// The progress line is redrawn at most this often.
constexpr int64_t kRedrawMs = 100;

// ALSA's and JACK's libraries print on standard error what they try while
// PortAudio looks for devices (cards that are not there, a JACK server that
// does not run); PortAudio's own result says what matters.
class QuietStandardError {
  public:
    QuietStandardError() {
        // What the program has already printed goes out before the descriptor is switched, or it
        // would end up in /dev/null.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy there would be no way back, so standard error is then left as it
        // is.
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

class PortAudioSession {
  public:
    PortAudioSession() {
        QuietStandardError quiet;
        status_ = Pa_Initialize();
    }
    ~PortAudioSession() {
        // Pa_Terminate may only pair with a Pa_Initialize that succeeded.
        if (status_ == paNoError) {
            QuietStandardError quiet;
            Pa_Terminate();
        }
    }
    PortAudioSession(const PortAudioSession&) = delete;
    PortAudioSession& operator=(const PortAudioSession&) = delete;
    PaError Status() const { return status_; }

  private:
    PaError status_;
};

// Owns the stream. It has to be declared after the session, so that it is closed before
// Pa_Terminate runs. The abort drops what is still queued, which is what silences the device
// promptly after Ctrl-C or an error; after a finished playback the stream is already stopped and
// the abort's result is ignored.
class OutputStream {
  public:
    ~OutputStream() {
        if (stream_ != nullptr) {
            QuietStandardError quiet;
            Pa_AbortStream(stream_);
            Pa_CloseStream(stream_);
        }
    }
    PaStream** Address() { return &stream_; }
    PaStream* Get() const { return stream_; }

  private:
    PaStream* stream_ = nullptr;
};

std::string PortAudioText(PaError status) {
    std::string text = Pa_GetErrorText(status);
    // For this one code the general text says little; the host's own message is added when there
    // is one.
    if (status == paUnanticipatedHostError) {
        const PaHostErrorInfo* host = Pa_GetLastHostErrorInfo();
        if (host != nullptr && host->errorText != nullptr && host->errorText[0] != '\0') {
            text += ": ";
            text += host->errorText;
        }
    }
    return text;
}

// Minutes, seconds and tenths, cut off and not rounded: 83456 ms gives "1:23.4".
std::string Clock(int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(ms / 60000),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms / 100 % 10));
    return text;
}

void DrawPlayed(const PlaybackDisplay& display, const SampleSource& source, int64_t heardFrames) {
    const int64_t rate = source.sampleRate;
    const int64_t heardMs = heardFrames * 1000 / rate;
    // A source shorter than a millisecond gives 0 here; the line is then drawn with a total of 1.
    const int64_t totalMs = source.frames * 1000 / rate;
    const std::string caption =
        "Playing " + source.name + " " + Clock(heardMs) + " of " + Clock(totalMs);
    // Milliseconds fit the line's 32-bit positions for any file (24 days).
    display.drawLine(caption.c_str(), static_cast<int32_t>(heardMs),
                     static_cast<int32_t>(totalMs > 0 ? totalMs : 1));
}

// Stopping a stream drains it, but not every device plays to the end before
// it returns (ALSA's PulseAudio plug-in drops the last few tens of
// milliseconds): waits until the device has taken back all of its buffer
// (write space as when nothing was written), at most twice the latency and a
// second, or Ctrl-C.
void WaitUntilPlayed(const PlaybackDisplay& display, PaStream* stream, signed long emptyAvailable,
                     int64_t latencyFrames, uint32_t sampleRate) {
    constexpr int64_t kPollMs = 5;
    // With a latency of 4410 frames at 44100 Hz the limit is 1000 + 200 = 1200 ms.
    const int64_t limitMs = 1000 + 2 * latencyFrames * 1000 / sampleRate;
    const int64_t startMs = display.clockMs();
    // An `emptyAvailable` of zero or below (an error code) gives nothing to compare with, so there
    // is no wait at all.
    while (emptyAvailable > 0 && !display.interrupted() && display.clockMs() - startMs < limitMs) {
        const signed long available = Pa_GetStreamWriteAvailable(stream);
        if (available < 0 || available >= emptyAvailable) {
            return;
        }
        Pa_Sleep(kPollMs);
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char matters: tolower is undefined for the negative values that
        // bytes above 127 can have.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

void OpenPortAudio() {
    std::string missing;
    if (!loader::OpenSharedLibrary(&PortAudioLibrary, &missing)) {
        throw PlaybackUnavailable{"cannot play: " + missing};
    }
}

void CheckSession(const PortAudioSession& session) {
    if (session.Status() != paNoError) {
        throw PlaybackUnavailable{"cannot play: the sound system could not start (" +
                                  PortAudioText(session.Status()) + ")"};
    }
}

// The output devices of a started session, with their indexes.
std::vector<std::pair<PaDeviceIndex, OutputDevice>> ListOutputs() {
    std::vector<std::pair<PaDeviceIndex, OutputDevice>> outputs;
    const PaDeviceIndex count = Pa_GetDeviceCount();
    const PaDeviceIndex standard = Pa_GetDefaultOutputDevice();
    for (PaDeviceIndex index = 0; index < count; ++index) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
        if (info != nullptr && info->maxOutputChannels > 0 && info->name != nullptr) {
            // The index is stored because devices without outputs are skipped, so a place in this
            // list is not PortAudio's index.
            outputs.push_back({index, {info->name, info->maxOutputChannels, index == standard}});
        }
    }
    return outputs;
}

// The device `wanted` names: the default for "", else its whole name, else
// the one name that holds it (case aside).
PaDeviceIndex ChooseDevice(const std::string& wanted) {
    if (wanted.empty()) {
        return Pa_GetDefaultOutputDevice();
    }
    const auto outputs = ListOutputs();
    std::vector<PaDeviceIndex> holding;
    for (const auto& [index, device] : outputs) {
        // A whole name wins even after partial matches were collected: for "USB", the devices "USB
        // Audio" and "USB" give the second.
        if (device.name == wanted) {
            return index;
        }
        if (Lower(device.name).find(Lower(wanted)) != std::string::npos) {
            holding.push_back(index);
        }
    }
    if (holding.size() == 1) {
        return holding.front();
    }
    std::string names;
    for (const auto& output : outputs) {
        names += (names.empty() ? "" : ", ") + ("\"" + output.second.name + "\"");
    }
    throw PlaybackUnavailable{
        "cannot play: " +
        (holding.empty()
             ? "no sound output device is named \"" + wanted + "\""
             : "\"" + wanted + "\" is part of the names of several sound output devices") +
        " (the devices: " + (names.empty() ? "none" : names) + "; see cvnsyn play --list-devices)"};
}

} // namespace

std::vector<OutputDevice> OutputDevices() {
    OpenPortAudio();
    PortAudioSession session;
    CheckSession(session);
    std::vector<OutputDevice> devices;
    for (auto& output : ListOutputs()) {
        devices.push_back(std::move(output.second));
    }
    return devices;
}

PlaybackEnd Play(const SampleSource& source, const PlaybackDisplay& display,
                 const std::string& wanted) {
    OpenPortAudio();
    PortAudioSession session;
    CheckSession(session);
    const PaDeviceIndex device = ChooseDevice(wanted);
    // With no default device the choice is paNoDevice, which ends in the same error as a device
    // without information.
    const PaDeviceInfo* info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
    if (info == nullptr) {
        throw PlaybackUnavailable{"cannot play: no sound output device was found"};
    }
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = source.channels;
    // Has to match the int16_t buffer that the source fills below.
    parameters.sampleFormat = paInt16;
    parameters.suggestedLatency = info->defaultHighOutputLatency;
    OutputStream stream;
    {
        // The inner scope ends the silence before playing starts; a throw from it also restores
        // standard error before the caller can report the error.
        QuietStandardError quiet;
        // The null callback selects blocking writes: Pa_WriteStream waits for room, and that paces
        // the loop below.
        const PaError opened =
            Pa_OpenStream(stream.Address(), nullptr, &parameters, source.sampleRate,
                          paFramesPerBufferUnspecified, paClipOff | paDitherOff, nullptr, nullptr);
        if (opened != paNoError) {
            throw PlaybackUnavailable{"cannot play: the sound device \"" + std::string(info->name) +
                                      "\" does not open for " + std::to_string(source.sampleRate) +
                                      " Hz " + (source.channels == 1 ? "mono" : "stereo") + " (" +
                                      PortAudioText(opened) + ")"};
        }
        const PaError started = Pa_StartStream(stream.Get());
        if (started != paNoError) {
            throw PlaybackUnavailable{"cannot play: the sound device \"" + std::string(info->name) +
                                      "\" does not start (" + PortAudioText(started) + ")"};
        }
    }
    // Has to be asked before the first write: it is the mark by which WaitUntilPlayed recognises
    // an empty buffer.
    const signed long emptyAvailable = Pa_GetStreamWriteAvailable(stream.Get());
    const PaStreamInfo* streamInfo = Pa_GetStreamInfo(stream.Get());
    const int64_t latencyFrames =
        streamInfo != nullptr ? static_cast<int64_t>(streamInfo->outputLatency * source.sampleRate)
                              : 0;
    // 44100 Hz gives blocks of 882 frames. Below 3200 Hz a fiftieth of a second is under 64 frames
    // and the minimum applies, which also keeps the loop's step above zero.
    int64_t block = source.sampleRate / kBlocksPerSecond;
    block = block < kMinBlockFrames ? kMinBlockFrames : block;
    std::vector<int16_t> buffer(static_cast<size_t>(block * source.channels));
    const bool draw = display.drawLine != nullptr;
    int64_t lastDrawMs = 0;
    for (int64_t first = 0; first < source.frames; first += block) {
        if (display.interrupted()) {
            break;
        }
        // The last block may be shorter: 2000 frames in blocks of 882 go out as 882, 882 and 236.
        const int64_t count = source.frames - first < block ? source.frames - first : block;
        source.read(first, count, buffer.data());
        const PaError written =
            Pa_WriteStream(stream.Get(), buffer.data(), static_cast<unsigned long>(count));
        // A late first block is heard late, not lost.
        if (written != paNoError && written != paOutputUnderflowed) {
            if (draw) {
                display.clearLine();
            }
            throw PlaybackError{"playback failed: " + PortAudioText(written)};
        }
        if (draw && display.clockMs() - lastDrawMs >= kRedrawMs) {
            lastDrawMs = display.clockMs();
            // What was written is heard only after the latency: with 4410 frames of it, the first
            // block of 882 gives a negative position, drawn as 0.
            const int64_t heard = first + count - latencyFrames;
            DrawPlayed(display, source, heard < 0 ? 0 : heard);
        }
    }
    // After an interruption nothing is drained; the stream's destructor cuts the sound off.
    if (!display.interrupted()) {
        // Returns once the device has played what it was given.
        {
            QuietStandardError quiet; // ALSA reports the underrun of the emptied buffer
            // Has to come before the stop, which on some devices would lose the end of the sound.
            WaitUntilPlayed(display, stream.Get(), emptyAvailable, latencyFrames,
                            source.sampleRate);
            Pa_StopStream(stream.Get());
        }
        if (draw) {
            // The last line drawn in the loop lags by the latency, so the full length is shown
            // once at the end.
            DrawPlayed(display, source, source.frames);
        }
    }
    if (draw) {
        display.clearLine();
    }
    // Asked again here, so a Ctrl-C during the final wait also counts as interrupted.
    return display.interrupted() ? PlaybackEnd::Interrupted : PlaybackEnd::Finished;
}

} // namespace playback
