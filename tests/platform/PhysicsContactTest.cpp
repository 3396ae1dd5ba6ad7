/*
 * Runs falling pieces against floors, walls and sensors, and checks which contact callbacks the
 * listeners receive. A Journal component turns each callback into a short text such as "enter
 * tray", so a whole contact history can be compared as one list, and keeps the collision data for
 * checks on points and normals. Each test attaches its listeners before running frames, because
 * the events come from the physics steps inside those frames.
 */
#include "PhysicsTestScene.h"
#include "platform/physics/ContactListener.h"

using engine::Collider;
using engine::Vec3;

namespace {

// Must be added to the node whose contacts are wanted; the text names the other node, so the
// journal on the tray reads "enter piece".
struct Journal : engine::Component, engine::ContactListener {
    std::vector<std::string> events;
    std::vector<engine::Collision> touches;
    void OnCollisionEnter(const engine::Collision& c) override {
        events.push_back("enter " + c.other.node().name());
        touches.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        events.push_back("exit " + c.other.node().name());
    }
    void OnTriggerEnter(Collider&, Collider& other) override {
        events.push_back("trigger enter " + other.node().name());
    }
    void OnTriggerExit(Collider&, Collider& other) override {
        events.push_back("trigger exit " + other.node().name());
    }
};

using Events = std::vector<std::string>;

} // namespace

class PhysicsContact : public PhysicsTestScene {};

TEST_F(PhysicsContact, ALandingIsReportedOnceToBothSides) {
    auto& tray = Tray(200);
    auto& trayJournal = tray.node().AddComponent<Journal>();
    auto& piece = Piece({0, 200, 5});
    auto& pieceJournal = piece.node().AddComponent<Journal>();
    t.RunFor(1.5);
    EXPECT_EQ(pieceJournal.events, Events{"enter tray"});
    EXPECT_EQ(trayJournal.events, Events{"enter piece"});
    // An assertion rather than an expectation, since the lines below index the first touch.
    ASSERT_EQ(pieceJournal.touches.size(), 1u);
    EXPECT_NEAR(pieceJournal.touches[0].point.y, 0, 1);
    // The normal points from the listener's own collider to the other one, so the two sides see
    // opposite signs for the same contact.
    EXPECT_NEAR(pieceJournal.touches[0].normal.y, -1, 1e-3) << "from the piece towards the floor";
    EXPECT_NEAR(trayJournal.touches[0].normal.y, 1, 1e-3);
    EXPECT_EQ(&pieceJournal.touches[0].collider, &CircleOf(piece));

    piece.MovePosition({0, 500, 5});
    // Two frames last 1/30 s, more than one 0.02 s step, so the separation is noticed while the
    // piece is still far above the floor.
    t.Frames(2);
    EXPECT_EQ(pieceJournal.events, (Events{"enter tray", "exit tray"}));
    EXPECT_EQ(trayJournal.events, (Events{"enter piece", "exit piece"}));
}

TEST_F(PhysicsContact, APieceInACornerTouchingTwoSegmentsEntersOnce) {
    // Both slopes are at 45 degrees, so a piece of radius 24 settles with its centre near y = 34,
    // touching both segments of what is still one collider.
    auto& vee = Wall({{-200, 200}, {0, 0}, {200, 200}}, false, "vee");
    auto& journal = vee.node().AddComponent<Journal>();
    Piece({0, 150, 5});
    t.RunFor(1.5);
    EXPECT_EQ(journal.events, Events{"enter piece"});
}

TEST_F(PhysicsContact, ATriggerReportsThePassageAndStopsNothing) {
    Wall({{-300, 0}, {300, 0}}, false, "floor");
    auto& gate = t.Root("gate");
    gate.SetPosition({0, 300, 5});
    auto& sensor = gate.AddComponent<engine::CircleCollider>();
    // With radii 40 and 24 the overlap lasts while the piece's centre is between y = 364 and y =
    // 236.
    sensor.SetRadius(40);
    sensor.SetTrigger(true);
    auto& journal = gate.AddComponent<Journal>();
    auto& piece = Piece({0, 500, 5});
    t.RunFor(2.0);
    EXPECT_EQ(journal.events, (Events{"trigger enter piece", "trigger exit piece"}));
    EXPECT_NEAR(piece.node().position().y, kPieceRadius, 1);
}

TEST_F(PhysicsContact, IgnoredLayerPairsPassThroughEachOther) {
    auto& floor = Wall({{-300, 0}, {300, 0}}, false, "floor");
    floor.node().SetLayer(9);
    auto& journal = floor.node().AddComponent<Journal>();
    physics().IgnoreLayerCollision(kPieceLayer, 9);
    EXPECT_FALSE(physics().LayersCollide(9, kPieceLayer));
    auto& piece = Piece({0, 100, 5});
    t.RunFor(1.0);
    // One second of free fall covers roughly 490 units, so an ignored floor leaves the piece well
    // below -100.
    EXPECT_LT(piece.node().position().y, -100);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(PhysicsContact, AListenerMayRemoveWhatItTouched) {
    struct Remover : engine::Component, engine::ContactListener {
        void OnCollisionEnter(const engine::Collision& c) override { c.other.node().Destroy(); }
    };
    auto& floor = Wall({{-300, 0}, {300, 0}}, false, "floor");
    floor.node().AddComponent<Remover>();
    auto& journal = floor.node().AddComponent<Journal>();
    // The handle turns false once the node is gone, where a plain reference would dangle.
    engine::Ref<engine::Node> piece(Piece({0, 100, 5}).node());
    t.RunFor(1.0);
    EXPECT_FALSE(piece);
    EXPECT_EQ(journal.events, Events{"enter piece"}) << "no exit reported for a removed piece";
}
