/*
 * Plays chains and blasts on a running board and checks what follows: pops in turn, the closing
 * explosion, the area it destroys, sounds, vibration, refill and the move spent. The tests place
 * chosen pieces at known distances, hold or drag a chain over them, then advance the clock and
 * read the board. Placing comes before the drag wherever a piece should be in the blast area,
 * because that area is gathered while the chain grows and not when it explodes. Distances in the
 * notes are squared, as the board compares them.
 */
#include "board/BoardScenario.h"
#include "board/ColourCounter.h"
#include "content/GameArt.h"
#include "feedback/FeedbackManager.h"
#include "feedback/ReducedMotion.h"
#include "platform/Settings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;
constexpr int kBlastColour = 2;
constexpr float kRowY = 450;
// 45 squared is 2025, which touches, while two steps are 90, or 8100, which do not. In a straight
// row a piece therefore touches only its direct neighbours.
constexpr float kApart = 45; // touching: below the squared distance 2400
// A step started inside a frame may be advanced by that frame's tween update already.
constexpr double kFrame = 1.5 / 60;

// Throws when there are too few pieces, because resize would otherwise pad the list with null
// pointers that the tests then dereference.
std::vector<Bubble*> Take(std::vector<Bubble*> from, size_t n) {
    if (from.size() < n) throw std::runtime_error("the board holds too few pieces of the colour");
    from.resize(n);
    return from;
}

// A piece without an outline counts as not highlighted.
bool Highlighted(const Bubble& p) {
    return p.outline && p.outline->enabled();
}

} // namespace

class ChainResolution : public BoardScenario {
protected:
    // Goals of 30 stay open after the chains of one to nine pieces played on this level, so
    // winning does not cut a test short.
    void SetUpRedAndBlue(int moves = 20) {
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue)}, moves)});
        StartPlaying();
    }
    void SetUpWithBlastPieces() {
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue),
                                Goal("PieceBlast", 30, kBlastColour)})});
        StartPlaying();
    }
    bool InBlastArea(const Bubble* p) {
        const auto& area = BoardTestAccess::BlastArea(board());
        return std::any_of(area.begin(), area.end(), [&](const auto& r) { return r.raw() == p; });
    }
    // Looks the address up in the board's current pieces without reading through it, so it can
    // also be asked about a piece that has been popped.
    bool OnBoard(const Bubble* p) {
        const auto all = pieces();
        return std::find(all.begin(), all.end(), p) != all.end();
    }
    // A row of touching red pieces, left to right, ending at x = `lastX`.
    std::vector<Bubble*> RedRow(size_t n, float lastX) {
        // Takes the first n reds in board order and works back from the last one: n = 5 and lastX
        // = -20 start the row at x = -200.
        auto row = Take(PiecesOfColour(kRed), n);
        PlaceRow(row, {lastX - kApart * static_cast<float>(n - 1), kRowY}, {kApart, 0});
        return row;
    }
    // `skip` counts pieces of the colour in board order. A red spare must skip the reds already
    // used in the chain, or it would pull a chain member out of its row; at() throws when the
    // colour runs out.
    Bubble* Spare(int colourId, size_t skip, float x, float y) {
        Bubble* p = PiecesOfColour(colourId).at(skip);
        Place(*p, x, y);
        return p;
    }
};

TEST_F(ChainResolution, ASingleTappedPieceIsNoMove) {
    SetUpRedAndBlue();
    Bubble* only = RedRow(1, 0).front();
    Hold({only});
    EXPECT_TRUE(Highlighted(*only));
    Release();
    RunFor(0.5);
    EXPECT_TRUE(OnBoard(only));
    EXPECT_FALSE(Highlighted(*only));
    // 1 is the resting value of both properties; a piece in a held chain shows a Brightness of 2.
    EXPECT_FLOAT_EQ(only->mr->material().GetFloat(Bubble::Contrast), 1.0f);
    EXPECT_FLOAT_EQ(only->mr->material().GetFloat(Bubble::Brightness), 1.0f);
    EXPECT_EQ(board().movesLeft(), 20);
    EXPECT_EQ(pieces().size(), 60u);
    EXPECT_EQ(CountSounds("piece_pop"), 0);
    ASSERT_EQ(CountSounds("marimba_note"), 1);
    EXPECT_FLOAT_EQ(SoundsOf("marimba_note")[0].pitch, Pitch(0));
    EXPECT_FALSE(board().resolving());
}

