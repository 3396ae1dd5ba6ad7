/*
 * Amplifies stereo audio in place and turns the gain down ahead of peaks. Each incoming frame
 * takes the slot of the oldest in a ring of waiting frames, which leaves at the current gain. The
 * ring and the gain carry over between calls, so a stream can come in blocks.
 */
#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kLookAheadSeconds = 0.002f;
constexpr float kReleaseSeconds = 0.15f;

float FromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

} // namespace

PeakLimiter::PeakLimiter(int sampleRate, float gainDb, float ceilingDb)
    : _gain(FromDb(gainDb)), _ceiling(FromDb(ceilingDb)),
      _release(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {
    // At 48000 Hz this is 96 frames; the minimum of one keeps the ring from being empty at very
    // low rates.
    const auto lookAhead =
        static_cast<size_t>(std::max(1.0f, kLookAheadSeconds * static_cast<float>(sampleRate)));
    _delay.assign(lookAhead * 2, 0.0f);
    _needs.assign(lookAhead, 1.0f);
}

float PeakLimiter::NeededGain() const {
    return *std::min_element(_needs.begin(), _needs.end());
}

void PeakLimiter::Process(std::span<float> frames) {
    for (size_t i = 0; i + 1 < frames.size(); i += 2) {
        const float left = frames[i] * _gain;
        const float right = frames[i + 1] * _gain;
        const float peak = std::max(std::abs(left), std::abs(right));
        const float need = peak > _ceiling ? _ceiling / peak : 1.0f;
        // Down at once to what the loudest frame now waiting (the one leaving among them) needs,
        // back up by the release.
        _current = std::min({NeededGain(), need, _current + (1.0f - _current) * _release});
        frames[i] = std::clamp(_delay[2 * _next] * _current, -_ceiling, _ceiling);
        frames[i + 1] = std::clamp(_delay[2 * _next + 1] * _current, -_ceiling, _ceiling);
        // Stored only now: the leaving frame had to be read from this slot and counted in
        // NeededGain first.
        _delay[2 * _next] = left;
        _delay[2 * _next + 1] = right;
        _needs[_next] = need;
        _next = (_next + 1) % _needs.size();
    }
}

} // namespace engine
