/*
 * Drives the shooter with simulated touches and checks the aiming, the preview line and the flight
 * of the shot. A touch held above the launch position works out a line of dots, and lifting the
 * finger fires if a shot was aimed, which takes one off the board's shot counter. Until that shot
 * is over, new touches aim nothing. The tests set the board's paused and moving flags by hand to
 * see how each changes this path.
 */
#include "ShooterScene.h"

#include <set>

using engine::Vec3;

// GoogleTest names a suite after its fixture, so this empty class gives the aiming tests a name of
// their own on the shared scene.
class ShooterAiming : public ShooterScene {};

TEST_F(ShooterAiming, OnlyAFingerMoreThanFortyPixelsAboveTheLaunchPositionAimsAShot) {
    struct Case {
        float above;
        bool aimed;
    };
    for (const Case c : {Case{40, false}, Case{41, true}, Case{-200, false}, Case{300, true}}) {
        // Read afresh for each case, since the shots fired by earlier cases have already lowered
        // it.
        const int counter = board->shotCounter();
        TouchOff(30, c.above);
        EXPECT_EQ(!shooter->dots().empty(), c.aimed) << c.above << " pixels above";
        Lift();
        EXPECT_EQ(shooter->animating(), c.aimed) << "a release fires only a shot that was aimed";
        EXPECT_EQ(board->shotCounter(), counter - (c.aimed ? 1 : 0));
        t.RunFor(4);
        ASSERT_FALSE(shooter->animating()) << "the shot fell back below the launch height";
    }
}

TEST_F(ShooterAiming, AFingerHeldStillKeepsTheLineItHasUnlessTheBoardMoves) {
    TouchOff(50, 300);
    // A copy of the list, so the old dots can still be asked about after a new preview replaces
    // them. An entry turns false once its dot is gone.
    const auto first = shooter->dots();
    ASSERT_FALSE(first.empty());
    t.Frames(3);
    EXPECT_EQ(shooter->dots(), first) << "no new preview for a finger that stays put";
    EXPECT_TRUE(first.front()) << "and the dots are still there";

    board->moving = true;
    t.Frames(1);
    ASSERT_FALSE(shooter->dots().empty());
    EXPECT_NE(shooter->dots().front(), first.front()) << "a moving board has the line worked out every frame";
    EXPECT_FALSE(first.front()) << "the old dots are gone";
}

TEST_F(ShooterAiming, AReleaseAfterAPreviewFiresWhileThePausedBoardStopsNewPreviews) {
    TouchOff(50, 300);
    const auto aimed = shooter->dots();
    ASSERT_FALSE(aimed.empty());
    // Set only after a line exists: the drag that follows must leave that line alone, and the
    // release must still fire it.
    board->paused = true;
    TouchOff(-80, 200);
    EXPECT_EQ(shooter->dots(), aimed) << "no preview while the board is paused";
    Lift();
    EXPECT_TRUE(shooter->animating()) << "the shot aimed before the pause still goes";
    // The counter starts at 100, and this is the first shot.
    EXPECT_EQ(board->shotCounter(), 99);
    EXPECT_TRUE(shooter->dots().empty());
}

TEST_F(ShooterAiming, ATouchThatLandsWhileTheBoardIsPausedAimsNothingEvenOnceItGoesOn) {
    board->paused = true;
    t.Frames(1);
    TouchOff(0, 300);
    board->paused = false; // the tap took the start dialog away
    // The finger has not been lifted, so this is a drag of the touch that began during the pause,
    // not a new press. Only after the lift can a touch aim.
    TouchOff(10, 300);
    EXPECT_TRUE(shooter->dots().empty());
    Lift();
    EXPECT_FALSE(shooter->animating()) << "the tap fired nothing";
    TouchOff(0, 300);
    EXPECT_FALSE(shooter->dots().empty()) << "the next touch aims";
}

