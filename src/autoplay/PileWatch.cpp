/*
 * Compares the pieces' places on the screen with remembered ones and counts the frames in which
 * nothing has moved. A second counter runs while nothing leaves the board, and whichever reaches
 * its limit first makes Settled report rest and sets both to zero. Both count calls, so Settled
 * has to run once per frame.
 */
#include "autoplay/PileWatch.h"

#include "autoplay/BoardView.h"

#include <algorithm>

namespace {

using Places = std::vector<std::pair<const engine::Node*, engine::Vec2>>;

// The view lists the pieces in the same order from frame to frame, so the place at the same index
// is nearly always the piece's own.
const engine::Vec2* PlaceOf(const Places& places, size_t index, const engine::Node* node) {
    if (index < places.size() && places[index].first == node) return &places[index].second;
    const auto at =
        std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.first == node; });
    return at == places.end() ? nullptr : &at->second;
}

} // namespace

bool PileWatch::Settled(const BoardView& view, bool busy) {
    bool still = !busy && _stillSince.size() == view.pieces.size();
    for (size_t i = 0; still && i < view.pieces.size(); ++i) {
        const auto& piece = view.pieces[i];
        const engine::Vec2* since = PlaceOf(_stillSince, i, piece.node.get());
        if (piece.leaving || !since) {
            still = false;
            break;
        }
        // Measured from the remembered place, not from the last frame, so slow drift adds up: at
        // 0.2 pixels a frame the third frame is 0.6 away and starts the glance again.
        const engine::Vec2 d = piece.screen - *since;
        still = d.x * d.x + d.y * d.y < kStillPixels * kStillPixels;
    }
    if (still) {
        ++_stillFrames;
    } else {
        _stillSince.clear();
        for (const auto& piece : view.pieces) _stillSince.emplace_back(piece.node.get(), piece.screen);
        _stillFrames = 0;
    }
    const bool leaving =
        busy || std::any_of(view.pieces.begin(), view.pieces.end(), [](const auto& p) { return p.leaving; });
    // Movement alone does not reset this count, so a board with a rocking piece is reported after
    // 180 calls.
    _watchedFrames = leaving ? 0 : _watchedFrames + 1;
    if (_stillFrames < kSettleFrames && _watchedFrames < kMostFramesToWatch) return false;
    _watchedFrames = 0;
    _stillFrames = 0;
    return true;
}
