/*
 * Checks the text that GameUtils writes for settings and reads back, then query-string parsing,
 * DictLoader and NumberText. Line writes a value under the name "k", and RoundTrip cuts that name
 * off and hands the rest to loadValueFromString, so those checks need writer and reader to agree.
 * Where the two are not inverse, or the input is malformed, the tests use literal texts instead.
 * Output variables start with values unlike the expected result, so a call that leaves them
 * untouched is noticed.
 */
#include "platform/CaptureLogSink.h"
#include "util/DictLoader.h"
#include "util/GameUtils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Lines = std::vector<std::string>;

namespace {

// The numbers are given because they are what gets written and read: Clubs becomes "2".
enum class Suit { Hearts = 0, Spades = 1, Clubs = 2 };

// The one-letter name puts the value at index 2 of the result, which the substr(2) calls rely on.
template <class T> std::string Line(const T& value) {
    Lines lines;
    return GameUtils::addToTextLines(lines, "k", value);
}

// Writes `value` as a settings line and reads the text after "k=" back.
template <class T> T RoundTrip(const T& value, const T& fallback) {
    const std::string line = Line(value);
    T read{};
    // The returned flag is checked too, since a value equal to the fallback would otherwise hide a
    // failed read.
    EXPECT_TRUE(GameUtils::loadValueFromString(read, line.substr(2), fallback)) << line;
    return read;
}

} // namespace

TEST(SettingsLines, AreNameEqualsValueAndAreAppended) {
    Lines lines{"first=1"};
    EXPECT_EQ(GameUtils::addToTextLines(lines, "k", std::vector<int>{3, 1, 2}), "k=3,1,2");
    // The result is the same line that the name "a" with the text "b=5" would give.
    EXPECT_EQ(GameUtils::addToTextLines(lines, "a=b", 5), "a=b=5") << "the name is not checked";
    EXPECT_EQ(lines, (Lines{"first=1", "k=3,1,2", "a=b=5"}));
}

TEST(SettingsLines, ValueTexts) {
    EXPECT_EQ(Line(engine::Vec3{1.5f, 0, -2}), "k=1.5|0|-2");
    EXPECT_EQ(Line(Quaternion{0, 0, 0, 1}), "k=0|0|0|1");
    EXPECT_EQ(Line(Suit::Clubs), "k=2");
    EXPECT_EQ(Line(true), "k=True");
    EXPECT_EQ(Line(false), "k=False");
    EXPECT_EQ(Line(-42), "k=-42");
    // This is 2^53 + 1, which a double cannot hold; a detour through double would end in 992.
    EXPECT_EQ(Line(int64_t{9007199254740993}), "k=9007199254740993");
    // Widened to double first, 0.1f would show extra digits such as 0.10000000149.
    EXPECT_EQ(Line(0.1f), "k=0.1");
    EXPECT_EQ(Line(std::string("a b,c")), "k=a b,c");
    EXPECT_EQ(Line(std::optional<int>{}), "k=") << "none writes the empty text";
    EXPECT_EQ(Line(std::optional<int>{7}), "k=7");
}

// The comma depends on the text so far, not on the position in the list. For {"", "a"} the text is
// still empty when "a" arrives, so no comma is written; for {"a", "", "b"} it grows as "a", "a,",
// "a,,b". Leading empty texts are therefore lost, while later ones survive.
TEST(SettingsLines, ListJoinSkipsTheSeparatorOnlyWhileNothingIsWritten) {
    using Texts = std::vector<std::string>;
    struct Case {
        Texts list;
        std::string line;
    };
    for (const Case& c : {Case{{}, "k="}, Case{{"", "a"}, "k=a"}, Case{{"a", "", "b"}, "k=a,,b"},
                          Case{{"", "", "a"}, "k=a"}, Case{{"a", ""}, "k=a,"}, Case{{""}, "k="}}) {
        EXPECT_EQ(Line(c.list), c.line) << testing::PrintToString(c.list);
    }
}

namespace {

void ExpectFloatsReadBack() {
    // Covers a non-terminating fraction, a negative exponent, the largest float and the smallest
    // subnormal. 16777217 is 2^24 + 1, so the float itself already holds 16777216.
    for (float v : {0.1f, 1.0f / 3.0f, -2.5e-8f, 3.4028235e38f, 1e-45f, 16777217.0f}) {
        EXPECT_EQ(RoundTrip(v, 0.0f), v) << Line(v);
        // A comma inside a number would be taken for the separator when floats stand in a list.
        EXPECT_EQ(Line(v).find(','), std::string::npos) << Line(v);
    }
    for (double v : {0.1, 1.0 / 3.0, 1e300}) EXPECT_EQ(RoundTrip(v, 0.0), v) << Line(v);
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RoundTrip(infinity, 0.0f), infinity);
    EXPECT_EQ(RoundTrip(-infinity, 0.0f), -infinity);
    // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(RoundTrip(std::numeric_limits<float>::quiet_NaN(), 0.0f)));
}

} // namespace

TEST(SettingsLines, FloatsReadBackExactly) {
    ExpectFloatsReadBack();
}

