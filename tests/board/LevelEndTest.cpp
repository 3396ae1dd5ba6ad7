#include "audio/VolumeState.h"
#include "board/BoardScenario.h"
#include "board/ColourCounter.h"
#include "levels/LevelManager.h"
#include "platform/PublisherAnalytics.h"
#include "platform/Settings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;
constexpr int kBlastColour = 2;
constexpr float kRowY = 450;
constexpr float kApart = 45;
constexpr double kFrame = 1.5 / 60;

} // namespace

class LevelEnd : public BoardScenario {
protected:
    // `count` copies of one level record, so that any stored level number up to it plays that record.
    void SetUpLevel(const nlohmann::json& level, int storedLevel = 1, int count = 1,
                    nlohmann::json limits = DefaultLimits()) {
        SetUpLevels(std::vector<nlohmann::json>(static_cast<size_t>(count), level), std::move(limits), 7, 10,
                    storedLevel);
        setUpAt = app().clock().time();
        StartPlaying();
    }
    std::vector<Bubble*> Row(int colourId, size_t n, float firstX, float y = kRowY, size_t skip = 0) {
        auto all = PiecesOfColour(colourId);
        std::vector<Bubble*> row(all.begin() + static_cast<long>(skip),
                                 all.begin() + static_cast<long>(skip + n));
        PlaceRow(row, {firstX, y}, {kApart, 0});
        return row;
    }
    bool OnBoard(const Bubble* p) {
        const auto all = pieces();
        return std::find(all.begin(), all.end(), p) != all.end();
    }
    std::vector<engine::PublisherAnalytics::Report> Finishes() {
        std::vector<engine::PublisherAnalytics::Report> out;
        for (const auto& r : app().analytics().reports())
            if (r.kind == "game_finished") out.push_back(r);
        return out;
    }
    int StoredLevel() { return app().settings().GetInt(LevelManager::CURRENT_LEVEL_KEY, 1); }
    const std::string& failTitle() { return board()._failTitle->text; }
    bool WonShown() { return board().YouWonDialog->activeSelf(); }
    bool LostShown() { return board().GameOverDialog->activeSelf(); }
    tessel::VolumeState Volume() { return tessel::SoundManager::instance()->getVolumeState(); }
    int RootsNamed(const std::string& name) {
        int n = 0;
        for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
            n += root->name() == name ? 1 : 0;
        return n;
    }

    // A piece supply that the first fill spends: nothing is refilled.
    static nlohmann::json NoRefillLimits(int pieces = 60) {
        nlohmann::json limits = DefaultLimits();
        limits["BallsMaximum"] = pieces;
        return limits;
    }
    // Takes a piece off the board without a pop or a blast, as if it had never been placed.
    void RemoveFromBoard(Bubble& piece) {
        std::erase_if(BoardTestAccess::Pieces(board()), [&](const auto& r) { return r.raw() == &piece; });
        piece.node().Destroy();
    }
    // Runs frames with the valid-move check due in every one of them; the game time from now at
    // which the level failed, or a negative number if it did not within `seconds`.
    double FailureWithTheCheckAlwaysDue(double seconds, const std::function<void(double)>& each = {}) {
        const double start = app().clock().time();
        while (app().clock().time() - start < seconds) {
            if (each) each(app().clock().time() - start);
            BoardTestAccess::MakeMoveCheckDue(board());
            Frames(1);
            if (board().failed()) return app().clock().time() - start;
        }
        return -1;
    }
    // The end that happened, and only it, shows its dialog, sounds and reports once.
    void ExpectPresentedOnce(bool won) {
        RunFor(2.0);
        EXPECT_EQ(WonShown(), won);
        EXPECT_EQ(LostShown(), !won);
        EXPECT_EQ(CountSounds("win_fanfare"), won ? 1 : 0);
        EXPECT_EQ(CountSounds("fail_sting"), won ? 0 : 1);
        const auto finishes = Finishes();
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(finishes[0].completed, won);
    }

    double setUpAt = 0;
};