TEST_F(ChainResolution, ChainOfTwoPopsATenthApartThenRefillsAndSpendsTheMove) {
    SetUpRedAndBlue();
    const auto chain = RedRow(2, 0);
    Hold(chain);
    Release();
    const double released = app().clock().time();
    EXPECT_FALSE(OnBoard(chain[0])) << "the first piece pops in the frame of the release";
    EXPECT_TRUE(OnBoard(chain[1]));
    EXPECT_TRUE(board().resolving());
    EXPECT_TRUE(BoardTestAccess::Line(board()).empty());

    const double second = RunUntil([&] { return !OnBoard(chain[1]); });
    // RunUntil gives the time it ran, and it started right after the release, so this is the delay
    // from the first pop to the second.
    EXPECT_NEAR(second, 0.1, kFrame);
    EXPECT_EQ(board().movesLeft(), 20);
    EXPECT_EQ(pieces().size(), 58u);

    // The move is not spent with the last pop but one more turn later: pops at 0 and 0.1 s, the
    // move at 0.2 s.
    RunUntil([&] { return board().movesLeft() == 19; });
    EXPECT_NEAR(app().clock().time() - released, 0.2, kFrame);
    ASSERT_EQ(pieces().size(), 60u) << "the refill comes with the spent move";
    // New pieces are appended after the 58 that stayed, so indexes 58 and 59 are the refill.
    EXPECT_EQ(pieces()[58]->node().name(), "B0_0");
    EXPECT_EQ(pieces()[59]->node().name(), "B1_0");
    EXPECT_EQ(board().moves->text, "19");
    // The counter shows what is left of the goal: 30 less the two popped.
    EXPECT_EQ(board().Counters[kRed]->counter->text, "28");
    EXPECT_FALSE(board().resolving());

    RunFor(0.5);
    const auto pops = SoundsOf("piece_pop");
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_NEAR(pops[1].time - pops[0].time, 0.1, kFrame);
    EXPECT_EQ(board().collected()[kRed], 2);
    EXPECT_EQ(board().movesLeft(), 19);
}