TEST(SettingsLines, VectorsRotationsAndEnumerationsReadBack) {
    EXPECT_EQ(RoundTrip(engine::Vec3{1.5f, 0, -2}, engine::Vec3{}), (engine::Vec3{1.5f, 0, -2}));
    EXPECT_EQ(RoundTrip(Quaternion{0, 0, 0, 1}, Quaternion{}), (Quaternion{0, 0, 0, 1}));
    EXPECT_EQ(RoundTrip(Quaternion{2, 0, 0, 0}, Quaternion{}), (Quaternion{2, 0, 0, 0})) << "not normalised";
    EXPECT_EQ(RoundTrip(Suit::Clubs, Suit::Hearts), Suit::Clubs);
    Suit suit = Suit::Hearts;
    EXPECT_TRUE(GameUtils::loadValueFromString(suit, "7", Suit::Spades));
    EXPECT_EQ(static_cast<int>(suit), 7) << "any integer is taken, also one no member has";
    engine::Vec3 v;
    EXPECT_TRUE(GameUtils::loadValueFromString(v, "1|2|3|4", engine::Vec3{}));
    EXPECT_EQ(v, (engine::Vec3{1, 2, 3})) << "further parts are ignored";
}

TEST(SettingsLines, UnreadableTextsTakeTheDefault) {
    // Too few parts or one bad part rejects the whole vector: "1|x|3" gives 4, 5, 6, not a mix
    // with the 1 already read. The trailing blank in the last text spoils its third part.
    for (const char* text : {"", "1|2", "1|x|3", "1.5|2|3 "}) {
        engine::Vec3 v{9, 9, 9};
        EXPECT_FALSE(GameUtils::loadValueFromString(v, text, engine::Vec3{4, 5, 6})) << text;
        EXPECT_EQ(v, (engine::Vec3{4, 5, 6})) << text;
    }
    for (const char* text : {"", "1|2|3", "a|b|c|d"}) {
        Quaternion q{9, 9, 9, 9};
        EXPECT_FALSE(GameUtils::loadValueFromString(q, text, Quaternion{})) << text;
        EXPECT_EQ(q, Quaternion{}) << text;
    }
    // The whole text must be one integer in range, so "12a" and "1.5" fail despite their leading
    // digits, and 2147483648 is one above the largest 32-bit int.
    for (const char* text : {"", "12a", "2147483648", "1.5", " 1", "Clubs"}) {
        int i = 9;
        EXPECT_FALSE(GameUtils::loadValueFromString(i, text, -1)) << text;
        EXPECT_EQ(i, -1) << text;
        Suit s = Suit::Spades;
        EXPECT_FALSE(GameUtils::loadValueFromString(s, text, Suit::Hearts))
            << "member names are not read: " << text;
        EXPECT_EQ(s, Suit::Hearts);
    }
    uint8_t small = 1;
    // 256 is one above the uint8_t range; wrapping would give 0 instead of the default 3.
    EXPECT_FALSE(GameUtils::loadValueFromString(small, "256", uint8_t{3}));
    EXPECT_EQ(small, 3);
    bool b = true;
    EXPECT_FALSE(GameUtils::loadValueFromString(b, "yes", false));
    EXPECT_FALSE(b);
}

TEST(SettingsLines, NoneTakesTheDefault) {
    int i = 5;
    // A missing text differs from an empty one: a list of strings reads "" successfully but takes
    // the default for nullopt.
    EXPECT_FALSE(GameUtils::loadValueFromString(i, std::nullopt, 8));
    EXPECT_EQ(i, 8);
    std::vector<int> list{1};
    EXPECT_FALSE(GameUtils::loadValueFromString(list, std::nullopt, std::vector<int>{2, 3}));
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
}

TEST(SettingsLines, BooleansReadWithoutRegardToCase) {
    for (const char* text : {"True", "true", "TRUE", "tRuE"}) {
        bool b = false;
        EXPECT_TRUE(GameUtils::loadValueFromString(b, text, false)) << text;
        EXPECT_TRUE(b) << text;
    }
    bool b = true;
    EXPECT_TRUE(GameUtils::loadValueFromString(b, "False", true));
    EXPECT_FALSE(b);
}

TEST(SettingsLines, ListsReadBackPartByPart) {
    using Texts = std::vector<std::string>;
    // The old entry shows that reading replaces the list and does not append to it.
    Texts texts{"old"};
    EXPECT_TRUE(GameUtils::loadValueFromString(texts, "a", Texts{}));
    EXPECT_EQ(texts, (Texts{"a"})) << "the list written for {\"\", \"a\"} reads back as one text";
    EXPECT_TRUE(GameUtils::loadValueFromString(texts, "a,,b", Texts{}));
    EXPECT_EQ(texts, (Texts{"a", "", "b"}));
    // An empty list is written as the empty text too, so it comes back with one empty entry.
    EXPECT_TRUE(GameUtils::loadValueFromString(texts, "", Texts{"d"}));
    EXPECT_EQ(texts, (Texts{""})) << "the empty text is one empty part";

    std::vector<int> numbers{7};
    EXPECT_TRUE(GameUtils::loadValueFromString(numbers, "3,1,2", std::vector<int>{}));
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(GameUtils::loadValueFromString(numbers, "", std::vector<int>{9}))
        << "an empty part is not a number";
    EXPECT_EQ(numbers, (std::vector<int>{9}));
    // One bad part discards the good ones as well; neither 1 nor 3 is kept.
    EXPECT_FALSE(GameUtils::loadValueFromString(numbers, "1,x,3", std::vector<int>{4}));
    EXPECT_EQ(numbers, (std::vector<int>{4}));

    std::vector<Suit> suits;
    EXPECT_TRUE(GameUtils::loadValueFromString(
        suits, Line(std::vector<Suit>{Suit::Spades, Suit::Clubs}).substr(2), std::vector<Suit>{}));
    EXPECT_EQ(suits, (std::vector<Suit>{Suit::Spades, Suit::Clubs}));
}

