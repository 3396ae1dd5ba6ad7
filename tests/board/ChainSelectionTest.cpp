/*
 * Covers how a chain grows while it is held: which pieces may join, the line drawn through them,
 * and the note, vibration and bounce of each addition. Some tests hand pieces straight to
 * HitBubble, which leaves out the pointer; others hold a drag to cover input and release as well.
 * A piece has to be placed before it is hit, since both the decision to join and the member its
 * line starts from depend on where it stands.
 */
#include "board/BoardScenario.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Outline.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;
constexpr float kRowY = 450;

engine::Vec3 At(float x, float y = kRowY) {
    return {x, y, Bubble::BUBBLE_DEPTH};
}
// The line has its own depth of -15, apart from that of the pieces, so expected line points are
// built here and piece positions in At.
engine::Vec3 OnLine(float x, float y = kRowY) {
    return {x, y, -15};
}

// The segments the line draws: none joins a stroke to the one before it.
std::vector<std::pair<engine::Vec2, engine::Vec2>> DrawnSegments(const engine::LineRenderer& line) {
    const auto& points = line.points();
    const auto& starts = line.strokeStarts();
    std::vector<std::pair<engine::Vec2, engine::Vec2>> segments;
    for (size_t i = 1; i < points.size(); ++i)
        if (std::find(starts.begin(), starts.end(), static_cast<int>(i)) == starts.end())
            segments.emplace_back(engine::Vec2{points[i - 1].x, points[i - 1].y},
                                  engine::Vec2{points[i].x, points[i].y});
    return segments;
}

} // namespace

class ChainSelection : public BoardScenario {
protected:
    void SetUp() override {
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue)})});
        StartPlaying();
    }
};

