// The PortAudio functions that playback calls, forwarded to the library
// opened when a sound is first played (playback/playback_libraries.h).
#include "loader/forwarded_call.h"
#include "playback/playback.h"
#include "playback/playback_libraries.h"

#include <portaudio.h>

// Fills in the error type and the library that the PortAudio calls share, so that an entry below
// gives just its result type, name, parameters and arguments. The last two stand in parentheses
// because their commas would otherwise split them into further macro arguments, and `arguments`
// repeats the parameter names in the order in which the call passes them.
#define CVN_PORTAUDIO(result, name, parameters, arguments)                                         \
    CVN_FORWARDED_CALL(playback::PlaybackError, &playback::PortAudioLibrary, result, name,         \
                       parameters, arguments)

// The signatures repeat those of <portaudio.h>; a function without parameters is written as (void)
// and (). When playback starts to call a further PortAudio function, that function needs an entry
// here as well.
CVN_PORTAUDIO(PaError, Pa_Initialize, (void), ())
CVN_PORTAUDIO(PaError, Pa_Terminate, (void), ())
CVN_PORTAUDIO(const char*, Pa_GetErrorText, (PaError error), (error))
CVN_PORTAUDIO(const PaHostErrorInfo*, Pa_GetLastHostErrorInfo, (void), ())
CVN_PORTAUDIO(PaDeviceIndex, Pa_GetDefaultOutputDevice, (void), ())
CVN_PORTAUDIO(PaDeviceIndex, Pa_GetDeviceCount, (void), ())
CVN_PORTAUDIO(const PaDeviceInfo*, Pa_GetDeviceInfo, (PaDeviceIndex device), (device))
CVN_PORTAUDIO(PaError, Pa_OpenStream,
              (PaStream * *stream, const PaStreamParameters* input,
               const PaStreamParameters* output, double sampleRate, unsigned long framesPerBuffer,
               PaStreamFlags flags, PaStreamCallback* callback, void* userData),
              (stream, input, output, sampleRate, framesPerBuffer, flags, callback, userData))
CVN_PORTAUDIO(PaError, Pa_StartStream, (PaStream * stream), (stream))
CVN_PORTAUDIO(PaError, Pa_StopStream, (PaStream * stream), (stream))
CVN_PORTAUDIO(PaError, Pa_AbortStream, (PaStream * stream), (stream))
CVN_PORTAUDIO(PaError, Pa_CloseStream, (PaStream * stream), (stream))
CVN_PORTAUDIO(const PaStreamInfo*, Pa_GetStreamInfo, (PaStream * stream), (stream))
CVN_PORTAUDIO(PaError, Pa_WriteStream,
              (PaStream * stream, const void* buffer, unsigned long frames),
              (stream, buffer, frames))
CVN_PORTAUDIO(signed long, Pa_GetStreamWriteAvailable, (PaStream * stream), (stream))
CVN_PORTAUDIO(void, Pa_Sleep, (long milliseconds), (milliseconds))