TEST_F(LevelEnd, AWinReportsTheMovesLeftAndTheNextLevel) {
    struct Case {
        const char* what;
        int storedLevel, moves, required;
        size_t chain;
        float score;
        const char* levelId;
    };
    const std::vector<Case> cases{
        {"level 4, two pieces", 4, 4, 2, 2, 3, "Level5"},
        {"the last move", 1, 1, 2, 2, 0, "Level2"},
        // The resolution runs past the dialog: the report comes before this move is spent.
        {"a nine-chain won by its first piece", 4, 4, 1, 9, 4, "Level5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel(PlayLevel({Goal("PieceCircle", c.required, kRed)}, c.moves), c.storedLevel, 4);
        Drag(Row(kRed, c.chain, -280));
        RunUntil([&] { return board().won(); });
        EXPECT_FALSE(board().failed());
        EXPECT_EQ(StoredLevel(), c.storedLevel + 1) << "the next level is stored as the win is found";
        EXPECT_EQ(RootsNamed("ConfettiShower"), 1) << "one shower per shown counter";
        EXPECT_FALSE(WonShown());

        const double shown = RunUntil([&] { return WonShown(); });
        EXPECT_NEAR(shown, 0.75, kFrame);
        EXPECT_FALSE(LostShown());
        Frames(1);
        EXPECT_EQ(CountSounds("win_fanfare"), 1);
        EXPECT_EQ(CountSounds("fail_sting"), 0);
        EXPECT_EQ(Volume(), tessel::VolumeState::ONLY_FX);
        EXPECT_EQ(app().settings().GetInt("_audio_settings", 2), 2) << "the lowered music is not stored";
        const auto finishes = Finishes();
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(finishes[0].completed, true);
        EXPECT_EQ(finishes[0].score, c.score);
        EXPECT_EQ(finishes[0].level, c.levelId);

        RunFor(2.0);
        EXPECT_EQ(Finishes().size(), 1u) << "the end is presented once";
        EXPECT_EQ(board().movesLeft(), c.moves - 1);
        EXPECT_FALSE(board().failed());
    }
}

TEST_F(LevelEnd, TheLastMoveWithGoalsOpenIsOutOfMoves) {
    SetUpLevel(PlayLevel({Goal("PieceCircle", 10, kRed), Goal("PieceSquare", 10, kBlue)}, 1));
    Drag(Row(kRed, 2, -100));
    RunUntil([&] { return !board().resolving(); });
    EXPECT_EQ(board().movesLeft(), 0);
    EXPECT_TRUE(board().failed()) << "the out-of-moves rule runs at the end of the move";
    EXPECT_EQ(failTitle(), "OUT OF MOVES");
    EXPECT_FALSE(LostShown());

    const double shown = RunUntil([&] { return LostShown(); });
    EXPECT_NEAR(shown, 0.75, kFrame);
    EXPECT_EQ(board().GameOverDialog->GetComponentInChildren<engine::Text>(true)->text, "OUT OF MOVES");
    Frames(1);
    EXPECT_EQ(CountSounds("fail_sting"), 1);
    EXPECT_EQ(CountSounds("win_fanfare"), 0);
    EXPECT_EQ(Volume(), tessel::VolumeState::ONLY_FX);
    const auto finishes = Finishes();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].completed, false);
    EXPECT_EQ(finishes[0].score, 18.0f) << "8 red and 10 blue still missing";
    EXPECT_EQ(finishes[0].level, "Level1");
    EXPECT_EQ(StoredLevel(), 1);

    // Nothing on the parked board touches, yet the title stays: a failed level is checked no more.
    RunFor(6.0);
    EXPECT_EQ(failTitle(), "OUT OF MOVES");
    EXPECT_EQ(Finishes().size(), 1u);
}

