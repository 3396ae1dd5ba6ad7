#pragma once

#include "platform/audio/MixOutput.h"
#include "platform/audio/PeakLimiter.h"

#include <AL/alc.h>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

// Where the game's mix goes on its way to the loudspeakers: the game plays on a loopback device, and a
// thread of this class renders that device in short blocks, passes them through the limiter and queues
// them on one stereo source of the system's output. OpenAL mixes its sources with no limiter of its own
// under full scale, so this is what keeps stacked sounds loud and unclipped. The desktop's alone (Host.cpp):
// a browser's OpenAL has neither the loopback device nor a thread to render it on.
class OpenAlMixOutput final : public MixOutput {
public:
    // Loud enough for play on laptop speakers, while a stack of blasts stays under the ceiling.
    static constexpr float kMixGainDb = 4.0f;
    static constexpr float kCeilingDb = -1.0f;

    // Takes `output` over when it returns an object; none when the loopback extensions are missing.
    static std::unique_ptr<OpenAlMixOutput> Open(ALCdevice* output);
    // The owner of the game's context destroys it before this object goes.
    ~OpenAlMixOutput() override;
    OpenAlMixOutput(const OpenAlMixOutput&) = delete;
    OpenAlMixOutput& operator=(const OpenAlMixOutput&) = delete;

    ALCdevice* mixDevice() const override { return _loopback; }
    const std::vector<ALCint>& mixAttributes() const override { return _attributes; }
    void Start() override;
    void Stop() override;
    // Stops rendering, which holds every sound of the mix where it is.
    void SetPaused(bool paused) override { _paused = paused; }

private:
    using RenderCall = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
    using ThreadContextCall = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

    OpenAlMixOutput(ALCdevice* output, ALCcontext* outputContext, ALCdevice* loopback, int rate,
                    RenderCall render, ThreadContextCall setThreadContext);
    void Stream(const std::stop_token& stop);
    void Fill(unsigned buffer);

    ALCdevice* _output;
    ALCcontext* _outputContext;
    ALCdevice* _loopback;
    int _rate;
    RenderCall _render;
    ThreadContextCall _setThreadContext;
    std::vector<ALCint> _attributes;
    PeakLimiter _limiter;
    std::vector<float> _mix;
    std::vector<short> _pcm;
    std::atomic<bool> _paused = false;
    std::jthread _thread;
};

} // namespace engine
