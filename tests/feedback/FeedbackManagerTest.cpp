/*
 * Plays feedback words onto a canvas and watches them across frames, from request to
 * disappearance. The fixture registers a small word template and gives it, with the canvas, to the
 * manager; new words then appear as children of the canvas, where the tests read their text,
 * delay, scale and colour. Random picks go through a half-second limit, while words given directly
 * skip it. Words destroy themselves during the tests, so nodes that may vanish are held through
 * engine::Ref, which turns false once the node is gone.
 */
#include "feedback/FeedbackManager.h"

#include "feedback/ReducedMotion.h"
#include "feedback/TextFeedbackTemplate.h"
#include "platform/Ref.h"
#include "platform/Settings.h"
#include "platform/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr float kAuthoredDelay = 0.05f;

class FloatingWords : public ::testing::Test {
protected:
    FloatingWords() {
        t.app().templates().Register({"Word", [](engine::Node& root) {
                                          root.AddComponent<engine::RectTransform>();
                                          root.AddComponent<TextFeedbackTemplate>().moveAnimation.delay =
                                              kAuthoredDelay;
                                          root.CreateChild("Label").AddComponent<engine::Text>();
                                          // The template root starts inactive, so a visible word
                                          // proves that the manager switched its copy on.
                                          root.SetActive(false);
                                      }});
        canvas = &t.Root("Canvas");
        manager = &t.Root("Feedback").AddComponent<FeedbackManager>();
        manager->TextFeedbackTemplate = t.app().templates().Find("Word");
        manager->TextFeedbackCanvas = canvas;
    }

    // The words under the canvas, oldest first; each word's node goes once its motion ends.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& child : canvas->children())
            if (!child->IsDestroyed()) out.push_back(child->GetComponentInChildren<engine::Text>(true)->text);
        return out;
    }
    // Needs at least one word under the canvas; the last child is the one added latest.
    engine::Node& Newest() const { return *canvas->children().back(); }
    // Whether the word is on the screen: there, of some size, and not faded out.
    static bool Drawn(const engine::Ref<engine::Node>& word) {
        return word && word->activeSelf() && word->localScale().x > 0 &&
               word->GetComponentInChildren<engine::Text>(true)->color.a > 0;
    }

    TestApp t;
    engine::Node* canvas = nullptr;
    FeedbackManager* manager = nullptr;
};

TEST_F(FloatingWords, PlayFeedbackShowsAtMostOneWordEveryHalfSecond) {
    manager->textFeedbacks = {{"NICE", engine::Color::White(), FeedbackType::Small}};
    struct Case {
        const char* what;
        double wait;
        bool shown;
    };
    // Game time starts at zero, so the first half second shows nothing.
    const std::vector<Case> cases{
        {"at 0.3 s", 0.3, false},
        {"at 0.6 s", 0.3, true},
        {"0.3 s after the last word", 0.3, false},
        {"0.45 s after it", 0.15, false},
        {"0.55 s after it", 0.1, true},
        {"at once again", 0, false},
    };
    // The waits add up, so the calls fall at 0.3, 0.6, 0.9, 1.05, 1.15 and 1.15 s. Refused calls
    // must not restart the half second: the word at 0.6 s is followed by two refusals, yet the
    // call at 1.15 s shows one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.RunFor(c.wait);
        // Counted after the wait, since old words may leave during it; from here on only the call
        // can change the count.
        const size_t before = canvas->children().size();
        manager->PlayFeedback(FeedbackType::Small);
        EXPECT_EQ(canvas->children().size(), before + (c.shown ? 1 : 0));
    }
}

TEST_F(FloatingWords, AMessageLongerThanTenUtf16UnitsStartsFiveTimesLater) {
    struct Case {
        const char* message;
        float delay;
    };
    // The limit lies between 10 and 11 units: TEN CHARS! has 10 and keeps 0.05 s, MEGA BLAST! has
    // 11 and gets 0.25 s. A case with the short delay follows it, which would fail if the longer
    // delay had been written into the template.
    for (const auto& c :
         {Case{"BLAST!", kAuthoredDelay}, Case{"TEN CHARS!", kAuthoredDelay},
          Case{"MEGA BLAST!", kAuthoredDelay * 5},
          // Ten accented letters are twenty bytes but ten code units.
          Case{"\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9", kAuthoredDelay},
          // Six letters outside the basic plane take two units each.
          Case{"\U0001D400\U0001D400\U0001D400\U0001D400\U0001D400\U0001D400", kAuthoredDelay * 5}}) {
        SCOPED_TRACE(c.message);
        manager->GenerateTextFeedback(c.message, {1, 0.5f, 0, 1});
        engine::Node& word = Newest();
        EXPECT_FLOAT_EQ(word.GetComponent<TextFeedbackTemplate>()->moveAnimation.delay, c.delay)
            << "and the template keeps its own delay for the next word";
        EXPECT_TRUE(word.activeSelf());
        const auto* text = word.GetComponentInChildren<engine::Text>(true);
        EXPECT_EQ(text->text, c.message);
        EXPECT_EQ(text->color, (engine::Color{1, 0.5f, 0, 1}));
    }
    EXPECT_EQ(Shown().size(), 5u) << "words given directly are never held back";
}

