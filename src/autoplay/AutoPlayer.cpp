/*
 * Plays the game from what BoardView reads off the screen, one frame at a time. With the pointer,
 * Decide runs only while _steps is empty and queues taps, waits or a whole chain, and Perform
 * plays the front step for one frame; with byKeys, KeyHands takes the place of that queue. Chain
 * steps follow pieces by node, not by fixed points, so Perform tests each pick again and
 * LetGoEarly cuts the chain short when the board has moved.
 */
#include "autoplay/AutoPlayer.h"

#include "platform/Application.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGlanceAtDialogFrames = 30;
constexpr int kReadEndDialogFrames = 90;
constexpr int kPressFrames = 3;

} // namespace

void AutoPlayer::Configure(double skill, uint64_t seed) {
    Configure(Persona::Make(Persona::kBuiltIn, std::clamp(skill, 0.0, 1.0), seed));
}

void AutoPlayer::Configure(std::unique_ptr<Persona> persona) {
    _persona = std::move(persona);
}

void AutoPlayer::Update() {
    if (!_persona) Configure(kDefaultSkill, 0);
    if (byKeys) {
        if (!_keys.busy()) Decide();
        if (_keys.Step(app())) ++_releases;
        return;
    }
    if (_steps.empty()) Decide();
    Perform();
}

void AutoPlayer::Decide() {
    // The home screen comes first in a run that names no level: a person presses PLAY.
    const BoardView view = BoardView::Read(app(), "Play");
    if (view.homeButtonAt) {
        Choose("Play", engine::Key::Enter, kGlanceAtDialogFrames, kGlanceAtDialogFrames);
        return;
    }
    if (!view.boardShown) return;
    if (view.wonShown || view.lostShown) {
        AtEnd(view);
        return;
    }
    _toldOfEnd = false;
    _answeredEnd = false;
    if (view.tapToPlayShown) {
        Choose("TapToPlayDialog", engine::Key::Space, kGlanceAtDialogFrames, kPressFrames);
        return;
    }
    if (!_watch.Settled(view) || view.movesLeft == 0) return;
    // all_of is true for an empty list, so without the first test a board with no readable goals
    // would count as finished.
    const bool allCollected = !view.goals.empty() && std::all_of(view.goals.begin(), view.goals.end(),
                                                                 [](const auto& g) { return g.left == 0; });
    if (allCollected) return;
    if (const auto plan = _persona->Choose(view))
        Drag(view, *plan);
    else
        _watch.Restart();
}

// With Attempts at 3 and _tries starting at 1, losses on tries 1 and 2 are retried and the third
// is not, unless playOn is set. A button not yet pressed leaves _answeredEnd false, so a later
// frame tries again.
void AutoPlayer::AtEnd(const BoardView& view) {
    if (!_toldOfEnd) _persona->Ended(view, view.wonShown);
    _toldOfEnd = true;
    const bool retries = view.lostShown && _tries < _persona->Attempts();
    if (_answeredEnd || (!playOn && !retries)) return;
    if (Choose(view.wonShown ? "Next" : "Retry", engine::Key::Enter, kReadEndDialogFrames,
               kGlanceAtDialogFrames)) {
        _tries = view.wonShown ? 1 : _tries + 1;
        _answeredEnd = true;
    }
}

// With the pointer, true means the tap is queued, not yet made. By keys, a focus frame less than
// one pixel from the button on both axes counts as being on it; otherwise Tab is sent and the next
// decision looks again.
bool AutoPlayer::Choose(const char* button, engine::Key key, int before, int after) {
    const auto at = BoardView::ShownAt(app(), button);
    if (!at) return false;
    if (!byKeys) {
        Wait(before);
        Tap(*at);
        Wait(after);
        return true;
    }
    // The focus frame stands round the button the keys are on; a dialog without buttons takes the key.
    const auto focus = BoardView::ShownAt(app(), "FocusFrame");
    const bool onIt = !focus || (std::abs(focus->x - at->x) < 1 && std::abs(focus->y - at->y) < 1);
    _keys.Tap(onIt ? key : engine::Key::Tab, onIt ? before : kPressFrames, onIt ? after : kPressFrames);
    return onIt;
}

