/*
 * Checks the JSON reader that the game puts in front of nlohmann::json. Parse gives a value, or
 * nothing and an error with the place of the fault. A key repeated within one object is refused,
 * the same key in separate objects is accepted, and syntax errors keep their line and column.
 */
#include "platform/JsonText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

TEST(JsonText, AKeyGivenTwiceInOneObjectIsRefusedWithItsLineAndName) {
    struct Case {
        std::string text;
        std::string error;
    };
    for (const auto& c : {
             Case{R"({"moves": 9999, "moves": 5})",
                  R"(line 1: the key "moves" is given twice in one object)"},
             Case{"{\n  \"a\": 1,\n  \"b\": {\"c\": 1,\n    \"c\": 2}\n}",
                  R"(line 4: the key "c" is given twice in one object)"},
             Case{"{\"levels\": [{}, {\"moves\": 1,\n\"moves\": 2}]}",
                  R"(line 2: the key "moves" is given twice in one object)"},
             Case{"{\"a\": {\"x\": 1}, \"b\": [], \"a\": 2}",
                  R"(line 1: the key "a" is given twice in one object)"},
             // A key with an escape names the same key as its plain spelling, and is shown escaped.
             Case{R"({"k": 1, "\u006b": 2})", R"(line 1: the key "k" is given twice in one object)"},
             Case{R"({"\u001b[2J": 1, "\u001b[2J": 2})",
                  R"(line 1: the key "\u001b[2J" is given twice in one object)"},
         }) {
        std::string error;
        EXPECT_FALSE(engine::JsonText::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonText, OneKeyInDifferentObjectsIsNoDuplicate) {
    for (const std::string text : {R"({"a": {"a": 1}, "b": {"a": 2}})", R"([{"moves": 1}, {"moves": 2}])",
                                   R"({"a": [{"a": 1}, {"a": {"a": 3}}]})"}) {
        std::string error;
        const auto parsed = engine::JsonText::Parse(text, error);
        ASSERT_TRUE(parsed) << text << ": " << error;
        // Compared with a plain parse, so looking for repeated keys must not change the value.
        EXPECT_EQ(parsed->dump(), nlohmann::json::parse(text).dump());
    }
}

TEST(JsonText, ASyntaxErrorStillNamesItsLineAndColumn) {
    std::string error;
    EXPECT_FALSE(engine::JsonText::Parse("{\n  \"a\": tru\n}", error));
    EXPECT_THAT(error, HasSubstr("line 2, column 11: syntax error"));
}
