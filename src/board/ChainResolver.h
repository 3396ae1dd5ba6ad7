#pragma once

#include "platform/FrameTask.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class Tween;
}

class Bubble;
class BubbleShooterLogic;
class ColourCounter;

// Resolves a released chain: its pieces pop in turn, a long one explodes, blast pieces set off their
// own blasts, and each piece taken counts towards its goal.
class ChainResolver {
public:
    explicit ChainResolver(BubbleShooterLogic& board) : _board(board) {}

    // A new move: each goal's trail flies once again.
    void NewMove() { _reportedColorsForCurrentMove.clear(); }
    engine::FrameTask ProcessDragLine(bool everyReleaseIsAMove = false);
    // A blast piece's own blast.
    void OnBlastDestroyed(engine::Vec3 pos, int power);
    void BlastWentOff(const Bubble& piece);
    // `popPitch`: the pitch of the pop it plays when `playSound` is set.
    void DestroyBubble(Bubble& b, bool playSound, float popPitch = 0);
    // Takes `piece` off the board with a pop at `popPitch`, counting it for no goal; a blast piece stays.
    void PopForBonus(Bubble& piece, float popPitch);

    // Takes the chain's and the blast area's marks off the pieces still on the board.
    void RemoveMoveHighlights();

    bool resolving() const { return !_explosionDone; }
    // Whether a blast piece set off still has its blast to come.
    bool BlastsPending() const;

private:
    engine::FrameTask BlastLine();
    engine::FrameTask ExplodeLastBubble(engine::Ref<Bubble> bubble, int power, engine::Vec3 lastSeen);
    // The exploding piece whitens and swells; the tween that does it.
    engine::Tween& Swell(Bubble& bubble);
    void TakeBlastArea(engine::Vec3 at);
    // Lets go of the blast pieces that are gone.
    void ForgetGoneBlasts();
    bool OnBoard(const engine::Ref<Bubble>& piece) const;
    void ReportColour(int bubble, engine::Vec3 pos);
    void SpawnTrailToRecipePanel(engine::Vec3 startPos, ColourCounter& counter);
    void SetupFinalConfettiShower();
    void PushAllBabbles(engine::Vec3 pos, float force);

    BubbleShooterLogic& _board;
    bool _explosionDone = true;
    std::vector<int> _reportedColorsForCurrentMove;
    // Blast pieces whose destruction has started and whose blast has not gone off yet.
    std::vector<engine::Ref<Bubble>> _blastsInFlight;
};
