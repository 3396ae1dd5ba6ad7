/*
 * Builds the screen texts that carry a number and gathers the fixed ones in a single list. The
 * number makers keep no state: each joins its words to the plain decimal digits of its arguments
 * and returns a new string. LevelCompleted builds on Level and LevelsPage on kLevels, so these
 * captions follow a change of wording there. The list is built once and shared by its callers.
 */
#include "ui/ScreenTexts.h"

// The space inside the literal is the only separator. The number is written as it comes, with no
// range check or padding: 7 gives "LEVEL 7".
std::string ScreenTexts::Level(int level) {
    return "LEVEL " + std::to_string(level);
}

// For 12, Level gives "LEVEL 12" and the ending is added to it. kLevelComplete is a separate text
// without a number.
std::string ScreenTexts::LevelCompleted(int level) {
    return Level(level) + " COMPLETE!";
}

// std::to_string adds no thousands separators, so 12500 reads "SCORE 12500".
std::string ScreenTexts::Score(int score) {
    return "SCORE " + std::to_string(score);
}

std::string ScreenTexts::Best(int score) {
    return "BEST " + std::to_string(score);
}

std::string ScreenTexts::LevelsPage(int first, int last) {
    // kLevels is a bare character pointer; without the std::string around it the first + would
    // have two pointers to add and would not compile.
    return std::string(kLevels) + " " + std::to_string(first) + " - " + std::to_string(last);
}

const std::vector<const char*>& ScreenTexts::All() {
    // Nothing at compile time ties this list to the header: a new constant needs a line here too,
    // or callers of All miss it. The order differs from the header's, as the sceneries stand last.
    static const std::vector<const char*> all{kPlay,
                                              kAimAndShoot,
                                              kLevels,
                                              kSettings,
                                              kQuit,
                                              kQuitQuestion,
                                              kQuitMessage,
                                              kBack,
                                              kResetProgress,
                                              kMusicOn,
                                              kMusicLow,
                                              kMusicOff,
                                              kSoundsOn,
                                              kSoundsOff,
                                              kVibrationOn,
                                              kVibrationOff,
                                              kFullscreenOn,
                                              kFullscreenOff,
                                              kReducedMotionOn,
                                              kReducedMotionOff,
                                              kStartOver,
                                              kStartOverMessage,
                                              kReset,
                                              kKeep,
                                              kPaused,
                                              kResume,
                                              kRestart,
                                              kHome,
                                              kPauseButton,
                                              kMoves,
                                              kReady,
                                              kTapToPlay,
                                              kLevelComplete,
                                              kNext,
                                              kNewBest,
                                              kOutOfMoves,
                                              kNoValidMoves,
                                              kRetry,
                                              kShots,
                                              kOutOfShots,
                                              kDragHint,
                                              kKeysHint,
                                              kAimHint,
                                              kLessonChain,
                                              kLessonChainByKeys,
                                              kLessonBlast,
                                              kLessonMegaBlast,
                                              kLessonObstacles,
                                              kLessonStars,
                                              kBlast,
                                              kMegaBlast,
                                              kMeadow,
                                              kLagoon,
                                              kForest,
                                              kCanyon,
                                              kGlacier,
                                              kStarlight};
    // The vector is filled on the first call and lives until the program ends, so the reference
    // stays valid between calls.
    return all;
}
