/*
 * Checks the components that subscribe to a channel and pass each raise on to their own
 * _onEventRaised listeners. Tests that use a channel add the component to an inactive node, assign
 * the channel and only then activate the node, because a repeater subscribes when it is enabled.
 * Lambdas count or record what is forwarded, and the channel's subscriber list shows whether the
 * repeater has let go.
 */
#include "channels/BoolDataRepeater.h"
#include "channels/EventRepeater.h"
#include "channels/EventSO.h"
#include "channels/IntEventRepeater.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace Tessel::DataSystem;

TEST(Repeaters, AreSubscribedExactlyWhileEnabled) {
    TestApp t;
    EventSO channel("channel");
    int forwarded = 0;
    auto& node = t.Root("repeater");
    node.SetActive(false);
    auto& repeater = node.AddComponent<EventRepeater>();
    repeater._eventSO = &channel;
    repeater._onEventRaised.AddListener([&] { ++forwarded; });
    EXPECT_TRUE(channel.GetSubscribers().empty()) << "not enabled yet";
    node.SetActive(true);
    EXPECT_EQ(channel.GetSubscribers().size(), 1u);
    // Channels keep duplicate entries, so a disable that failed to unsubscribe would leave two
    // here and forward each raise twice.
    repeater.SetEnabled(false);
    repeater.SetEnabled(true);
    EXPECT_EQ(channel.GetSubscribers().size(), 1u) << "disable and enable leave one subscription";
    channel.Invoke();
    EXPECT_EQ(forwarded, 1);
    repeater.SetEnabled(false);
    channel.Invoke();
    EXPECT_EQ(forwarded, 1) << "nothing while disabled";
    EXPECT_TRUE(channel.GetSubscribers().empty());
}

TEST(Repeaters, ADestroyedRepeaterLeavesNoHandler) {
    TestApp t;
    EventSO channel("channel");
    auto& node = t.Root("repeater");
    node.SetActive(false);
    node.AddComponent<EventRepeater>()._eventSO = &channel;
    node.SetActive(true);
    ASSERT_EQ(channel.GetSubscribers().size(), 1u);
    node.Destroy();
    // The list is checked after a full frame, so the test does not depend on Destroy taking effect
    // at once.
    t.Frames(1);
    EXPECT_TRUE(channel.GetSubscribers().empty());
    // A handler left behind would be called on a destroyed component here.
    channel.Invoke();
}

// There are no values to compare: the test passes by getting through each step without a crash.
TEST(Repeaters, AnEmptyChannelFieldDoesNothing) {
    TestApp t;
    auto& node = t.Root("repeater");
    auto& events = node.AddComponent<EventRepeater>();
    auto& ints = node.AddComponent<IntEventRepeater>();
    events.SetEnabled(false);
    ints.SetEnabled(false);
    events.SetEnabled(true);
    ints.SetEnabled(true);
    // Enable, disable and teardown without a channel must not reach for one.
    node.Destroy();
    t.Frames(1);
}

TEST(Repeaters, ForwardThePayloadToEveryCallInOrder) {
    TestApp t;
    IntEventSO channel("numbers");
    std::vector<std::string> calls;
    auto& node = t.Root("repeater");
    node.SetActive(false);
    auto& repeater = node.AddComponent<IntEventRepeater>();
    repeater._intEventSO = &channel;
    repeater._onEventRaised.AddListener([&](int v) { calls.push_back("raised " + std::to_string(v)); });
    // Takes the payload but ignores it, standing for a listener with a preset argument. It must
    // still run once per raise, after the listener added before it.
    repeater._onEventRaised.AddListener([&](int) { calls.push_back("fixed argument 9"); });
    node.SetActive(true);
    channel.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"raised 4", "fixed argument 9"}));
}

TEST(Repeaters, BoolDataRepeaterForwardsEverySetButNotTheValueAtEnable) {
    TestApp t;
    // Starts as true, so a delivery at enable would put a value in the list before the first Set.
    BoolDataSO flag("flag", true);
    std::vector<bool> received;
    auto& node = t.Root("repeater");
    node.SetActive(false);
    auto& repeater = node.AddComponent<BoolDataRepeater>();
    repeater._boolDataSO = &flag;
    repeater._onEventRaised.AddListener([&](bool b) { received.push_back(b); });
    node.SetActive(true);
    EXPECT_TRUE(received.empty()) << "enabling delivers nothing";
    flag.Set(false);
    flag.Switch();
    flag._editorDebugValue = false;
    flag.EditorDebugInvoke();
    // Set stores false, Switch turns that into true, and the debug call stores false again, each
    // with one raise.
    EXPECT_EQ(received, (std::vector<bool>{false, true, false}));
}