TEST_F(FloatingWords, TheNewerWordLeadsLargerAndOnTopWhileTheOneBeforeGivesWay) {
    struct Case {
        const char* after;
        bool overlap;
    };
    // "MEGA BLAST!" waits five times as long before it shows: the word before has gone by then. A short
    // word shows at once, while the one before is still fading.
    for (const auto& c : {Case{"MEGA BLAST!", false}, Case{"SUPER!", true}}) {
        SCOPED_TRACE(c.after);
        manager->GenerateTextFeedback("BLAST!", engine::Color::White());
        const engine::Ref<engine::Node> first(Newest());
        t.RunFor(0.4); // grown to well over its first size
        ASSERT_TRUE(Drawn(first));
        manager->GenerateTextFeedback(c.after, engine::Color::Red());
        const engine::Ref<engine::Node> second(Newest());
        int together = 0, newerShown = 0;
        for (int frame = 0; frame < 60; ++frame) {
            t.Frames(1);
            if (Drawn(second)) ++newerShown;
            // Size and order are compared only in frames that draw both words; the two counters
            // keep the loop from passing merely because nothing was drawn.
            if (!Drawn(first) || !Drawn(second)) continue;
            ++together;
            EXPECT_GT(second->localScale().x, first->localScale().x) << "frame " << frame;
            EXPECT_GT(second->GetSiblingIndex(), first->GetSiblingIndex()) << "drawn after it, on top";
        }
        EXPECT_FALSE(first) << "the word before has gone";
        EXPECT_GT(newerShown, 20);
        EXPECT_EQ(together > 0, c.overlap) << together << " frames together";
        // Lets the second word finish before the next case adds its own.
        t.RunFor(1.5);
    }
}

TEST_F(FloatingWords, WithReducedMotionAWordShowsInPlaceAndOnlyFades) {
    ReducedMotion::Set(t.app().settings(), true);
    manager->GenerateTextFeedback("BLAST!", engine::Color::White());
    const engine::Ref<engine::Node> word(Newest());
    const auto* rect = word->GetComponent<engine::RectTransform>();
    const engine::Vec2 at = rect->anchoredPosition;
    const engine::Vec3 size = word->localScale();
    EXPECT_EQ(size, (engine::Vec3{})) << "nothing shows through the start delay";
    // 0.07 s in all, past the 0.05 s delay by about one frame, so the word has no time to grow
    // step by step to its full size.
    t.RunFor(kAuthoredDelay + 0.02);
    const engine::Vec3 shown = word->localScale();
    EXPECT_EQ(shown, (engine::Vec3{1, 1, 1})) << "then it shows at its own size at once";
    float faintest = 1;
    // Runs until the word destroys its own node; rect points into that node and may be read only
    // while the Ref holds.
    while (word) {
        EXPECT_EQ(rect->anchoredPosition, at) << "it does not rise";
        EXPECT_EQ(word->localScale(), shown) << "nor grow";
        faintest = std::min(faintest, word->GetComponentInChildren<engine::Text>(true)->color.a);
        t.Frames(1);
    }
    EXPECT_LT(faintest, 0.2f) << "it fades before it goes";
}

TEST_F(FloatingWords, EachSizeDrawsOnlyFromItsOwnWords) {
    manager->textFeedbacks = {{"GOOD", engine::Color::White(), FeedbackType::Small},
                              {"GREAT", engine::Color::White(), FeedbackType::Big},
                              {"SUPERB", engine::Color::White(), FeedbackType::Medium},
                              {"AMAZING", engine::Color::White(), FeedbackType::Big}};
    struct Case {
        FeedbackType size;
        std::set<std::string> words;
    };
    for (const auto& c : {Case{FeedbackType::Big, {"GREAT", "AMAZING"}}, Case{FeedbackType::Small, {"GOOD"}},
                          Case{FeedbackType::Medium, {"SUPERB"}}}) {
        SCOPED_TRACE(static_cast<int>(c.size));
        std::set<std::string> seen;
        // With two words of equal chance, 30 draws miss one of them about once in 500 million
        // runs.
        for (int i = 0; i < 30; ++i) {
            // Longer than the half-second limit, so each call shows a word; otherwise the last
            // entry of Shown would be an older one.
            t.RunFor(0.55);
            manager->PlayFeedback(c.size);
            seen.insert(Shown().back());
        }
        EXPECT_EQ(seen, c.words) << "every word of the size shows, and no other";
    }
}

} // namespace