TEST_F(ShooterAiming, APreviewThatNeverComesDownStopsAfterAThousandStepsAndDots) {
    // Without gravity the line never drops back to the launch height, so only the step limit ends
    // it, with one dot a step.
    body->SetGravityScale(0);
    TouchOff(20, 300);
    EXPECT_EQ(shooter->dots().size(), static_cast<size_t>(Shooter::MAX_PREVIEW_STEPS));
    EXPECT_FALSE(shooter->drawingTrajectory());
    EXPECT_EQ(body->node().position(), Shooter::bottomPos) << "the projectile itself stays at rest";
}

TEST_F(ShooterAiming, TheLineFallsBackToTheLaunchHeightAndEndsAtTheFirstPieceTouched) {
    TouchOff(0, 300);
    const auto open = shooter->dots();
    ASSERT_GT(open.size(), 10u);
    EXPECT_LE(open.back()->position().y, Shooter::bottomPos.y) << "the last dot is at or below the launch";
    // The line goes up and comes down again, so its middle dot is high in the flight.
    EXPECT_GT(open[open.size() / 2]->position().y, Shooter::bottomPos.y + 300);

    Bubble& piece = Piece({Shooter::bottomPos.x, Shooter::bottomPos.y + 200, 5});
    t.Frames(1);
    // One pixel beside the last touch, because a finger that stays put gets no new preview and the
    // line would not take in the new piece.
    TouchOff(1, 300);
    const auto blocked = shooter->dots();
    ASSERT_FALSE(blocked.empty());
    EXPECT_LT(blocked.size(), open.size() / 2);
    const Vec3 last = blocked.back()->position();
    // The radii are 20 for the projectile and 23.5 for the piece, so the two touch when their
    // centres are 43.5 apart; 45 leaves a small margin.
    EXPECT_LT(Vec3::SqrDistance(last, piece.node().position()), 45.0f * 45.0f)
        << "the last dot marks the touch: " << last.x << ", " << last.y;
}

TEST_F(ShooterAiming, APreviewLeavesEveryOtherBodyExactlyAsItWas) {
    // Pieces in motion and one right in the line of fire: a preview that stepped the real world
    // would move them all on, and push the one it runs into.
    std::vector<Bubble*> pieces{&Piece({-180, -1330, 5}, "hit"), &Piece({-60, -1200, 5}, "drifting"),
                                &Piece({-300, -1000, 5}, "falling")};
    pieces[1]->rigi->SetVelocity({40, -15, 0});
    pieces[2]->rigi->SetGravityScale(1);
    t.Frames(3);
    // Held still, so that anything that moves them now is the preview.
    t.app().physics().SetAutoSimulation(false);
    struct State {
        Vec3 position;
        Vec3 velocity;
        bool sleeping;
    };
    auto snapshot = [&] {
        std::vector<State> states;
        for (Bubble* p : pieces)
            states.push_back({p->rigi->position(), p->rigi->velocity(), p->rigi->IsSleeping()});
        return states;
    };
    const auto before = snapshot();
    // A preview that stepped the world and then put the bodies back could pass the snapshots, so
    // the steps are counted as well.
    const auto steps = t.app().physics().stepCount();
    TouchOff(0, 300);
    ASSERT_FALSE(shooter->dots().empty());
    const auto after = snapshot();
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(after[i].position, before[i].position) << pieces[i]->node().name();
        EXPECT_EQ(after[i].velocity, before[i].velocity) << pieces[i]->node().name();
        EXPECT_EQ(after[i].sleeping, before[i].sleeping) << pieces[i]->node().name();
    }
    EXPECT_EQ(t.app().physics().stepCount(), steps) << "the real world is not stepped";
    EXPECT_FALSE(t.app().physics().autoSimulation()) << "the world's stepping is left as it was";
}

class ShooterFiring : public ShooterScene {};

