/*
 * Drives the channel classes through their public calls: handlers are subscribed, a raise is
 * started by Invoke, Set, Switch, Increment or a debug call, and the outcome is read back from
 * recorded calls and stored values. The fixture tests share one journal per test, to which both
 * listeners append, so a single comparison covers who was called, how often and in what order. The
 * data channel tests build their channels locally and collect the raised values in small recorder
 * structs. A subscribed object has to outlive the raises that can reach it.
 */
#include "channels/BoolDataSO.h"
#include "channels/EventSO.h"
#include "channels/FloatDataSO.h"
#include "channels/IntDataSO.h"
#include "channels/IntEventSO.h"
#include "channels/StringEventSO.h"
#include "channels/Vector3EventSO.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Tessel::DataSystem;

namespace {

// A subscriber that notes every call, by operation.
struct Listener {
    std::vector<std::string>* journal;
    std::string tag;
    void OnA() { journal->push_back(tag + ".A"); }
    void OnB() { journal->push_back(tag + ".B"); }
    void OnValue(int v) { journal->push_back(tag + "=" + std::to_string(v)); }
};

// A free function has no object to carry its journal, so it goes through this pointer. It must be
// set before a raise that can reach FreeHandler; tests that only compare handlers can leave it
// null.
std::vector<std::string>* freeJournal = nullptr;
void FreeHandler() {
    freeJournal->push_back("free");
}

class Channels : public ::testing::Test {
protected:
    // Declared before the listeners because their initialisers take its address. gtest builds a
    // new fixture for each test, so it starts empty every time.
    std::vector<std::string> journal;
    Listener first{&journal, "first"};
    Listener second{&journal, "second"};
    EventSO channel{"channel"};
};

} // namespace

TEST_F(Channels, HandlersAreEqualBySameObjectAndSameOperation) {
    // Unsubscribe depends on this equality: callers build a new handler there instead of keeping
    // the one they subscribed.
    EXPECT_EQ(Handler<>(first, &Listener::OnA), Handler<>(first, &Listener::OnA)) << "built separately";
    EXPECT_FALSE(Handler<>(first, &Listener::OnA) == Handler<>(first, &Listener::OnB));
    EXPECT_FALSE(Handler<>(first, &Listener::OnA) == Handler<>(second, &Listener::OnA));
    EXPECT_EQ(Handler<>(&FreeHandler), Handler<>(&FreeHandler));
    EXPECT_FALSE(Handler<>(&FreeHandler) == Handler<>(first, &Listener::OnA));
}

TEST_F(Channels, RaisingCallsHandlersInSubscriptionOrderOncePerEntry) {
    channel.Subscribe({first, &Listener::OnA});
    channel.Subscribe({second, &Listener::OnA});
    // A repeated handler is not merged with the earlier one. It becomes a third entry, and its
    // place at the end shows up as the last call in the journal.
    channel.Subscribe({first, &Listener::OnA});
    channel.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A", "second.A", "first.A"}));
    EXPECT_EQ(channel.GetSubscribers().size(), 3u);
    EXPECT_EQ(channel.GetSubscribers()[1], Handler<>(second, &Listener::OnA));
}

TEST_F(Channels, UnsubscribeRemovesTheLastEqualEntry) {
    channel.Subscribe({first, &Listener::OnA});
    channel.Subscribe({second, &Listener::OnA});
    channel.Subscribe({first, &Listener::OnA});
    // The list is first, second, first. Taking the last match leaves first, second, while taking
    // the earliest would leave second, first, so the order of what remains tells the two apart.
    channel.Unsubscribe({first, &Listener::OnA});
    EXPECT_EQ(channel.GetSubscribers(),
              (std::vector<HandlerId>{Handler<>(first, &Listener::OnA), Handler<>(second, &Listener::OnA)}))
        << "the later of the two entries goes";
    // Both objects are subscribed, but with OnA, so a match on the object alone would wrongly
    // remove them here.
    channel.Unsubscribe({first, &Listener::OnB});
    channel.Unsubscribe({second, &Listener::OnB});
    EXPECT_EQ(channel.GetSubscribers().size(), 2u) << "an operation never subscribed changes nothing";
    channel.Unsubscribe({first, &Listener::OnA});
    // The previous line took the last entry for this handler, so this call finds no match and must
    // leave the list alone. The size goes 2, 1, 1, 0 over these three calls.
    channel.Unsubscribe({first, &Listener::OnA});
    channel.Unsubscribe({second, &Listener::OnA});
    EXPECT_TRUE(channel.GetSubscribers().empty());
    channel.Invoke();
    EXPECT_TRUE(journal.empty()) << "a raise without handlers does nothing";
}

