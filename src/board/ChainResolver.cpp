/*
 * Plays out a released chain over several frames and settles what it costs and earns.
 * ProcessDragLine drives the move: it runs BlastLine, waits for blast pieces still to go off,
 * refills the board, then counts and judges the move. Pops, the final explosion and the blast
 * pieces' own blasts take pieces through DestroyBubble, which removes the piece from the board's
 * list before anything else reacts and reports its colour to the goals. The pieces, counters and
 * selection belong to the board and can change between two waits, so held pieces are checked again
 * after each one.
 */
#include "board/ChainResolver.h"

#include "board/BoardSounds.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "feedback/ConfettiParticlesColorCustomizer.h"
#include "feedback/FeedbackManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelProgression.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <functional>

using tessel::SoundClipId;

namespace {

// This is a squared distance, so the push reaches about 70.7 units. With pieces 50 apart, a direct
// neighbour (2500) is pushed and one two places away (10000) is not; one exactly 50 across and 50
// down gives 5000 and just misses, as the test is strict.
constexpr float kPushDistanceSq = 5000.0f;
// How far a push reaches at all; which pieces it is given to is kPushDistanceSq's matter.
constexpr float kPushReach = 5000.0f;
// The piece that explodes swells, and a goal counter bounces when a trail reaches it.
constexpr float kSwellScale = 1.2f;
constexpr float kSwellTime = 0.25f;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceTime = 0.25f;
// A trail flies to its counter on a curve bowed half a unit to one side (either, by an even draw),
// in this long, sampled at this many points; the counter bounces from this far into the flight.
constexpr float kTrailBow = 0.5f;
constexpr float kTrailFlight = 0.5f;
constexpr int kTrailSamples = 10;
constexpr float kTrailBounceAt = 0.375f;
constexpr float kEvenDraw = 0.5f;
// The confetti shower falls from the middle of the top of the view, in front of everything on the board.
constexpr engine::Vec3 kConfettiFrom{0.5f, 1.0f, 0.0f};
constexpr float kConfettiDepth = -155.0f;

// Every blast shakes the picture; a mega blast's power shakes it hardest.
void ShakeForBlast(int power) {
    if (auto* feedback = FeedbackManager::Instance())
        feedback->ShakeCamera(power >= BoardRules::kMegaBlast.chainLength ? FeedbackType::Big
                                                                          : FeedbackType::Medium);
}

} // namespace

// resolving() is true from the first line here to the last, across every wait between. A release
// too short to be a chain skips the pops and the refill, and costs a move only when
// everyReleaseIsAMove is set.
engine::FrameTask ChainResolver::ProcessDragLine(bool everyReleaseIsAMove) {
    _explosionDone = false;
    if (_board._explosionSphere) _board._explosionSphere->SetActive(false);
    _board._selection.ClearSelectionLine();
    const bool chain = _board._selection.line().size() >= static_cast<size_t>(BoardRules::kShortestChain);
    if (chain) {
        // Awaited through a named handle: GCC 12 mishandles temporaries with destructors inside co_await.
        const engine::TaskHandle blasts = _board.StartTask(BlastLine());
        co_await blasts;
        // The move is judged only once every blast it set off has gone off.
        while (BlastsPending()) co_await engine::WaitForNextFrame{};
        // The refill waits until no blast is pending and comes before the move is counted, so the
        // game-over check runs with the new pieces already asked for.
        if (_board._levelData->shouldReplenish) _board._filler.ReplenishBalls();
    }
    if (chain || everyReleaseIsAMove) {
        _board._moves -= 1;
        _board._ending.CheckForGameOver();
        _board._panels.Refresh();
        _board.BoardChanged();
    }
    // BlastLine has emptied the line of a resolved chain by now, so for the line this matters
    // after a release that was too short: its pieces are still listed and lit.
    RemoveMoveHighlights();
    // Set last, so resolving() does not turn false before the move is counted and the marks are
    // gone.
    _explosionDone = true;
}

