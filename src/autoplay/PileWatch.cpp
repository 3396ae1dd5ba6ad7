#include "autoplay/PileWatch.h"

#include "autoplay/BoardView.h"

#include <algorithm>

bool PileWatch::Settled(const BoardView& view, bool busy) {
    bool still = !busy && _stillSince.size() == view.pieces.size();
    for (const auto& piece : view.pieces) {
        const auto since = _stillSince.find(piece.node.get());
        if (!still || piece.leaving || since == _stillSince.end()) {
            still = false;
            break;
        }
        const engine::Vec2 d = piece.screen - since->second;
        still = d.x * d.x + d.y * d.y < kStillPixels * kStillPixels;
    }
    if (still) {
        ++_stillFrames;
    } else {
        _stillSince.clear();
        for (const auto& piece : view.pieces) _stillSince[piece.node.get()] = piece.screen;
        _stillFrames = 0;
    }
    const bool leaving =
        busy || std::any_of(view.pieces.begin(), view.pieces.end(), [](const auto& p) { return p.leaving; });
    _watchedFrames = leaving ? 0 : _watchedFrames + 1;
    if (_stillFrames < kSettleFrames && _watchedFrames < kMostFramesToWatch) return false;
    _watchedFrames = 0;
    _stillFrames = 0;
    return true;
}