void AutoPlayer::Tap(engine::Vec2 at) {
    _steps.push_back({{}, at, false, 1, false, false});
    _steps.push_back({{}, at, true, kPressFrames, false, false});
    _steps.push_back({{}, at, false, 1, false, false});
}

// The plan's indices point into view.pieces, so the plan must come from this same view, and by
// pointer its route must not be empty.
void AutoPlayer::Drag(const BoardView& view, const ChainPlanner::Plan& plan) {
    _lastChain.clear();
    _picked.clear();
    for (int i : plan.chain) _lastChain.push_back(view.pieces[i].node);
    ++_plans;
    if (byKeys) {
        _keys.PlayChain(_lastChain);
        return;
    }
    const auto& first = view.pieces[plan.route.front()];
    _pieceDiameter = first.diameter;
    _reach = plan.reach;
    _steps.push_back({first.node, first.screen, false, 1, false, false, false});
    _steps.push_back({first.node, first.screen, true, kPressFrames, false, false, true});
    // A route may cross a piece again on its way to the next, and only the first visit picks: in
    // 4, 7, 4, 9 the second 4 is passed over without a reach test.
    std::vector<int> visited{plan.route.front()};
    for (size_t k = 1; k < plan.route.size(); ++k) {
        const int at = plan.route[k];
        const bool picks = std::find(visited.begin(), visited.end(), at) == visited.end();
        if (picks) visited.push_back(at);
        const auto& piece = view.pieces[at];
        _steps.push_back({piece.node, piece.screen, true, kFramesPerHop, true, false, picks});
    }
    const auto& last = view.pieces[plan.route.back()];
    _steps.push_back({last.node, last.screen, true, kPressFrames, false, false, false});
    _steps.push_back({last.node, last.screen, false, 1, false, true, false});
}

// Touching any picked piece that still shows is enough, not just the last one. A target that is
// gone cannot be reached.
bool AutoPlayer::StillReachable(const Step& pick) const {
    if (_picked.empty()) return true;
    const auto target = pick.piece ? BoardView::ScreenOf(app(), *pick.piece) : std::nullopt;
    if (!target) return false;
    return std::any_of(_picked.begin(), _picked.end(), [&](const auto& member) {
        const auto at = member ? BoardView::ScreenOf(app(), *member) : std::nullopt;
        return at && BoardView::Touching(*at, *target, _pieceDiameter, _reach);
    });
}

// The board shifted under the finger and the next piece no longer touches the chain: a person
// lets go with the chain as far as it got rather than reach across a gap.
void AutoPlayer::LetGoEarly() {
    while (!_steps.empty() && !_steps.front().letsGo) _steps.pop_front();
    if (!_steps.empty()) _steps.pop_front();
    // Both go to the front, so the lift is pushed first and the hold second: three frames at rest,
    // then the lift, which still counts as a release.
    _steps.push_front({{}, {}, false, 1, false, true, false, true});
    _steps.push_front({{}, {}, true, kPressFrames, false, false, false, true});
}

void AutoPlayer::Perform() {
    if (_steps.empty()) return;
    if (_stepFrame == 0 && _steps.front().picks) {
        if (!StillReachable(_steps.front()))
            LetGoEarly();
        else
            _picked.push_back(_steps.front().piece);
    }
    // Taken only now, because LetGoEarly may have replaced the front step.
    Step& step = _steps.front();
    if (_stepFrame == 0) _glideFrom = _finger;
    // Follows a moving piece; once it is gone, the last known point stays.
    if (step.piece)
        if (const auto at = BoardView::ScreenOf(app(), *step.piece)) step.point = *at;
    engine::Vec2 position = step.stays ? _finger : step.point;
    if (step.glide) {
        // Over four frames t is 0.25, 0.5, 0.75 and 1, so a glide from x 100 to 140 passes 110,
        // 120 and 130. At t = 1 it lands on the piece even if that moved on the way.
        const float t = static_cast<float>(_stepFrame + 1) / static_cast<float>(step.frames);
        position = _glideFrom + (step.point - _glideFrom) * t;
    }
    // A pointer reports whole pixels.
    position = {std::round(position.x), std::round(position.y)};
    app().input().SetPointer(position, step.held);
    _finger = position;
    if (++_stepFrame < step.frames) return;
    if (step.letsGo) ++_releases;
    _steps.pop_front();
    _stepFrame = 0;
}