TEST_F(ChainResolution, ChainOfFiveExplodesItsLastPieceAndDestroysTheAreaSilently) {
    SetUpRedAndBlue();
    const auto chain = RedRow(5, -20);
    const engine::Vec3 last = chain.back()->node().position();
    // In the blast area: squared distances 3025, 3200 and 3364 from the fifth piece, of either colour.
    Bubble* blueBelow = Spare(kBlue, 0, last.x, last.y - 55);
    Bubble* blueAside = Spare(kBlue, 1, last.x + 40, last.y - 40);
    // Skipping five passes over the reds that form the chain.
    Bubble* redAbove = Spare(kRed, 5, last.x, last.y + 58);
    // Just outside it: 4096.
    Bubble* blueOutside = Spare(kBlue, 2, last.x + 64, last.y);
    // Emptied so that the six vibrations counted at the end start from this drag.
    vibrator().Clear();

    // The chain stays held here, so the preview can be read; the release below hides the sphere.
    Hold(chain);
    engine::Node& sphere = *board()._explosionSphere;
    EXPECT_TRUE(sphere.activeSelf());
    EXPECT_EQ(sphere.position(), (engine::Vec3{last.x, last.y, 98}));
    EXPECT_EQ(sphere.localScale(), (engine::Vec3{100, 100, 100}));
    for (Bubble* p : {blueBelow, blueAside, redAbove}) EXPECT_TRUE(InBlastArea(p)) << p->node().name();
    EXPECT_FALSE(InBlastArea(blueOutside));
    EXPECT_EQ(std::count(words().begin(), words().end(), "BLAST!"), 1);
    ASSERT_EQ(CountSounds("button_confirm"), 1);
    EXPECT_FLOAT_EQ(SoundsOf("button_confirm")[0].pitch, Pitch(0));
    std::vector<float> notes;
    for (const auto& s : SoundsOf("marimba_note")) notes.push_back(s.pitch);
    // The first piece plays step 0 and the nth plays step n, so step 1 is left out.
    EXPECT_EQ(notes, (std::vector<float>{Pitch(0), Pitch(2), Pitch(3), Pitch(4), Pitch(5)}));

    Release();
    EXPECT_FALSE(sphere.activeSelf());
    const double explosion = RunUntil([&] { return !OnBoard(chain.back()); });
    // Four pops 0.1 s apart, then the 0.25 s swell.
    EXPECT_NEAR(explosion, 0.65, kFrame);
    EXPECT_EQ(chain.back()->GetColor(), engine::Color::White());
    // The area goes in the same frame as the last piece, so no further time is run before this
    // check.
    for (Bubble* p : {blueBelow, blueAside, redAbove}) EXPECT_FALSE(OnBoard(p)) << p->node().name();
    EXPECT_TRUE(OnBoard(blueOutside));
    Frames(1);
    EXPECT_EQ(CountSounds("blast"), 1);
    EXPECT_EQ(CountSounds("explosion1"), 1);

    RunFor(1.0);
    EXPECT_EQ(CountSounds("piece_pop"), 4) << "only the four popped chain pieces make the pop sound";
    std::vector<float> pops;
    for (const auto& s : SoundsOf("piece_pop")) pops.push_back(s.pitch);
    EXPECT_EQ(pops, (std::vector<float>{Pitch(0), Pitch(2), Pitch(3), Pitch(4)}))
        << "the drag's notes, again";
    // The row runs to the right, and every sound of a piece stands where the piece stands.
    const auto placed = SoundsOf("marimba_note");
    for (size_t i = 1; i < placed.size(); ++i) EXPECT_GT(placed[i].pan, placed[i - 1].pan) << i;
    // Pops follow the order of the drag, so the pop and the note with the same index belong to the
    // same piece.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(SoundsOf("piece_pop")[i].pan, placed[i].pan, 1e-3f) << i;
    EXPECT_NEAR(SoundsOf("blast")[0].pan, placed[4].pan, 1e-3f);
    EXPECT_NEAR(SoundsOf("explosion1")[0].pan, placed[4].pan, 1e-3f);
    EXPECT_EQ(CountSounds("explosion1"), 1);
    EXPECT_EQ(vibrator().Durations(), std::vector<int64_t>(6, 50)) << "one per added piece and the explosion";
    // Five reds from the chain and redAbove make six; the two blues are blueBelow and blueAside.
    // Pieces destroyed by the area count towards their goals like popped ones.
    EXPECT_EQ(board().collected()[kRed], 6);
    EXPECT_EQ(board().collected()[kBlue], 2);
    EXPECT_EQ(board().movesLeft(), 19);
    EXPECT_EQ(pieces().size(), 60u);
}

