/*
 * Exercises the typed parameters of analytics events: which kinds of value each parameter takes,
 * what a refused write logs, and what a read gives back when the kind or the parameter does not
 * match. The event tests write and read through wrappers that re-export the protected accessors.
 * Their fixture points the static logger at a manager it owns and captures the output, so a
 * refusal shows as an error line while the map keeps its contents. The last two tests need no
 * logger: they look at the shared parameter objects, their names and their kinds.
 */
#include "analytics/HighScoreEvent.h"
#include "app/LoggerManager.h"
#include "app/TesselLogger.h"
#include "platform/CaptureLogSink.h"

#include <gtest/gtest.h>

using namespace Tessel::Analytics;
using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

namespace {

// Opens the protected parameter operations to the tests.
template <class Event> class Open : public Event {
public:
    using BaseEvent::GetParameter;
    using BaseEvent::SetParameter;
    using Event::Event;
};

// Adds no parameters of its own, so a test that uses it starts from an empty map, whereas the high
// score event starts with six entries.
class ProbeEvent : public InstantEvent {
public:
    ProbeEvent() : InstantEvent("probe") {}
};

using Probe = Open<ProbeEvent>;
using HighScore = Open<HighScoreEvent>;

// Keeps the iteration order of the map, so comparing the result checks the order of insertion as
// well as the names.
Names NamesOf(const ParameterMap& parameters) {
    Names names;
    for (const auto& entry : parameters) names.push_back(entry.first);
    return names;
}

// The static logger holds the address of a member of this fixture. Members are complete before the
// constructor body hands that address over, and the destructor body takes it back before they are
// destroyed, so the logger is not left with a dangling pointer for the next test.
class AnalyticsEvents : public ::testing::Test {
protected:
    AnalyticsEvents() { Tessel::TesselLogger::InitialiseLogger(&manager); }
    ~AnalyticsEvents() override { Tessel::TesselLogger::Forget(&manager); }

    Lines Errors() const { return log.Texts(engine::LogLevel::Error); }

    // Declared before the manager, so it is built first and destroyed last and outlives whatever
    // the manager might still write.
    engine::CaptureLogSink log;
    Tessel::LoggerManager manager;
};

} // namespace

TEST_F(AnalyticsEvents, HighScoreEventHoldsSixEntriesInOrder) {
    const HighScore event(10, 20);
    EXPECT_EQ(event.EventName(), "high_score");
    EXPECT_EQ(NamesOf(event.GetParameters()),
              (Names{"old_score", "new_score", "test_long", "test_float", "test_double", "test_string"}));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((event.GetParameter<EventParameters::OldScore, int32_t>()), 10);
    EXPECT_EQ((event.GetParameter<EventParameters::NewScore, int32_t>()), 20);
    EXPECT_EQ((event.GetParameter<EventParameters::TestLong, int64_t>()), 111);
    EXPECT_EQ((event.GetParameter<EventParameters::TestFloat, float>()), 0.1f);
    EXPECT_EQ((event.GetParameter<EventParameters::TestDouble, double>()), 0.2);
    EXPECT_EQ((event.GetParameter<EventParameters::TestString, std::string>()), "hello");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnalyticsEvents, SettingAgainReplacesTheValueInItsFirstPosition) {
    Probe event;
    // The third write finds new_score already present and overwrites it where it stands: two names
    // remain, new_score is still first, and it reads 3 instead of 1.
    event.SetParameter<EventParameters::NewScore>(1);
    event.SetParameter<EventParameters::OldScore>(2);
    event.SetParameter<EventParameters::NewScore>(3);
    EXPECT_EQ(NamesOf(event.GetParameters()), (Names{"new_score", "old_score"}));
    EXPECT_EQ((event.GetParameter<EventParameters::NewScore, int32_t>()), 3);
}

TEST_F(AnalyticsEvents, ValuesOfAnotherKindAreRefusedWithTheMismatchLine) {
    HighScore event(10, 20);
    const std::string oldScoreLine =
        "SetParameter() types mismatch for event: high_score, with parameter: old_score";
    // OldScore takes a 32-bit int. A 64-bit int, a double, an unsigned, a bool and a string are
    // each refused, even where the number 5 would fit, which gives the five equal lines expected
    // below.
    event.SetParameter<EventParameters::OldScore>(int64_t{5});
    event.SetParameter<EventParameters::OldScore>(5.0);
    event.SetParameter<EventParameters::OldScore>(5u);
    event.SetParameter<EventParameters::OldScore>(true);
    event.SetParameter<EventParameters::OldScore>(std::string("5"));
    // Widening does not help either: a plain 7 is an int and not the 64-bit kind, 0.5 is a double
    // and not a float, and 0.5f is a float and not a double.
    event.SetParameter<EventParameters::TestLong>(7);
    event.SetParameter<EventParameters::TestFloat>(0.5);
    event.SetParameter<EventParameters::TestDouble>(0.5f);
    EXPECT_EQ(Errors(),
              (Lines{oldScoreLine, oldScoreLine, oldScoreLine, oldScoreLine, oldScoreLine,
                     "SetParameter() types mismatch for event: high_score, with parameter: test_long",
                     "SetParameter() types mismatch for event: high_score, with parameter: test_float",
                     "SetParameter() types mismatch for event: high_score, with parameter: test_double"}));
    EXPECT_EQ((event.GetParameter<EventParameters::OldScore, int32_t>()), 10) << "the map is unchanged";
    EXPECT_EQ((event.GetParameter<EventParameters::TestLong, int64_t>()), 111);
    EXPECT_EQ(event.GetParameters().size(), 6u);
}

