#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class Application;
}

// One level played start to end by the built-in player in a headless game: the real scenes,
// physics, board controller and catalogue on the fixed clock, without drawing. The board's rules
// are checked after every frame. A persona that retries a lost board plays it again in the same
// game, as a person pressing Retry would, until it wins or has had its tries.
class LevelPlay {
public:
    struct Result {
        int level = 0;
        uint32_t seed = 0;
        std::string persona;
        // "won", "outOfMoves", "noValidMoves"; empty when the play broke off. The last try's.
        std::string ending;
        // Each try's ending and the goal pieces it left, in order; one try unless the persona retries.
        std::vector<std::string> tryEndings;
        std::vector<int> goalPiecesLeft;
        int moveLimit = 0;
        int movesUsed = 0;
        int movesLeft = 0;
        int chains = 0;
        int chainPieces = 0;
        int blasts = 0;
        int megaBlasts = 0;
        // Chains the player chose that the board's rule would not take as they stood.
        int illegalChains = 0;
        // Chains that joined otherwise than chosen, as the board shifted under the finger.
        int shiftedChains = 0;
        // Lifts of the finger that made no move.
        int emptyReleases = 0;
        int64_t frames = 0;
        double cpuSeconds = 0;
        // The rule the play broke, with the level, the seed and the frame; empty when none.
        std::string broken;

        nlohmann::json ToJson() const;
        static Result FromJson(const nlohmann::json& json);
    };

    std::filesystem::path assetsDir;
    double skill = 0;
    // Who plays: a persona's name; the built-in player at `skill` when empty.
    std::string persona;
    // The player plays by keys instead of the pointer (the main game only).
    bool byKeys = false;
    // The lessons show as their moments come, as on a player's first run (a scripted play has none).
    bool tutorial = false;
    // The scene the level is played in: empty for the main game (from the loading scene), or the
    // aim-and-shoot scene, where the greedy shooter plays its levels.
    std::string scene;
    // Called after every frame; a test uses it to break the board on purpose.
    std::function<void(engine::Application&, int64_t frame)> afterFrame;

    Result Play(int level, uint32_t seed) const;

    // After the end dialog shows, the play goes on this long to see that no second end follows.
    static constexpr int kFramesAfterEnd = 30;
    // A level that goes this long without a move, or without its board coming up, never ends.
    static constexpr int kFramesWithoutMoveAtMost = 60 * 30;
};
