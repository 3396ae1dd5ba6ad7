/*
 * Holds decoded samples and derives their length from the channel count and rate.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    // In stereo, 88200 samples are 44100 frames, which last 1 second at 44100 Hz.
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace engine
