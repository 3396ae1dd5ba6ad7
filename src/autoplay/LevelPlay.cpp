/*
 * Plays one level from loading to its end in a headless game and returns what happened as a
 * Result. Play builds the game, puts a player or a shooter on a node that outlives scene loads,
 * then runs frame after frame. In each frame with a board up, the tally counts chains first, then
 * the invariants are checked, then the end is looked for. Any failure writes a sentence into the
 * result's broken field and stops the play. The helpers above Play only read the board; the tally
 * and the Result carry state from frame to frame and across retries.
 */
#include "autoplay/LevelPlay.h"

#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/BoardView.h"
#include "autoplay/PlayInvariants.h"
#include "autoplay/ShotPlayer.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/WinBonus.h"
#include "content/ClassWideState.h"
#include "content/GameContent.h"
#include "levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "rules/BoardRules.h"
#include "util/GameUtils.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

namespace {

// The board's rule for pieces that touch: closer than this, squared, between their centres.

BubbleShooterLogic* FindBoard(engine::Application& app) {
    // Searched afresh every frame rather than kept, and only among the active scene's root nodes.
    // Null is an ordinary answer: Play waits for a board for a limited number of frames.
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes())
        if (auto* board = root->GetComponent<BubbleShooterLogic>()) return board;
    return nullptr;
}

// A win's end shows with its card, once the moves left are counted into the score.
bool EndShown(const BubbleShooterLogic& board) {
    const bool counting = board.winBonus && board.winBonus->playing();
    // Only the win card waits for the counting; the game-over card ends the try as soon as it is
    // active. Either dialog may be null.
    return (board.YouWonDialog && board.YouWonDialog->activeSelf() && !counting) ||
           (board.GameOverDialog && board.GameOverDialog->activeSelf());
}

// Empty while the level is still open. The kind of loss is read from the dialog's title by exact
// match, so rewording that title would turn "noValidMoves" into "outOfMoves", which is also the
// answer for a missing title.
std::string Ending(const BubbleShooterLogic& board) {
    if (board.won()) return "won";
    if (!board.failed()) return {};
    const std::string title = board._failTitle ? board._failTitle->text : std::string();
    return title == "NO VALID MOVES" ? "noValidMoves" : "outOfMoves";
}

// Order does not matter: with equal sizes, each meant node must be among the released pieces.
// Meant A, B, C and released C, A, B is the same chain; released A, B, D is not. A null piece
// matches nothing.
bool SameChain(const std::vector<engine::Ref<Bubble>>& released,
               const std::vector<engine::Ref<engine::Node>>& meant) {
    if (released.size() != meant.size()) return false;
    return std::all_of(meant.begin(), meant.end(), [&](const auto& node) {
        return std::any_of(released.begin(), released.end(),
                           [&](const auto& piece) { return piece && &piece->node() == node.raw(); });
    });
}

// Null when no piece on the board sits on the node any more. The pointer is borrowed from the
// board, so use it within the frame and do not keep it.
const Bubble* PieceOf(const BubbleShooterLogic& board, const engine::Ref<engine::Node>& node) {
    for (const auto& p : board.pieces())
        if (p && &p->node() == node.get()) return p.get();
    return nullptr;
}

// By the board's own rule, at the moment the player chose: every piece selectable, and each after
// the first touching an earlier one of its colour.
bool LegalChain(const BubbleShooterLogic& board, const std::vector<engine::Ref<engine::Node>>& chain) {
    std::vector<const Bubble*> earlier;
    for (const auto& node : chain) {
        const Bubble* piece = PieceOf(board, node);
        if (!piece || !piece->isSelectable) return false;
        // Any earlier piece will do, not just the last one, so a chain may branch: after A and B,
        // a C that joins only A is legal.
        const bool touches = std::any_of(earlier.begin(), earlier.end(), [&](const Bubble* e) {
            return BubbleShooterLogic::Joins(*e, *piece);
        });
        if (!earlier.empty() && !touches) return false;
        earlier.push_back(piece);
    }
    // One piece alone, or an empty chain, is no legal chain.
    return earlier.size() >= 2;
}