TEST_F(LevelEnd, EveryMoveButTheLastLeavesTheLevelPlaying) {
    for (const int moves : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        SetUpLevel(PlayLevel({Goal("PieceCircle", 30, kRed)}, moves));
        for (int left = moves - 1; left >= 0; --left) {
            SCOPED_TRACE(std::to_string(left) + " left");
            Drag(Row(kRed, 2, -100));
            RunUntil([&] { return !board().resolving(); });
            ASSERT_EQ(board().movesLeft(), left) << "the drag was taken as a move";
            EXPECT_EQ(board().failed(), left == 0);
            if (left == 0) break;
            // A pair to play keeps the valid-move check quiet: only the moves could end the level.
            Row(kRed, 2, -100, kRowY - 100);
            EXPECT_LT(FailureWithTheCheckAlwaysDue(5.0), 0) << failTitle();
        }
        EXPECT_EQ(failTitle(), "OUT OF MOVES");
    }
}

TEST_F(LevelEnd, AGoalIsMetOnlyOnceItsLastPieceIsCollected) {
    struct Case {
        const char* what;
        int redGoal, blueGoal;
        std::vector<int> pairsOf; // the colour of each pair dragged, in order
        int redLeft, blueLeft;
        bool won;
    };
    const std::vector<Case> cases{
        {"a goal of one still open", 1, 2, {kBlue}, 1, 0, false},
        {"a goal of one met, the other open", 1, 2, {kRed}, 0, 2, false},
        {"both met", 1, 2, {kBlue, kRed}, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel(PlayLevel({Goal("PieceCircle", c.redGoal, kRed), Goal("PieceSquare", c.blueGoal, kBlue)}));
        EXPECT_EQ(board().Counters[0]->GetGoalLeft(), c.redGoal)
            << "the counter shows the whole goal at first";
        for (const int colour : c.pairsOf) {
            Drag(Row(colour, 2, -100));
            RunUntil([&] { return !board().resolving(); });
        }
        EXPECT_EQ(board().Counters[0]->GetGoalLeft(), c.redLeft);
        EXPECT_EQ(board().Counters[1]->GetGoalLeft(), c.blueLeft);
        EXPECT_EQ(board().won(), c.won);
        EXPECT_EQ(StoredLevel(), c.won ? 2 : 1);
    }
}

TEST_F(LevelEnd, ABoardWithoutAValidChainFailsAtTheFirstCheckFiveSecondsAfterSetUp) {
    SetUpLevel(PlayLevel({Goal("PieceCircle", 10, kRed), Goal("PieceSquare", 10, kBlue)}));
    RunUntil([&] { return board().failed(); }, 8.0);
    EXPECT_NEAR(app().clock().time() - setUpAt, 5.0, kFrame);
    EXPECT_EQ(failTitle(), "NO VALID MOVES");
    EXPECT_EQ(board().movesLeft(), 20);

    RunUntil([&] { return LostShown(); });
    EXPECT_EQ(board().GameOverDialog->GetComponentInChildren<engine::Text>(true)->text, "NO VALID MOVES");
    Frames(1);
    EXPECT_EQ(CountSounds("fail_sting"), 1);
    const auto finishes = Finishes();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].completed, false);
    EXPECT_EQ(finishes[0].score, 20.0f);
    EXPECT_EQ(finishes[0].level, "Level1");
}

TEST_F(LevelEnd, TheValidMoveCheckRunsOnceASecond) {
    SetUpLevel(PlayLevel({Goal("PieceCircle", 10, kRed), Goal("PieceSquare", 10, kBlue)}));
    const auto pair = Row(kRed, 2, -100);
    RunFor(5.5 - (app().clock().time() - setUpAt));
    EXPECT_FALSE(board().failed()) << "the pair was a valid chain at the five-second check";
    Place(*pair[1], 100, kRowY + 200);

    RunUntil([&] { return board().failed(); });
    // Each check comes in the first frame past its time and sets the next a second from that frame.
    EXPECT_NEAR(app().clock().time() - setUpAt, 6.0, 2.5 / 60)
        << "the next check comes a second after the first";
    EXPECT_EQ(failTitle(), "NO VALID MOVES");
}

