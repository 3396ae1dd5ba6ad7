// The game's sound through the real OpenAL Soft mixer, recorded by its wave-file backend: the chain
// note's pitch steps, and a chain with its blast as the player hears it: placed, loud and unclipped.
#include "AudioTestSupport.h"
#include "audio/SoundClipTable.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/render/Camera.h"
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
    graph.CreateNode("Camera").AddComponent<engine::Camera>(); // what positioned sounds are placed by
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

// The left edge of the screen, in world units (the camera stands at the origin).
float LeftEdge() {
    TestApp t;
    const auto& camera = t.app().sceneGraph().CreateNode("Camera").AddComponent<engine::Camera>();
    return -camera.orthographicSize * camera.aspect();
}

// When the blast goes off: far enough after the last pop that a late wake on a busy machine does not
// run the blast from the left into the window where the last pops are heard from the right.
constexpr double kBlastAt = 1.5;

// What a released chain sounds like over the music: the music alone for 0.6 s, six pops 0.1 s
// apart from the left edge to the right one, then the blast with the biggest explosion at the left.
int PlayAChainAndItsBlast() {
    return PlayThroughOpenAl([](SoundManager& manager) {
        const float left = LeftEdge();
        manager.playLoop(SoundClipId::MUSIC);
        // Every sound keeps to its time from the start, however late a sleep wakes on a busy machine.
        const auto start = std::chrono::steady_clock::now();
        const auto at = [start](double seconds) {
            std::this_thread::sleep_until(start +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(seconds)));
        };
        for (int i = 0; i < 6; ++i) {
            at(0.6 + 0.1 * i);
            const float x = left - 2 * left * static_cast<float>(i) / 5;
            SoundManager::PlayAt(SoundClipId::UI_SCROLL, static_cast<float>(i + 1), {x, 0, 0});
        }
        at(kBlastAt);
        SoundManager::PlayAt(SoundClipId::BLAST, 0, {left, 0, 0});
        SoundManager::PlayAt(SoundClipId::EXPLOSION5, 0, {left, 0, 0});
        at(kBlastAt + 1.0);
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

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// The two channels of a recording as the mixer wrote them (floats, so a sum past full scale shows).
Stereo ReadChannels(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return {};
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_readf_float(in, frames.data(), info.frames);
    sf_close(in);
    Stereo out;
    const size_t channels = static_cast<size_t>(info.channels);
    for (size_t i = 0; i < frames.size(); i += channels) {
        out.left.push_back(frames[i]);
        out.right.push_back(frames[i + channels - 1]);
    }
    return out;
}

// Root mean square between two times after the recording's first sound, in dB of full scale.
double RmsDb(const std::vector<float>& x, size_t onset, double from, double to) {
    const auto at = [&](double t) { return std::min(x.size(), onset + static_cast<size_t>(t * 44100)); };
    double sum = 0;
    const size_t begin = at(from), end = at(to);
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
    return 10 * std::log10(sum / static_cast<double>(std::max<size_t>(1, end - begin)) + 1e-12);
}

// One second-order section, in transposed direct form.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two filters of the loudness weighting, for any sample rate: a shelf lifting the highs by
// 4 dB, then a high-pass at 38 Hz.
std::vector<double> Weighted(const std::vector<float>& x, int rate) {
    const double q = 0.7071752369554196, k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const double s0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / s0, 2 * (k * k - vh) / s0, (vh - vb * k / q + k * k) / s0,
                 2 * (k * k - 1) / s0, (1 - k / q + k * k) / s0};
    const double qh = 0.5003270373238773, kh = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double h0 = 1 + kh / qh + kh * kh;
    Biquad highpass{1, -2, 1, 2 * (kh * kh - 1) / h0, (1 - kh / qh + kh * kh) / h0};
    std::vector<double> out;
    out.reserve(x.size());
    for (const float v : x) out.push_back(highpass(shelf(v)));
    return out;
}

// Integrated loudness in LUFS, measured as broadcast loudness meters do: weighted power over 400 ms
// blocks every 100 ms, blocks under -70 LUFS and then those 10 LU under the mean left out.
double IntegratedLoudness(const Stereo& s, int rate) {
    const std::vector<double> l = Weighted(s.left, rate), r = Weighted(s.right, rate);
    const size_t block = static_cast<size_t>(rate * 4 / 10), step = static_cast<size_t>(rate / 10);
    std::vector<double> powers;
    for (size_t at = 0; at + block <= l.size(); at += step) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += l[i] * l[i] + r[i] * r[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    const auto loudness = [](double power) { return -0.691 + 10 * std::log10(power + 1e-20); };
    const auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (const double p : powers) {
            if (loudness(p) <= gate) continue;
            sum += p;
            ++n;
        }
        return n ? sum / n : 0.0;
    };
    const double relativeGate = loudness(meanAbove(-70)) - 10;
    return loudness(meanAbove(std::max(-70.0, relativeGate)));
}

TEST(WaveBackend, TheLoudnessMeterReadsASineAtItsLevel) {
    Stereo sine;
    for (int i = 0; i < 44100 * 3; ++i) {
        const float v = 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * i / 44100.0));
        sine.left.push_back(v);
        sine.right.push_back(v);
    }
    EXPECT_NEAR(IntegratedLoudness(sine, 44100), -20.0, 0.2); // a 1 kHz sine in both channels at -20 dBFS
}

TEST(WaveBackend, AChainAndItsBlastStandOverTheMusicFromWhereTheyStandLoudAndUnderTheCeiling) {
    TempDir dir;
    const auto file = dir.path() / "chain.wav";
    ASSERT_EQ(RecordInChild(dir.path(), file, PlayAChainAndItsBlast), 0);
    const Stereo recorded = ReadChannels(file);
    const std::vector<float>& x = recorded.left;
    size_t onset = 0;
    while (onset < x.size() && std::abs(x[onset]) < 1e-3f) ++onset;
    ASSERT_LT(onset + 2 * 44100, x.size()) << "nothing recorded";
    const double music = RmsDb(x, onset, 0.1, 0.55);
    const double pops = RmsDb(x, onset, 0.65, 1.15);
    const double blast = RmsDb(x, onset, kBlastAt, kBlastAt + 0.4);
    EXPECT_GE(pops - music, 6) << "music " << music << " dB, pops " << pops << " dB";
    EXPECT_GT(blast, pops) << "pops " << pops << " dB, blast " << blast << " dB";
    const std::vector<float>& y = recorded.right;
    float peak = 0;
    for (const auto* channel : {&x, &y})
        for (const float v : *channel) peak = std::max(peak, std::abs(v));

    // Each sound comes from where it stood: the first pops and the blast from the left, the last
    // pops from the right.
    EXPECT_GE(RmsDb(x, onset, 0.6, 0.8) - RmsDb(y, onset, 0.6, 0.8), 3) << "the first pops";
    EXPECT_GE(RmsDb(y, onset, 1.0, 1.2) - RmsDb(x, onset, 1.0, 1.2), 3) << "the last pops";
    EXPECT_GE(RmsDb(x, onset, kBlastAt, kBlastAt + 0.4) - RmsDb(y, onset, kBlastAt, kBlastAt + 0.4), 3)
        << "the blast";
    // As loud as a casual game plays, with every peak held at or under -1 dBFS however the blast stacks.
    const double loudness = IntegratedLoudness(recorded, 44100);
    EXPECT_NEAR(loudness, -16.0, 2.0) << "integrated loudness in LUFS";
    EXPECT_LE(20 * std::log10(peak), -1.0) << "loudness " << loudness << " LUFS";
}

} // namespace