TEST_F(ChainResolution, ChainOfNineArmsAMegaBlastWithTheWiderArea) {
    SetUpRedAndBlue();
    // The row runs from x = -280 to 80, which puts the fifth piece at -100 and the sixth at -55.
    const auto chain = RedRow(9, 80);
    const engine::Vec3 fifth = chain[4]->node().position();
    const engine::Vec3 last = chain.back()->node().position();
    // In the fifth piece's area (3600) but not in the sixth's (5625).
    Bubble* nearFifth = Spare(kBlue, 0, fifth.x, fifth.y - 60);
    // A chain of nine reaches 6750, so 6400 is inside and the next piece's 7200 is outside.
    Bubble* inMega = Spare(kBlue, 1, last.x, last.y - 80);           // 6400
    Bubble* outsideMega = Spare(kBlue, 2, last.x + 60, last.y - 60); // 7200

    Hold(Take(chain, 5));
    EXPECT_TRUE(InBlastArea(nearFifth));
    // A second Hold carries on with the same chain, which lets the area be read between two
    // members.
    Hold({chain[5]});
    EXPECT_FALSE(InBlastArea(nearFifth)) << "the sixth piece's area replaces the fifth's";
    Hold({chain[6], chain[7], chain[8]});
    EXPECT_EQ(board()._explosionSphere->localScale(), (engine::Vec3{144, 100, 144}));
    EXPECT_EQ(board()._explosionSphere->position(), (engine::Vec3{last.x, last.y, 98}));
    EXPECT_TRUE(InBlastArea(inMega));
    EXPECT_FALSE(InBlastArea(outsideMega));
    EXPECT_EQ(std::count(words().begin(), words().end(), "MEGA BLAST!"), 1);
    std::vector<float> confirms;
    for (const auto& s : SoundsOf("button_confirm")) confirms.push_back(s.pitch);
    // The first confirm sounds at five pieces; the second, one step higher, has come by the ninth.
    EXPECT_EQ(confirms, (std::vector<float>{Pitch(0), Pitch(1)}));
    EXPECT_FLOAT_EQ(SoundsOf("marimba_note").back().pitch, Pitch(9));

    Release();
    const double explosion = RunUntil([&] { return !OnBoard(chain.back()); });
    // Eight pops take the turns from 0 to 0.7 s, the ninth turn comes at 0.8 s, and the swell adds
    // 0.25 s.
    EXPECT_NEAR(explosion, 1.05, kFrame);
    EXPECT_FALSE(OnBoard(inMega));
    EXPECT_TRUE(OnBoard(outsideMega));
    // It was in the area only while the fifth piece was the newest; from the ninth it is 180 away
    // along the row.
    EXPECT_TRUE(OnBoard(nearFifth));
    RunFor(1.0);
    EXPECT_EQ(CountSounds("explosion5"), 1);
    EXPECT_EQ(CountSounds("explosion1"), 0);
    EXPECT_EQ(CountSounds("piece_pop"), 8);
    EXPECT_EQ(board().movesLeft(), 19);
}

TEST_F(ChainResolution, TheBlastPreviewIsOneRingAtTheBlastsReachDrawnOverThePieces) {
    struct Case {
        size_t length;
        float scale, radiusSq;
    };
    // The reach grows from about 63.2 to 82.2, a factor of 1.30, while the sphere's scale grows by
    // 1.44. The disc therefore cannot simply follow the sphere; its own size or local scale has to
    // make up the difference.
    for (const auto& c : {Case{5, 100, 4000}, Case{9, 144, 6750}}) {
        SCOPED_TRACE(c.length);
        SetUpRedAndBlue();
        const auto chain = RedRow(c.length, 80);
        const engine::Vec3 last = chain.back()->node().position();
        Bubble* inArea = Spare(kBlue, 0, last.x, last.y - 60);
        Hold(chain);
        engine::Node& sphere = *board()._explosionSphere;
        EXPECT_EQ(sphere.localScale(), (engine::Vec3{c.scale, 100, c.scale})) << "the board's scale is kept";

        auto* disc = sphere.GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(disc, nullptr);
        // Drawn at its size times the node's world scale; the rim lies a known share inside that.
        const engine::Vec3 scale = disc->node().lossyScale();
        // Halved because the disc's size is a full width, while the reach it is compared with is a
        // radius.
        const float rim = GameArt::kBlastPreviewRim / 2;
        EXPECT_NEAR(disc->size.x * scale.x * rim, std::sqrt(c.radiusSq), 0.05f) << "across";
        EXPECT_NEAR(disc->size.y * scale.y * rim, std::sqrt(c.radiusSq), 0.05f) << "up and down";
        for (Bubble* p : pieces())
            ASSERT_GT(disc->sortingOrder, p->mr->sortingOrder) << "drawn over the pieces";
        EXPECT_GE(disc->material().color().a, 0.75f) << "not a faint ring";

        // The ring is the one cue: the pieces it holds keep their look, and nothing tints them.
        ASSERT_TRUE(InBlastArea(inArea));
        EXPECT_FALSE(Highlighted(*inArea));
        EXPECT_FLOAT_EQ(inArea->mr->material().GetFloat(Bubble::Brightness), 1.0f);
        EXPECT_FLOAT_EQ(inArea->mr->material().GetFloat(Bubble::Contrast), 1.0f);
        EXPECT_FLOAT_EQ(chain.back()->mr->material().GetFloat(Bubble::Brightness), 2.0f)
            << "unlike the chain";
        const engine::PixelImage ring = GameArt::Paint(GameArt::kBlastPreview);
        const int middle = ring.width() / 2;
        // The rim's share is taken of half the image, measured from the middle, which gives the
        // pixel column to sample.
        const int rimAt = middle + static_cast<int>(std::lround(middle * GameArt::kBlastPreviewRim));
        for (int x = middle - 90; x <= middle + 90; x += 10)
            EXPECT_FLOAT_EQ(ring.at(x, middle).a, 0) << "no tint inside, at " << x;
        EXPECT_GE(ring.at(rimAt, middle).a, 0.95f) << "a solid rim";
        Release();
        // Lets this chain finish before the loop sets up the next level; nine pieces need 1.05 s
        // just to reach their explosion.
        RunFor(1.5);
    }
}

