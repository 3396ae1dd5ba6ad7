/*
 * Pins down what a single piece does: its set-up, its shrink and removal, its highlight, and the
 * red flash of a picked obstacle. BubblePiece starts its tests on a frozen board with the pieces
 * parked, so they can call a piece's methods directly. WrongPick builds a level with obstacles and
 * picks through the pointer, then follows the flash on the game clock.
 */
#include "board/BoardScenario.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kRed = 0;

bool Highlighted(const Bubble& p) {
    return p.outline && p.outline->enabled();
}

} // namespace

class BubblePiece : public BoardScenario {
protected:
    void SetUp() override {
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, 1)})});
        StartPlaying();
    }
};

TEST_F(BubblePiece, InitialiseNamesThePieceAndPreparesAHiddenOutline) {
    Bubble& p = *pieces().front();
    const engine::Color c{0.2f, 0.4f, 0.6f, 1};
    p.Initialise(3, 7, 1, 4, c);
    EXPECT_EQ(p.node().name(), "B3_7");
    EXPECT_EQ(p.col(), 3);
    EXPECT_EQ(p.row(), 7);
    EXPECT_EQ(p.colourId(), 4);
    EXPECT_EQ(p.GetRecipeId(), 1);
    EXPECT_EQ(p.GetColor(), c);
    ASSERT_NE(p.outline, nullptr);
    EXPECT_FLOAT_EQ(p.outline->width, 5);
    EXPECT_FALSE(p.outline->enabled());
}

TEST_F(BubblePiece, BlastingTwiceShrinksAndRemovesThePieceOnce) {
    Bubble& p = *pieces().front();
    const engine::Ref<Bubble> ref(p);
    int raised = 0;
    // Added beside the handlers already on the piece; a second Blast that was not ignored would
    // raise it again.
    p.OnBeforeDestroy.push_back([&](engine::Vec3, int) { ++raised; });
    p.Blast(true);
    p.Blast(true);
    Frames(1);
    // Counted once the shrink is running: a Pop that bounced would add a tween and raise the
    // number.
    const size_t running = app().tweens().count();
    p.Pop();
    Frames(1);
    EXPECT_EQ(app().tweens().count(), running) << "a destroying piece does not bounce";
    EXPECT_TRUE(p.IsDestroying());
    RunFor(0.5);
    // The piece is gone from here on, so the checks below use counters and not p.
    EXPECT_FALSE(ref) << "the node is removed once the shrink ends";
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(CountSounds("piece_pop"), 1);
}

TEST_F(BubblePiece, TheHighlightBrightensAndOutlinesUntilRemoved) {
    Bubble& p = *pieces().front();
    p.Highlight(engine::Color::Red());
    EXPECT_FLOAT_EQ(p.mr->material().GetFloat(Bubble::Contrast), 0.5f);
    EXPECT_FLOAT_EQ(p.mr->material().GetFloat(Bubble::Brightness), 2.0f);
    EXPECT_TRUE(Highlighted(p));
    EXPECT_EQ(p.outline->color, engine::Color::Red());
    p.RemoveHighlight();
    EXPECT_FLOAT_EQ(p.mr->material().GetFloat(Bubble::Contrast), 1.0f);
    EXPECT_FLOAT_EQ(p.mr->material().GetFloat(Bubble::Brightness), 1.0f);
    EXPECT_FALSE(Highlighted(p));
}

TEST_F(BubblePiece, DestroyingAPieceOffTheListOnlyLogsIt) {
    Bubble& p = *pieces().front();
    const std::string name = p.node().name();
    auto& grid = BoardTestAccess::Pieces(board());
    // Drops the board's reference while the node stays in the scene, so p remains valid for the
    // checks.
    grid.erase(grid.begin());
    BoardTestAccess::DestroyBubble(board(), p, true);
    EXPECT_EQ(log().Count("Error " + name + " not found in the list"), 1);
    EXPECT_FALSE(p.IsDestroying());
    EXPECT_EQ(board().collected()[p.GetRecipeId()], 0);
}

class WrongPick : public BoardScenario {};

TEST_F(WrongPick, AnObstacleFlashesRedTwiceAndIgnoresPicksMeanwhile) {
    SetUpLevels({{{"moves", 20},
                  {"boardShapeTemplate", "BoardClassic"},
                  {"randomizeColors", false},
                  {"hasObstacles", true},
                  {"obstaclesPercentage", 15},
                  {"recipe", {Goal("PieceCircle", 10, kRed), Goal("PieceObstacle", 5, 3)}}}});
    StartPlaying();
    Bubble* obstacle = nullptr;
    for (Bubble* p : pieces())
        if (!p->isSelectable) obstacle = p;
    ASSERT_NE(obstacle, nullptr);
    Place(*obstacle, -50, 450);
    auto pick = [&] {
        Hold({obstacle});
        Release();
    };
    pick();
    // The pick took two frames and the flash began in the first, so it started one frame before
    // now.
    const double start = app().clock().time() - 1.0 / 60;
    // Runs to a moment counted from the flash's start, so the frames spent by a pick in between do
    // not push later checks back.
    auto at = [&](double t) { RunFor(start + t - app().clock().time()); };
    EXPECT_TRUE(Highlighted(*obstacle));
    EXPECT_EQ(obstacle->outline->color, engine::Color::Red());
    EXPECT_TRUE(BoardTestAccess::Chain(board()).empty()) << "an obstacle never joins a chain";
    at(0.15);
    pick(); // ignored: it would light the piece again within the first quarter second
    // The flash is lit for a quarter second, dark for one, then lit and dark again. The checks at
    // 0.35, 0.6, 0.85 and 1.1 fall a tenth after a change, well clear of one frame's error.
    at(0.35);
    EXPECT_FALSE(Highlighted(*obstacle));
    at(0.6);
    EXPECT_TRUE(Highlighted(*obstacle));
    at(0.85);
    EXPECT_FALSE(Highlighted(*obstacle));
    at(1.1);
    EXPECT_FALSE(Highlighted(*obstacle));
    pick(); // the flash has ended: a new one starts
    EXPECT_TRUE(Highlighted(*obstacle));
    EXPECT_EQ(board().movesLeft(), 20);
}
