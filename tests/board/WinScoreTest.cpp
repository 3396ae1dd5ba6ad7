/*
 * Checks how a level's score is shown, from the bar that fills during play to the bonus that turns
 * leftover moves into points after a win. The fixture sets up a level of 12 goal pieces, drags
 * chains of chosen lengths and then watches the bar, the moves label, the bonus and the win card
 * as frames run. The board holds the final score as soon as the bonus plays, while the bonus
 * counts its own shown score up to it. SetUpLevel has to come first, since it fills the pointers
 * the tests read.
 */
#include "board/BoardScenario.h"
#include "board/MovesWarning.h"
#include "board/ScoreBar.h"
#include "board/WinBonus.h"
#include "feedback/FeedbackManager.h"
#include "platform/Input.h"
#include "platform/ui/Text.h"
#include "rules/BoardRules.h"

#include <algorithm>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;

} // namespace

TEST(ScoreBarMarks, TheBarFillsInProportionBetweenTheStarsMarks) {
    struct Case {
        std::array<int, 3> thresholds;
        int score;
        float along;
    };
    // The first star's mark stands at 0.6 of the bar, the second at 0.8 and the third at the end.
    // With marks 120, 170 and 220, a score of 145 is halfway from the first to the second, which
    // gives 0.7. Marks that coincide count as reached together, so 100 of {100, 100, 100} fills
    // the bar while 99 gives 0.6 * 99 / 100 = 0.594. Marks all at zero leave it empty.
    for (const Case& c :
         {Case{{120, 170, 220}, 0, 0}, Case{{120, 170, 220}, 60, 0.3f}, Case{{120, 170, 220}, 120, 0.6f},
          Case{{120, 170, 220}, 145, 0.7f}, Case{{120, 170, 220}, 220, 1}, Case{{120, 170, 220}, 900, 1},
          Case{{100, 150, 150}, 150, 1}, Case{{100, 100, 100}, 99, 0.594f}, Case{{100, 100, 100}, 100, 1},
          Case{{0, 0, 0}, 50, 0}})
        EXPECT_NEAR(ScoreBar::Along(c.score, c.thresholds), c.along, 1e-5f)
            << c.score << " of " << c.thresholds[2];
}