void ChainResolver::RemoveMoveHighlights() {
    auto& area = _board._selection.blastArea();
    for (const auto* list : {&_board._selection.line(), &area})
        for (const auto& p : *list)
            if (p && !p->IsDestroying()) p->RemoveHighlight();
    area.clear();
}

// Needs a line that is not empty, because it reads line.back() at once; ProcessDragLine starts it
// only for a chain of at least kShortestChain pieces. A chain of n that explodes pops members 0 to
// n - 2 here and leaves member n - 1 to ExplodeLastBubble.
engine::FrameTask ChainResolver::BlastLine() {
    // A popped blast piece takes the members in its area out of the chain while the turns go on;
    // the turns keep the chain as it was released, so no index runs past its end and the last
    // piece is still the one that explodes.
    const std::vector<engine::Ref<Bubble>> line = _board._selection.line();
    int count = static_cast<int>(line.size());
    const bool explodes = count >= BubbleShooterLogic::BUBBLE_COUNT_TO_BLAST;
    if (explodes) count -= 1; // the last piece is kept for the explosion
    // A blast piece may take the last member before its turn; the chain explodes where it was seen last.
    engine::Vec3 lastSeen = line.back() ? line.back()->node().position() : engine::Vec3{};
    for (int i = 0; i < count; ++i) {
        // Each pop sounds the note its piece sounded when it joined, so the release climbs as the drag did.
        if (auto piece = line[i]) DestroyBubble(*piece, true, BoardSounds::ChainNotePitch(i + 1));
        // The wait is taken even when the member was already gone, so the rhythm holds: seven
        // turns last about 0.7 s whatever the blasts took meanwhile.
        co_await engine::WaitForSeconds{BubbleShooterLogic::TIME_BETWEEN_BLASTS};
        if (line.back()) lastSeen = line.back()->node().position();
    }
    if (explodes) {
        // The power is the length of the chain as released, so members that a blast piece took
        // before their turn still count towards it.
        const engine::TaskHandle explosion =
            _board.StartTask(ExplodeLastBubble(line.back(), static_cast<int>(line.size()), lastSeen));
        co_await explosion;
    }
    _board._selection.line().clear();
}

engine::FrameTask ChainResolver::ExplodeLastBubble(engine::Ref<Bubble> bubble, int power,
                                                   engine::Vec3 lastSeen) {
    // The centre is fixed before the swell and the push starts from there, while the particles,
    // the sound and the blast area use the place the piece has reached after it. If the piece is
    // already gone, lastSeen stands in for both.
    const engine::Vec3 centre = bubble ? bubble->node().position() : lastSeen;
    if (bubble && !bubble->IsDestroying()) {
        const engine::WaitForTween swelling{engine::Ref<engine::Tween>(Swell(*bubble))};
        co_await swelling;
    }
    engine::Vec3 at = centre;
    // The piece may have been destroyed while the swell was awaited, so the reference is tested
    // again before use.
    if (bubble) {
        at = bubble->node().position();
        DestroyBubble(*bubble, false);
    }
    if (_board.finalBoomParticlesTemplate)
        _board.app().sceneGraph().Instantiate(*_board.finalBoomParticlesTemplate, at, nullptr);
    // The area is taken before the push. DestroyBubble removes those pieces from the board's list,
    // and PushAllBabbles walks that list, so only the pieces left behind are pushed.
    TakeBlastArea(at);
    ShakeForBlast(power);
    PushAllBabbles(centre, BoardRules::BlastPush(power));
    BoardSounds::PlayAt(BoardSounds::ExplosionFor(power), at);
    _board._selection.blastArea().clear();
    co_await engine::WaitForNextFrame{};
}