// Counts the chains as the board resolves them, against what the player meant to play.
class ChainTally {
public:
    // True when a chain starts resolving this frame. Without a chain meant (a shot), only what the
    // board resolved is counted.
    bool Observe(const BubbleShooterLogic& board, const AutoPlayer* player, int releases,
                 LevelPlay::Result& result) {
        // A changed plan count marks a new choice. It is judged in the frame it is first seen,
        // before the pieces move on and the rule would be asked of a different board.
        if (player && player->plans() != _plans) {
            _plans = player->plans();
            if (!LegalChain(board, player->lastChain())) ++result.illegalChains;
        }
        const bool resolving = board.resolving();
        // Resolving may last many frames, so only its start counts: false, true, true, false adds
        // one chain.
        const bool started = resolving && !_resolving;
        if (started) {
            const auto& chain = board.chain();
            const int n = static_cast<int>(chain.size());
            ++result.chains;
            result.chainPieces += n;
            // Null when a chain of this size earns no blast. The mega blast is told by its
            // address, so BlastFor must hand out kMegaBlast itself and not a copy; a mega blast
            // counts in both totals.
            const BoardRules::BlastSize* blast = BoardRules::BlastFor(n);
            result.blasts += blast ? 1 : 0;
            result.megaBlasts += blast == &BoardRules::kMegaBlast ? 1 : 0;
            if (player && !SameChain(chain, player->lastChain())) ++result.shiftedChains;
        }
        _resolving = resolving;
        // Worked out anew from running totals, so a release whose chain starts resolving some
        // frames later counts as empty only until then. With 10 releases and 7 chains it is 3.
        result.emptyReleases = releases - result.chains;
        return started;
    }

    // After a retry: the chain under way on the old board is no part of the new one.
    void NewBoard() { _resolving = false; }

private:
    // NewBoard leaves this alone, since the same player component plays on through every try.
    int _plans = 0;
    bool _resolving = false;
};

// Summed over all goals: 3 left of one and 2 of another give 5.
int GoalPiecesLeft(engine::Application& app) {
    int left = 0;
    for (const auto& goal : BoardView::Read(app).goals) left += goal.left;
    return left;
}

// Takes the frame from the result as it stands, so a failure before the first frame reads "frame
// 0".
std::string Located(const LevelPlay::Result& r, const std::string& what) {
    return "level " + std::to_string(r.level) + ", seed " + std::to_string(r.seed) + ", frame " +
           std::to_string(r.frames) + ": " + what;
}

} // namespace

LevelPlay::Result LevelPlay::Play(int level, uint32_t seed) const {
    const std::clock_t started = std::clock();
    Result result;
    result.level = level;
    result.seed = seed;
    result.persona = persona;
    {
        engine::AppConfig config;
        config.headless = true;
        config.quiet = true;
        config.drawWhenHeadless = false;
        config.assetsDir = assetsDir;
        config.seed = seed;
        CommandLineOptions options;
        options.app = config;
        options.level = level;
        options.scene = scene;
        options.tutorial = tutorial;
        GameUtils::SetResourceFolder(assetsDir);
        ClassWideState::ResetForRun();
        engine::Application app(config);
        // Built on a reference to app, so it must be declared after it and thus destroyed before
        // it.
        GameContent content(app, options);
        // Register runs only if the application started. The message prefers the content's first
        // fault and falls back on the startup error.
        if (!app.startupError().empty() || !content.Register()) {
            result.broken = Located(result, "the game did not start: " + (content.faults().empty()
                                                                              ? app.startupError()
                                                                              : content.faults().front()));
            return result;
        }
        engine::Node& finger = app.sceneGraph().CreateNode("AutoPlayer");
        // The player must survive the change from the loading scene to the level, and any later
        // load.
        app.sceneGraph().DontDestroyOnLoad(finger);
        AutoPlayer* player = nullptr;
        ShotPlayer* shooter = nullptr;
        int tries = 1;
        if (scene.empty()) {
            player = &finger.AddComponent<AutoPlayer>();
            if (persona.empty())
                player->Configure(skill, seed);
            else if (auto chosen = Persona::Make(persona, skill, seed))
                player->Configure(std::move(chosen));
            else {
                result.broken = Located(result, "no persona is called '" + persona + "'");
                return result;
            }
            player->byKeys = byKeys;
            tries = player->persona().Attempts();
        } else {
            // From here on exactly one of player and shooter is set. The shooter leaves tries at
            // 1, so its scene is never retried.
            shooter = &finger.AddComponent<ShotPlayer>();
            shooter->Configure(skill, seed);
        }
        app.scenes().LoadScene(scene.empty() ? std::string(GameContent::kLoadingScene) : scene);
        app.scenes().EndOfFrame();

        const PlayInvariants::Walls walls =
            scene.empty() ? PlayInvariants::MainBoard() : PlayInvariants::ShootingBoard();
        PlayInvariants invariants(walls);
        ChainTally tally;
        // Negative until the current try has shown its end.
        int64_t endFrame = -1;
        int64_t lastMoveFrame = 0;
        int64_t boardSeenFrame = 0;
        int lastReleases = 0;
        bool retrying = false;
        // With an end at frame 1000 and no retry due, the last frame run is 1030. A pending retry
        // keeps the loop going beyond that.
        while (retrying || endFrame < 0 || result.frames < endFrame + kFramesAfterEnd) {
            app.RunFrame();
            ++result.frames;
            // Called before the checks, so whatever it does to the board is judged in the same
            // frame.
            if (afterFrame) afterFrame(app, result.frames);
            BubbleShooterLogic* board = FindBoard(app);
            if (!board || !board->initialised()) {
                if (result.frames - boardSeenFrame > kFramesWithoutMoveAtMost) {
                    result.broken = Located(result, "the board never came up");
                    break;
                }
                continue;
            }
            boardSeenFrame = result.frames;
            result.moveLimit = board->levelManager()->MaxMoves;
            // A shot is a move whatever it takes; a drag only when it makes a chain.
            const int releases = player ? player->releases() : shooter->shots();
            const bool shot = shooter && releases != lastReleases;
            lastReleases = releases;
            // Observe stands on the left because it must run every frame; to the right of the ||
            // it would be skipped whenever a shot was made.
            if (tally.Observe(*board, player, releases, result) || shot) lastMoveFrame = result.frames;
            if (std::string broken = invariants.Check(*board); !broken.empty()) {
                result.broken = Located(result, broken);
                break;
            }
            result.movesLeft = board->movesLeft();
            result.ending = Ending(*board);
            // The guard records each try's end once, however long the dialog stays up. The ending
            // has to be read before this, as it is stored here.
            if (endFrame < 0 && EndShown(*board)) {
                endFrame = result.frames;
                result.tryEndings.push_back(result.ending);
                result.goalPiecesLeft.push_back(GoalPiecesLeft(app));
            }
            // An end already recorded means at least one entry in tryEndings, so this can hold
            // only when tries is 2 or more. That happens only with a player, which is why player
            // is used below without a null check.
            retrying =
                endFrame >= 0 && result.ending != "won" && static_cast<int>(result.tryEndings.size()) < tries;
            // The new try has begun once the player's own count is ahead of the recorded endings,
            // say 2 against 1, and the old dialog is gone.
            if (retrying && player->tries() > static_cast<int>(result.tryEndings.size()) &&
                !EndShown(*board)) {
                // The same board again, as a new try: its own end, its own rules.
                invariants = PlayInvariants(walls);
                tally.NewBoard();
                endFrame = -1;
                // The wait for a move starts over, or the time spent on the end dialog would count
                // against the new try.
                lastMoveFrame = result.frames;
                continue;
            }
            if (retrying) {
                if (result.frames - endFrame > kFramesWithoutMoveAtMost) {
                    result.broken = Located(result, "the retry never came up");
                    break;
                }
                continue;
            }
            if (endFrame < 0 && result.frames - lastMoveFrame > kFramesWithoutMoveAtMost) {
                result.broken = Located(result, "the level did not end: no move for " +
                                                    std::to_string(kFramesWithoutMoveAtMost / 60) + " s");
                break;
            }
        }
        // Covers the last try only, whereas chains, blasts and releases add up over all tries. A
        // limit of 25 with 4 left gives 21.
        result.movesUsed = result.moveLimit - result.movesLeft;
    }
    // Measured after the block has closed, so tearing down the game is included.
    result.cpuSeconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    return result;
}