TEST_F(ChainSelection, TheLineDrawsEachPieceFromTheNewestMemberItTouches) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> picks;
        std::vector<std::pair<engine::Vec2, engine::Vec2>> segments;
    };
    // Pieces 45 apart touch; 90 apart they do not.
    const std::vector<Case> cases{
        {"a row", {{0, 0}, {45, 0}, {90, 0}}, {{{0, 0}, {45, 0}}, {{45, 0}, {90, 0}}}},
        {"a branch from the first",
         {{0, 0}, {45, 0}, {90, 0}, {0, 45}},
         {{{0, 0}, {45, 0}}, {{45, 0}, {90, 0}}, {{0, 0}, {0, 45}}}},
        // 45.9 from both the second and the third: it is drawn from the third, the newer.
        {"touching two members",
         {{0, 0}, {45, 0}, {90, 0}, {0, 45}, {67.5f, 40}},
         {{{0, 0}, {45, 0}}, {{45, 0}, {90, 0}}, {{0, 0}, {0, 45}}, {{90, 0}, {67.5f, 40}}}},
        // The first stays the newest member the fourth touches: its own branch goes on from it.
        {"a branch that goes on",
         {{0, 0}, {45, 0}, {0, 45}, {0, 90}},
         {{{0, 0}, {45, 0}}, {{0, 0}, {0, 45}}, {{0, 45}, {0, 90}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest has already run this once before the test body; running it again gives each
        // case a fresh level with an empty chain.
        SetUp();
        auto red = PiecesOfColour(kRed);
        for (size_t i = 0; i < c.picks.size(); ++i) {
            Place(*red[i], c.picks[i].x, kRowY + c.picks[i].y);
            board().HitBubble(*red[i]);
        }
        ASSERT_EQ(BoardTestAccess::Chain(board()).size(), c.picks.size());
        std::vector<std::pair<engine::Vec2, engine::Vec2>> expected;
        for (const auto& [a, b] : c.segments)
            expected.emplace_back(engine::Vec2{a.x, kRowY + a.y}, engine::Vec2{b.x, kRowY + b.y});
        EXPECT_EQ(DrawnSegments(*board().selectionLine), expected);
        // Goes over the raw points, so the copied point at the start of a branch is checked for
        // its depth too.
        for (const engine::Vec3& p : board().selectionLine->points()) EXPECT_FLOAT_EQ(p.z, -15);
    }
}

TEST_F(ChainSelection, AWanderingChainDrawsEachPieceFromItsMemberInTwoPointsAtMost) {
    // Each pick lands far from the newest member, on alternate sides of the first: a line that ran
    // back along itself would double with every one of them.
    auto red = PiecesOfColour(kRed);
    ASSERT_GE(red.size(), 17u);
    std::vector<std::pair<engine::Vec2, engine::Vec2>> expected;
    Place(*red[0], 0, kRowY);
    board().HitBubble(*red[0]);
    for (size_t i = 1; i <= 16; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // The integer division steps outwards once per pair: 45, -45, 90, -90, and so on up to
        // -360 for the sixteenth.
        const float x = side * 45.0f * static_cast<float>((i + 1) / 2);
        // The first two picks touch only the piece at 0; each later one joins from the piece 45
        // nearer the middle on its own side, so x = 90 starts from 45.
        expected.emplace_back(engine::Vec2{i <= 2 ? 0.0f : x - side * 45.0f, kRowY}, engine::Vec2{x, kRowY});
        Place(*red[i], x, kRowY);
        board().HitBubble(*red[i]);
        ASSERT_EQ(BoardTestAccess::Chain(board()).size(), i + 1);
        // One point for the first piece and at most two for each further one: 17 pieces may use 33
        // points.
        ASSERT_LE(board().selectionLine->points().size(), 2 * i + 1) << "after " << i + 1 << " pieces";
    }
    EXPECT_EQ(DrawnSegments(*board().selectionLine), expected)
        << "every piece joined to the member it touches";
}

TEST_F(ChainSelection, ADraggedChainDrawsItsLineThroughThePiecesAsTheyJoined) {
    auto red = PiecesOfColour(kRed);
    std::vector<Bubble*> chain{red[0], red[1], red[2]};
    // At 30 apart neighbours touch (900), but the first and third, 60 apart, do not (3600), so the
    // line runs through the middle piece.
    PlaceRow(chain, {-100, kRowY}, {30, 0});
    Hold(chain);
    EXPECT_EQ(board().selectionLine->points(),
              (std::vector<engine::Vec3>{OnLine(-100), OnLine(-70), OnLine(-40)}));
    Release();
    EXPECT_TRUE(board().selectionLine->points().empty()) << "the release clears the line";
    EXPECT_FLOAT_EQ(board().barLTransform->sizeDelta.y, 0) << "and empties the blast meter";
}

TEST_F(ChainSelection, APieceJoinsWhenItTouchesAnyMemberOfItsColour) {
    auto red = PiecesOfColour(kRed);
    auto blue = PiecesOfColour(kBlue);
    const std::vector<Bubble*> chain{red[0], red[1], red[2], red[3]};
    PlaceRow(chain, {-150, kRowY}, {45, 0});
    for (Bubble* p : chain) board().HitBubble(*p);
    ASSERT_EQ(BoardTestAccess::Chain(board()).size(), 4u);
    struct Case {
        const char* what;
        Bubble* candidate;
        engine::Vec3 at;
        bool joins;
    };
    // The first member is at x = -150, the last at x = -15; the touch is a squared distance below 2400.
    const std::vector<Case> cases{
        {"45 below the first member only", red[4], At(-150, kRowY - 45), true},
        {"48.9 beside the first", red[4], At(-198.9f), true},
        {"49 beside the first", red[4], At(-199), false},
        {"50 from every member", red[4], At(-150, kRowY + 50), false},
        {"blue next to the last", blue[0], At(30), false},
        {"a member again", red[1], red[1]->node().position(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place(*c.candidate, c.at.x, c.at.y);
        board().HitBubble(*c.candidate);
        auto& now = BoardTestAccess::Chain(board());
        EXPECT_EQ(now.size(), c.joins ? 5u : 4u);
        if (now.size() == 5) {
            EXPECT_EQ(now.back().raw(), c.candidate);
            EXPECT_TRUE(c.candidate->outline->enabled());
            // Brings the chain back to four members, so the next case is measured against the same
            // row.
            now.pop_back();
        }
        // Moves the candidate far from the row before the next case. The repeated member stays
        // where it is, because the row would lose one of its pieces.
        if (c.candidate != red[1]) Place(*c.candidate, 3000, -3000);
    }
}

TEST_F(ChainSelection, EveryAddedPieceVibratesAndRaisesTheNote) {
    auto red = PiecesOfColour(kRed);
    std::vector<Bubble*> chain{red[0], red[1], red[2]};
    PlaceRow(chain, {-100, kRowY}, {45, 0});
    Bubble* blue = PiecesOfColour(kBlue)[0];
    Place(*blue, 35, kRowY); // touching the last, but of another colour
    vibrator().Clear();

    Hold({chain[0]});
    // The pointer rests on the first piece for ten frames, so a piece that was added again each
    // frame would show up in the counts below.
    Frames(10); // holding still adds nothing
    Hold({chain[1], chain[2], blue});
    EXPECT_EQ(BoardTestAccess::Chain(board()).size(), 3u);
    EXPECT_EQ(vibrator().Durations(), (std::vector<int64_t>{50, 50, 50}));
    std::vector<float> notes;
    for (const auto& s : SoundsOf("marimba_note")) notes.push_back(s.pitch);
    EXPECT_EQ(notes, (std::vector<float>{Pitch(0), Pitch(2), Pitch(3)}));
    EXPECT_EQ(chain[0]->node().localScale(), (engine::Vec3{1, 1, 1})) << "the first piece does not bounce";
    // Read straight after the drag, while the bounce is still under way and the scale is below 1.
    EXPECT_LT(chain[2]->node().localScale().x, 1.0f) << "a joining piece bounces";

    Release();
    // Long enough for the three pops at 0, 0.1 and 0.2 s, so a vibration from any of them would
    // raise the count above three.
    RunFor(0.5);
    EXPECT_EQ(vibrator().Durations().size(), 3u) << "a chain below five pops without vibrating";
}
