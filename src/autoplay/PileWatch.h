#pragma once

#include "platform/Math.h"

#include <utility>
#include <vector>

namespace engine {
class Node;
}

class BoardView;

// How a player tells that the pieces have come to rest, as the screen shows them: pieces drift a
// little as the physics settles, so a board whose pieces stay within half a pixel for a glance is
// at rest, and one that never quite stops (a piece rocking on another) is taken as at rest after a
// while of nothing leaving it.
class PileWatch {
public:
    static constexpr float kStillPixels = 0.5f;
    // A glance: a quarter of a second.
    static constexpr int kSettleFrames = 15;
    static constexpr int kMostFramesToWatch = 180;

    // Called once a frame; true in the frame the board is seen at rest, and the watch starts over.
    // While `busy` (something the player waits for goes on), the board is not at rest.
    bool Settled(const BoardView& view, bool busy = false);
    // Looks at the board afresh: the glance starts again.
    void Restart() { _stillFrames = 0; }

private:
    // Where each piece stood when the board last started to look still, in the order the view
    // listed them.
    std::vector<std::pair<const engine::Node*, engine::Vec2>> _stillSince;
    int _stillFrames = 0;
    int _watchedFrames = 0;
};
