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
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using tessel::SoundClipId;
using tessel::SoundManager;

constexpr const char* kPitchVariable = "CHAINPOP_WAVE_PITCH";

// Runs in a child process whose environment points OpenAL Soft at the wave backend before the
// library first reads its configuration.
TEST(WaveBackendRecording, DISABLED_PlayTheChainNote) {
    const char* pitch = std::getenv(kPitchVariable);
    ASSERT_NE(pitch, nullptr);
    TestApp t;
    auto device = engine::OpenAlAudioDevice::Open(t.app().clock());
    ASSERT_NE(device, nullptr) << ::testing::PrintToString(t.log().Texts());
    t.app().UseAudioDevice(std::move(device));

    auto& graph = t.app().sceneGraph();
    graph.BeginBuild();
    auto& manager = graph.CreateNode("Sound").AddComponent<SoundManager>();
    manager._soundList = tessel::SoundClipTable::Load(t.app().audio(), AssetsDir()).value();
    graph.EndBuild();

    SoundManager::Play(SoundClipId::MARIMBA_NOTE, std::stof(pitch), false);
    auto& channel = *manager.node().GetComponents<engine::AudioSource>()[2];
    ASSERT_TRUE(channel.isPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (channel.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(channel.isPlaying());
    // Closing the device (with the application) completes the wave file.
}

// Runs this test binary again with the wave backend writing to `output`; true when the child passed.
bool RecordInChild(const std::filesystem::path& dir, float pitch, const std::filesystem::path& output) {
    const auto config = dir / ("alsoft-" + std::to_string(static_cast<int>(pitch)) + ".conf");
    std::ofstream(config) << "[general]\nfrequency = 44100\nchannels = mono\nhrtf = false\n\n[wave]\nfile = "
                          << output.string() << "\n";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("ALSOFT_DRIVERS=wave");
    env.push_back("ALSOFT_CONF=" + config.string());
    env.push_back(std::string(kPitchVariable) + "=" + std::to_string(pitch));
    std::vector<std::string> args{"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                  "--gtest_filter=WaveBackendRecording.DISABLED_PlayTheChainNote"};
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    ASSERT_TRUE(RecordInChild(dir.path(), 1, natural));
    ASSERT_TRUE(RecordInChild(dir.path(), 5, raised));

    const double low = RecordedFundamental(natural);
    const double high = RecordedFundamental(raised);
    EXPECT_NEAR(low, 261.63, 261.63 * 0.01);
    const double expected = std::pow(static_cast<double>(SoundManager::PITCH_FREQ), 4.0);
    EXPECT_NEAR(high / low, expected, expected * 0.01) << low << " Hz and " << high << " Hz";
}

} // namespace