TEST_F(ChainResolution, ABlastShakesThePictureOnlyWithoutReducedMotionAndTheCameraEndsExactlyAtRest) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        SetUpRedAndBlue();
        ReducedMotion::Set(app().settings(), reduced);
        engine::Camera* camera = engine::Camera::main(app());
        ASSERT_NE(camera, nullptr);
        const engine::Vec3 rest = camera->node().position();
        const auto chain = RedRow(5, -20);
        Hold(chain);
        // Read while the chain is still held, so a shake caused by adding pieces would show here.
        EXPECT_EQ(camera->drawOffset, (engine::Vec3{})) << "a chain alone does not shake";
        Release();
        float widest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            // The largest offset is kept over all 120 frames, because the offset is zero both
            // before and after the shake and a single reading at the end would miss it.
            widest = std::max(widest, camera->drawOffset.Magnitude());
            // The shake goes through drawOffset alone. Moving the node instead would change the
            // camera's position, and this exact comparison would fail.
            ASSERT_EQ(camera->node().position(), rest) << "the camera itself never moves";
        }
        if (reduced)
            EXPECT_EQ(widest, 0.0f);
        else
            EXPECT_GT(widest, 3.0f) << "the blast shakes the picture";
        EXPECT_EQ(camera->drawOffset, (engine::Vec3{})) << "back exactly at rest";
    }
}

TEST_F(ChainResolution, TheExplosionPushesNearbyPiecesWithFiveHundredTimesItsPower) {
    for (int power : {5, 9}) {
        SCOPED_TRACE(power);
        SetUpRedAndBlue();
        const auto chain = RedRow(static_cast<size_t>(power), 80);
        Drag(chain);
        // Placed after the drag, so it is not in the blast area: the explosion only pushes it.
        const engine::Vec3 centre = chain.back()->node().position();
        // 60 away is 3600, within the reach of either chain, so placing it any earlier would get
        // it destroyed instead of pushed.
        Bubble* pushed = Spare(kBlue, 0, centre.x, centre.y + 60);
        RunUntil([&] { return !OnBoard(chain.back()); });
        ASSERT_TRUE(OnBoard(pushed));

        // With gravity and damping gone, one step turns the force into a velocity of force / mass
        // * 0.02, with nothing else mixed in.
        app().physics().SetGravity({});
        pushed->rigi->SetLinearDamping(0);
        constexpr float step = 0.02f;
        app().physics().Simulate(step);
        const engine::Vec3 v = pushed->rigi->velocity();
        // The push falls off in a straight line over 5000 units, so 0.988 of it is left at 60:
        // power 5 gives 2470 and power 9 gives 4446.
        const float force = 500.0f * static_cast<float>(power) * (1 - 60.0f / 5000.0f);
        EXPECT_NEAR(v.x, 0, 1e-3f);
        // The tolerance is one per cent of the expected speed, so it scales with the power and the
        // piece's mass.
        EXPECT_NEAR(v.y, force / pushed->rigi->mass() * step, 0.01f * force / pushed->rigi->mass() * step);
    }
}

