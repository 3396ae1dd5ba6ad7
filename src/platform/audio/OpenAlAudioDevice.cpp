#include "platform/audio/OpenAlAudioDevice.h"

#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/audio/NullAudioVoice.h"
#include "platform/audio/OpenAlAudioVoice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Reading the error also clears it, so it can be asked for once per failure.
std::string AlcErrorText(ALCdevice* device) {
    const ALCenum error = alcGetError(device);
    const char* text = alcGetString(device, error);
    return text ? text : "error " + std::to_string(error);
}

} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const Clock& clock) {
    // OpenAL Soft prints its own errors to stderr ("AL lib: (EE) ..."); the game says what matters
    // itself. ALSOFT_LOGLEVEL set by the user still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        // OpenAL reports a missing device with a general code ("Out of Memory", "Invalid Device"), which
        // says nothing to a player; it goes to the log file only.
        Log::Info("alcOpenDevice: " + AlcErrorText(nullptr));
        Log::Warning("No sound device found; playing without sound");
        return nullptr;
    }
    const std::string name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    auto mix = Host::OpenMixOutput(device);
    if (!mix) Log::Info("The sound output " + name + " cannot take a limited mix; playing it unlimited");
    ALCdevice* mixDevice = mix ? mix->mixDevice() : device;
    ALCcontext* context = alcCreateContext(mixDevice, mix ? mix->mixAttributes().data() : nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("The sound output " + name + " could not be set up (" + AlcErrorText(mixDevice) +
                     "); playing without sound");
        if (context) alcDestroyContext(context);
        if (!mix) alcCloseDevice(device);
        return nullptr;
    }
    if (mix) mix->Start();
    return std::unique_ptr<OpenAlAudioDevice>(
        new OpenAlAudioDevice(mixDevice, context, std::move(mix), clock));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, std::unique_ptr<MixOutput> mix,
                                     const Clock& clock)
    : _device(device), _context(context), _mix(std::move(mix)), _clock(clock) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    ReleaseClips();
    if (_mix) _mix->Stop();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    // The mix device is the mix output's to close, with the output behind it.
    if (!_mix) alcCloseDevice(_device);
}

std::unique_ptr<AudioVoice> OpenAlAudioDevice::CreateVoice() {
    // Clears an older error, so that the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // Out of sources: the channel keeps its timing but stays silent.
        ReportFailure("creating a sound channel", error);
        return std::make_unique<NullAudioVoice>(_clock);
    }
    // Position 0 relative to the listener keeps the source at the listener wherever that is, so
    // distance never changes its loudness.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return std::make_unique<OpenAlAudioVoice>(source);
}

void OpenAlAudioDevice::SetListenerVolume(float volume) {
    alListenerf(AL_GAIN, volume);
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    if (_mix) {
        _mix->SetPaused(paused);
        return;
    }
    // The device-wide pause keeps every source's position and state; without the extension the
    // output is only silenced, and the sounds run on unheard.
    if (alcIsExtensionPresent(_device, "ALC_SOFT_pause_device")) {
        const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
        // The extension's own signature, written here: not every OpenAL ships its header.
        using DevicePause = void (*)(ALCdevice*);
        if (auto* call = reinterpret_cast<DevicePause>(alcGetProcAddress(_device, name))) {
            call(_device);
            return;
        }
    }
    alListenerf(AL_GAIN, paused ? 0.0f : 1.0f);
}

uint32_t OpenAlAudioDevice::UploadClip(const PcmData& pcm) {
    const size_t bytes = pcm.samples.size() * sizeof(int16_t);
    // An empty clip, or one whose byte count does not fit ALsizei, gets handle 0 before OpenAL is
    // called.
    if (bytes == 0 || bytes > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (alGetError() == AL_NO_ERROR)
        alBufferData(buffer, format, pcm.samples.data(), static_cast<ALsizei>(bytes), pcm.sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        ReportFailure("loading a sound", error);
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlAudioDevice::ReleaseClip(uint32_t handle) {
    const ALuint buffer = handle;
    alDeleteBuffers(1, &buffer);
}

void OpenAlAudioDevice::ReportFailure(const std::string& what, int error) {
    // One flag covers both kinds of failure: after a failed channel, a failed clip is not logged
    // either.
    if (_failureReported) return;
    _failureReported = true;
    const char* text = alGetString(error);
    Log::Error("Sound output failed while " + what + ": " + (text ? text : std::to_string(error)));
}

} // namespace engine
