/*
 * Tests the table that maps sound clip ids to decoded clips, first with the authored assets and
 * then with deliberately broken input. The authored tests check that the ids are complete and that
 * the files hold audible sound. The broken ones write a sounds.json into a temporary folder, load
 * it and compare the log text. A fault in the table itself yields no table, whereas a sound file
 * that cannot be decoded only leaves its row without a clip.
 */
#include "audio/SoundClipTable.h"

#include "AudioTestSupport.h"
#include "platform/CaptureLogSink.h"
#include "platform/audio/AudioClipLoader.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using tessel::SoundClipId;

TEST(SoundClipTable, TheAuthoredTableNamesAClipForEachIdOnce) {
    TestApp t;
    const auto table = tessel::SoundClipTable::Load(t.app().audio(), AssetsDir());
    ASSERT_TRUE(table.has_value()) << ::testing::PrintToString(t.log().Texts());
    std::set<SoundClipId> ids;
    for (const auto& entry : *table) {
        // insert reports false in `second` when the id is already in the set, which is how a
        // repeated row shows up.
        EXPECT_TRUE(ids.insert(entry.clipId).second) << tessel::SoundClipIdName(entry.clipId) << " twice";
        ASSERT_TRUE(entry.clip) << tessel::SoundClipIdName(entry.clipId);
        EXPECT_GT(entry.clip->length(), 0.0f);
    }
    // The rows were checked for repeats above, so an equal count means that no id was left out.
    EXPECT_EQ(ids.size(), static_cast<size_t>(tessel::kSoundClipIdCount));
    EXPECT_TRUE(t.log().Texts(engine::LogLevel::Error).empty());
}