TEST(KeyValueUrl, SplitsPairsAfterTheFirstQuestionMark) {
    const NameValueCollection page = GameUtils::parseKeyValueURL("page?a=1&b=&c");
    EXPECT_EQ(page.Keys(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(page.GetValues("a"), (Lines{"1"}));
    EXPECT_EQ(page.GetValues("b"), (Lines{""}));
    EXPECT_EQ(page.GetValues("c"), (Lines{""}));

    struct Case {
        const char* text;
        Lines keys;
        Lines firstValues;
    };
    // Without a question mark the whole text is read as pairs. A second "=" in a pair leaves the
    // value empty, later question marks stay in the name, and percent escapes are not decoded.
    for (const Case& c : {Case{"a=1=2", {"a"}, {""}}, Case{"", {""}, {""}}, Case{"x?y?z=1", {"y?z"}, {"1"}},
                          Case{"a%20b=c%3D", {"a%20b"}, {"c%3D"}}, Case{"=v", {""}, {"v"}}}) {
        const NameValueCollection result = GameUtils::parseKeyValueURL(c.text);
        EXPECT_EQ(result.Keys(), c.keys) << c.text;
        Lines firstValues;
        // front() needs at least one value, so every listed key must have one, even if it is
        // empty.
        for (const std::string& key : result.Keys()) firstValues.push_back(result.GetValues(key).front());
        EXPECT_EQ(firstValues, c.firstValues) << c.text;
    }
}

// Names are listed once, in order of first appearance. An unknown name gives no values, unlike a
// bare name, which gives one empty value.
TEST(KeyValueUrl, KeepsEveryValueOfARepeatedName) {
    const NameValueCollection result = GameUtils::parseKeyValueURL("a=1&b=2&a=3");
    EXPECT_EQ(result.Keys(), (Lines{"a", "b"}));
    EXPECT_EQ(result.GetValues("a"), (Lines{"1", "3"}));
    EXPECT_TRUE(result.GetValues("z").empty());
}

TEST(DictLoader, KeepsTheFirstValueOfADuplicateKeyAndSaysSo) {
    // Created before Load so that it is there when the error is logged.
    engine::CaptureLogSink log;
    Tessel::Utils::DictLoader<std::string, int> dict;
    // This entry must be gone after Load, which replaces the contents instead of adding to them.
    dict["stale"] = 0;
    const std::vector<Tessel::Utils::Pair<std::string, int>> pairs{{"k", 1}, {"j", 5}, {"k", 2}};
    dict.Load(&pairs);
    EXPECT_EQ(dict, (std::map<std::string, int>{{"k", 1}, {"j", 5}}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (Lines{"Same key exists! - Check collection"}));

    dict.Load(nullptr);
    EXPECT_TRUE(dict.empty()) << "loading none still empties the dictionary";
}

// Ties are judged on the stored double: 0.125 is exact and goes up to 0.13, but 1.005 is stored
// slightly below the tie and gives 1.00. A negative value that rounds to zero loses its minus
// sign.
TEST(NumberText, FixedRoundsHalfAwayFromZeroOnTheExactValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    for (const Case& c :
         {Case{2.5, 0, "3"}, Case{-2.5, 0, "-3"}, Case{0.125, 2, "0.13"}, Case{1.005, 2, "1.00"},
          Case{9.995, 2, "9.99"}, Case{9.9951, 2, "10.00"}, Case{-0.001, 2, "0.00"}, Case{0, 2, "0.00"},
          Case{999.999, 2, "1000.00"}, Case{1e21, 0, "1000000000000000000000"}}) {
        EXPECT_EQ(NumberText::Fixed(c.value, c.decimals), c.text) << c.value;
    }
}

// Rounding comes before grouping: -999.5 becomes -1000, which then needs a comma.
TEST(NumberText, GroupedPutsACommaBetweenThreeDigitGroups) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0, "0"}, Case{999, 0, "999"}, Case{1000, 0, "1,000"},
          Case{-1234567.891, 2, "-1,234,567.89"}, Case{123456, 2, "123,456.00"}, Case{-999.5, 0, "-1,000"}}) {
        EXPECT_EQ(NumberText::Grouped(c.value, c.decimals), c.text) << c.value;
    }
}
