/*
 * Feeds generated stereo sine waves through the limiter in place and compares the result with the
 * input or with the ceiling. One test stays below the ceiling, where only gain and delay act; the
 * other overloads it and then checks the recovery.
 */
#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Interleaved stereo: a 200 Hz sine at `amplitude` on the left, half of it on the right.
std::vector<float> Sine(float amplitude, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * 200 * i / kRate));
        out.push_back(v);
        out.push_back(v / 2);
    }
    return out;
}

// `from` counts single samples of the interleaved data, not stereo frames.
float Peak(const std::vector<float>& x, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < x.size(); ++i) peak = std::max(peak, std::abs(x[i]));
    return peak;
}

TEST(PeakLimiter, AQuietSignalComesOutRaisedByTheGainAndLateByTheLookAhead) {
    engine::PeakLimiter limiter(kRate, 6.0f, -1.0f);
    const std::vector<float> in = Sine(0.1f, 4000);
    std::vector<float> out = in;
    limiter.Process(out);
    // 2 ms at 44100 Hz is 88 whole frames, or 176 interleaved samples. The gain of 6 dB is
    // 10^(6/20) = 1.99526, which lifts 0.1 to about 0.2, well under the ceiling of 0.891.
    const size_t late = 2 * static_cast<size_t>(kRate * 0.002f);
    for (size_t i = late; i < out.size(); ++i) EXPECT_NEAR(out[i], in[i - late] * 1.99526f, 1e-5f) << i;
}

TEST(PeakLimiter, StackedLoudSoundsNeverPassTheCeilingAndTheGainComesBackAfter) {
    engine::PeakLimiter limiter(kRate, 4.0f, -1.0f);
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    // The same limiter takes the bursts one after another, so its state carries over. With 4 dB of
    // gain (1.58489) even amplitude 1 would exceed the ceiling.
    for (const float amplitude : {1.0f, 4.0f, 16.0f}) {
        std::vector<float> burst = Sine(amplitude, kRate / 4);
        limiter.Process(burst);
        EXPECT_LE(Peak(burst), ceiling) << amplitude;
        EXPECT_GT(Peak(burst), ceiling * 0.95f) << "held far under the ceiling at " << amplitude;
    }
    std::vector<float> after = Sine(0.1f, kRate);
    limiter.Process(after);
    // Only the second half is measured, which gives the gain half a second to recover.
    EXPECT_NEAR(Peak(after, after.size() / 2), 0.1f * 1.58489f, 0.005f) << "the gain stayed down";
}

} // namespace