TEST_F(LevelEnd, HasMovesLeftCountsOnlyPairsADragWouldJoin) {
    SetUpLevel(
        {{"moves", 20},
         {"boardShapeTemplate", "BoardClassic"},
         {"randomizeColors", false},
         {"hasObstacles", true},
         {"obstaclesPercentage", 15},
         // The obstacle goal shares the red colour id: only its being unselectable keeps it out.
         {"recipe",
          {Goal("PieceCircle", 10, kRed), Goal("PieceSquare", 10, kBlue), Goal("PieceObstacle", 5, kRed)}}});
    Bubble* red = PiecesOfColour(kRed).at(0);
    Bubble* otherRed = PiecesOfColour(kRed).at(1);
    Bubble* blue = PiecesOfColour(kBlue).at(0);
    Bubble* obstacle = nullptr;
    for (Bubble* p : pieces())
        if (!p->isSelectable) obstacle = p;
    ASSERT_NE(obstacle, nullptr);
    ASSERT_EQ(obstacle->colourId(), kRed);
    struct Case {
        Bubble* other;
        float apart;
        bool expected;
    };
    // A drag joins centres closer than the square root of 2400 (48.99); pieces whose colliders touch
    // beyond that cannot be played, so they must not keep the level open.
    for (const auto& c : {Case{otherRed, 40, true}, Case{otherRed, 48.9f, true}, Case{otherRed, 49.1f, false},
                          Case{otherRed, 57, false}, Case{blue, 40, false}, Case{obstacle, 40, false}}) {
        SCOPED_TRACE(c.other->node().name() + " at " + std::to_string(c.apart));
        ParkAll();
        Place(*red, -100, kRowY);
        Place(*c.other, -100 + c.apart, kRowY);
        EXPECT_EQ(BoardTestAccess::HasMovesLeft(board()), c.expected);
        if (!c.other->isSelectable) continue;
        // The same pair offered to a chain joins exactly when it counts as a move.
        board().HitBubble(*red);
        board().HitBubble(*c.other);
        EXPECT_EQ(BoardTestAccess::Chain(board()).size() == 2, c.expected);
        BoardTestAccess::Chain(board()).clear();
    }
}

TEST_F(LevelEnd, OutOfMovesWithABlastPieceOnTheBoardFailsAtTheNextCheck) {
    SetUpLevel(PlayLevel(
        {Goal("PieceCircle", 10, kRed), Goal("PieceSquare", 10, kBlue), Goal("PieceBlast", 10, kBlastColour)},
        1));
    Drag(Row(kRed, 2, -100));
    RunUntil([&] { return !board().resolving(); });
    EXPECT_EQ(board().movesLeft(), 0);
    EXPECT_FALSE(board().failed()) << "a blast piece on the board holds the out-of-moves rule back";

    // A valid pair is left, so only the spent moves can fail the level; the player can no longer play it.
    const auto pair = Row(kBlue, 2, -100, kRowY - 100);
    Drag(pair);
    RunFor(0.3);
    EXPECT_TRUE(OnBoard(pair[0]));
    EXPECT_TRUE(OnBoard(pair[1]));
    EXPECT_FALSE(board().failed());

    RunUntil([&] { return board().failed(); }, 6.0);
    EXPECT_NEAR(app().clock().time() - setUpAt, 5.0, kFrame) << "the first valid-move check fails it";
    EXPECT_EQ(failTitle(), "OUT OF MOVES");
    RunUntil([&] { return LostShown(); });
    Frames(1);
    EXPECT_EQ(CountSounds("fail_sting"), 1);
    const auto finishes = Finishes();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].completed, false);
    EXPECT_EQ(finishes[0].score, 28.0f);
    EXPECT_EQ(finishes[0].level, "Level1");
}