TEST_F(AnalyticsEvents, ExactKindsAreStored) {
    Probe event;
    event.SetParameter<EventParameters::TestLong>(int64_t{111});
    // A string literal counts as the string kind, although it is passed as characters and read
    // back as std::string.
    event.SetParameter<EventParameters::TestString>("text");
    // An optional that holds a value is unwrapped first, and the kind of its content is what has
    // to match.
    event.SetParameter<EventParameters::TestFloat>(std::optional<float>(2.5f));
    EXPECT_EQ((event.GetParameter<EventParameters::TestLong, int64_t>()), 111);
    EXPECT_EQ((event.GetParameter<EventParameters::TestString, std::string>()), "text");
    EXPECT_EQ((event.GetParameter<EventParameters::TestFloat, float>()), 2.5f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnalyticsEvents, NoneIsRefusedWithTheNullLine) {
    Probe event;
    // Three spellings of no value: nullopt, a null character pointer and an empty optional. Each
    // one logs the null line, not the mismatch line, and adds no entry to the map.
    event.SetParameter<EventParameters::TestString>(std::nullopt);
    event.SetParameter<EventParameters::TestString>(static_cast<const char*>(nullptr));
    event.SetParameter<EventParameters::OldScore>(std::optional<int32_t>{});
    EXPECT_EQ(Errors(), (Lines(3, "SetParameter() value passed in is null")));
    EXPECT_TRUE(event.GetParameters().empty());
}

TEST_F(AnalyticsEvents, ReadingWithAnotherKindOrUnsetGivesTheEmptyValue) {
    const HighScore event(10, 20);
    // The stored value is 10, so 0 shows that a read of another kind yields that kind's empty
    // value and does not convert.
    EXPECT_EQ((event.GetParameter<EventParameters::OldScore, int64_t>()), 0) << "an int is not a long";
    EXPECT_EQ((event.GetParameter<EventParameters::TestDouble, float>()), 0.0f);
    EXPECT_EQ((event.GetParameter<EventParameters::TestString, int32_t>()), 0);
    const Probe empty;
    EXPECT_EQ((empty.GetParameter<EventParameters::TestString, std::string>()), "");
    EXPECT_EQ((empty.GetParameter<EventParameters::OldScore, int32_t>()), 0);
    EXPECT_TRUE(log.lines().empty()) << "reading never reports";
}

TEST_F(AnalyticsEvents, LinesAreDroppedBeforeTheLoggerHasAManager) {
    // The fixture's destructor calls Forget again with the same manager, so forgetting one that is
    // already gone has to be harmless.
    Tessel::TesselLogger::Forget(&manager);
    Probe event;
    // The write is refused as usual because of its kind; only the line about it has nowhere to go.
    event.SetParameter<EventParameters::OldScore>(int64_t{1});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(event.GetParameters().empty());
}

TEST(ParameterTypePool, HandsOutOneSharedObjectPerClass) {
    const auto& first = ParameterTypePool::CreateParameter<EventParameters::OldScore>();
    const auto& again = ParameterTypePool::CreateParameter<EventParameters::OldScore>();
    const auto& other = ParameterTypePool::CreateParameter<EventParameters::NewScore>();
    // Addresses are compared, not contents: two requests for one class must give the very same
    // object, and another class a different one.
    EXPECT_EQ(&first, &again);
    EXPECT_NE(&first, &other);
    EXPECT_EQ(first.GetParameterName(), "old_score");
    EXPECT_EQ(other.GetParameterName(), "new_score");
}

TEST(EventParameters, NamesAndKinds) {
    struct Case {
        // A reference to the common base lets one loop check parameters of six different classes
        // without copying them.
        const EventParameters::BaseParameter& parameter;
        const char* name;
        ValueKind kind;
    };
    for (const Case& c :
         {Case{ParameterTypePool::CreateParameter<EventParameters::OldScore>(), "old_score", ValueKind::Int},
          Case{ParameterTypePool::CreateParameter<EventParameters::NewScore>(), "new_score", ValueKind::Int},
          Case{ParameterTypePool::CreateParameter<EventParameters::TestLong>(), "test_long", ValueKind::Long},
          Case{ParameterTypePool::CreateParameter<EventParameters::TestFloat>(), "test_float",
               ValueKind::Float},
          Case{ParameterTypePool::CreateParameter<EventParameters::TestDouble>(), "test_double",
               ValueKind::Double},
          Case{ParameterTypePool::CreateParameter<EventParameters::TestString>(), "test_string",
               ValueKind::String}}) {
        EXPECT_EQ(c.parameter.GetParameterName(), c.name);
        EXPECT_EQ(c.parameter.GetParameterType(), c.kind) << c.name;
    }
}