engine::Tween& ChainResolver::Swell(Bubble& bubble) {
    auto& tweens = _board.app().tweens();
    auto& swell = engine::tween::CreateSequence(tweens);
    engine::Ref<engine::SpriteRenderer> rendererRef(bubble.mr);
    if (bubble.mr) {
        // The closures hold a Ref to the renderer instead of a pointer, so if the piece goes in
        // mid-swell the setter does nothing and the getter falls back to white.
        swell.Append(engine::tween::To(tweens, std::function<engine::Color()>([rendererRef] {
                                           return rendererRef ? rendererRef->material().color()
                                                              : engine::Color::White();
                                       }),
                                       std::function<void(engine::Color)>([rendererRef](engine::Color c) {
                                           if (rendererRef) rendererRef->material().SetColor(c);
                                       }),
                                       engine::Color::White(), kSwellTime)
                         .SetTarget(bubble.node()));
    }
    swell.Join(engine::tween::Scale(bubble.node(), bubble.node().localScale() * kSwellScale, kSwellTime));
    return swell;
}

void ChainResolver::TakeBlastArea(engine::Vec3 at) {
    auto& area = _board._selection.blastArea();
    const ChainSelector& selection = _board._selection;
    // Members of the chain are left out because BlastLine and ExplodeLastBubble deal with them.
    std::erase_if(area, [&](const auto& p) { return !p || selection.InChain(*p); });
    BoardSounds::PlayAt(SoundClipId::BLAST, at);
    BoardSounds::Vibrate();
    // The loop walks a copy, so a change to the shared area while a piece is being destroyed
    // cannot upset it. For the same reason each piece is tested again, and OnBoard keeps one that
    // has already left the list from being logged as an error.
    for (const auto& p : std::vector(area)) {
        if (!p || selection.InChain(*p)) continue;
        if (OnBoard(p)) DestroyBubble(*p, false);
    }
}

bool ChainResolver::OnBoard(const engine::Ref<Bubble>& piece) const {
    const auto& pieces = _board.bubblesGrid;
    return std::any_of(pieces.begin(), pieces.end(), [&](const auto& r) { return r == piece; });
}

// A second call for a piece already on its way out does nothing, so overlapping blasts count it
// once. The order matters: the piece leaves the list first, then a blast piece is noted as
// pending, then the colour is reported, and Blast comes last.
void ChainResolver::DestroyBubble(Bubble& b, bool playSound, float popPitch) {
    if (b.IsDestroying()) return;
    auto& pieces = _board.bubblesGrid;
    const auto it = std::find_if(pieces.begin(), pieces.end(), [&](const auto& r) { return r.Refers(b); });
    if (it == pieces.end()) {
        engine::Log::Error("Error " + b.node().name() + " not found in the list");
        return;
    }
    pieces.erase(it);
    const engine::Vec3 at = b.node().position();
    if (_board.confettiParticlesTemplate) {
        engine::Node& confetti =
            _board.app().sceneGraph().Instantiate(*_board.confettiParticlesTemplate, at, nullptr);
        if (auto* customizer = confetti.GetComponentInChildren<ConfettiParticlesColorCustomizer>(true))
            customizer->SetColor(b.GetColor());
    }
    // Noted before Blast is called, so BlastsPending() already holds when the removal starts and
    // ProcessDragLine waits for it. A blast piece without a listener has no blast to wait for and
    // is not noted.
    if (b.IsBlast && !b.OnBeforeDestroy.empty()) {
        ForgetGoneBlasts();
        _blastsInFlight.emplace_back(&b);
    }
    if (b.GetRecipeId() != -1) ReportColour(b.GetRecipeId(), at);
    b.Blast(playSound, popPitch);
}

void ChainResolver::PopForBonus(Bubble& piece, float popPitch) {
    if (piece.IsBlast || piece.IsDestroying()) return;
    // The piece leaves the list without passing through ReportColour, so the goal counters stay as
    // they are.
    std::erase_if(_board.bubblesGrid, [&](const auto& r) { return r.Refers(piece); });
    piece.Blast(true, popPitch);
}

