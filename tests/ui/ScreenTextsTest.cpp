/*
 * Pins the wording that ScreenTexts hands to the game, both the fixed table and the texts built
 * around a number. The table is compared with a list written out by hand, entry by entry, so a
 * text that is added, removed, moved or respelled fails until the list here is changed too. The
 * texts with numbers are checked from sample values at the ends of their range.
 */
#include "ui/ScreenTexts.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Spelled out again on purpose: these are the texts a player reads, and a letter that drifts in the
// game's table must fail here.
TEST(ScreenTexts, EveryFixedTextReadsAsThePlayerIsShownIt) {
    // The order counts as well as the words, because vectors compare by position. A line feed
    // inside an entry is part of the text.
    const std::vector<std::string> expected{
        "PLAY",
        "AIM & SHOOT",
        "LEVELS",
        "SETTINGS",
        "QUIT",
        "QUIT THE GAME?",
        "Your progress is saved.",
        "BACK",
        "RESET PROGRESS",
        "MUSIC: ON",
        "MUSIC: LOW",
        "MUSIC: OFF",
        "SOUNDS: ON",
        "SOUNDS: OFF",
        "VIBRATION: ON",
        "VIBRATION: OFF",
        "FULLSCREEN: ON",
        "FULLSCREEN: OFF",
        "REDUCED MOTION: ON",
        "REDUCED MOTION: OFF",
        "START OVER?",
        "Stars and best scores go,\nplay starts at level 1 again.",
        "RESET",
        "KEEP",
        "PAUSED",
        "RESUME",
        "RESTART",
        "HOME",
        "II",
        "MOVES",
        "READY?",
        "TAP TO PLAY",
        "LEVEL COMPLETE!",
        "NEXT",
        "NEW BEST!",
        "OUT OF MOVES",
        "NO VALID MOVES",
        "RETRY",
        "SHOTS",
        "OUT OF SHOTS",
        "Drag across touching pieces of one colour",
        "Hold Space or A, press arrows along one colour",
        "Drag above the ball to aim, lift to shoot",
        "Drag across touching pieces of one colour,\nthen let go to pop them.",
        "Hold Space or A and press the arrows\nalong pieces of one colour; let go to pop.",
        "Chain 5 or more and the last piece blasts\nthe pieces around it.",
        "Chain 9 or more for a MEGA BLAST:\na bigger blast around the last piece.",
        "Crates never join a chain.\nA blast next to them breaks them.",
        "The more moves left, the more stars:\na third of them for 3, a sixth for 2.",
        "BLAST!",
        "MEGA BLAST!",
        "MEADOW",
        "LAGOON",
        "FOREST",
        "CANYON",
        "GLACIER",
        "STARLIGHT"};
    const std::vector<std::string> all(ScreenTexts::All().begin(), ScreenTexts::All().end());
    EXPECT_EQ(all, expected);
    // A set drops duplicates, so it is smaller than the list as soon as two entries read the same.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "each text once";
}

TEST(ScreenTexts, TextsWithANumberShowItInDecimalAtAnySize) {
    struct Case {
        std::string made;
        const char* expected;
    };
    // 2147483647 is the largest 32-bit signed number. The digits are expected without grouping:
    // 1000000 stays 1000000, with no commas.
    for (const Case& c :
         {Case{ScreenTexts::Level(1), "LEVEL 1"}, Case{ScreenTexts::Level(2147483647), "LEVEL 2147483647"},
          Case{ScreenTexts::LevelCompleted(12), "LEVEL 12 COMPLETE!"}, Case{ScreenTexts::Score(0), "SCORE 0"},
          Case{ScreenTexts::Best(970), "BEST 970"},
          Case{ScreenTexts::LevelsPage(999991, 1000000), "LEVELS 999991 - 1000000"}}) {
        EXPECT_EQ(c.made, c.expected);
    }
}
