/*
 * Checks how the scene tree behaves when nodes are moved, reordered and removed, and how it stops
 * misuse in a debug build. Each test builds a small tree from root nodes of a TestApp, changes it,
 * and compares transforms, child order or a journal of teardown hooks with what is expected.
 * Removal is asked for first and carried out by a frame, so the tests that look at what is left
 * run one in between.
 */
#include "platform/DebugCheck.h"
#include "platform/Scene.h"
#include "support/DeathTests.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Sets the whole local transform and hands back the same node, so that a node can be created and
// placed in one expression.
Node& Placed(Node& node, Vec3 position, float rotation, Vec3 scale) {
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);
    return node;
}

TEST(SceneTree, ReparentingKeepsTheWorldTransformOrTheLocalOne) {
    for (const bool worldStays : {true, false}) {
        for (const bool toRoot : {false, true}) {
            const std::string what = std::string(worldStays ? "world stays" : "local stays") +
                                     (toRoot ? ", to the root" : ", to another parent");
            TestApp t;
            // Both parents are moved, turned and scaled, and differently, so a part of the
            // transform left out of the conversion changes the result.
            Node& from = Placed(t.Root("from"), {10, 0, 0}, 90, {2, 2, 1});
            Node& to = Placed(t.Root("to"), {-5, 5, 0}, 30, {0.5f, 0.25f, 1});
            Node& node = Placed(from.CreateChild("node"), {1, 2, 0}, 15, {1.5f, 3, 1});
            // Copied out before the move, since the node gives its new values afterwards.
            const Vec3 position = node.position(), localPosition = node.localPosition();
            const Vec3 scale = node.lossyScale(), localScale = node.localScale();
            const float rotation = node.rotation();

            node.SetParent(toRoot ? nullptr : &to, worldStays);
            ASSERT_EQ(node.parent(), toRoot ? nullptr : &to) << what;
            if (worldStays) {
                ExpectNear(node.position(), position, what);
                ExpectNear(node.lossyScale(), scale, what);
                EXPECT_NEAR(node.rotation(), rotation, 1e-3f) << what;
            } else {
                ExpectNear(node.localPosition(), localPosition, what);
                ExpectNear(node.localScale(), localScale, what);
                EXPECT_NEAR(node.localRotation(), 15, 1e-3f) << what;
            }
        }
    }
}

TEST(SceneTree, SiblingOrderFollowsCreationMovesAndReparenting) {
    TestApp t;
    Node& parent = t.Root("parent");
    Node& other = t.Root("other");
    for (const char* name : {"a", "b", "c", "d"}) parent.CreateChild(name);
    // Joins the children's names in index order, so that a whole arrangement is compared as one
    // word.
    auto order = [&] {
        std::string names;
        for (size_t i = 0; i < parent.childCount(); ++i) names += parent.child(i).name();
        return names;
    };
    EXPECT_EQ(order(), "abcd");
    parent.FindChild("a")->SetAsLastSibling();
    EXPECT_EQ(order(), "bcda");
    parent.FindChild("d")->SetAsFirstSibling();
    EXPECT_EQ(order(), "dbca");
    parent.FindChild("b")->SetSiblingIndex(99);
    EXPECT_EQ(order(), "dcab") << "an index past the end is the last place";
    EXPECT_EQ(parent.FindChild("a")->GetSiblingIndex(), 2);
    // SetParent is called without saying whether the world transform stays, since order is all
    // that matters here.
    other.CreateChild("x").SetParent(&parent);
    EXPECT_EQ(order(), "dcabx") << "a node moved in comes last";
    parent.FindChild("c")->SetParent(&other);
    EXPECT_EQ(order(), "dabx");
    // x has left and c has come, so one child remains.
    EXPECT_EQ(other.childCount(), 1u);
}

// Each link of the chain removes the next one from its teardown hook.
struct Chained : engine::Component {
    // The node to remove next; null ends the chain. The pointer does not own it.
    Node* next = nullptr;
    // Must be set before the component goes, since the hook uses it without a check.
    std::vector<std::string>* journal = nullptr;
    void OnDestroy() override {
        // Written down before the next removal is asked for, so the journal keeps the order of the
        // chain.
        journal->push_back(node().name());
        if (next) next->Destroy();
    }
};

TEST(SceneTree, RemovalsRequestedByTeardownHooksAreDoneInTheSameFrame) {
    TestApp t;
    std::vector<std::string> journal;
    Node* next = nullptr;
    // Built from the end, because a link needs the node after it: third has no next, second points
    // to third, and first to second.
    for (const char* name : {"third", "second", "first"}) {
        Node& node = t.Root(name);
        auto& link = node.AddComponent<Chained>();
        link.next = next;
        link.journal = &journal;
        next = &node;
    }
    Node& first = *next;
    // A component removed on its own asks for its node's sibling to go as well.
    auto& lone = t.Root("holder").AddComponent<Chained>();
    lone.journal = &journal;
    lone.next = &t.Root("sibling");
    t.Frames(1);
    first.Destroy();
    // Removes the component alone, so its node stays while the hook asks for the sibling to go.
    t.app().sceneGraph().Destroy(lone);
    t.Frames(1);
    // The holder comes first although first was asked to go before it. The sibling has no Chained
    // component and so leaves no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"holder", "first", "second", "third"}));
    std::vector<std::string> left;
    for (Node* root : t.app().scenes().GetActiveScene().GetRootNodes()) left.push_back(root->name());
    EXPECT_EQ(left, std::vector<std::string>{"holder"});
    // No frame beyond the one above was run, so the whole chain was worked through in it.
    EXPECT_EQ(t.app().sceneGraph().componentCount(), 0u);
}

TEST(SceneTree, UsingWhatIsNotThereStopsADebugBuild) {
    TestApp t;
    Node& node = t.Root("node");
    node.CreateChild("only");
    engine::Ref<Node> gone(node.CreateChild("gone"));
    // No frame follows, so the parent still counts two children, as the first message expects,
    // while the Ref already treats the node as absent.
    gone->Destroy();
    // Wrapped in functions so that none of the faults happens until EXPECT_DEATH runs it in a
    // process of its own; the test's own tree lives on for the next one.
    const std::vector<std::pair<std::function<void()>, const char*>> faults{
        {[&] { node.child(2); }, "child 2 of \"node\" is asked for; it has 2"},
        {[&] { gone->SetActive(false); }, "an absent object is used through a Ref"},
        {[&] { (*gone).SetActive(false); }, "an absent object is used through a Ref"},
    };
    if constexpr (!engine::DebugCheck::kEnabled) GTEST_SKIP() << "release builds do not check";
    for (const auto& [fault, message] : faults) EXPECT_DEATH(fault(), message);
}

} // namespace
