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
#include <sndfile.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using tessel::SoundClipId;
using tessel::SoundManager;

// The sound manager on the real OpenAL Soft output, for one recording; the application, and with it
// the device, closes on return, which completes the wave file.
template <class Script> int PlayThroughOpenAl(Script script) {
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
    return script(manager);
}

// Plays the chain note once; 0 when it played to its end.
int PlayTheChainNote(float pitch) {
    return PlayThroughOpenAl([pitch](SoundManager& manager) {
        SoundManager::Play(SoundClipId::MARIMBA_NOTE, pitch, false);
        auto& channel = *manager.node().GetComponents<engine::AudioSource>()[2]; // pool entry 1
        if (!channel.isPlaying()) return 4;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (channel.isPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return channel.isPlaying() ? 5 : 0;
    });
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// What a released chain sounds like over the music: the music alone for 0.6 s, six pops 0.1 s
// apart, then the blast with the biggest explosion.
int PlayAChainAndItsBlast() {
    return PlayThroughOpenAl([](SoundManager& manager) {
        manager.playLoop(SoundClipId::MUSIC);
        Wait(0.6);
        for (int i = 0; i < 6; ++i) {
            SoundManager::Play(SoundClipId::UI_SCROLL, 0, false);
            Wait(0.1);
        }
        SoundManager::Play(SoundClipId::BLAST, 0, false);
        SoundManager::Play(SoundClipId::EXPLOSION5, 0, false);
        Wait(1.0);
        return 0;
    });
}

// Records in a child process, whose environment points OpenAL Soft at the wave backend before the
// library first reads its configuration (this test process never opens a sound output itself).
// The child's exit status: 0 when the note played to its end.
template <class Play>
int RecordInChild(const std::filesystem::path& dir, const std::filesystem::path& output, Play play) {
    const auto config = dir / (output.stem().string() + ".conf");
    std::ofstream(config) << "[general]\nfrequency = 44100\nchannels = stereo\nhrtf = false\noutput-limiter "
                             "= false\n\n[wave]\nfile = "
                          << output.string() << "\n";
    const pid_t child = fork();
    if (child == 0) {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", config.c_str(), 1);
        _exit(play());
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
    ASSERT_EQ(RecordInChild(dir.path(), natural, [] { return PlayTheChainNote(1); }), 0);
    ASSERT_EQ(RecordInChild(dir.path(), raised, [] { return PlayTheChainNote(5); }), 0);

    const double low = RecordedFundamental(natural);
    const double high = RecordedFundamental(raised);
    EXPECT_NEAR(low, 261.63, 261.63 * 0.01);
    const double expected = std::pow(static_cast<double>(SoundManager::PITCH_FREQ), 4.0);
    EXPECT_NEAR(high / low, expected, expected * 0.01) << low << " Hz and " << high << " Hz";
}

// The left channel of a recording as the mixer wrote it (floats, so a sum past full scale shows).
std::vector<float> ReadLeftChannel(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return {};
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_readf_float(in, frames.data(), info.frames);
    sf_close(in);
    std::vector<float> left;
    for (size_t i = 0; i < frames.size(); i += static_cast<size_t>(info.channels)) left.push_back(frames[i]);
    return left;
}

// Root mean square between two times after the recording's first sound, in dB of full scale.
double RmsDb(const std::vector<float>& x, size_t onset, double from, double to) {
    const auto at = [&](double t) { return std::min(x.size(), onset + static_cast<size_t>(t * 44100)); };
    double sum = 0;
    const size_t begin = at(from), end = at(to);
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
    return 10 * std::log10(sum / static_cast<double>(std::max<size_t>(1, end - begin)) + 1e-12);
}

TEST(WaveBackend, PopsStandWellOverTheMusicAndTheBlastIsLoudestWithoutClipping) {
    TempDir dir;
    const auto file = dir.path() / "chain.wav";
    ASSERT_EQ(RecordInChild(dir.path(), file, PlayAChainAndItsBlast), 0);
    const std::vector<float> x = ReadLeftChannel(file);
    size_t onset = 0;
    while (onset < x.size() && std::abs(x[onset]) < 1e-3f) ++onset;
    ASSERT_LT(onset + 2 * 44100, x.size()) << "nothing recorded";
    const double music = RmsDb(x, onset, 0.1, 0.55);
    const double pops = RmsDb(x, onset, 0.65, 1.15);
    const double blast = RmsDb(x, onset, 1.2, 1.6);
    EXPECT_GE(pops - music, 6) << "music " << music << " dB, pops " << pops << " dB";
    EXPECT_GT(blast, pops) << "pops " << pops << " dB, blast " << blast << " dB";
    float peak = 0;
    for (const float v : x) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1.0f) << "the mix clips";
}

} // namespace