TEST_F(ChainResolution, OneTrailFliesPerGoalAndMove) {
    SetUpRedAndBlue();
    const auto chain = RedRow(5, -20);
    const engine::Vec3 last = chain.back()->node().position();
    Spare(kBlue, 0, last.x, last.y - 55);
    Spare(kBlue, 1, last.x + 40, last.y - 40);
    Drag(chain);
    RunFor(1.0);
    // Seven collected pieces make two trails, because later pieces of a colour add none within the
    // same move.
    EXPECT_EQ(trails(), 2) << "five red and two blue pieces in one move";
    EXPECT_EQ(board().collected()[kRed], 5);
    EXPECT_EQ(board().collected()[kBlue], 2);

    Drag(RedRow(3, 0));
    RunFor(0.5);
    // The count runs on across moves: two from the first and one from this all-red chain.
    EXPECT_EQ(trails(), 3) << "the next move's red pieces fly again";
}

TEST_F(ChainResolution, ReachingAGoalChoosesTheWordByWhatIsLeft) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 2, kRed), Goal("PieceSquare", 2, kBlue)})});
    StartPlaying();
    std::map<std::string, FeedbackType> sizeOf;
    // Maps each word's text to its size, so the checks below accept whichever word of the right
    // size is shown.
    for (const auto& w : FeedbackManager::Instance()->textFeedbacks) sizeOf[w.Text] = w.FeedbackType;
    RunFor(0.5); // no word shows in the first half second

    auto blue = Take(PiecesOfColour(kBlue), 2);
    PlaceRow(blue, {-100, kRowY - 100}, {kApart, 0});
    // Blue is finished first, while red is untouched; the order decides which word each goal
    // earns.
    Drag(blue);
    RunFor(0.6);
    ASSERT_EQ(words().size(), 1u);
    EXPECT_EQ(sizeOf.at(words()[0]), FeedbackType::Small) << "the red goal still shows 2 left";
    EXPECT_EQ(CountSounds("goal_check"), 1);
    EXPECT_FALSE(board().won());

    Drag(RedRow(2, 0));
    RunFor(0.3);
    ASSERT_EQ(words().size(), 2u);
    EXPECT_EQ(sizeOf.at(words()[1]), FeedbackType::Medium) << "the last open goal showed 1 left";
    EXPECT_EQ(CountSounds("goal_check"), 2);
    EXPECT_TRUE(board().won());
}

// Adds nothing to the fixture; it only groups the tests about blast pieces under their own name.
class BlastPieces : public ChainResolution {};

TEST_F(BlastPieces, ABlastPieceInABlastSetsOffItsOwnWithTheRadiusOfItsPower) {
    SetUpWithBlastPieces();
    const engine::Vec3 centre{-100, kRowY, Bubble::BUBBLE_DEPTH};
    Bubble* blast = Spare(kBlastColour, 0, centre.x + 30, centre.y);                  // 900 from the centre
    // It is 74.5 from the centre, or 5550, so the first blast cannot reach it; only the blast
    // piece's own area of 2000 can.
    Bubble* inItsArea = Spare(kRed, 0, blast->node().position().x + 44.5f, centre.y); // 1980 from it
    // It misses both areas: 2025 from the blast piece against 2000, and 30 * 30 + 45 * 45 = 2925
    // from the centre.
    Bubble* outside = Spare(kRed, 1, blast->node().position().x, centre.y + 45);      // 2025 from it
    Bubble* inFirstArea = Spare(kBlue, 0, centre.x - 40, centre.y);
    ASSERT_TRUE(blast->IsBlast);
    ASSERT_EQ(blast->power, 4);

    // Calls the handler directly, without a chain, so both blasts and the refill are checked
    // before any frame has run.
    BoardTestAccess::OnBlastDestroyed(board(), centre, 4);
    for (Bubble* p : {blast, inItsArea, inFirstArea}) EXPECT_FALSE(OnBoard(p)) << p->node().name();
    EXPECT_TRUE(OnBoard(outside));
    EXPECT_EQ(pieces().size(), 60u) << "the blasts refill the board";
    Frames(1);
    EXPECT_EQ(CountSounds("blast"), 2);
    EXPECT_EQ(CountSounds("explosion1"), 2);

    // Gives the removed blast piece time to finish vanishing, since that is when a second blast
    // from it would show.
    RunFor(0.5);
    EXPECT_EQ(CountSounds("explosion1"), 2) << "the blast piece's removal must not set it off again";
    EXPECT_TRUE(OnBoard(outside));
}

