/*
 * Plays the board with dragging switched off, building chains through StartChain, HitBubble and
 * ReleaseChain. The fixture sets up a level with red and blue goals, starts play and then clears
 * dragToChain; the tests take shots, run frames for the chain to resolve, and read back moves,
 * collected pieces, flags and stored settings.
 */
#include "board/BoardScenario.h"
#include "levels/LevelManager.h"
#include "platform/Settings.h"
#include "platform/physics/Rigidbody.h"

#include <stdexcept>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;

} // namespace

// The board as the aim-and-shoot mode plays it: no drags, chains started and released by shots.
class ShotRelease : public BoardScenario {
protected:
    void SetUpRedAndBlue(int redGoal = 30) {
        SetUpLevels({PlayLevel({Goal("PieceCircle", redGoal, kRed), Goal("PieceSquare", 30, kBlue)})});
        StartPlaying();
        board().dragToChain = false;
    }
    // A shot that took `n` touching red pieces, released.
    std::vector<Bubble*> Shoot(size_t n) {
        auto reds = PiecesOfColour(kRed);
        // Throws because a fatal gtest assertion needs a function returning void, and this one
        // returns the pieces.
        if (reds.size() < n) throw std::runtime_error("too few red pieces");
        reds.resize(n);
        // 45 apart is inside the joining distance of about 49, so neighbours can chain.
        PlaceRow(reds, {-100, 450}, {45, 0});
        board().StartChain();
        for (Bubble* p : reds) board().HitBubble(*p);
        board().ReleaseChain();
        return reds;
    }
};

TEST_F(ShotRelease, EveryShotIsAMoveAndOnlyAChainOfTwoOrMorePops) {
    for (const size_t n : {0u, 1u, 2u, 3u}) {
        SetUpRedAndBlue();
        const int moves = board().movesLeft();
        // Refs are taken before any frame runs: a popped piece is destroyed, and its Ref then
        // tests false where a raw pointer would dangle.
        std::vector<engine::Ref<Bubble>> taken;
        for (Bubble* p : Shoot(n)) taken.emplace_back(p);
        RunFor(1.0);
        EXPECT_EQ(board().movesLeft(), moves - 1) << n << " pieces";
        for (const auto& p : taken) EXPECT_EQ(!p, n >= 2) << n << " pieces: popped only in a chain";
        EXPECT_EQ(board().collected()[kRed], n >= 2 ? static_cast<int>(n) : 0) << n << " pieces";
        EXPECT_FALSE(board().resolving());
    }
}

TEST_F(ShotRelease, ABoardThatTakesNoDragsIgnoresThePointer) {
    SetUpRedAndBlue();
    const int moves = board().movesLeft();
    auto reds = PiecesOfColour(kRed);
    reds.resize(2);
    // The same layout Shoot uses, so only the cleared flag keeps these two from popping.
    PlaceRow(reds, {-100, 450}, {45, 0});
    Drag(reds);
    RunFor(1.0);
    EXPECT_TRUE(board().chain().empty());
    EXPECT_EQ(board().movesLeft(), moves);
    EXPECT_EQ(board().collected()[kRed], 0);
}

TEST_F(ShotRelease, PausedWhileTheBoardTakesNoMoveAndMovingWhileAPieceMoves) {
    // A single move, so the shot below spends the last one and paused must outlast the chain.
    SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue)}, 1)});
    Frames(1);
    EXPECT_TRUE(board().paused) << "the tap dialog shows";
    EXPECT_TRUE(board().moving) << "the first fill is falling";
    StartPlaying();
    board().dragToChain = false;
    Frames(1);
    EXPECT_FALSE(board().paused);
    EXPECT_FALSE(board().moving) << "frozen and parked";

    pieces().front()->rigi->SetVelocity({0, 200, 0});
    Frames(1);
    EXPECT_TRUE(board().moving);
    pieces().front()->rigi->SetVelocity({});

    Shoot(2);
    Frames(1);
    EXPECT_TRUE(board().paused) << "while the chain resolves";
    RunFor(1.0);
    EXPECT_TRUE(board().paused) << "the last move is spent";
    EXPECT_EQ(board().movesLeft(), 0);
}

TEST_F(ShotRelease, AWinMovesOnlyItsOwnWayOfPlayingOn) {
    for (const bool shooting : {false, true}) {
        SetUpRedAndBlue(2);
        // Set before the first shot, so the track is in place when the win is stored.
        board().levelManager()->track = shooting ? PlayerProgress::SHOOTING : PlayerProgress::MAIN;
        Shoot(2);
        auto blues = PiecesOfColour(kBlue);
        RunFor(1.0);
        ASSERT_EQ(board().collected()[kRed], 2);
        // Only the red goal is reached, so the level goes on: finish it with the blue ones.
        blues.resize(30);
        // Fifteen pairs fill the blue goal of 30; the red shot before them makes 16 moves.
        for (size_t i = 0; i < blues.size(); i += 2) {
            PlaceRow({blues[i], blues[i + 1]}, {-100, 450}, {45, 0});
            board().StartChain();
            board().HitBubble(*blues[i]);
            board().HitBubble(*blues[i + 1]);
            board().ReleaseChain();
            // The board is paused while a chain resolves, so each pair gets time to finish before
            // the next shot.
            RunFor(0.5);
        }
        ASSERT_TRUE(board().won());
        RunFor(1.0);
        const engine::Settings& stored = app().settings();
        // An unwritten key reads as the fallback 1, which the other track's level must still give.
        EXPECT_EQ(stored.GetInt("CurrentLevel", 1), shooting ? 1 : 2) << shooting;
        EXPECT_EQ(stored.GetInt("ShootingLevel", 1), shooting ? 2 : 1) << shooting;
        EXPECT_EQ(stored.HasKey("Stars_1"), !shooting) << shooting;
        EXPECT_EQ(stored.HasKey("ShootingStars_1"), shooting) << shooting;
    }
}