// Decodes the files named in the JSON directly, without the table, so a failure carries the
// decoder's own error text.
TEST(SoundClipTable, EveryAuthoredFileDecodesAndIsNotSilent) {
    std::ifstream in(AssetsDir() / "sounds.json");
    const auto document = nlohmann::json::parse(in);
    for (const auto& row : document["clips"]) {
        const auto file = AssetsDir() / "sounds" / row["file"].get<std::string>();
        std::string error;
        const auto pcm = engine::AudioClipLoader::Decode(file, error);
        ASSERT_TRUE(pcm.has_value()) << file << ": " << error;
        EXPECT_EQ(pcm->channels, 1) << file;
        EXPECT_TRUE(pcm->sampleRate == 44100 || pcm->sampleRate == 48000) << file;
        // Samples are widened to int before abs, so -32768 becomes 32768, which 16 bits cannot
        // hold. The squares are summed as double because two of them at full scale already
        // overflow a 32-bit int.
        int peak = 0;
        double energy = 0;
        for (int16_t s : pcm->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        // A file without samples gives 0/0 here, and the resulting NaN fails the comparison below.
        const double rms = std::sqrt(energy / static_cast<double>(pcm->samples.size()));
        // At least -30 dBFS at the peak and an audible average: a sound, not a click or hiss.
        EXPECT_GT(peak, 1036) << file;
        EXPECT_GT(rms, 100.0) << file;
    }
}

// Loads a table from a folder of its own. A test calls Write first and then Load; without Write
// there is no sounds.json. t is declared after dir and is therefore destroyed while dir still
// exists.
class BrokenClipTable : public ::testing::Test {
protected:
    void Write(const std::string& text) {
        std::filesystem::create_directories(dir.path() / "sounds");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. A second Write replaces the first.
        std::ofstream(dir.path() / "sounds.json") << text;
    }
    std::optional<std::vector<tessel::SoundClipEntry>> Load() {
        return tessel::SoundClipTable::Load(t.app().audio(), dir.path());
    }

    TempDir dir;
    TestApp t;
};

TEST_F(BrokenClipTable, AMalformedRowIsNamedByFileRowAndField) {
    struct Case {
        std::string text;
        std::string line;
    };
    const std::string file = (dir.path() / "sounds.json").string();
    // Row numbers in the messages start at 0, so the second row is clips[1]. The cut-off text has
    // 11 characters, which puts the unexpected end at column 12. File names may not leave the
    // sounds folder, whether by an absolute path or by "..", and a control character in an id is
    // logged as its escape, not raw.
    for (const auto& c : {
             Case{R"({"clips": [{"id": "MUSIC", "file": "a.wav"}, {"id": "DRUMS", "file": "b.wav"}]})",
                  file + ": clips[1].id names no sound clip id: DRUMS"},
             Case{R"({"clips": [{"file": "a.wav"}]})", file + ": clips[0].id must be a sound clip id name"},
             Case{R"({"clips": [{"id": "BLAST"}]})", file + ": clips[0].file must name a sound file"},
             Case{R"({"sounds": []})", file + ": clips must be an array"},
             Case{R"({"clips": [)", "The clip table " + file +
                                        " is not valid JSON (line 1, column 12: syntax error while parsing "
                                        "value - unexpected end of input; expected '[', '{', or a literal)"},
             Case{R"({"clips": [{"id": "BLAST", "file": "/etc/passwd"}]})",
                  file + ": clips[0].file must name a file inside the sounds folder, not /etc/passwd"},
             Case{R"({"clips": [{"id": "BLAST", "file": "../../secret.wav"}]})",
                  file + ": clips[0].file must name a file inside the sounds folder, not ../../secret.wav"},
             Case{"{\"clips\": [{\"id\": \"\\u001b[2J\", \"file\": \"a.wav\"}]}",
                  file + ": clips[0].id names no sound clip id: \\u001b[2J"},
         }) {
        // Without this the count below would include lines from earlier cases.
        t.log().Clear();
        Write(c.text);
        EXPECT_FALSE(Load().has_value()) << c.text;
        EXPECT_EQ(t.log().Count(c.line), 1) << ::testing::PrintToString(t.log().Texts());
    }
}

TEST(SoundClipTable, RowsPastTheBoundAreRefusedWithTheirCountAndTheBound) {
    // Builds the JSON text of a table with the given number of identical rows. Parse keeps
    // repeated ids, so 64 rows of BLAST give 64 entries.
    const auto table = [](size_t rows) {
        nlohmann::json clips = nlohmann::json::array();
        for (size_t i = 0; i < rows; ++i) clips.push_back({{"id", "BLAST"}, {"file", "blast.wav"}});
        return nlohmann::json{{"clips", clips}}.dump();
    };
    engine::CaptureLogSink log;
    const auto atTheBound = tessel::SoundClipTable::Parse(table(64), "sounds.json");
    ASSERT_TRUE(atTheBound.has_value());
    EXPECT_EQ(atTheBound->size(), 64u);
    // 65 is the first count past the bound. The error names the real number of rows, so it differs
    // for 3000.
    for (const size_t rows : {65, 3000}) {
        log.Clear();
        EXPECT_FALSE(tessel::SoundClipTable::Parse(table(rows), "sounds.json").has_value()) << rows;
        EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                  std::vector<std::string>{"sounds.json: clips: " + std::to_string(rows) +
                                           " rows, more than the 64 the game is known to handle"});
    }
}

// The row survives so that its id stays known; only the clip is empty. Users of the table must
// therefore check the clip before they use it.
TEST_F(BrokenClipTable, AFileThatDoesNotDecodeKeepsItsRowWithAnEmptyClip) {
    Write(R"({"clips": [{"id": "BLAST", "file": "missing.wav"}]})");
    const auto table = Load();
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ(table->front().clipId, SoundClipId::BLAST);
    EXPECT_FALSE(table->front().clip);
    EXPECT_TRUE(
        t.log().Contains("Could not load the sound " + (dir.path() / "sounds" / "missing.wav").string()));
}

// Nothing is written first, so the folder has no table at all.
TEST_F(BrokenClipTable, AMissingTableIsReported) {
    EXPECT_FALSE(Load().has_value());
    EXPECT_TRUE(t.log().Contains("Cannot read the clip table " + (dir.path() / "sounds.json").string() +
                                 ": it does not exist"));
}

} // namespace
