// The chain note through the real OpenAL Soft mixer, recorded by its wave-file backend: the note at
// pitch value 5 must sound four of the game's semitones above the note at pitch value 1.
#include "AudioTestSupport.h"
#include "audio/SoundClipTable.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "support/TestApp.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using tessel::SoundClipId;
using tessel::SoundManager;

// Plays the chain note once through OpenAL Soft and returns 0 when it played to its end; the
// application, and with it the device, closes on return, which completes the wave file.
int PlayTheChainNote(float pitch) {
    TestApp t;
    auto device = engine::OpenAlAudioDevice::Open(t.app().clock());
    if (!device) return 2;
    t.app().UseAudioDevice(std::move(device));
    auto table = tessel::SoundClipTable::Load(t.app().audio(), AssetsDir());
    if (!table) return 3;

    auto& graph = t.app().sceneGraph();
    graph.BeginBuild();
    auto& manager = graph.CreateNode("Sound").AddComponent<SoundManager>();
    manager._soundList = std::move(*table);
    graph.EndBuild();

    SoundManager::Play(SoundClipId::MARIMBA_NOTE, pitch, false);
    auto& channel = *manager.node().GetComponents<engine::AudioSource>()[2]; // pool entry 1
    if (!channel.isPlaying()) return 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (channel.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return channel.isPlaying() ? 5 : 0;
}

// Records in a child process, whose environment points OpenAL Soft at the wave backend before the
// library first reads its configuration (this test process never opens a sound output itself).
// The child's exit status: 0 when the note played to its end.
int RecordInChild(const std::filesystem::path& dir, float pitch, const std::filesystem::path& output) {
    const auto config = dir / ("alsoft-" + std::to_string(static_cast<int>(pitch)) + ".conf");
    std::ofstream(config) << "[general]\nfrequency = 44100\nchannels = mono\nhrtf = false\n\n[wave]\nfile = "
                          << output.string() << "\n";
    const pid_t child = fork();
    if (child == 0) {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", config.c_str(), 1);
        _exit(PlayTheChainNote(pitch));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Spectral power of `x` at `hz` (a Hann-windowed single-frequency transform, by Goertzel's recurrence).
double PowerAt(const std::vector<double>& x, int rate, double hz) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t n = 0; n < x.size(); ++n) {
        const double hann =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(n) / (x.size() - 1));
        const double s0 = x[n] * hann + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// The strongest frequency between 100 Hz and 1 kHz, found on a 1 Hz grid, then to 0.01 Hz.
double StrongestFrequency(const std::vector<double>& x, int rate) {
    double best = 100;
    for (double hz = 100; hz <= 1000; hz += 1)
        if (PowerAt(x, rate, hz) > PowerAt(x, rate, best)) best = hz;
    double fine = best;
    for (double hz = best - 1; hz <= best + 1; hz += 0.01)
        if (PowerAt(x, rate, hz) > PowerAt(x, rate, fine)) fine = hz;
    return fine;
}

// The fundamental of the recorded note: 0.2 s from just after its onset.
double RecordedFundamental(const std::filesystem::path& file) {
    std::string error;
    const auto pcm = engine::AudioClipLoader::Decode(file, error);
    EXPECT_TRUE(pcm.has_value()) << file << ": " << error;
    if (!pcm) return 0;
    const size_t channels = static_cast<size_t>(pcm->channels);
    size_t onset = 0;
    while (onset < pcm->frames() && std::abs(pcm->samples[onset * channels]) < 300) ++onset;
    const size_t start = onset + static_cast<size_t>(pcm->sampleRate / 100);
    const size_t length = static_cast<size_t>(pcm->sampleRate / 5);
    EXPECT_LE(start + length, pcm->frames()) << "no note recorded in " << file;
    std::vector<double> x;
    for (size_t i = start; i < std::min(start + length, pcm->frames()); ++i)
        x.push_back(pcm->samples[i * channels]);
    return x.empty() ? 0 : StrongestFrequency(x, pcm->sampleRate);
}

TEST(WaveBackend, FivePitchValuesUpSoundsFourSemitonesHigher) {
    TempDir dir;
    const auto natural = dir.path() / "pitch1.wav";
    const auto raised = dir.path() / "pitch5.wav";
    // 2: no output opened, 3: no clip table, 4: the note did not start, 5: it did not end.
    ASSERT_EQ(RecordInChild(dir.path(), 1, natural), 0);
    ASSERT_EQ(RecordInChild(dir.path(), 5, raised), 0);

    const double low = RecordedFundamental(natural);
    const double high = RecordedFundamental(raised);
    EXPECT_NEAR(low, 261.63, 261.63 * 0.01);
    const double expected = std::pow(static_cast<double>(SoundManager::PITCH_FREQ), 4.0);
    EXPECT_NEAR(high / low, expected, expected * 0.01) << low << " Hz and " << high << " Hz";
}

} // namespace
