#pragma once

#include <string>
#include <vector>

// The fixed texts a player reads on the screens: titles, button captions, labels and the floating
// words, each spelled here and nowhere else, and the few made with a number. Sentences that a panel
// composes from the level's goals are its own.
class ScreenTexts {
public:
    // Home.
    static constexpr const char* kPlay = "PLAY";
    static constexpr const char* kAimAndShoot = "AIM & SHOOT";
    static constexpr const char* kLevels = "LEVELS";
    static constexpr const char* kSettings = "SETTINGS";
    static constexpr const char* kQuit = "QUIT";
    // The question Esc asks on the title screen.
    static constexpr const char* kQuitQuestion = "QUIT THE GAME?";
    static constexpr const char* kQuitMessage = "Your progress is saved.";
    // Level map and settings.
    static constexpr const char* kBack = "BACK";
    // The sceneries of the level map.
    static constexpr const char* kMeadow = "MEADOW";
    static constexpr const char* kLagoon = "LAGOON";
    static constexpr const char* kForest = "FOREST";
    static constexpr const char* kCanyon = "CANYON";
    static constexpr const char* kGlacier = "GLACIER";
    static constexpr const char* kStarlight = "STARLIGHT";
    static constexpr const char* kResetProgress = "RESET PROGRESS";
    static constexpr const char* kMusicOn = "MUSIC: ON";
    static constexpr const char* kMusicLow = "MUSIC: LOW";
    static constexpr const char* kMusicOff = "MUSIC: OFF";
    static constexpr const char* kSoundsOn = "SOUNDS: ON";
    static constexpr const char* kSoundsOff = "SOUNDS: OFF";
    static constexpr const char* kVibrationOn = "VIBRATION: ON";
    static constexpr const char* kVibrationOff = "VIBRATION: OFF";
    static constexpr const char* kFullscreenOn = "FULLSCREEN: ON";
    static constexpr const char* kFullscreenOff = "FULLSCREEN: OFF";
    static constexpr const char* kReducedMotionOn = "REDUCED MOTION: ON";
    static constexpr const char* kReducedMotionOff = "REDUCED MOTION: OFF";
    // The question before the progress goes.
    static constexpr const char* kStartOver = "START OVER?";
    static constexpr const char* kStartOverMessage =
        "Stars and best scores go,\nplay starts at level 1 again.";
    static constexpr const char* kReset = "RESET";
    static constexpr const char* kKeep = "KEEP";
    // Pause.
    static constexpr const char* kPaused = "PAUSED";
    static constexpr const char* kResume = "RESUME";
    static constexpr const char* kRestart = "RESTART";
    static constexpr const char* kHome = "HOME";
    // The level: its band, its dialogs, its endings.
    static constexpr const char* kPauseButton = "II";
    static constexpr const char* kMoves = "MOVES";
    static constexpr const char* kReady = "READY?";
    static constexpr const char* kTapToPlay = "TAP TO PLAY";
    static constexpr const char* kLevelComplete = "LEVEL COMPLETE!";
    static constexpr const char* kNext = "NEXT";
    static constexpr const char* kNewBest = "NEW BEST!";
    static constexpr const char* kOutOfMoves = "OUT OF MOVES";
    static constexpr const char* kNoValidMoves = "NO VALID MOVES";
    static constexpr const char* kRetry = "RETRY";
    // The aim-and-shoot mode's names for the moves.
    static constexpr const char* kShots = "SHOTS";
    static constexpr const char* kOutOfShots = "OUT OF SHOTS";
    // The line under the board, and the aim-and-shoot mode's.
    static constexpr const char* kDragHint = "Drag across touching pieces of one colour";
    // The same while the board's cursor shows: the player is at the keys or a game controller.
    static constexpr const char* kKeysHint = "Hold Space or A, press arrows along one colour";
    static constexpr const char* kAimHint = "Drag above the ball to aim, lift to shoot";
    // The lessons' prompts, each shown once as its moment first comes.
    static constexpr const char* kLessonChain =
        "Drag across touching pieces of one colour,\nthen let go to pop them.";
    // The same for a player at the keys or a game controller.
    static constexpr const char* kLessonChainByKeys =
        "Hold Space or A and press the arrows\nalong pieces of one colour; let go to pop.";
    static constexpr const char* kLessonBlast =
        "Chain 5 or more and the last piece blasts\nthe pieces around it.";
    static constexpr const char* kLessonMegaBlast =
        "Chain 9 or more for a MEGA BLAST:\na bigger blast around the last piece.";
    static constexpr const char* kLessonObstacles =
        "Crates never join a chain.\nA blast next to them breaks them.";
    static constexpr const char* kLessonStars =
        "The more moves left, the more stars:\na third of them for 3, a sixth for 2.";
    // Floating words over a blast.
    static constexpr const char* kBlast = "BLAST!";
    static constexpr const char* kMegaBlast = "MEGA BLAST!";

    // "LEVEL 12".
    static std::string Level(int level);
    // "LEVEL 12 COMPLETE!".
    static std::string LevelCompleted(int level);
    static std::string Score(int score);
    static std::string Best(int score);
    // A stretch of the level map: "LEVELS 21 - 30".
    static std::string LevelsPage(int first, int last);

    // Every fixed text above.
    static const std::vector<const char*>& All();
};