TEST_F(ShooterFiring, TheShotFliesTowardsTheFingerHandsItsHitsToTheBoardAndComesBackToRest) {
    // The piece is 60 to the right of the launch position and 230 above it. A straight line
    // through the finger, 40 right and 200 up, is 46 to the right at that height, well within
    // touching distance.
    Bubble& piece = Piece({-120, -1300, 5});
    t.Frames(1);
    TouchOff(40, 200);
    ASSERT_FALSE(shooter->dots().empty());
    const Vec3 lastDot = shooter->dots().back()->position();
    Lift();
    ASSERT_TRUE(shooter->animating());
    t.Frames(2);
    EXPECT_GT(body->velocity().x, 0) << "a finger right of the launch sends the shot to the right on screen";
    EXPECT_GT(body->velocity().y, 0);
    t.RunFor(0.5);
    ASSERT_EQ(board->chain().size(), 1u) << "the piece touched in flight joins the chain";
    EXPECT_EQ(board->chain().front().get(), &piece);
    EXPECT_LT(Vec3::SqrDistance(lastDot, piece.node().position()), 45.0f * 45.0f) << "where the line said";

    // Long enough for the shot to fall back below the launch height, which is what ends it.
    t.RunFor(3);
    EXPECT_FALSE(shooter->animating()) << "back below the launch height, the shot is over";
    EXPECT_EQ(body->node().position(), Shooter::bottomPos);
    EXPECT_TRUE(body->IsSleeping()) << "resting, not falling";
    t.RunFor(1);
    EXPECT_EQ(body->node().position(), Shooter::bottomPos);
}

TEST_F(ShooterFiring, TouchesAreIgnoredWhileTheShotIsInFlightAndAPreviewTouchesNothingOnTheBoard) {
    TouchOff(0, 300);
    Lift();
    ASSERT_TRUE(shooter->animating());
    TouchOff(60, 300);
    EXPECT_TRUE(shooter->dots().empty()) << "no aiming while the shot flies";
    Lift();

    Bubble& piece = Piece({-180, -1300, 5});
    // The shot is still in the air, so the shooter is made ready by hand instead of waiting for
    // the fall.
    shooter->EnableShootingMode();
    shooter->ResetToInitialPosition();
    t.Frames(1);
    TouchOff(0, 300);
    EXPECT_TRUE(board->chain().empty()) << "a preview's touch is not a hit " << piece.node().name();
}

TEST_F(ShooterFiring, ScrollingMovesTheLaunchPositionAtOnce) {
    struct Case {
        bool top;
        Vec3 at;
    };
    // Each position is read before a frame has run, so ScrollTo has to move the projectile itself.
    // The 30 frames after that, half a second, would show gravity pulling it away.
    for (const Case c :
         {Case{true, {-180, -874, 5}}, Case{false, {-180, -1530, 5}}, Case{true, {-180, -874, 5}}}) {
        shooter->ScrollTo(c.top);
        EXPECT_EQ(shooter->node().position(), c.at);
        EXPECT_EQ(shooter->initialPos(), c.at);
        t.Frames(30);
        EXPECT_EQ(shooter->node().position(), c.at) << "and it rests there";
    }
}

TEST_F(ShooterFiring, TheColourOperationsSetTheColourAndItsLook) {
    std::set<int> drawn;
    // If the four colours are equally likely, a given one is missed by all 400 draws with a chance
    // of 0.75 to the power of 400, about 1e-50, so the check for all four does not fail by luck.
    for (int i = 0; i < 400; ++i) {
        shooter->SetNewColourAtRandom();
        drawn.insert(shooter->colour);
        ASSERT_EQ(shooter->GetComponent<engine::SpriteRenderer>()->sprite, &looks[shooter->colour]);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3})) << "only the four random colours, each of them";
    shooter->SetAsWild();
    EXPECT_EQ(shooter->colour, BubbleShooterLogic::WILD_COLOUR);
    // The fixture adds its eight looks in index order, so entries 6 and 7 are the last two, after
    // those of the random colours.
    EXPECT_EQ(shooter->GetComponent<engine::SpriteRenderer>()->sprite, &looks[6]);
    shooter->SetAsBomb();
    EXPECT_EQ(shooter->colour, BubbleShooterLogic::BOMB_COLOUR);
    EXPECT_EQ(shooter->GetComponent<engine::SpriteRenderer>()->sprite, &looks[7]);
}
