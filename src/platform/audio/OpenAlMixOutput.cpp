/*
 * Carries the game's mix from a loopback device to the real output on a thread of its own. Open
 * gathers the extension calls, the loopback device and a context on the output. Start launches
 * Stream, which has Fill render and limit each block and keeps the blocks queued on one source;
 * Stop ends and joins it. The game's context must exist on the loopback device before Start and
 * outlast Stop.
 */
#ifndef __EMSCRIPTEN__

#include "platform/audio/OpenAlMixOutput.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <array>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

// Four blocks of 512 frames: about 46 ms queued, enough to ride out a busy machine.
constexpr int kBlockFrames = 512;
constexpr int kBlocks = 4;

template <class Call> Call Find(ALCdevice* device, const char* name) {
    return reinterpret_cast<Call>(alcGetProcAddress(device, name));
}

} // namespace

// On a null return `output` is still open and the caller's to use or close; a loopback device
// opened here has been closed.
std::unique_ptr<OpenAlMixOutput> OpenAlMixOutput::Open(ALCdevice* output) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ||
        !alcIsExtensionPresent(output, "ALC_EXT_thread_local_context"))
        return nullptr;
    auto openLoopback = Find<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supported = Find<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto render = Find<RenderCall>(nullptr, "alcRenderSamplesSOFT");
    auto setThreadContext = Find<ThreadContextCall>(output, "alcSetThreadContext");
    if (!openLoopback || !supported || !render || !setThreadContext) return nullptr;

    // Stays at 44100 if the query writes nothing. The loopback device, the limiter and the queued
    // buffers all run at this one rate.
    ALCint rate = 44100;
    alcGetIntegerv(output, ALC_FREQUENCY, 1, &rate);
    ALCdevice* loopback = openLoopback(nullptr);
    if (!loopback) return nullptr;
    if (!supported(loopback, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(loopback);
        return nullptr;
    }
    ALCcontext* outputContext = alcCreateContext(output, nullptr);
    if (!outputContext) {
        alcCloseDevice(loopback);
        return nullptr;
    }
    return std::unique_ptr<OpenAlMixOutput>(
        new OpenAlMixOutput(output, outputContext, loopback, rate, render, setThreadContext));
}

OpenAlMixOutput::OpenAlMixOutput(ALCdevice* output, ALCcontext* outputContext, ALCdevice* loopback, int rate,
                                 RenderCall render, ThreadContextCall setThreadContext)
    : _output(output), _outputContext(outputContext), _loopback(loopback), _rate(rate), _render(render),
      _setThreadContext(setThreadContext), _attributes{ALC_FORMAT_CHANNELS_SOFT,
                                                       ALC_STEREO_SOFT,
                                                       ALC_FORMAT_TYPE_SOFT,
                                                       ALC_FLOAT_SOFT,
                                                       ALC_FREQUENCY,
                                                       rate,
                                                       0},
      _limiter(rate, kMixGainDb, kCeilingDb), _mix(2 * kBlockFrames), _pcm(2 * kBlockFrames) {}

OpenAlMixOutput::~OpenAlMixOutput() {
    // The thread uses what is freed below, so it ends first. The context goes before its device,
    // since OpenAL will not close a device that still has contexts.
    Stop();
    alcCloseDevice(_loopback);
    alcDestroyContext(_outputContext);
    alcCloseDevice(_output);
}

void OpenAlMixOutput::Start() {
    _thread = std::jthread([this](const std::stop_token& stop) { Stream(stop); });
}

void OpenAlMixOutput::Stop() {
    // Makes a second call harmless: the device stops the mix, then this object's destructor does
    // so again.
    if (!_thread.joinable()) return;
    _thread.request_stop();
    _thread.join();
}

void OpenAlMixOutput::Fill(unsigned buffer) {
    _render(_loopback, _mix.data(), kBlockFrames);
    _limiter.Process(_mix);
    // The cast truncates and does not clamp, so it counts on the limiter's output lying within
    // -1..1: 0.5 becomes 16383 and 1.0 becomes 32767.
    for (size_t i = 0; i < _mix.size(); ++i) _pcm[i] = static_cast<short>(_mix[i] * 32767.0f);
    alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(), static_cast<ALsizei>(_pcm.size() * sizeof(short)),
                 _rate);
}

void OpenAlMixOutput::Stream(const std::stop_token& stop) {
    // Binds the output's context to this thread alone; without it the al calls below would act on
    // the game's process-wide context.
    _setThreadContext(_outputContext);
    ALuint source = 0;
    std::array<ALuint, kBlocks> buffers{};
    alGenSources(1, &source);
    alGenBuffers(kBlocks, buffers.data());
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    for (const ALuint buffer : buffers) {
        Fill(buffer);
        alSourceQueueBuffers(source, 1, &buffer);
    }
    alSourcePlay(source);
    bool paused = false;
    while (!stop.stop_requested()) {
        if (_paused != paused) {
            paused = _paused;
            if (paused)
                alSourcePause(source);
            else
                alSourcePlay(source);
        }
        ALint processed = 0;
        if (!paused) alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            Fill(buffer);
            alSourceQueueBuffers(source, 1, &buffer);
        }
        ALint state = AL_PLAYING;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Starved on a busy machine: the queue ran dry and the source stopped.
        if (!paused && state != AL_PLAYING) alSourcePlay(source);
        // A block lasts about 11.6 ms at 44100 Hz (512 / 44100), so a 2 ms sleep checks the queue
        // several times per block.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    alSourceStop(source);
    // Detaches the queue before the deletes, as OpenAL refuses to delete a buffer still attached
    // to a source.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(kBlocks, buffers.data());
    _setThreadContext(nullptr);
}

} // namespace engine

#endif