// Counts every piece but sends at most one trail for each colour in a move. With a goal of 5 and 3
// collected, three more pieces of that colour send one trail and raise the count to 4, 5 and 6.
// The bounds test covers only the counters, so `required` must be at least as long.
void ChainResolver::ReportColour(int bubble, engine::Vec3 pos) {
    auto& counters = _board._counters;
    const auto& required = _board._level->required;
    if (bubble < 0 || bubble >= static_cast<int>(counters.size())) return;
    const auto& reported = _reportedColorsForCurrentMove;
    const bool alreadyReported = std::find(reported.begin(), reported.end(), bubble) != reported.end();
    if (required[bubble] != -1 && !alreadyReported) {
        const auto& panels = _board.Counters;
        if (bubble < static_cast<int>(panels.size()) && panels[bubble])
            SpawnTrailToRecipePanel(pos, *panels[bubble]);
        _reportedColorsForCurrentMove.push_back(bubble);
    }
    counters[bubble] += 1;
    // The test is for equality, so the goal is celebrated once, on the piece that completes it;
    // pieces beyond the goal pass by. The number of goals left is asked after the count has gone
    // up, and the last goal gets the biggest feedback.
    if (counters[bubble] == required[bubble]) {
        const int left = _board._ending.GetRecipesLeft();
        const FeedbackType size = left == 0   ? FeedbackType::Big
                                  : left == 1 ? FeedbackType::Medium
                                              : FeedbackType::Small;
        if (auto* feedback = FeedbackManager::Instance()) feedback->PlayFeedback(size);
        BoardSounds::Play(SoundClipId::CHECK);
    }
    _board._panels.Refresh();
    // Tested for each counted piece and not just at the end of the move, so the win can come while
    // the rest of the chain is still popping.
    if (_board._ending.WinIfComplete()) SetupFinalConfettiShower();
}

// Without a main camera or a trail template nothing happens, and the counter does not bounce
// either. The counter's screen position is turned into a world point, because the trail flies in
// the world.
void ChainResolver::SpawnTrailToRecipePanel(engine::Vec3 startPos, ColourCounter& counter) {
    engine::Camera* camera = engine::Camera::main(_board.app());
    if (!camera || !_board._trailTemplate) return;
    const engine::Vec3 screen = counter.ScreenPosition();
    const engine::Vec3 target = camera->ScreenToWorldPoint(screen);
    engine::Node& trail =
        _board.app().sceneGraph().Instantiate(*_board._trailTemplate, startPos, &_board.node());
    trail.SetRotation(0);
    if (auto* renderer = trail.GetComponentInChildren<engine::SpriteRenderer>(true))
        renderer->material().SetColor(engine::Color::White());

    engine::Node& counterNode = counter.node();
    auto& bounce = engine::tween::CreateSequence(_board.app().tweens());
    bounce.Append(engine::tween::Scale(counterNode, {kBounceScale, kBounceScale, kBounceScale}, kBounceTime)
                      .SetEase(engine::Ease::InOutBounce));
    bounce.Append(
        engine::tween::Scale(counterNode, {1, 1, 1}, kBounceTime).SetEase(engine::Ease::InOutBounce));

    const float u = engine::Random::Value();
    engine::Vec3 middle = (startPos + target) * 0.5f;
    // For a flight from x = 0 to x = 2 the middle is 1, and the bow moves it to 0.5 or 1.5.
    middle.x += u > kEvenDraw ? -kTrailBow : kTrailBow;
    // The bounce waits inside the path's sequence until kTrailBounceAt into the flight.
    auto& flight = engine::tween::CreateSequence(_board.app().tweens());
    flight.Append(engine::tween::Path(trail, {middle, target}, kTrailFlight, kTrailSamples));
    // The bounce takes two steps of 0.25 s, so starting 0.375 s into the 0.5 s flight it runs on
    // to 0.875 s, past the trail's arrival.
    flight.Insert(kTrailBounceAt, bounce);
    engine::Ref<engine::Node> trailRef(trail);
    // The trail is a child of the board's node and may go before the flight ends, so the closure
    // keeps a Ref and tests it.
    flight.OnComplete([trailRef] {
        if (trailRef) trailRef->Destroy();
    });
}

