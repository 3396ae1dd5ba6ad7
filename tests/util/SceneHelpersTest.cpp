/*
 * Checks the GameUtils helpers that search a node tree, find a component on scene roots, reset
 * animations and copy lists. The tests build small trees in which several nodes could match, so
 * the result shows the search order as well as the hit. Small components defined here stand in for
 * real ones: Marker tells instances apart by id, and ClipAnimation writes its calls to the Journal
 * on the same node.
 */
#include "platform/Scene.h"
#include "support/TestApp.h"
#include "util/GameUtils.h"

#include <gtest/gtest.h>

namespace {

struct Marker : engine::Component {
    int id = 0;
};

struct Journal : engine::Component {
    std::vector<std::string> calls;
};

// A frame-by-frame animation that notes every call in its node's journal.
struct ClipAnimation : engine::Component {
    std::string tag;
    // The journal is used without a check, so a node with a ClipAnimation must also carry a
    // Journal.
    void Note(const char* what) { GetComponent<Journal>()->calls.push_back(tag + what); }
    void Rewind() { Note(".Rewind"); }
    void Play() { Note(".Play"); }
    void Sample() { Note(".Sample"); }
    void Stop() { Note(".Stop"); }
};

} // namespace

TEST(FindNode, ComparesDirectChildrenBeforeAnySubtree) {
    TestApp t;
    auto& root = t.Root("root");
    auto& first = root.CreateChild("first");
    // A plain depth-first walk would meet this one first; the direct child created after it must
    // win.
    first.CreateChild("Target").CreateChild("deep");
    auto& direct = root.CreateChild("Target");
    for (bool recursively : {true, false}) {
        EXPECT_EQ(GameUtils::find(root, "Target", recursively), &direct) << recursively;
    }
}

TEST(FindNode, SearchesSubtreesInChildOrder) {
    TestApp t;
    auto& root = t.Root("root");
    auto& a = root.CreateChild("a");
    auto& b = root.CreateChild("b");
    auto& deepInA = a.CreateChild("x").CreateChild("Target");
    b.CreateChild("Target");
    // Passing false does not limit the search to direct children: the target three levels below
    // the root is still found.
    EXPECT_EQ(GameUtils::find(root, "Target", false), &a.child(0).child(0)) << "a's subtree before b's";
    EXPECT_EQ(GameUtils::find(root, "Target", true), &deepInA);
    EXPECT_EQ(GameUtils::find(root, "target", true), nullptr) << "case-sensitive";
    EXPECT_EQ(GameUtils::find(root, "root", true), nullptr) << "the node itself is never compared";
    EXPECT_EQ(GameUtils::find(deepInA, "Target", true), nullptr) << "no children";
}

TEST(FindNode, LooksPastInactiveNodes) {
    TestApp t;
    auto& root = t.Root("root");
    auto& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    auto& inside = hidden.CreateChild("inside");
    EXPECT_EQ(GameUtils::find(root, "inside", true), &inside);
}

TEST(ComponentFromRoot, TakesTheFirstRootCarryingTheKindInSceneOrder) {
    TestApp t;
    auto& plain = t.Root("plain");
    // This marker comes first in the tree but sits below a root, so it must be passed over.
    plain.CreateChild("child").AddComponent<Marker>().id = 1;
    EXPECT_EQ(GameUtils::getComponentFromRoot<Marker>(t.app()), nullptr)
        << "children of roots are not searched";
    t.Root("second").AddComponent<Marker>().id = 2;
    t.Root("third").AddComponent<Marker>().id = 3;
    Marker* found = GameUtils::getComponentFromRoot<Marker>(t.app());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, 2);
}

TEST(StopAndResetAnimation, RewindsPlaysSamplesAndStopsEachAnimationOnTheNode) {
    TestApp t;
    auto& node = t.Root("animated");
    auto& journal = node.AddComponent<Journal>();
    node.AddComponent<ClipAnimation>().tag = "a";
    node.AddComponent<ClipAnimation>().tag = "b";
    auto& child = node.CreateChild("child");
    // With its own journal, a call that wrongly reached the child would be recorded and seen
    // below.
    child.AddComponent<Journal>();
    child.AddComponent<ClipAnimation>().tag = "child";
    GameUtils::stopAndResetAnimation<ClipAnimation>(node);
    // The first animation goes through its four steps before the second one starts.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"a.Rewind", "a.Play", "a.Sample", "a.Stop", "b.Rewind",
                                                       "b.Play", "b.Sample", "b.Stop"}));
    EXPECT_TRUE(child.GetComponent<Journal>()->calls.empty()) << "only the node itself";
}

TEST(BulkList, ReplacesTheDestinationInOrder) {
    const std::vector<int> source{3, 1, 2};
    // Longer than the source, so a leftover element would show.
    std::vector<int> dest{9, 9, 9, 9};
    GameUtils::bulkList(source, dest);
    EXPECT_EQ(dest, source);
    std::vector<int> same{4, 5};
    // Source and destination are the same object here; emptying the destination before reading
    // would lose the values.
    GameUtils::bulkList(same, same);
    EXPECT_EQ(same, (std::vector<int>{4, 5})) << "copying a list onto itself keeps it";
}