TEST_F(Channels, ARaiseUsesTheListAsItStoodWhenItBegan) {
    // `first` unsubscribes `second` and subscribes a free handler while the raise runs.
    struct Editor {
        EventSO* channel;
        Listener* removed;
        // Runs inside Invoke, so both changes reach the subscriber list while the raise is still
        // working through its handlers.
        void Edit() {
            channel->Unsubscribe({*removed, &Listener::OnA});
            channel->Subscribe(Handler<>(&FreeHandler));
        }
    } editor{&channel, &second};
    freeJournal = &journal;
    channel.Subscribe({editor, &Editor::Edit});
    channel.Subscribe({second, &Listener::OnA});
    channel.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"second.A"}))
        << "removed late, still called; added, not yet";
    journal.clear();
    // After the first raise the list holds the editor and the free handler. With the editor gone,
    // the free handler alone answers the next raise, which shows that both edits did take effect.
    channel.Unsubscribe({editor, &Editor::Edit});
    channel.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"free"}));
}

TEST_F(Channels, AHandlerThatThrowsEndsTheRaise) {
    struct Thrower {
        void Throw() { throw std::runtime_error("handler failed"); }
    } thrower;
    channel.Subscribe({first, &Listener::OnA});
    // Placed between two ordinary listeners, so the journal shows both halves: the one before it
    // has run, and the one after it is not reached. The exception itself comes out of Invoke to
    // the caller.
    channel.Subscribe({thrower, &Thrower::Throw});
    channel.Subscribe({second, &Listener::OnA});
    EXPECT_THROW(channel.Invoke(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A"}));
}

TEST_F(Channels, TypedChannelsPassThePayload) {
    IntEventSO ints("ints");
    ints.Subscribe({first, &Listener::OnValue});
    ints.Invoke(-7);
    // EditorDebugInvoke takes no argument; the payload comes from this field, so it must be set
    // first. The journal then gets 12 after the -7 of the direct raise.
    ints._editorDebugValue = 12;
    ints.EditorDebugInvoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first=-7", "first=12"}));

    StringEventSO texts("texts");
    std::vector<std::string> received;
    struct TextListener {
        std::vector<std::string>* out;
        void On(const std::string& text) { out->push_back(text); }
    } textListener{&received};
    texts.Subscribe({textListener, &TextListener::On});
    texts.Invoke("hello");
    EXPECT_EQ(received, (std::vector<std::string>{"hello"}));

    Vector3EventSO vectors("vectors");
    engine::Vec3 got;
    struct VectorListener {
        engine::Vec3* out;
        void On(engine::Vec3 v) { *out = v; }
    } vectorListener{&got};
    vectors.Subscribe({vectorListener, &VectorListener::On});
    vectors.Invoke({1, 2, 3});
    EXPECT_EQ(got, (engine::Vec3{1, 2, 3}));
}

TEST_F(Channels, EditorDebugInvokeOfAnEventRaisesIt) {
    channel.Subscribe({first, &Listener::OnA});
    channel.EditorDebugInvoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.A"}));
}

TEST(ChannelBookkeeping, EditorInvokerLevels) {
    EventSO event;
    IntEventSO typed;
    IntDataSO data;
    // Held as pointers to the common base, so one loop can ask three different channel types for
    // their level.
    const std::vector<std::pair<const BaseSubscribableDataAsset*, int>> cases{
        {&event, 4}, {&typed, 2}, {&data, 4}};
    for (const auto& [asset, level] : cases) EXPECT_EQ(asset->_editorInvokerLevel(), level);
}

namespace {

// Keeps every raised value in order, so a test can tell a missing raise from a repeated one.
struct Values {
    std::vector<int> seen;
    void On(int v) { seen.push_back(v); }
};

} // namespace

TEST(DataChannels, SetStoresThenRaisesEvenWithTheSameValue) {
    IntDataSO data("score", 5);
    Values values;
    struct Reader {
        IntDataSO* data;
        std::vector<int>* seen;
        // Ignores the payload and asks the channel for its value in the middle of the raise. If
        // Set raised before storing, this would record the old value: 5 in place of 8 on the
        // second call.
        void On(int) { seen->push_back(data->Value()); }
    };
    std::vector<int> storedWhenRaised;
    Reader reader{&data, &storedWhenRaised};
    data.Subscribe({values, &Values::On});
    data.Subscribe({reader, &Reader::On});
    // The channel already holds 5, so this shows that Set does not skip the raise when nothing
    // changes.
    data.Set(5);
    data.Set(8);
    EXPECT_EQ(values.seen, (std::vector<int>{5, 8}));
    EXPECT_EQ(storedWhenRaised, (std::vector<int>{5, 8})) << "the value is stored before the raise";
    // Neither call takes a value, so both raise the stored 8. That turns the recorded 5, 8 into 5,
    // 8, 8, 8.
    data.Invoke();
    data.OnEditorChange();
    EXPECT_EQ(values.seen, (std::vector<int>{5, 8, 8, 8})) << "Invoke() and OnEditorChange raise the value";
}

TEST(DataChannels, IncrementWrapsAtTheEndsOf32Bits) {
    struct Case {
        int start;
        int amount;
        int result;
    };
    // Signed overflow is undefined in C++, so these results need arithmetic that wraps modulo
    // 2^32. For example, INT_MAX + INT_MAX is 4294967294, which is 2^32 - 2 and reads as -2 in 32
    // signed bits. The last case stays in range and checks the plain sum.
    for (const Case& c : {Case{INT_MAX, 1, INT_MIN}, Case{INT_MIN, -1, INT_MAX}, Case{INT_MAX, INT_MAX, -2},
                          Case{-3, 5, 2}}) {
        IntDataSO data("n", c.start);
        Values values;
        data.Subscribe({values, &Values::On});
        data.Increment(c.amount);
        EXPECT_EQ(data.Value(), c.result) << c.start << " + " << c.amount;
        EXPECT_EQ(values.seen, (std::vector<int>{c.result}));
    }
    FloatDataSO real("f", 1.5f);
    real.Increment(0.25f);
    // An exact comparison works here because 1.5, 0.25 and 1.75 are all exact in binary floating
    // point.
    EXPECT_EQ(real.Value(), 1.75f);
}

TEST(DataChannels, SwitchNegatesAndRaises) {
    BoolDataSO flag("flag", false);
    std::vector<bool> raised;
    struct Flags {
        std::vector<bool>* out;
        void On(bool b) { out->push_back(b); }
    } flags{&raised};
    flag.Subscribe({flags, &Flags::On});
    flag.Switch();
    EXPECT_TRUE(flag.Value());
    // Starting from false, the first switch raises true and this one raises false, so each raise
    // carries the new value, not the one being replaced.
    flag.Switch();
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST(DataChannels, EnableResetsTheValueOnlyWhenAskedAndNeverRaises) {
    struct Case {
        bool initializeOnLoad;
        int afterEnable;
    };
    // With the flag set, the value goes 10, 3 on enable, 7 on Set and 3 on the second enable.
    // Without it, the value goes 10, 10, 7, 7, so an enable keeps whatever was stored last.
    for (const Case& c : {Case{true, 3}, Case{false, 10}}) {
        IntDataSO data("lives", 10);
        data._initializeOnLoad = c.initializeOnLoad;
        data._initialValue = 3;
        Values values;
        // Subscribed before the first enable, so a raise from either OnEnable call would appear
        // beside the 7.
        data.Subscribe({values, &Values::On});
        data.OnEnable();
        EXPECT_EQ(data.Value(), c.afterEnable) << c.initializeOnLoad;
        data.Set(7);
        data.OnEnable();
        EXPECT_EQ(data.Value(), c.initializeOnLoad ? 3 : 7) << "each enable resets again";
        EXPECT_EQ(values.seen, (std::vector<int>{7})) << "only the Set raised";
    }
}

TEST(DataChannels, EditorDebugInvokeSetsTheDebugValue) {
    IntDataSO data("n", 1);
    Values values;
    data.Subscribe({values, &Values::On});
    data._editorDebugValue = 42;
    // On a data channel the debug call stores the value as well as raising it: 1 becomes 42, and
    // the subscriber sees 42 once.
    data.EditorDebugInvoke();
    EXPECT_EQ(data.Value(), 42);
    EXPECT_EQ(values.seen, (std::vector<int>{42}));
}
