/*
 * Tests the rules that decide which pieces a shot takes, when a shot ends, which colour comes next
 * and when the view moves up or down. A test usually thins the pile with Keep, sets pieces down
 * with Place, fires with FireAndHold and then reports contacts through Touch. The physics is
 * stopped, so contacts reach the rules only by that direct call, in the order the test chooses.
 * Frames still run, which lets the board, the shooter and the camera react.
 */
#include "content/ShootingRules.h"

#include "audio/SoundManager.h"
#include "board/BoardScenario.h"
#include "content/ClassWideState.h"
#include "content/GameContent.h"
#include "content/ShooterSceneBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "shooter/CameraBubbleShooter.h"
#include "shooter/Shooter.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// The shooting scene from the shipped data, its start dialog gone and its physics stopped, so that a
// test places the pieces it plays with.
class ShootingScene : public ::testing::Test {
protected:
    // Class-wide state is reset before the scene loads, so nothing carries over from an earlier
    // test. The content is registered before the scene is asked for by name. A failed assertion in
    // SetUp keeps the test body from running.
    void SetUp() override {
        ClassWideState::ResetForRun();
        options.app = t.app().config();
        ASSERT_TRUE(content.Register());
        ASSERT_TRUE(t.app().scenes().LoadScene(ShooterSceneBuilder::kName));
        t.Frames(2);
        rules = Find<ShootingRules>();
        board = rules->board.get();
        shooter = rules->shooter.get();
        board->TapToPlayDialog->SetActive(false);
        t.app().physics().SetAutoSimulation(false);
        t.Frames(1);
    }
    // Gives the first match in the order of the scene's roots, or null when there is none.
    template <class T> T* Find() {
        for (engine::Node* root : t.app().scenes().GetActiveScene().GetRootNodes())
            if (auto* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    std::vector<engine::Ref<Bubble>>& pieces() { return BoardTestAccess::Pieces(*board); }
    // Keeps a piece of each colour in `keep`, in that order, parked far apart, and takes the rest off.
    std::vector<Bubble*> Keep(const std::vector<int>& keep) {
        // The search through `kept` stops one piece from being chosen twice, so {0, 0, 1} gives
        // two different pieces of colour 0. A colour that runs out is passed over and the result
        // is shorter, so tests that index it count on the shipped pile holding enough.
        std::vector<Bubble*> kept;
        std::vector<engine::Ref<Bubble>> left;
        for (const int colour : keep)
            for (const auto& p : pieces())
                if (p->colourId() == colour && std::find(kept.begin(), kept.end(), p.get()) == kept.end()) {
                    kept.push_back(p.get());
                    left.push_back(p);
                    // The first lands at x -2100, the second at -2200 and so on: 100 apart is well
                    // beyond the distance of about 49 at which pieces join.
                    p->node().SetPosition({-2000.0f - 100.0f * static_cast<float>(kept.size()), 0, 5});
                    break;
                }
        for (const auto& p : pieces())
            if (std::find(kept.begin(), kept.end(), p.get()) == kept.end()) p->node().Destroy();
        // The board's own list is replaced as well, so it no longer refers to the nodes just
        // destroyed.
        pieces() = left;
        return kept;
    }
    // Looks through all the sound manager's sources, since a clip may play on any of them; a
    // source without a clip is passed over.
    static bool Playing(const std::string& clip) {
        for (auto* source : tessel::SoundManager::instance()->node().GetComponents<engine::AudioSource>())
            if (source->clip() && source->clip()->name() == clip && source->isPlaying()) return true;
        return false;
    }
    static void Place(Bubble& p, float x, float y) { p.node().SetPosition({x, y, 5}); }
    // Fires straight up and holds the shot where it is, in flight.
    void FireAndHold() {
        // The pointer works in screen pixels, so the launch position is converted first, and 300
        // pixels above it aims straight up. Pressing for two frames aims and the release fires;
        // with the physics stopped the projectile then stays where it is.
        const Vec3 launch = shooter->cam->WorldToScreenPoint(shooter->initialPos());
        t.app().input().SetPointer({launch.x, launch.y + 300}, true);
        t.Frames(2);
        t.app().input().SetPointer({launch.x, launch.y + 300}, false);
        t.Frames(1);
        ASSERT_TRUE(shooter->animating());
    }
    // Stands in for the physics by handing the rules a contact made by hand: the projectile's
    // collider first, the piece as the other one, and the piece's centre as the point.
    void Touch(Bubble& piece) {
        rules->OnCollisionEnter(engine::Collision{*shooter->GetComponent<engine::Collider>(),
                                                  *piece.GetComponent<engine::Collider>(),
                                                  piece.node().position(),
                                                  {0, 1, 0}});
    }

    TempDir data;
    // Members are built in the order they are declared: the app needs the directory's path, and
    // the content needs the app and the options.
    TestApp t{data.path()};
    CommandLineOptions options;
    GameContent content{t.app(), options};
    // These three are filled in by SetUp and belong to the scene, not to the fixture.
    ShootingRules* rules = nullptr;
    BubbleShooterLogic* board = nullptr;
    Shooter* shooter = nullptr;
};

TEST_F(ShootingScene, APieceCountsForItsOwnColourTheWildColourAndTheBomb) {
    auto kept = Keep({0, 1});
    struct Case {
        int projectile;
        bool takesColour0, takesColour1;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false},
                         Case{BubbleShooterLogic::WILD_COLOUR, true, true},
                         Case{BubbleShooterLogic::BOMB_COLOUR, true, true}}) {
        // Takes judges by the shooter's current colour, so no shot has to be fired. Colour 2 is
        // neither of the kept ones and must be refused by both.
        shooter->colour = c.projectile;
        EXPECT_EQ(rules->Takes(*kept[0]), c.takesColour0) << c.projectile;
        EXPECT_EQ(rules->Takes(*kept[1]), c.takesColour1) << c.projectile;
    }
}

