#pragma once

#include <span>
#include <vector>

namespace engine {

// Brings interleaved stereo up by a fixed gain and holds every sample at or under a ceiling. It looks
// a few milliseconds ahead, so the gain is already down when a peak arrives, and lets it back up
// slowly afterwards; the output is late by that look-ahead.
class PeakLimiter {
public:
    PeakLimiter(int sampleRate, float gainDb, float ceilingDb);

    // In place; frames are pairs of left and right samples.
    void Process(std::span<float> frames);
    float ceiling() const { return _ceiling; }

private:
    // The smallest gain any frame now waiting needs to stay under the ceiling.
    float NeededGain() const;

    float _gain;
    float _ceiling;
    float _release;
    std::vector<float> _delay; // stereo frames waiting, oldest at _next
    std::vector<float> _needs; // the gain each waiting frame needs
    size_t _next = 0;
    float _current = 1;
};

} // namespace engine
