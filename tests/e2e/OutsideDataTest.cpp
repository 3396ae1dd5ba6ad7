// Everything the game reads from outside, broken in the ways that once crashed it, lost the
// player's data or reported a failure as success: each must end in a line saying what is wrong.
#include "RunChainpop.h"
#include "support/TestApp.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Used as the target of symbolic links in temporary folders, so it has to be an absolute path.
const std::filesystem::path kShipped = CHAINPOP_SOURCE_ASSETS;

// The folders one run works in: a copy of the shipped data that a case may break, and a data folder.
struct Folders {
    // The root also holds what a case makes outside the other two: input files, a font, a file
    // posing as a folder.
    std::filesystem::path root, assets, data;

    // What is passed in `more` comes last. The file-size cases pass a second --frames that way and
    // depend on it overriding the 5, as their key comes at frame 60.
    std::string Game(const std::string& more = "") const {
        return "--headless --frames 5 --assets " + assets.string() + " --data-dir " + data.string() + " " +
               more;
    }
    // Names no limits file: the checker takes the limits.json beside the catalogue, which is how a
    // case that empties that file shows up in this run.
    std::string CheckLevels() const { return "--check-levels " + (assets / "catalogue.json").string(); }
    // The shipped file with the first `from` replaced by `to`.
    void Edit(const char* file, const std::string& from, const std::string& to) const {
        // Changes only the first match. The assertion makes a case fail when the shipped text it
        // wants to break has been reworded, since the game would otherwise run on sound data. It
        // leaves only this function, and the case goes on.
        std::string text = Read(assets / file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        Replace(file, text.replace(at, from.size(), to));
    }
    void Replace(const char* file, const std::string& text) const {
        // Removing the old entry first makes a new file: opening the name as it is would write
        // through a symbolic link, or could fail on a copy that took over read-only permissions.
        std::filesystem::remove(assets / file);
        std::ofstream(assets / file) << text;
    }
    void Settings(const std::string& text) const { std::ofstream(data / "settings.json") << text; }
    // The shipped sounds, but the music is `bytes`.
    void Music(const std::string& bytes) const {
        // Takes away the link that MakeFolders made, not the folder it points to. A real folder
        // has to stand in its place, or the steps below would change the shipped sounds. It works
        // once per set of folders, since a filled folder can't be removed this way.
        std::filesystem::remove(assets / "sounds");
        std::filesystem::create_directory(assets / "sounds");
        for (const auto& entry : std::filesystem::directory_iterator(kShipped / "sounds"))
            std::filesystem::create_symlink(entry.path(), assets / "sounds" / entry.path().filename());
        // This name is a link to the shipped file by now, and writing to it without removing it
        // would overwrite that file.
        std::filesystem::remove(assets / "sounds" / "music_loop.wav");
        std::ofstream(assets / "sounds" / "music_loop.wav", std::ios::binary) << bytes;
    }
};

// Gives every case good data and an empty data folder, so that the one thing it breaks is the one
// thing that can be reported. Only paths are held here; the temporary folder belongs to the caller
// and must outlive them.
Folders MakeFolders(const std::filesystem::path& root) {
    Folders run{root, root / "assets", root / "data"};
    std::filesystem::create_directories(run.assets);
    std::filesystem::create_directories(run.data);
    std::filesystem::create_directory_symlink(kShipped / "sounds", run.assets / "sounds");
    for (const char* file : {"catalogue.json", "limits.json", "feedback.json", "sounds.json", "shooter.json",
                             "shooter-limits.json"})
        std::filesystem::copy_file(kShipped / file, run.assets / file);
    return run;
}

// A WAV header of 16-bit mono samples at 44100 Hz whose data chunk claims 2^32 - 2 bytes, and no samples.
std::string WaveClaimingTwoToThe31Frames() {
    // Lowest byte first, as WAV wants it: 44100 is 0xAC44 and becomes 44 AC 00 00.
    const auto u32 = [](uint32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    // The strings with zero bytes need their length given, or they would end at the first zero.
    // The claimed 0xFFFFFFFE bytes at 2 bytes a frame are 2147483647 frames, which at 44100 a
    // second is 48695 whole seconds, the figures the expected message shows.
    return "RIFF" + u32(36) + "WAVEfmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(44100) +
           u32(88200) + std::string("\x02\x00\x10\x00", 4) + "data" + u32(0xFFFFFFFE);
}

// The 42 bytes of a FLAC stream header claiming 2^31 mono frames at 44100 Hz, and no samples.
std::string FlacClaimingTwoToThe31Frames() {
    std::string bytes = "fLaC";
    // A list of characters keeps the zero bytes that a plain string literal would stop at.
    bytes += {'\x80', '\0', '\0', '\x22', '\x10', '\0', '\x10', '\0'};
    bytes += std::string(6, '\0');
    // Four fields share these 64 bits: the rate from bit 44, the channels less one (0 for mono)
    // from bit 41, the bits per sample less one (15 for 16) from bit 36, and the number of frames
    // below that.
    const uint64_t packed = (uint64_t{44100} << 44) | (uint64_t{15} << 36) | (uint64_t{1} << 31);
    // Highest byte first, the opposite of the WAV header above. The pieces add up to 4 + 8 + 6 + 8
    // + 16 = 42 bytes.
    for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((packed >> shift) & 0xFF);
    return bytes + std::string(16, '\0');
}

// One way to break the game's surroundings and what must come of it. The fields are filled by
// position, so a case that sets `env` has to give `kept` too, even if it is empty.
struct Case {
    const char* what;
    // Breaks the run's files and returns the arguments.
    std::function<std::string(const Folders&)> set;
    // The expected exit status: 0 where the game carries on after a warning, as with a bad sound
    // or a settings file moved aside, and 1 where it refuses to start or can't save something.
    int status;
    // A part of the output, not all of it, so it can leave out the temporary path before or after
    // it.
    std::string line;
    // What must still hold afterwards: nothing the player had is lost.
    std::function<void(const Folders&)> kept = [](const Folders&) {};
    // What goes before the binary on the shell's line: variables, limits.
    std::function<std::string(const Folders&)> env = [](const Folders&) { return std::string(); };
};

// A key (F11) that changes a setting and saves it at once, once the game is up.
std::string SavesUnderAFileSizeLimit(const Folders& r) {
    // The cases that use this put `ulimit -f 0;` before the binary, which lets no file grow at
    // all, so the save made by this key is bound to fail. The 30 frames after it leave the game
    // running once the failure has happened.
    std::ofstream(r.root / "f11.jsonl") << "{\"frame\": 60, \"key\": \"F11\"}\n";
    return r.Game("--frames 90 --input " + (r.root / "f11.jsonl").string());
}

// The player's progress, there before the run and whole after it.
void HasProgress(const Folders& r) {
    r.Settings("{\"CurrentLevel\": 12}");
}
void KeptProgress(const Folders& r) {
    EXPECT_EQ(ReadJson(r.data / "settings.json")["CurrentLevel"], 12);
}

// Each entry is built from lambdas that run only when the test reaches it, so listing the cases
// touches no files. The line and column numbers in the expected texts come from the shipped files,
// and adding a line above an edited place there means changing them here.
std::vector<Case> Cases() {
    return {
        {"a number past a double in the catalogue",
         [](const Folders& r) {
             // The largest double is about 1.8e308, so 1e309 is well-formed JSON that no double
             // can hold.
             r.Edit("catalogue.json", "\"repeatFromIndex\": 24", "\"repeatFromIndex\": 1e309");
             return r.CheckLevels();
         },
         1, "catalogue.json: line 27, column 26: number overflow parsing '1e309'"},
        {"a number past a double in the limits",
         [](const Folders& r) {
             r.Edit("limits.json", "\"BallsMaximum\": 400", "\"BallsMaximum\": 1e309");
             return r.Game();
         },
         1, "limits.json: line 16, column 23: number overflow parsing '1e309'"},
        {"a number past a double in the words",
         [](const Folders& r) {
             // The column is that of the number's last character: the text up to the bracket takes
             // 11 columns and 1e309 fills 12 to 16.
             r.Replace("feedback.json", "{\"words\": [1e309]}");
             return r.Game();
         },
         1, "feedback.json: line 1, column 16: number overflow parsing '1e309'"},
        {"shooting goals past one fill of the board, checked",
         [](const Folders& r) {
             r.Edit("shooter.json", "\"maxPieceCount\": 180", "\"maxPieceCount\": 40");
             return "--check-levels " + (r.assets / "shooter.json").string();
         },
         1,
         "shooter.json: levels[1].recipe: the goals may ask for 45 pieces, more than the 40 one fill puts on "
         "the "
         "board (shooter-limits.json BallsMaximum"},
        {"a move limit given twice, the first past its bound",
         [](const Folders& r) {
             // The valid value comes last. A parser that keeps the last of two equal keys would
             // see nothing wrong, so only a check for repeated keys can report this.
             r.Edit("catalogue.json", "\"moves\": 13,", "\"moves\": 9999, \"moves\": 13,");
             return r.CheckLevels();
         },
         1, "catalogue.json: line 44: the key \"moves\" is given twice in one object"},
        {"a supply given twice in the limits",
         [](const Folders& r) {
             r.Edit("limits.json", "\"BallsMaximum\": 400", "\"BallsMaximum\": 1, \"BallsMaximum\": 400");
             return r.Game();
         },
         1, "limits.json: line 16: the key \"BallsMaximum\" is given twice in one object"},
        {"a word's colour given twice",
         [](const Folders& r) {
             r.Edit("feedback.json", "\"color\": \"#FFD23F\",",
                    "\"color\": \"#FFD23F\", \"color\": \"#000000\",");
             return r.Game();
         },
         1, "feedback.json: line 3: the key \"color\" is given twice in one object"},
        {"a clip's file given twice",
         [](const Folders& r) {
             r.Edit("sounds.json", "\"id\": \"MUSIC\",", "\"id\": \"MUSIC\", \"file\": \"blast.wav\",");
             return r.Game();
         },
         1, "sounds.json is not valid JSON (line 5: the key \"file\" is given twice in one object)"},
        {"a limits file of nothing",
         [](const Folders& r) {
             // With the key gone the limit counts as 20, and the fault shows up as a level that
             // asks for more than that.
             r.Replace("limits.json", "{}");
             return r.CheckLevels();
         },
         1, "more than the 20 a level is handed (limits.json BallsMaximum)"},
        {"a shooting level that refills, at start-up",
         [](const Folders& r) {
             r.Edit("shooter.json", "\"shouldReplenish\": false", "\"shouldReplenish\": true");
             return r.Game();
         },
         1, "shooter.json: levels[0].shouldReplenish: true, but the shooting board never refills"},
        {"the clip table is a folder",
         [](const Folders& r) {
             // The file has to go first, because a folder can't be made under a name that is
             // taken.
             std::filesystem::remove(r.assets / "sounds.json");
             std::filesystem::create_directory(r.assets / "sounds.json");
             return r.Game();
         },
         1, "sounds.json: it is a folder, not a regular file"},
        {"the catalogue is a folder",
         [](const Folders& r) {
             std::filesystem::remove(r.assets / "catalogue.json");
             std::filesystem::create_directory(r.assets / "catalogue.json");
             return r.CheckLevels();
         },
         1, "catalogue.json: is a folder, not a regular file"},
        {"the catalogue never ends",
         [](const Folders& r) {
             // Reading this would go on for ever, so the kind of file must be found out, through
             // the link, before anything is read.
             std::filesystem::remove(r.assets / "catalogue.json");
             std::filesystem::create_symlink("/dev/zero", r.assets / "catalogue.json");
             return r.CheckLevels();
         },
         1, "catalogue.json: is a device, not a regular file"},
        {"the catalogue is huge",
         [](const Folders& r) {
             // 17 << 20 is 17,825,792 bytes, one MiB over the limit. Blanks alone are not JSON
             // either, so the message shows that the size is looked at first.
             r.Replace("catalogue.json", std::string(17 << 20, ' '));
             return r.CheckLevels();
         },
         1, "catalogue.json: is larger than the 16 MiB a data file may have"},
        {"the input is a folder", [](const Folders& r) { return r.Game("--input " + r.root.string()); }, 1,
         ": is a folder, not a regular file"},
        {"a grid past every bound",
         [](const Folders& r) {
             r.Edit("catalogue.json", "\"GridWidth\": 7", "\"GridWidth\": 65536");
             return r.Game();
         },
         1, "catalogue.json: boards.GridWidth: 65536 is above 16, the most the game is known to handle"},
        {"a broken catalogue, with the last run's files in the data folder",
         [](const Folders& r) {
             HasProgress(r);
             std::ofstream(r.data / "chainpop.log") << "the last run\n";
             r.Edit("catalogue.json", "\"GridWidth\": 7", "\"GridWidth\": 65536");
             return r.Game();
         },
         1, "the game data in ",
         [](const Folders& r) {
             // A game that refuses to start writes nothing.
             EXPECT_EQ(Read(r.data / "settings.json"), "{\"CurrentLevel\": 12}");
             EXPECT_EQ(Read(r.data / "chainpop.log"), "the last run\n");
             // Just the two files put there above: no analytics, no temporary file and no settings
             // set aside.
             EXPECT_EQ(std::distance(std::filesystem::directory_iterator(r.data), {}), 2);
         }},
        {"a million goal counters",
         [](const Folders& r) {
             r.Edit("catalogue.json", "\"goalCounters\": 4", "\"goalCounters\": 1000000");
             return r.CheckLevels();
         },
         1, "catalogue.json: boards.goalCounters: 1000000 is above 8, the most the game is known to handle"},
        {"a sound whose header claims 2^31 frames",
         [](const Folders& r) {
             r.Music(WaveClaimingTwoToThe31Frames());
             return r.Game();
         },
         0,
         "music_loop.wav: the header claims 2147483647 frames (48695 s), longer than the 300 s a clip may "
         "last"},
        {"a FLAC file in place of a WAV",
         [](const Folders& r) {
             // The name still ends in .wav, so the format has to be told from the bytes.
             r.Music(FlacClaimingTwoToThe31Frames());
             return r.Game();
         },
         0, "music_loop.wav: it is a FLAC file, and only WAV sound files are read"},
        {"a clip outside the sounds folder",
         [](const Folders& r) {
             // Joining an absolute path to a folder drops the folder, so a plain join would open
             // this file directly.
             r.Edit("sounds.json", "\"music_loop.wav\"", "\"/etc/passwd\"");
             return r.Game();
         },
         1, "must name a file inside the sounds folder, not /etc/passwd"},
        {"a clip climbing out of the sounds folder",
         [](const Folders& r) {
             // The target exists, so the refusal must come from where the path leads and not from
             // a failed open.
             r.Edit("sounds.json", "\"music_loop.wav\"", "\"../catalogue.json\"");
             return r.Game();
         },
         1, "must name a file inside the sounds folder, not ../catalogue.json"},
        {"an escape sequence in a catalogue name",
         [](const Folders& r) {
             r.Edit("catalogue.json", "\"BoardClassic\": {",
                    "\"\\u001b]2;owned\\u0007\\u001b[2J\": {\"maxPieceCount\": 0}, \"BoardClassic\": {");
             return r.CheckLevels();
         },
         1, "boards.templates.\\u001b]2;owned\\u0007\\u001b[2J.maxPieceCount: 0 is below 1"},
        {"an infinite input coordinate",
         [](const Folders& r) {
             // 1e39 fits a double but not a float, which ends near 3.4e38, so it passes the parser
             // and becomes infinite only when it is narrowed.
             std::ofstream(r.root / "in.jsonl") << "{\"frame\": 1, \"x\": 1e39, \"y\": 5, \"down\": true}\n";
             return r.Game("--input " + (r.root / "in.jsonl").string());
         },
         1, "in.jsonl:1: \"x\" and \"y\" must be finite pixel coordinates"},
        {"a recording into a folder", [](const Folders& r) { return r.Game("--record " + r.root.string()); },
         1, "cannot write the pointer recording to "},
        {"a level number past the int range",
         [](const Folders& r) {
             // This is 2^32 + 6: cut down to 32 bits it would pass for level 6.
             r.Settings("{\"CurrentLevel\": 4294967302}");
             return r.Game();
         },
         0, "the value of \"CurrentLevel\" is outside the integer range",
         [](const Folders& r) {
             EXPECT_EQ(Read(r.data / "settings.json.broken"), "{\"CurrentLevel\": 4294967302}");
         }},
        {"a level number of 2^64 - 1",
         [](const Folders& r) {
             // Too large even for a signed 64-bit number; narrowed without a check it would turn
             // into -1.
             r.Settings("{\"CurrentLevel\": 18446744073709551615}");
             return r.Game();
         },
         0, "the value of \"CurrentLevel\" is outside the integer range",
         [](const Folders& r) {
             EXPECT_EQ(Read(r.data / "settings.json.broken"), "{\"CurrentLevel\": 18446744073709551615}");
         }},
        {"the level number given twice",
         [](const Folders& r) {
             r.Settings("{\"CurrentLevel\": 9,\n \"CurrentLevel\": 2}");
             return r.Game();
         },
         0, "it is not JSON: line 2: the key \"CurrentLevel\" is given twice in one object",
         [](const Folders& r) {
             EXPECT_EQ(Read(r.data / "settings.json.broken"), "{\"CurrentLevel\": 9,\n \"CurrentLevel\": 2}");
         }},
        {"a second broken settings file",
         [](const Folders& r) {
             // The name for a broken file is already taken, so the new one has to go to a numbered
             // name and leave the first alone. The value true is valid JSON but no level number,
             // which is enough to make the file count as broken.
             std::ofstream(r.data / "settings.json.broken") << "the first";
             r.Settings("{\"CurrentLevel\": true}");
             return r.Game();
         },
         0, "moved it to ",
         [](const Folders& r) {
             EXPECT_EQ(Read(r.data / "settings.json.broken"), "the first");
             EXPECT_EQ(Read(r.data / "settings.json.broken.2"), "{\"CurrentLevel\": true}");
         }},
        {"a settings file that cannot be read",
         [](const Folders& r) {
             // The file inside shows whether the folder was emptied, moved or replaced on the way
             // to saving.
             std::filesystem::create_directory(r.data / "settings.json");
             std::ofstream(r.data / "settings.json" / "progress") << "kept";
             return r.Game();
         },
         1, "settings.json is a folder, not a regular file; using defaults, and it is left as it is",
         [](const Folders& r) { EXPECT_EQ(Read(r.data / "settings.json" / "progress"), "kept"); }},
        {"a data folder that is a file",
         [](const Folders& r) {
             std::ofstream(r.root / "file") << "mine";
             // Spelled out because Game would name the real data folder, and here a file has to
             // stand in its place.
             return "--headless --frames 5 --assets " + r.assets.string() + " --data-dir " +
                    (r.root / "file").string();
         },
         1, "progress cannot be saved in ",
         [](const Folders& r) { EXPECT_EQ(Read(r.root / "file"), "mine"); }},
        {"a folder where the log goes",
         [](const Folders& r) {
             HasProgress(r);
             std::filesystem::create_directory(r.data / "chainpop.log");
             return r.Game();
         },
         1, ": chainpop.log is a folder; the game runs and keeps its progress, but not the log",
         KeptProgress},
        {"a pipe where the log goes",
         [](const Folders& r) {
             ::mkfifo((r.data / "chainpop.log").c_str(), 0600);
             // Opening a pipe for writing waits until someone reads from it, so a game that opened
             // the log without looking first would hang here and never reach an exit status.
             return r.Game();
         },
         1,
         ": chainpop.log is a pipe, not a regular file; the game runs and keeps its progress, but not the "
         "log"},
        {"a device where the analytics go",
         [](const Folders& r) {
             // The device accepts and discards whatever is written, so no write would ever fail;
             // the loss can be noticed only from the kind of file.
             std::filesystem::create_symlink("/dev/zero", r.data / "analytics.jsonl");
             return r.Game();
         },
         1,
         ": analytics.jsonl is a device, not a regular file; the game runs and keeps its progress, but not "
         "the "
         "analytics"},
        {"a pipe as the font",
         [](const Folders& r) {
             ::mkfifo((r.root / "font.ttf").c_str(), 0600);
             // The pipe is known to the game only through the variable set below. Opening it to
             // read would wait for a writer that never comes.
             return r.Game();
         },
         1, "font.ttf is a pipe, not a regular file", [](const Folders&) {},
         [](const Folders& r) { return "CHAINPOP_FONT=" + (r.root / "font.ttf").string(); }},
        {"a file-size limit that no settings fit", SavesUnderAFileSizeLimit, 1,
         "settings.json: File too large; progress is not saved",
         [](const Folders& r) { EXPECT_FALSE(std::filesystem::exists(r.data / "settings.json.tmp")); },
         [](const Folders&) { return std::string("ulimit -f 0;"); }},
        {"a file-size limit that the log outgrows once open", SavesUnderAFileSizeLimit, 1,
         ": chainpop.log could not be written (File too large); the game runs and keeps its progress, but "
         "not the log",
         [](const Folders&) {}, [](const Folders&) { return std::string("ulimit -f 0;"); }},
        {"folders where the log and the analytics go",
         [](const Folders& r) {
             // With both blocked the expected text is one line that covers the two, not the
             // separate lines of the cases above.
             HasProgress(r);
             std::filesystem::create_directory(r.data / "chainpop.log");
             std::filesystem::create_directory(r.data / "analytics.jsonl");
             return r.Game();
         },
         1, "the log and the analytics cannot be saved in ", KeptProgress},
    };
}

} // namespace

TEST(OutsideData, EachBrokenInputEndsInALineSayingWhatIsWrongAndNothingIsLost) {
    for (const auto& c : Cases()) {
        // A new folder for every case, so that no broken file reaches the next one. It lives until
        // the end of the loop body, since `kept` still reads from it.
        TempDir dir;
        const Folders run = MakeFolders(dir.path());
        // Has to come first: it makes the files that the arguments and the variables refer to.
        const std::string args = c.set(run);
        const Outcome outcome = Chainpop(args, c.env(run));
        // EXPECT and not ASSERT from here on, so one failing case doesn't hide the result of those
        // after it; the case's name tells which it was.
        EXPECT_EQ(outcome.status, c.status) << c.what << "\n" << outcome.output;
        EXPECT_THAT(outcome.output, HasSubstr(c.line)) << c.what;
        EXPECT_THAT(outcome.output, Not(HasSubstr("\x1b"))) << c.what << ": raw escape reached the terminal";
        c.kept(run);
    }
}

TEST(OutsideData, AReadOnlyDataFolderIsReportedOnceAndTheExitStatusSaysSo) {
    // Permission bits don't hold root back, so the folder would be writable and there would be
    // nothing to report.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const Folders run = MakeFolders(dir.path());
    ::chmod(run.data.c_str(), 0555);
    // Nothing that can leave the test stands between the two mode changes, and the checks come
    // after the second, so the folder is writable again whatever their result and can be cleaned
    // up.
    const Outcome outcome = Chainpop(run.Game());
    ::chmod(run.data.c_str(), 0755);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_THAT(outcome.output,
                HasSubstr("progress cannot be saved in " + run.data.string() + ": it is not writable"));
}