TEST_F(ShootingScene, AShotTakesTheTouchingGroupOfTheColourOfThePieceItLandsOn) {
    auto kept = Keep({0, 0, 0, 0, 1});
    Bubble &a = *kept[0], &b = *kept[1], &c = *kept[2], &far = *kept[3], &blue = *kept[4];
    // Pieces join below about 49 units. b is 45 from a, and c is 45 from b but about 64 from a, so
    // c belongs to the group only through b. blue is 45 from a but of another colour, and far is
    // 200 away.
    Place(a, -180, -1000);
    Place(b, -135, -1000);
    Place(c, -135, -955);
    Place(blue, -225, -1000);
    Place(far, -180, -800);
    // The wild colour could take either piece, so the order of the two touches alone decides the
    // result.
    shooter->colour = BubbleShooterLogic::WILD_COLOUR;
    FireAndHold();
    Touch(blue);
    Touch(a);
    ASSERT_EQ(board->chain().size(), 1u) << "the first piece met decides the colour, and ends the shot";
    EXPECT_EQ(board->chain()[0].get(), &blue);
    // Ends the first shot and readies the shooter, so that a second one can be fired in the same
    // scene.
    shooter->EnableShootingMode();
    t.Frames(2);

    shooter->colour = 0;
    FireAndHold();
    Touch(a);
    // a, b and c: the group spreads from the touched piece through its neighbours of the same
    // colour.
    ASSERT_EQ(board->chain().size(), 3u);
    EXPECT_EQ(board->chain()[0].get(), &a);
    for (const auto& member : board->chain()) EXPECT_NE(member.get(), &far) << "not touching the group";
    EXPECT_TRUE(board->resolving()) << "the group goes while the projectile is still in flight";
    EXPECT_TRUE(shooter->animating());
}