TEST_F(LevelEnd, TouchesAreIgnoredWhileResolvingAfterAWinAndAfterTheLastMove) {
    struct Case {
        const char* what;
        int required, moves;
        size_t chain;
        double waitBeforeTouch;
        int movesAfter;
    };
    const std::vector<Case> cases{
        {"while a nine-chain resolves", 10, 20, 9, 0.3, 19},
        {"after a win", 2, 20, 2, 0.5, 19},
        {"after the last move", 10, 1, 2, 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel(PlayLevel({Goal("PieceCircle", c.required, kRed)}, c.moves));
        Drag(Row(kRed, c.chain, -280));
        RunFor(c.waitBeforeTouch);
        const auto pair = Row(kRed, 2, -100, kRowY - 150, c.chain);
        Drag(pair);
        RunFor(1.5);
        EXPECT_TRUE(OnBoard(pair[0]));
        EXPECT_TRUE(OnBoard(pair[1]));
        EXPECT_EQ(board().collected()[kRed], static_cast<int>(c.chain));
        EXPECT_EQ(board().movesLeft(), c.movesAfter);
    }
}

TEST_F(LevelEnd, ALostLevelTakesNoTouchAndNothingWinsIt) {
    struct Case {
        const char* what;
        bool byBlast;
    };
    for (const auto& c :
         {Case{"a drag under the dialog", false}, Case{"a blast taking the last pieces", true}}) {
        SCOPED_TRACE(c.what);
        SetUpLevel(PlayLevel({Goal("PieceCircle", 2, kRed)}));
        RunUntil([&] { return board().failed(); }, 8.0);
        ASSERT_EQ(failTitle(), "NO VALID MOVES");
        // The pair that would complete the goal, placed once the level has failed.
        const auto pair = Row(kRed, 2, -100);
        if (c.byBlast) {
            const engine::Vec3 between = (pair[0]->node().position() + pair[1]->node().position()) * 0.5f;
            BoardTestAccess::OnBlastDestroyed(board(), between, 4);
            EXPECT_EQ(board().collected()[kRed], 2);
        } else {
            Drag(pair);
            RunFor(0.5);
            EXPECT_TRUE(OnBoard(pair[0]));
            EXPECT_TRUE(OnBoard(pair[1]));
            EXPECT_EQ(board().movesLeft(), 20);
        }
        EXPECT_FALSE(board().won());
        EXPECT_EQ(StoredLevel(), 1) << "a lost level does not advance the stored level";
        ExpectPresentedOnce(false);
    }
}

TEST_F(LevelEnd, TheValidMoveCheckWaitsUntilTheBoardHasStayedQuiet) {
    struct Case {
        const char* what;
        // Puts the board into the state the check must wait for; `each` runs before every frame after it.
        std::function<void()> start;
        std::function<void(double)> each;
        // When the level fails from then on; -1: not within six seconds.
        double failsAfter;
    };
    // Nothing on the parked board can be played; only what the case sets going holds the check back.
    Bubble* red = nullptr;
    Bubble* blast = nullptr;
    Bubble* parked = nullptr;
    auto holdRedForASecond = [&](double t) {
        if (t >= 1.0) app().input().SetPointer(app().input().pendingPosition(), false);
    };
    auto stopTheFallAtOneSecond = [&](double t) {
        if (t >= 1.0) parked->rigi->SetVelocity({});
    };
    // As a piece that tips over an edge: it creeps for longer than the board must stay quiet, then
    // rolls off fast, and lies still from about 2 s on.
    auto creepThenRollUntilTwoSeconds = [&](double t) {
        const float speed = t < 1.46 ? 9.0f : t < 1.96 ? 165.0f : 0.0f;
        parked->rigi->SetVelocity({0, -speed, 0});
    };
    const double quiet = BubbleShooterLogic::QUIET_TIME;
    const std::vector<Case> cases{
        {"a held piece", [&] { Hold({red}); }, holdRedForASecond, 1.0},
        // Four pops 0.1 s apart and the 0.25 s swell, then the frames in which the explosion ends and
        // the move is done; a single piece is left from the fourth pop on.
        {"a chain of five resolving", [&] { Drag(Row(kRed, 5, -280)); }, {}, 0.65 + 3.0 / 60 + quiet},
        {"a blast piece shrinking",
         [&] { BoardTestAccess::DestroyBubble(board(), *blast, false); },
         {},
         Bubble::BLAST_DURATION + 1.0 / 60 + quiet}, // the blast goes off in a frame's tween step
        {"a piece falling after a move",
         [&] {
             Drag(Row(kRed, 2, -100, kRowY - 100, 5));
             parked->rigi->SetVelocity({0, -200, 0});
         },
         stopTheFallAtOneSecond, 1.0 + quiet},
        {"a piece creeping below the speed of a rolling one, then rolling on",
         [&] { Drag(Row(kRed, 2, -100, kRowY - 100, 5)); }, creepThenRollUntilTwoSeconds, 1.96 + quiet},
        {"a piece that never comes to rest",
         [&] {
             Drag(Row(kRed, 2, -100, kRowY - 100, 5));
             parked->rigi->SetVelocity({0, -200, 0});
         },
         {},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLevel({{"moves", 20},
                    {"boardShapeTemplate", "BoardClassic"},
                    {"randomizeColors", false},
                    {"shouldReplenish", false},
                    {"recipe", {Goal("PieceCircle", 30, kRed), Goal("PieceBlast", 30, kBlastColour)}}},
                   1, 1, NoRefillLimits());
        red = PiecesOfColour(kRed).at(10);
        blast = PiecesOfColour(kBlastColour).at(0);
        parked = PiecesOfColour(kBlastColour).at(1);
        c.start();
        const double failed = FailureWithTheCheckAlwaysDue(6.0, c.each);
        EXPECT_NEAR(failed, c.failsAfter, 1.5 / 60) << "the check runs once the board has stayed quiet";
        if (c.failsAfter > 0) {
            EXPECT_EQ(failTitle(), "NO VALID MOVES");
        }
    }
}

TEST_F(LevelEnd, TheLastMoveIsJudgedOnceItsBlastsHaveGoneOff) {
    struct Case {
        const char* what;
        bool blastTakesTheLastGoalPiece;
    };
    for (const auto& c : {Case{"the blast completes the goals", true}, Case{"the goals stay open", false}}) {
        SCOPED_TRACE(c.what);
        // Blast pieces of the red colour join red chains.
        SetUpLevel(PlayLevel({Goal("PieceCircle", 2, kRed), Goal("PieceBlast", 1, kRed)}, 1), 1, 1,
                   NoRefillLimits());
        const auto [blasts, plain] = BlastAndPlain(kRed);
        ASSERT_GE(blasts.size(), 1u);
        ASSERT_GE(plain.size(), 2u);
        // A blast piece left on the board would hold the out-of-moves rule back; only the chain's counts.
        for (size_t i = 1; i < blasts.size(); ++i) RemoveFromBoard(*blasts[i]);
        Place(*plain[0], -100, kRowY);
        Place(*blasts[0], -55, kRowY);
        // Within the blast piece's area (squared 2000) but not in the chain.
        if (c.blastTakesTheLastGoalPiece) Place(*plain[1], -55, kRowY - 40);
        Drag({plain[0], blasts[0]});

        RunUntil([&] { return board().won() || board().failed(); }, 2.0);
        EXPECT_EQ(CountSounds("blast"), 1) << "the level is judged only after the chain's blast went off";
        EXPECT_EQ(board().won(), c.blastTakesTheLastGoalPiece);
        EXPECT_EQ(board().failed(), !c.blastTakesTheLastGoalPiece);
        RunFor(0.5);
        EXPECT_EQ(board().won(), c.blastTakesTheLastGoalPiece) << "and never changes its mind";
        EXPECT_EQ(board().failed(), !c.blastTakesTheLastGoalPiece);
        EXPECT_EQ(board().movesLeft(), 0);
        if (!c.blastTakesTheLastGoalPiece) {
            EXPECT_EQ(failTitle(), "OUT OF MOVES");
        }
        EXPECT_EQ(StoredLevel(), c.blastTakesTheLastGoalPiece ? 2 : 1);
        ExpectPresentedOnce(c.blastTakesTheLastGoalPiece);
    }
}

TEST_F(LevelEnd, ASparseBoardThatIsNotRefilledPlaysOutToExactlyOneEnd) {
    // A player who drags the first joinable pair it finds, on the real physics, until the level ends.
    auto findPair = [&]() -> std::vector<Bubble*> {
        const auto all = pieces();
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (all[i]->isSelectable && all[j]->isSelectable &&
                    BubbleShooterLogic::Joins(*all[i], *all[j]))
                    return {all[i], all[j]};
        return {};
    };
    for (const char* shape : {"BoardClassic", "BoardFunnel", "BoardBowl"}) {
        for (int storedLevel : {1, 2, 3}) {
            SCOPED_TRACE(std::string(shape) + " level " + std::to_string(storedLevel));
            const nlohmann::json level{{"moves", 20},
                                       {"boardShapeTemplate", shape},
                                       {"randomizeColors", false},
                                       {"shouldReplenish", false},
                                       {"recipe",
                                        {Goal("PieceCircle", 4, 0), Goal("PieceSquare", 4, 1),
                                         Goal("PieceTriangle", 4, 2), Goal("PieceDiamond", 4, 3)}}};
            SetUpLevels(std::vector<nlohmann::json>(3, level), NoRefillLimits(24), 7, 10, storedLevel);
            DismissTap();
            const double start = app().clock().time();
            while (!board().won() && !board().failed() && app().clock().time() - start < 120) {
                // Like a person, it lets the pieces come to rest before it looks for its next move.
                RunFor(1.0);
                if (board().resolving()) continue;
                if (const auto pair = findPair(); !pair.empty()) Drag(pair);
            }
            ASSERT_TRUE(board().won() || board().failed()) << "the level never ended";
            ExpectPresentedOnce(board().won());
            EXPECT_NE(board().won(), board().failed());
        }
    }
}

class LevelLoop : public LevelEnd {
protected:
    // Taps the centre of a dialog's button with the real pointer, then waits for it to fire.
    void TapButton(engine::Node& dialog, const char* button) {
        engine::Node* node = dialog.FindChild("Card")->FindChild(button);
        ASSERT_NE(node, nullptr) << button;
        const engine::Vec2 at = node->GetComponent<engine::RectTransform>()->screenRect().center();
        app().input().SetPointer(at, true);
        Frames(1);
        app().input().SetPointer(at, false);
        Frames(1);
        const engine::Ref<BubbleShooterLogic> old(board());
        RunUntil([&] { return !old; }, 2.0);
        ASSERT_FALSE(old) << "the game scene is loaded again";
        Frames(1);
    }
    int StartsReported() {
        int n = 0;
        for (const auto& r : app().analytics().reports()) n += r.kind == "game_started" ? 1 : 0;
        return n;
    }
};

TEST_F(LevelLoop, TheWinDialogsButtonPlaysTheNextLevel) {
    SetUpLevels(
        {PlayLevel({Goal("PieceCircle", 2, kRed)}, 20), PlayLevel({Goal("PieceSquare", 10, kRed)}, 15)});
    StartPlaying();
    Drag(Row(kRed, 2, -100));
    RunUntil([&] { return WonShown(); });
    WaitForTheWinCard();
    TapButton(*board().YouWonDialog, "Next");
    EXPECT_TRUE(board().initialised());
    EXPECT_EQ(board().level->text, "LEVEL 2");
    EXPECT_EQ(board().movesLeft(), 15);
    EXPECT_TRUE(board().TapToPlayDialog->activeSelf());
    EXPECT_EQ(app().analytics().reports().back().level, "Level2");
    EXPECT_EQ(StartsReported(), 2);
}

TEST_F(LevelLoop, RetryingARandomTailLevelReplaysTheSameRecord) {
    std::vector<nlohmann::json> levels;
    for (int moves = 1; moves <= 6; ++moves)
        levels.push_back(PlayLevel({Goal("PieceCircle", 10, kRed)}, moves));
    // Past the six records the level is drawn from them at random.
    SetUpLevels(levels, DefaultLimits(), 7, 10, 9);
    StartPlaying();
    const int record = board().levelManager()->GetCurrentLevelIndex();
    BoardTestAccess::SetMoves(board(), 1);
    Drag(Row(kRed, 2, -100));
    RunUntil([&] { return LostShown(); });
    EXPECT_EQ(failTitle(), "OUT OF MOVES");
    TapButton(*board().GameOverDialog, "Retry");
    EXPECT_EQ(board().levelManager()->GetCurrentLevelIndex(), record);
    EXPECT_EQ(board().movesLeft(), record + 1);
    EXPECT_EQ(board().level->text, "LEVEL 9");
    EXPECT_EQ(StoredLevel(), 9);
}
