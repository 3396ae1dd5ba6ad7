/*
 * Feeds the feedback word parser small JSON texts whose first word varies in length, and checks
 * that up to 32 characters are read while a longer word is refused with one exact line giving its
 * length and the bound.
 */
#include "feedback/FeedbackWordsLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// One word of each size, the small one with `text`.
std::string Words(const std::string& text) {
    // The text is pasted in without escaping, so it must not hold quotes or backslashes.
    return R"({"words": [{"text": ")" + text + R"(", "color": "#FFD23F", "size": "Small"},
                         {"text": "GREAT!", "color": "#FFB347", "size": "Medium"},
                         {"text": "AMAZING!", "color": "#FF6B6B", "size": "Big"}]})";
}

} // namespace

TEST(FeedbackWordsLoader, AWordLongerThanTheBoundIsRefusedWithItsLengthAndTheBound) {
    struct Case {
        const char* what;
        std::string text;
        std::string fault; // empty: read
    };
    const std::string e = "\xc3\x89"; // É, two bytes of UTF-8
    std::string accents;
    // 32 letters but 64 bytes: the case passes only if characters are counted, not bytes.
    for (int i = 0; i < 32; ++i) accents += e;
    for (const auto& c : {
             Case{"at the bound", std::string(32, 'A'), ""},
             Case{
                 "one past it", std::string(33, 'A'),
                 "feedback.json: words[0].text: 33 characters, more than the 32 the game is known to handle"},
             Case{"a mebibyte", std::string(1 << 20, 'A'),
                  "feedback.json: words[0].text: 1048576 characters, more than the 32 the game is known to "
                  "handle"},
             Case{"characters of two bytes at the bound", accents, ""},
         }) {
        std::vector<TextFeedback> words;
        std::vector<std::string> faults;
        const bool read = FeedbackWordsLoader::Parse(Words(c.text), "feedback.json", words, faults);
        if (c.fault.empty()) {
            EXPECT_TRUE(read) << c.what << ": " << ::testing::PrintToString(faults);
            ASSERT_EQ(words.size(), 3u) << c.what;
            EXPECT_EQ(words[0].Text, c.text) << c.what;
        } else {
            EXPECT_FALSE(read) << c.what;
            // ElementsAre allows this one line and no other, so the two valid words must add no
            // fault.
            EXPECT_THAT(faults, ::testing::ElementsAre(c.fault)) << c.what;
        }
    }
}