TEST_F(ShootingScene, AShotThatLandsOnAnotherColourTakesNothingAndSaysSo) {
    auto kept = Keep({0, 0, 1});
    Bubble &a = *kept[0], &b = *kept[1], &blue = *kept[2];
    Place(a, -180, -1000);
    Place(b, -135, -1000);
    Place(blue, -225, -1000);
    shooter->colour = 0;
    FireAndHold();
    // Checked before the contact, so the sound heard afterwards must come from the bounce.
    EXPECT_FALSE(Playing("button_click_no"));
    Touch(blue);
    EXPECT_TRUE(Playing("button_click_no")) << "a bounce is heard";
    // This piece has the shot's own colour and would be taken if it were the first one met.
    Touch(a);
    EXPECT_TRUE(board->chain().empty())
        << "the shot landed on blue: a piece it meets on the way back counts for nothing";
}

TEST_F(ShootingScene, AShotHeldStillByThePileEndsAndTheBallReloads) {
    // The physics is stopped: the projectile stands where it was fired, as one the pile holds up does.
    const int moves = board->movesLeft();
    FireAndHold();
    // Half the limit must not end the shot; the full limit added below makes one and a half,
    // safely past it.
    t.RunFor(ShootingRules::SETTLED_SECONDS / 2);
    EXPECT_TRUE(shooter->animating()) << "a moment's stillness, as at the top of a climb, is not the end";
    t.RunFor(ShootingRules::SETTLED_SECONDS);
    EXPECT_FALSE(shooter->animating());
    EXPECT_EQ(shooter->node().position(), shooter->initialPos());
    t.Frames(2);
    EXPECT_EQ(board->movesLeft(), moves - 1) << "the shot is spent";
}

TEST_F(ShootingScene, TheNextColourIsOneThatIsStillOnTheBoard) {
    Keep({1});
    // A single draw could hit the right colour by luck, so it is repeated.
    for (int i = 0; i < 20; ++i) {
        rules->DrawColourOnTheBoard();
        ASSERT_EQ(shooter->colour, 1) << "draw " << i;
    }
}

TEST_F(ShootingScene, TheViewGoesUpOnceTheLowerEndIsClearAndDownForAPieceBelowTheLaunch) {
    auto kept = Keep({0, 1});
    auto* glide = Find<CameraBubbleShooter>();
    Place(*kept[0], -180, -700);
    // Five units below the clearance line here and five above it in the next step, which pins the
    // limit down from both sides.
    Place(*kept[1], -100, Shooter::topPos.y + ShootingRules::LOWER_END_CLEARANCE - 5);
    t.Frames(2);
    EXPECT_FALSE(glide->scrollTop) << "a piece still hangs low";
    Place(*kept[1], -100, Shooter::topPos.y + ShootingRules::LOWER_END_CLEARANCE + 5);
    t.Frames(2);
    EXPECT_TRUE(glide->scrollTop);
    EXPECT_EQ(shooter->node().position(), Shooter::topPos) << "the launch position goes up at once";
    // The launch position jumps but the camera needs time, so the test waits before comparing its
    // place.
    t.RunFor(1.1);
    EXPECT_EQ(glide->node().position(), CameraBubbleShooter::topPos) << "the camera after its glide";

    // Going up and coming back have different limits: the view rises once the clearance above the
    // upper launch position is free, and returns only for a piece below that position. Between the
    // two it stays as it is, so a piece drifting near one limit cannot make it flip to and fro.
    Place(*kept[1], -100, Shooter::topPos.y + 10);
    t.Frames(2);
    EXPECT_TRUE(glide->scrollTop) << "near the line is not enough to go back";
    Place(*kept[1], -100, Shooter::topPos.y - 10);
    t.Frames(2);
    EXPECT_FALSE(glide->scrollTop);
    EXPECT_EQ(shooter->node().position(), Shooter::bottomPos);
}

} // namespace