class WinScore : public BoardScenario {
protected:
    // Three red pieces and nine blue ones to collect in `moves` moves.
    void SetUpLevel(int moves) {
        SetUpLevels({PlayLevel({Goal("PieceCircle", 3, kRed), Goal("PieceSquare", 9, kBlue)}, moves)});
        StartPlaying();
        bar = Find<ScoreBar>();
        bonus = board().winBonus.get();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bonus, nullptr);
    }
    template <class T> T* Find() {
        for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
            if (auto* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    // Drags `count` plain pieces of one colour and lets the move resolve.
    void Collect(int colourId, size_t count, double resolve = 0.6) {
        // Only plain pieces are dragged, so no blast piece takes others with it and the count
        // collected is exact.
        const std::vector<Bubble*> plain = BlastAndPlain(colourId).second;
        ASSERT_GE(plain.size(), count);
        const std::vector<Bubble*> chain(plain.begin(), plain.begin() + static_cast<long>(count));
        PlaceRow(chain, {-280, 450}, {45, 0});
        Drag(chain);
        RunFor(resolve);
    }
    // Meets every goal in three moves, none of them long enough to blast.
    void Win() {
        // Four drags: 3 red, then 4 + 3 + 2 = 9 blue. A level of 8 moves is therefore won with 4
        // left, the number the bonus tests count on.
        Collect(kRed, 3);
        Collect(kBlue, 4);
        Collect(kBlue, 3);
        Collect(kBlue, 2);
    }
    bool CardShown() { return board().YouWonDialog->FindChild("Card")->activeInHierarchy(); }
    const std::string& MovesShown() { return board().moves->text; }
    void Tap() {
        // Frames run with the pointer down and again after it is lifted, so the game sees both the
        // press and the release.
        app().input().SetPointer({270, 480}, true);
        Frames(2);
        app().input().SetPointer({270, 480}, false);
        Frames(1);
    }

    ScoreBar* bar = nullptr;
    WinBonus* bonus = nullptr;
};

TEST_F(WinScore, TheBarFollowsTheScoreAndLightsAStarAtEachThreshold) {
    // The marks fit 10 points a goal piece and 50 a move left: 12 * 10 = 120, then 120 + 2 * 50 =
    // 220 and 120 + 3 * 50 = 270.
    SetUpLevel(8);
    // The goals hold 12 pieces; two and three stars need 2 and 3 of the 8 moves left.
    EXPECT_EQ(bar->Thresholds(), (std::array<int, 3>{120, 220, 270}));
    // No time is given to resolve here, as the default 0.6 could let the bar catch up before its
    // lag is checked.
    Collect(kRed, 4, 0);
    RunUntil([&] { return bar->shownScore() == 30; }, 1.0);
    EXPECT_LT(bar->filled(), bar->Target()) << "the bar catches up over a moment";
    RunFor(0.25);
    EXPECT_EQ(bar->shownScore(), 30) << "the fourth red piece is past its goal";
    RunFor(1.0);
    // 30 of the first star's 120 points fill a quarter of the first 0.6 of the bar, which is 0.15.
    EXPECT_FLOAT_EQ(bar->filled(), 0.6f * 30 / 120);
    EXPECT_EQ(bar->scoreText->text, "SCORE 30");
    EXPECT_EQ(bar->starsLit(), 0);
    Collect(kBlue, 4);
    Collect(kBlue, 3);
    RunFor(1.0);
    EXPECT_EQ(bar->shownScore(), 100);
    EXPECT_EQ(bar->starsLit(), 0) << "two goal pieces short of the first star";
    Collect(kBlue, 2);
    ASSERT_TRUE(board().won());
    RunUntil([&] { return CardShown(); }, 5.0);
    RunFor(1.0);
    EXPECT_EQ(bar->shownScore(), BoardRules::ScoreFor(12, 4));
    EXPECT_EQ(bar->starsLit(), board().starsEarned());
    EXPECT_EQ(bar->starsLit(), 3);
    EXPECT_FLOAT_EQ(bar->filled(), 1);
}

TEST_F(WinScore, EachMoveLeftPopsAPieceForItsPointsBeforeTheCardShows) {
    SetUpLevel(8);
    Win();
    RunUntil([&] { return bonus->playing(); }, 2.0);
    // The wait above can also end by running out of time, so the state is asserted before anything
    // is read from it.
    ASSERT_TRUE(bonus->playing());
    // Already the full total, with the four moves left counted in; the bonus still shows the score
    // for the pieces alone.
    const int final = board().score();
    EXPECT_EQ(final, BoardRules::ScoreFor(12, 4));
    EXPECT_FALSE(CardShown()) << "the player watches the bonus first";
    EXPECT_EQ(bonus->ShownScore(), BoardRules::ScoreFor(12, 0));
    EXPECT_EQ(MovesShown(), "4");
    int popsSeen = CountSounds("piece_pop");
    size_t onBoard = pieces().size();
    // Each pass waits for one more move to be turned in, then expects the score, the label and the
    // piece count to have changed by exactly one step. At left = 3 the score counts one move and
    // the label reads "3".
    for (int left = 3; left >= 0; --left) {
        RunUntil([&] { return bonus->movesToTurnIn() == left; }, 1.0);
        EXPECT_EQ(bonus->ShownScore(), BoardRules::ScoreFor(12, 4 - left)) << left;
        EXPECT_EQ(MovesShown(), std::to_string(left));
        EXPECT_EQ(pieces().size(), onBoard - 1) << "a piece a move";
        onBoard = pieces().size();
        EXPECT_FALSE(CardShown());
    }
    RunUntil([&] { return CardShown(); }, 2.0);
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(bonus->ShownScore(), final);
    EXPECT_GE(CountSounds("piece_pop"), popsSeen + 4);
}

TEST_F(WinScore, ATapSkipsTheBonusToTheSameTotal) {
    SetUpLevel(8);
    Win();
    // Stops after the first of the four moves is turned in, so the tap has three still to skip.
    RunUntil([&] { return bonus->playing() && bonus->movesToTurnIn() == 3; }, 3.0);
    ASSERT_EQ(bonus->movesToTurnIn(), 3);
    const int final = board().score();
    Tap();
    EXPECT_FALSE(bonus->playing());
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(bonus->ShownScore(), final);
    EXPECT_EQ(MovesShown(), "0");
    EXPECT_EQ(board().starsEarned(), 3);
    // The label reads 0 after the skip, yet that must not count as running out of moves.
    EXPECT_FALSE(board().failed());
}

TEST_F(WinScore, TheMovesLabelDoesNotWarnOnTheWinScreen) {
    SetUpLevel(6);
    auto* warning = board().moves->node().GetComponent<MovesWarning>();
    Collect(kRed, 3);
    Frames(1);
    EXPECT_TRUE(warning->warning()) << "five moves left warn while playing";
    Collect(kBlue, 4);
    Collect(kBlue, 3);
    Collect(kBlue, 2);
    ASSERT_TRUE(board().won());
    // The win comes with 6 - 4 = 2 moves left, fewer than the five that warned above, so only the
    // win can keep the label calm. Checking frame by frame catches even a brief flash.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        ASSERT_FALSE(warning->warning()) << "frame " << i;
        ASSERT_EQ(board().moves->color, warning->normalColour) << "frame " << i;
    }
}

// A word the last goal brings stays in sight: the feedback layer draws after the win dialog.
TEST_F(WinScore, TheWordsDrawOverTheWinDialog) {
    SetUpLevel(8);
    engine::Node* dialog = board().YouWonDialog.get();
    engine::Node* words = Find<FeedbackManager>()->TextFeedbackCanvas.get();
    ASSERT_EQ(dialog->parent(), words->parent());
    const auto& siblings = dialog->parent()->children();
    // Position among the siblings, where a later one draws on top. The two indexes compare only
    // because both nodes share a parent, as asserted above.
    const auto index = [&](const engine::Node* n) {
        return std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == n; }) -
               siblings.begin();
    };
    EXPECT_GT(index(words), index(dialog));
}
