#pragma once

#include "board/BoardFiller.h"
#include "board/BoardMeters.h"
#include "board/ChainResolver.h"
#include "board/ChainSelector.h"
#include "board/LevelEnding.h"
#include "board/LevelGoalsPanel.h"
#include "board/LevelStarter.h"
#include "board/LevelWonPanel.h"
#include "levels/PlayerProgress.h"
#include "platform/Component.h"
#include "platform/FrameTask.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "rules/BoardRules.h"
#include "ui/ScreenTexts.h"

#include <string>
#include <vector>

namespace engine {
class LineRenderer;
class Node;
class RectTransform;
class SpriteRenderer;
class Text;
struct Template;
} // namespace engine

class Bubble;
class ColourCounter;
class LevelData;
class LevelManager;
class LevelProgression;
struct RandomLevelGenerator;
class BoardInfo;
struct Requirement;
class WinBonus;

// The board controller: sets a level up, reads the pointer, resolves chains and ends the level.
class BubbleShooterLogic : public engine::Component {
public:
    static constexpr float BUBBLE_SPACING = 50.0f;
    static constexpr float BUBBLE_DEPTH = 5.0f;
    // The blasts and the blast piece's reach are rules of their own (BoardRules), named here as the
    // board has always named them.
    static constexpr int BUBBLE_COUNT_TO_BLAST = BoardRules::kBlast.chainLength;
    static constexpr int BUBBLE_COUNT_TO_MEGA_BLAST = BoardRules::kMegaBlast.chainLength;
    static constexpr float EXPLOSION_RADIUS = BoardRules::kExplosionRadius;
    using BlastSize = BoardRules::BlastSize;
    static constexpr BlastSize BLAST = BoardRules::kBlast;
    static constexpr BlastSize MEGA_BLAST = BoardRules::kMegaBlast;
    static constexpr float TIME_BETWEEN_BLASTS = 0.1f;
    static constexpr float TIME_BETWEEN_MOVE_CHECKS = 1.0f;
    // The board is judged only once it has stayed quiet this long since the last change: every piece
    // asleep or all but still. A piece that slows for a moment on its way down must not be taken
    // for a board at rest.
    static constexpr double QUIET_TIME = 1.0;
    // The shots a level starts its count down from.
    static constexpr int SHOTS_AT_START = 100;
    static constexpr int WILD_COLOUR = 6;
    static constexpr int BOMB_COLOUR = 7;

    // Authored references
    bool recordCreativeMode = false;
    LevelProgression* creativeProgression = nullptr;
    engine::Ref<engine::Text> _failTitle;
    engine::Color blastFeedbackColor{1.0f, 0.85f, 0.25f, 1};
    engine::Color megaBlastFeedbackColor{1.0f, 0.35f, 0.35f, 1};
    // The blast preview's ring: the one mark of what a blast would take, so the pieces inside keep
    // their own look, and the chain its white one.
    engine::Color blastAreaHighlightColor{1.0f, 0.9f, 0.45f, 1};
    engine::Ref<engine::RectTransform> barLTransform;
    engine::Ref<engine::RectTransform> barRTransform;
    engine::Ref<engine::RectTransform> barTLTransform;
    engine::Ref<engine::RectTransform> barTRTransform;
    engine::Ref<engine::RectTransform> barBLTransform;
    engine::Ref<engine::RectTransform> barBRTransform;
    const engine::Template* confettiShowerTemplate = nullptr;
    const engine::Template* finalBoomParticlesTemplate = nullptr;
    const engine::Template* confettiParticlesTemplate = nullptr;
    LevelProgression* progression = nullptr;
    RandomLevelGenerator* levelGenerator = nullptr;
    int GridWidth = 7;
    int GridHeight = 10;
    engine::Ref<engine::Text> moves;
    engine::Ref<engine::Text> level;
    std::vector<engine::Ref<ColourCounter>> Counters;
    engine::Ref<engine::Node> TapToPlayDialog;
    engine::Ref<engine::Node> GameOverDialog;
    engine::Ref<engine::Node> YouWonDialog;
    engine::Ref<engine::LineRenderer> selectionLine;
    const engine::Template* _trailTemplate = nullptr;
    engine::Ref<engine::Node> _explosionSphere;
    // What the start, win and loss dialogs show of the level.
    engine::Ref<LevelGoalsPanel> readyGoals;
    engine::Ref<LevelGoalsPanel> lostGoals;
    engine::Ref<LevelWonPanel> wonPanel;
    // Turns the moves left into points before the win card shows; without one the card shows at once.
    engine::Ref<WinBonus> winBonus;

    // Read by the aim-and-shoot controller, set each frame. Paused: the board takes no move now (the
    // tap dialog shows, a chain resolves, the level has ended or no move is left). Moving: some piece
    // is still in motion, so a line aimed at the board must be worked out again.
    bool paused = false;
    bool moving = false;

