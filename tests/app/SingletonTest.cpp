/*
 * Checks how tessel::Singleton fills and empties its one slot per class as components are added to
 * nodes and destroyed. The slot is static state, so the first test also relies on finding it empty
 * when its TestApp starts.
 */
#include "app/Singleton.h"

#include "app/GameEventsManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {
class FeedbackProbe : public tessel::Singleton<FeedbackProbe> {};
} // namespace

TEST(Singleton, FirstObjectRegistersAndADuplicateIsReportedOnce) {
    TestApp t;
    EXPECT_EQ(FeedbackProbe::Instance(), nullptr);
    auto& first = t.Root("a").AddComponent<FeedbackProbe>();
    auto& secondNode = t.Root("b");
    auto& second = secondNode.AddComponent<FeedbackProbe>();
    EXPECT_EQ(FeedbackProbe::Instance(), &first);
    EXPECT_EQ(t.log().Count("Trying to instantiate a second instance of singleton class FeedbackProbe"), 1);
    EXPECT_TRUE(second.enabled()) << "the duplicate stays in the scene";

    // Removing the duplicate must leave the slot with the first object, even after the frame that
    // follows the removal.
    secondNode.Destroy();
    t.Frames(1);
    EXPECT_EQ(FeedbackProbe::Instance(), &first);
}

TEST(Singleton, DestroyingTheRegisteredObjectEmptiesTheSlotAtOnce) {
    TestApp t;
    auto& node = t.Root("a");
    node.AddComponent<FeedbackProbe>();
    node.Destroy();
    // Checked before a frame runs, so a slot emptied only at the end of the frame would fail.
    EXPECT_FALSE(FeedbackProbe::IsInitialized()) << "pending removal already counts as absent";
    t.Frames(1);
    // Leaves only what the new registration logs, which must be nothing.
    t.log().Clear();
    auto& next = t.Root("c").AddComponent<FeedbackProbe>();
    EXPECT_EQ(FeedbackProbe::Instance(), &next);
    EXPECT_TRUE(t.log().lines().empty());
}

TEST(Singleton, ClassesHaveIndependentSlots) {
    TestApp t;
    t.Root("events").AddComponent<GameEventsManager>(t.app().analytics());
    t.Root("probe").AddComponent<FeedbackProbe>();
    EXPECT_TRUE(t.log().lines().empty());
    EXPECT_NE(GameEventsManager::Instance(), nullptr);
}