void ChainResolver::SetupFinalConfettiShower() {
    engine::Camera* camera = engine::Camera::main(_board.app());
    if (!camera || !_board.confettiShowerTemplate) return;
    const engine::Vec3 top = camera->ViewportToWorldPoint(kConfettiFrom);
    for (const auto& counter : _board.Counters) {
        if (!counter || !counter->IsEnabled()) continue;
        // Each enabled counter gets a shower of its own in its own colour, all from the same
        // point; only x and y come from the camera, and the depth is fixed.
        engine::Node& shower = _board.app().sceneGraph().Instantiate(*_board.confettiShowerTemplate,
                                                                     {top.x, top.y, kConfettiDepth}, nullptr);
        if (auto* particles = shower.GetComponentInChildren<engine::ParticleSystem>(true))
            particles->main.startColor = counter->GetColor();
    }
}

// Calls itself for each blast piece it catches, so a whole cluster goes off within one call. It
// ends because DestroyBubble takes a piece off the board's list before its blast is run: two blast
// pieces within reach of each other go off once each.
void ChainResolver::OnBlastDestroyed(engine::Vec3 pos, int power) {
    PushAllBabbles(pos, BoardRules::BlastPush(power));
    const float radius = BoardRules::BlastPieceReachSq(power);
    std::vector<engine::Ref<Bubble>> area;
    // The pieces are gathered before any is destroyed, since DestroyBubble erases from the list
    // walked here. The reach is already squared, so it is compared with the squared distance.
    for (const auto& p : _board.bubblesGrid)
        if (p && engine::Vec3::SqrDistance(p->node().position(), pos) < radius) area.push_back(p);
    BoardSounds::PlayAt(SoundClipId::BLAST, pos);
    BoardSounds::Vibrate();
    ShakeForBlast(power);
    for (const auto& p : area) {
        // A nested blast may have taken this piece since the area was gathered.
        if (!p || !OnBoard(p)) continue;
        // Takes the piece out of the live chain; BlastLine goes on with its own copy, so its
        // indices are not affected.
        std::erase_if(_board._selection.line(), [&](const auto& r) { return r == p; });
        DestroyBubble(*p, false);
        if (p->IsBlast) {
            // Its blast goes off now; the listener on its removal must not set it off a second time.
            p->OnBeforeDestroy.clear();
            // DestroyBubble has just noted this piece as pending. Its blast runs on the next line,
            // so the note is dropped here and the move does not wait for it.
            BlastWentOff(*p);
            OnBlastDestroyed(p->node().position(), p->power);
        }
    }
    BoardSounds::Play(BoardSounds::ExplosionFor(power));
    _board._ending.CheckForGameOver();
    // The check comes first so that over() is up to date, and an ended level gets no new pieces. A
    // nested blast refills before the outer loop is done, but that loop keeps to the area it
    // gathered, so the newcomers are not taken.
    if (!_board._ending.over()) _board._filler.ReplenishBalls();
    _board.BoardChanged();
}

void ChainResolver::BlastWentOff(const Bubble& piece) {
    std::erase_if(_blastsInFlight, [&](const auto& p) { return p.Refers(piece); });
}

bool ChainResolver::BlastsPending() const {
    // An entry stops counting in two ways: BlastWentOff removes it, or its Ref turns empty once
    // the piece is gone.
    return std::any_of(_blastsInFlight.begin(), _blastsInFlight.end(), [](const auto& p) { return bool(p); });
}

void ChainResolver::ForgetGoneBlasts() {
    std::erase_if(_blastsInFlight, [](const auto& p) { return !p; });
}

void ChainResolver::PushAllBabbles(engine::Vec3 pos, float force) {
    for (const auto& p : _board.bubblesGrid) {
        if (!p || p->IsDestroying() || !p->rigi) continue;
        if (engine::Vec3::SqrDistance(p->node().position(), pos) >= kPushDistanceSq) continue;
        p->rigi->AddExplosionForce(force, pos, kPushReach, 0.0f);
    }
}
