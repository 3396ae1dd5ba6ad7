#include "autoplay/ShotPlayer.h"

#include "autoplay/BoardView.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "content/ShootingRules.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "shooter/Shooter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kGlanceAtDialogFrames = 30;
constexpr int kReadEndDialogFrames = 90;
constexpr int kPressFrames = 3;
// A piece whose centre lies this close to where the line ends is the one the line ends on.
constexpr float kLineEndReach = 40;
// A group that counts for an open goal is worth this many times its size.
constexpr int kGoalWeight = 10;

} // namespace

void ShotPlayer::Configure(double skill, uint64_t seed) {
    _miss = kMostMissPixels * static_cast<float>(1 - std::clamp(skill, 0.0, 1.0));
    _random.Seed(seed);
}

void ShotPlayer::Update() {
    const Scene scene = Find();
    if (_steps.empty() && !_sweep) Decide(scene);
    if (_sweep && scene.shooter) Sweep(scene);
    Perform();
}

ShotPlayer::Scene ShotPlayer::Find() const {
    Scene scene;
    for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes()) {
        if (!scene.board) scene.board = root->GetComponent<BubbleShooterLogic>();
        if (!scene.rules) scene.rules = root->GetComponentInChildren<ShootingRules>();
    }
    if (scene.rules) scene.shooter = scene.rules->shooter;
    return scene;
}

void ShotPlayer::Decide(const Scene& scene) {
    // The home screen comes first in a run that names no level: a person presses AIM & SHOOT there.
    const BoardView view = BoardView::Read(app(), "Shooter");
    if (view.homeButtonAt) return Tap(*view.homeButtonAt);
    if (!view.boardShown || !scene.shooter || !scene.board) return;
    if (view.wonShown || view.lostShown) {
        if (!playOn) return;
        if (const auto at = BoardView::ShownAt(app(), view.wonShown ? "Next" : "Retry")) {
            _steps.push_back({{}, false, kReadEndDialogFrames});
            Tap(*at);
        }
        return;
    }
    if (view.tapToPlayShown) {
        if (const auto at = BoardView::ShownAt(app(), "TapToPlayDialog")) Tap(*at);
        return;
    }
    if (!Settled(scene, view) || view.movesLeft == 0) return;
    _sweep = 0;
    _sweepFrame = 0;
    _values.clear();
}

bool ShotPlayer::Settled(const Scene& scene, const BoardView& view) {
    // The line is drawn against the pile as it stands: aimed while the pile still moves, the shot
    // meets another piece than the line did.
    const bool busy =
        scene.shooter->animating() || scene.board->resolving() || app().input().GetMouseButton();
    return _watch.Settled(view, busy);
}

void ShotPlayer::Tap(engine::Vec2 at) {
    _steps.push_back({{}, false, kGlanceAtDialogFrames});
    _steps.push_back({at, false, 1});
    _steps.push_back({at, true, kPressFrames});
    _steps.push_back({at, false, 1});
    // The dialog goes away as it will; a second tap meanwhile would land on the board.
    _steps.push_back({{}, false, kGlanceAtDialogFrames});
}

engine::Vec2 ShotPlayer::AimPoint(const Scene& scene, int step) const {
    const engine::Vec3 launch = scene.shooter->cam->WorldToScreenPoint(scene.shooter->initialPos());
    const float span = 180 - 2 * kLowestAimDegrees;
    const float degrees = kLowestAimDegrees + span * static_cast<float>(step) / (kAimSteps - 1);
    const float radians = degrees * engine::kPi / 180;
    return {std::round(launch.x + kAimReach * std::cos(radians)),
            std::round(launch.y + kAimReach * std::sin(radians))};
}

void ShotPlayer::Sweep(const Scene& scene) {
    if (!scene.shooter->cam) {
        _sweep.reset();
        return;
    }
    // The finger rests on a direction for a few frames, so the line drawn is the one for it.
    if (_sweepFrame == kFramesPerAim) {
        _values.push_back(Judge(scene));
        _sweepFrame = 0;
        ++*_sweep;
    }
    if (*_sweep < kAimSteps) {
        app().input().SetPointer(AimPoint(scene, *_sweep), true);
        ++_sweepFrame;
        return;
    }
    // Nothing worth a shot anywhere: the middle of the sweep, straight up, spends it.
    const int best = BestStep();
    engine::Vec2 aim = AimPoint(scene, best >= 0 ? best : kAimSteps / 2);
    aim.x = std::round(aim.x + _random.Range(-_miss, _miss));
    _sweep.reset();
    _steps.push_back({aim, true, kPressFrames});
    _steps.push_back({aim, false, 1, true});
}

int ShotPlayer::BestStep() const {
    // A direction whose neighbours land on as much is safe from a finger a little off: the worst
    // of the three decides, then the direction's own worth.
    int best = -1;
    std::pair<int, int> bestWorth{0, 0};
    const int n = static_cast<int>(_values.size());
    for (int i = 0; i < n; ++i) {
        const int worst =
            std::min({_values[i], _values[std::max(i - 1, 0)], _values[std::min(i + 1, n - 1)]});
        const std::pair<int, int> worth{worst, _values[i]};
        if (_values[i] > 0 && worth > bestWorth) {
            bestWorth = worth;
            best = i;
        }
    }
    return best;
}

int ShotPlayer::Judge(const Scene& scene) const {
    const auto& dots = scene.shooter->dots();
    if (dots.empty() || !dots.back()) return -1;
    const engine::Vec3 end = dots.back()->position();
    // A line that comes back down to the ball met nothing.
    if (end.y <= scene.shooter->initialPos().y) return -1;
    const Bubble* hit = nullptr;
    float nearest = kLineEndReach * kLineEndReach;
    for (const auto& p : scene.board->pieces()) {
        if (!p) continue;
        const float d =
            engine::Vec3::SqrDistance(p->node().position(), {end.x, end.y, p->node().position().z});
        if (d < nearest) {
            nearest = d;
            hit = p.get();
        }
    }
    if (!hit || !scene.rules->Takes(*hit)) return 0;
    return GroupValue(scene, *hit);
}

int ShotPlayer::GroupValue(const Scene& scene, const Bubble& hit) const {
    // The pieces the shot would take: the touching group of the colour of the piece it lands on.
    std::vector<const Bubble*> group{&hit};
    for (size_t i = 0; i < group.size(); ++i)
        for (const auto& p : scene.board->pieces())
            if (p && p->isSelectable && std::find(group.begin(), group.end(), p.get()) == group.end() &&
                BubbleShooterLogic::Joins(*group[i], *p))
                group.push_back(p.get());
    if (group.size() < 2 && scene.shooter->colour != BubbleShooterLogic::BOMB_COLOUR) return 0;
    const BoardView view = BoardView::Read(app());
    int counting = 0;
    for (const auto& piece : view.pieces)
        if (std::any_of(group.begin(), group.end(),
                        [&](const Bubble* b) { return &b->node() == piece.node.get(); }) &&
            view.GoalOf(piece))
            ++counting;
    return counting * kGoalWeight + static_cast<int>(group.size());
}

void ShotPlayer::Perform() {
    if (_steps.empty()) return;
    const Step& step = _steps.front();
    if (step.point != engine::Vec2{} || step.held) app().input().SetPointer(step.point, step.held);
    if (++_stepFrame < step.frames) return;
    if (step.fires) ++_shots;
    _steps.pop_front();
    _stepFrame = 0;
}