TEST_F(BlastPieces, TheAreaDoublesFromPowerNineOnAndTheSoundFollowsThePower) {
    struct Case {
        int power;
        float reach; // the square root of the area's squared radius
        const char* sound;
    };
    // The squared radius is 500 times the power up to 8 and 1000 times it from 9 on, so one step
    // from 8 to 9 takes it from 4000 to 9000.
    const std::vector<Case> cases{
        {4, std::sqrt(2000.0f), "explosion1"},
        {8, std::sqrt(4000.0f), "explosion4"},
        {9, std::sqrt(9000.0f), "explosion5"},
        {10, std::sqrt(10000.0f), "explosion5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.power));
        SetUpRedAndBlue();
        const engine::Vec3 centre{-100, kRowY, Bubble::BUBBLE_DEPTH};
        // The two pieces stand half a unit either side of the edge: power 4 reaches 44.72, so they
        // are at 44.22 and 45.22.
        Bubble* inside = Spare(kRed, 0, centre.x + c.reach - 0.5f, centre.y);
        Bubble* outside = Spare(kBlue, 0, centre.x - c.reach - 0.5f, centre.y);
        BoardTestAccess::OnBlastDestroyed(board(), centre, c.power);
        EXPECT_FALSE(OnBoard(inside));
        EXPECT_TRUE(OnBoard(outside));
        Frames(1);
        EXPECT_EQ(CountSounds(c.sound), 1);
    }
}

TEST_F(BlastPieces, ABlastPieceCaughtInAChainExplosionBlastsAsItVanishes) {
    SetUpWithBlastPieces();
    const auto chain = RedRow(5, -20);
    const engine::Vec3 last = chain.back()->node().position();
    Bubble* blast = Spare(kBlastColour, 0, last.x, last.y - 55);
    // Beyond the chain's area (9025) but within the blast piece's (1600).
    Bubble* reachedByIt = Spare(kBlue, 0, last.x, last.y - 95);
    Drag(chain);
    RunUntil([&] { return !OnBoard(chain.back()); });
    EXPECT_FALSE(OnBoard(blast));
    // The blast piece has left the board, but its own blast waits for the end of its shrink, so
    // this piece is still there.
    EXPECT_TRUE(OnBoard(reachedByIt));

    const double later = RunUntil([&] { return !OnBoard(reachedByIt); }, 1.0);
    // This RunUntil starts in the frame of the chain's explosion, so the time counts from the
    // moment the blast piece was caught.
    EXPECT_NEAR(later, Bubble::BLAST_DURATION, kFrame) << "its blast goes off when its shrink ends";
    RunFor(1.0);
    EXPECT_EQ(CountSounds("blast"), 2);
    EXPECT_EQ(CountSounds("explosion1"), 2);
    EXPECT_EQ(pieces().size(), 60u);
    EXPECT_EQ(board().collected()[kBlastColour], 1);
}

TEST_F(BlastPieces, ABlastPieceInTheChainTakesALaterMemberWithoutUpsettingTheRest) {
    // Blast pieces of the red colour join red chains.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceBlast", 30, kRed)})});
    StartPlaying();
    const auto [blasts, plain] = BlastAndPlain(kRed);
    ASSERT_FALSE(blasts.empty());
    ASSERT_GE(plain.size(), 4u);
    Bubble* a = blasts[0];
    Bubble *b = plain[0], *c = plain[1], *d = plain[2], *e = plain[3];
    Place(*a, -100, kRowY);
    // 45 away is 2025: close enough to touch the blast piece, yet just outside its area of 2000,
    // so b survives to pop in its own turn.
    Place(*b, -55, kRowY);
    Place(*c, -77.5f, kRowY + 37); // 1875 from the blast piece: inside its area, touching it and b
    Place(*d, -32.5f, kRowY + 37);
    Place(*e, 12.5f, kRowY + 37);
    const std::vector<Bubble*> chain{a, b, c, d, e};
    Hold(chain);
    ASSERT_EQ(BoardTestAccess::Chain(board()).size(), 5u);
    Release();

    // The blast piece's blast, as its shrink ends, takes c out of the chain before its turn.
    const double explosion = RunUntil([&] { return !OnBoard(e); });
    // The turn of the missing c still takes its tenth of a second, so the time is the same as for
    // an undisturbed chain of five.
    EXPECT_NEAR(explosion, 0.65, kFrame) << "the last piece still explodes after four turns";
    EXPECT_EQ(e->GetColor(), engine::Color::White());
    RunFor(1.0);
    EXPECT_EQ(CountSounds("piece_pop"), 3) << "a, b and d pop; c goes in the blast and e explodes";
    EXPECT_EQ(CountSounds("blast"), 2);
    EXPECT_EQ(CountSounds("explosion1"), 2);
    EXPECT_EQ(board().movesLeft(), 19);
    EXPECT_FALSE(board().resolving());
}

TEST_F(BlastPieces, TheChainExplodesWhereItsLastMemberWasEvenWhenABlastPieceTookItFirst) {
    struct Case {
        const char* what;
        bool lastInTheBlastPiecesArea;
    };
    for (const auto& c :
         {Case{"the last member taken by the blast piece", true}, Case{"the last member left", false}}) {
        SCOPED_TRACE(c.what);
        // Blast pieces of the red colour join red chains.
        SetUpLevels({PlayLevel(
            {Goal("PieceCircle", 30, kRed), Goal("PieceBlast", 30, kRed), Goal("PieceSquare", 30, kBlue)})});
        StartPlaying();
        const auto [blasts, plain] = BlastAndPlain(kRed);
        ASSERT_FALSE(blasts.empty());
        ASSERT_GE(plain.size(), 4u);
        Bubble* a = blasts[0];
        Bubble *b = plain[0], *c2 = plain[1], *d = plain[2], *e = plain[3];
        Place(*a, -100, kRowY);
        Place(*b, -55, kRowY);
        Place(*c2, -10, kRowY);
        Place(*d, 35, kRowY);
        // 1928 from the blast piece: inside its area, and touching it; or beside d, out of the area.
        if (c.lastInTheBlastPiecesArea)
            Place(*e, -78, kRowY + 38);
        else
            Place(*e, 35, kRowY + 45);
        // Copied before the drag, because in the first case e is taken by the blast piece and the
        // explosion must still happen at this spot.
        const engine::Vec3 last = e->node().position();
        // In the last member's blast area only, so the preview lights it.
        Bubble* previewed = Spare(kBlue, 0, last.x, last.y + 55);
        Drag({a, b, c2, d, e});
        ASSERT_EQ(CountSounds("button_confirm"), 1) << "the chain reached five";

        RunUntil([&] { return !board().resolving(); }, 2.0);
        RunFor(0.5);
        // The count is two in both cases, so losing its last member does not cancel the chain's
        // explosion.
        EXPECT_EQ(CountSounds("blast"), 2) << "the blast piece's blast and the chain's explosion";
        EXPECT_FALSE(OnBoard(previewed)) << "the chain's explosion took its area";
        // Goes over all pieces now on the board, so a survivor that kept its outline from the
        // chain or the preview would be caught.
        for (Bubble* p : pieces()) EXPECT_FALSE(Highlighted(*p)) << p->node().name() << " kept its highlight";
        engine::Node* boom = nullptr;
        for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
            if (root->name() == "FinalBoom") boom = root;
        ASSERT_NE(boom, nullptr);
        EXPECT_NEAR(boom->position().x, last.x, 0.01f);
        EXPECT_NEAR(boom->position().y, last.y, 0.01f);
        EXPECT_EQ(board().movesLeft(), 19);
    }
}