    // Authored for the aim-and-shoot way of playing: the board reads no drags (the shooter hands it
    // the pieces it hits), stands where the shooting camera looks, and restarts in its own scene.
    // Its levels come from a catalogue of their own, so a win there moves on its own track.
    bool dragToChain = true;
    engine::Vec3 boardPosition{};
    int sceneBuildIndex = 1;
    // The loss dialog's title once the last move is spent.
    const char* outOfMovesTitle = ScreenTexts::kOutOfMoves;
    PlayerProgress::Track progressTrack = PlayerProgress::MAIN;
    // Authored by the game around the board: false leaves the level unset when the board starts,
    // so that nothing of it runs behind a screen in front of it, until `SetUpLevel` is called.
    bool setUpWhenStarted = true;

    // Sets the level up, once: the board's start does it unless told to wait.
    void SetUpLevel() { InitialiseMachine(); }

    void ReloadScene();
    void LoadNextLevel();
    void DecreaseCounter() { --_counter; }
    void HitBubble(Bubble& bubble) { _selection.HitBubble(bubble); }
    // A shot begins a new chain as a touch-down does, and its landing releases the chain; a shot
    // is a move even when it took fewer than two pieces. Both do nothing while no move is taken.
    void StartChain();
    void ReleaseChain();
    // A chain made without the pointer (the keyboard's cursor): each piece is offered as the one under
    // a finger is, `PopChain` lets go of it as lifting the finger does, and `DropChain` lets go of it
    // without a move (and does nothing once it resolves).
    void OfferPiece(Bubble& piece) { _selection.OfferPiece(piece); }
    void PopChain();
    void DropChain();
    // Whether the board takes a move now: the level is in play and no move is resolving.
    bool TakesMoves() const;
    // Whether a drag joins `candidate` to a chain holding `member`: the one rule for a valid move.
    static bool Joins(const Bubble& member, const Bubble& candidate);
    // The win's bonus takes `piece` off the board with a pop at `popPitch`, counting it for no goal. A
    // blast piece stays: its blast would.
    void PopForBonus(Bubble& piece, float popPitch) { _resolution.PopForBonus(piece, popPitch); }
    // A blast piece's own blast; bound to the blast templates' OnBeforeDestroy by the content.
    void OnBlastDestroyed(engine::Vec3 pos, int power) { _resolution.OnBlastDestroyed(pos, power); }

    // What a state dump or a test reads.
    int movesLeft() const { return _moves; }
    int shotCounter() const { return _counter; }
    bool won() const { return _ending.won(); }
    bool failed() const { return _ending.failed(); }
    bool initialised() const { return _initialised; }
    bool resolving() const { return _resolution.resolving(); }
    const std::vector<engine::Ref<Bubble>>& pieces() const { return bubblesGrid; }
    const std::vector<engine::Ref<Bubble>>& chain() const { return _selection.line(); }
    const std::vector<int>& collected() const { return _counters; }
    LevelManager* levelManager() const { return _level.get(); }
    const LevelData* levelData() const { return _levelData; }
    // The largest group of touching selectable pieces of one colour (two at least): a chain worth
    // pointing out to a player who is stuck. Empty when the board offers none.
    std::vector<engine::Ref<Bubble>> FindHintChain() const { return _ending.FindHintChain(); }
    // The colour a goal's pieces and counter show.
    engine::Color GoalColour(size_t goal) const;
    // The level's goals as a dialog's goal panel shows them.
    std::vector<LevelGoalsPanel::Goal> GoalsShown() const;
    // The win as its dialog's panel shows it.
    LevelWonPanel::Win WinShown() const;
    // The result of a won level, set when its dialog shows.
    int starsEarned() const { return _ending.starsEarned(); }
    bool newBestScore() const { return _ending.newBestScore(); }
    // The score as it stands: the goals' pieces collected, and once a win's result is recorded (as its
    // dialog shows), that result with the moves left then.
    int score() const;

protected:
    friend class BoardTestAccess;
    friend class BoardBenchAccess;
    void Start() override {
        if (setUpWhenStarted) InitialiseMachine();
    }
    void Update() override;
    // A paused game reads no touches: the pause screen's buttons are under the same pointer.
    void OnApplicationPause(bool pauseStatus) override { _gamePaused = pauseStatus; }

private:
    // Each concern works on the level state the board keeps for all of them.
    friend class LevelStarter;
    friend class ChainSelector;
    friend class ChainResolver;
    friend class BoardFiller;
    friend class LevelEnding;
    friend class BoardMeters;

    void InitialiseMachine() { _setUp.InitialiseMachine(); }
    // A move, a held chain, a blast still to go off or pieces still falling after a change.
    bool BoardBusy() const;
    void BoardChanged();
    void TrackStillness();
    bool AnyPieceMoving() const;

    // The level as it stands
    int _moves = 0;
    std::vector<int> _counters;
    std::vector<engine::Ref<Bubble>> bubblesGrid;
    int _counter = SHOTS_AT_START;
    bool _initialised = false;
    engine::Ref<LevelManager> _level;
    LevelData* _levelData = nullptr;
    engine::Ref<BoardInfo> _currentBoardInfo;
    // Since when every piece has been asleep or all but still; a change of the board restarts it.
    double _stillSince = 0;
    bool _gamePaused = false;

    LevelStarter _setUp{*this};
    ChainSelector _selection{*this};
    ChainResolver _resolution{*this};
    BoardFiller _filler{*this};
    LevelEnding _ending{*this};
    BoardMeters _panels{*this};
};