// FromJson reads these same keys, so a field added or renamed here must change there too.
nlohmann::json LevelPlay::Result::ToJson() const {
    return {{"level", level},
            {"seed", seed},
            {"persona", persona},
            {"ending", ending},
            {"tryEndings", tryEndings},
            {"goalPiecesLeft", goalPiecesLeft},
            {"moveLimit", moveLimit},
            {"movesUsed", movesUsed},
            {"movesLeft", movesLeft},
            {"chains", chains},
            {"chainPieces", chainPieces},
            {"blasts", blasts},
            {"megaBlasts", megaBlasts},
            {"illegalChains", illegalChains},
            {"shiftedChains", shiftedChains},
            {"emptyReleases", emptyReleases},
            {"frames", frames},
            {"cpuSeconds", cpuSeconds},
            {"broken", broken}};
}

// A missing key makes at() throw, so a partial record is refused rather than filled with defaults.
LevelPlay::Result LevelPlay::Result::FromJson(const nlohmann::json& j) {
    Result r;
    r.level = j.at("level");
    r.seed = j.at("seed");
    r.persona = j.at("persona");
    r.ending = j.at("ending");
    r.tryEndings = j.at("tryEndings").get<std::vector<std::string>>();
    r.goalPiecesLeft = j.at("goalPiecesLeft").get<std::vector<int>>();
    r.moveLimit = j.at("moveLimit");
    r.movesUsed = j.at("movesUsed");
    r.movesLeft = j.at("movesLeft");
    r.chains = j.at("chains");
    r.chainPieces = j.at("chainPieces");
    r.blasts = j.at("blasts");
    r.megaBlasts = j.at("megaBlasts");
    r.illegalChains = j.at("illegalChains");
    r.shiftedChains = j.at("shiftedChains");
    r.emptyReleases = j.at("emptyReleases");
    r.frames = j.at("frames");
    r.cpuSeconds = j.at("cpuSeconds");
    r.broken = j.at("broken");
    return r;
}
