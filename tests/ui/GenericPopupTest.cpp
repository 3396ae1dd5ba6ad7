/*
 * Checks the two ready-made popups, a yes/no confirmation and an information box, from the request
 * to the callback. The fixture offers their templates to the queue next to the plain test popups,
 * so Alpha can stand in as a rival request. A test calls show(), lets the slide finish with
 * Settle(), closes the popup through one of its handlers and settles again. What happened is then
 * read from the text fields, the answers list and a SoundLog.
 */
#include "PopupTestSupport.h"
#include "UITestSupport.h"
#include "platform/ui/Text.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/PopupGenericInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace popup_test {
namespace {

using tessel::PopupGenericConfirm;
using tessel::PopupGenericInfo;
using tessel::PopupPriority;
using ::testing::ElementsAre;

// Adds a named child with a Text and returns a Ref to it, ready to be assigned to a popup's field.
engine::Ref<engine::Text> Field(engine::Node& root, const std::string& name) {
    return engine::Ref<engine::Text>(root.CreateChild(name).AddComponent<engine::Text>());
}

tessel::PopupTemplate ConfirmTemplate() {
    return tessel::PopupTemplate::Of<PopupGenericConfirm>({"Confirm", [](engine::Node& root) {
                                                               auto& popup =
                                                                   root.AddComponent<PopupGenericConfirm>();
                                                               // The popup writes its texts through these
                                                               // references, so the builder has to connect them for
                                                               // every object it builds.
                                                               popup.titleField = Field(root, "Title");
                                                               popup.contentField = Field(root, "Content");
                                                               popup.yesButtonField = Field(root, "Yes");
                                                               popup.noButtonField = Field(root, "No");
                                                               // Without the slides the popup would close at once,
                                                               // and the tests that look at it halfway through
                                                               // closing would have nothing to see.
                                                               AddSlides(root);
                                                           }});
}

tessel::PopupTemplate InfoTemplate() {
    return tessel::PopupTemplate::Of<PopupGenericInfo>({"Info", [](engine::Node& root) {
                                                            auto& popup =
                                                                root.AddComponent<PopupGenericInfo>();
                                                            popup.titleField = Field(root, "Title");
                                                            popup.contentField = Field(root, "Content");
                                                            popup.okButtonField = Field(root, "Ok");
                                                            AddSlides(root);
                                                        }});
}

class GenericPopups : public PopupFixture {
protected:
    GenericPopups() {
        // The templates have to be in place first, because CreatePopups copies moreTemplates into
        // the new queue object.
        moreTemplates = {ConfirmTemplate(), InfoTemplate()};
        CreatePopups();
    }

    PopupGenericConfirm& confirm() { return Get<PopupGenericConfirm>(); }
    PopupGenericInfo& info() { return Get<PopupGenericInfo>(); }

    // The callbacks run long after this method has returned, so they capture the fixture and not
    // local variables.
    void AskQuestion() {
        confirm().show(
            "Quit?", "Progress is kept.", "Yes", "No", [this] { answers.push_back("yes"); },
            [this] { answers.push_back("no"); });
    }

    SoundLog sounds{t.app()};
    std::vector<std::string> answers;
};

TEST_F(GenericPopups, AConfirmationFillsItsFieldsAndPlaysThePopupSound) {
    AskQuestion();
    // The fields are read without running a frame: show() fills them before it returns when
    // nothing else is on screen.
    EXPECT_EQ(confirm().titleField->text, "Quit?");
    EXPECT_EQ(confirm().contentField->text, "Progress is kept.");
    EXPECT_EQ(confirm().yesButtonField->text, "Yes");
    EXPECT_EQ(confirm().noButtonField->text, "No");
    EXPECT_THAT(sounds.Requested(), ElementsAre("POPUP"));
}

TEST_F(GenericPopups, YesRunsTheYesCallbackOnceAfterTheSlideOutAndBeforeTheNextRequest) {
    // Starts as true so that the check below passes only if the callback ran and found Alpha not
    // yet displayed.
    bool nextShownBeforeAnswer = true;
    confirm().show(
        "Quit?", "", "Yes", "No",
        [&] {
            answers.push_back("yes");
            nextShownBeforeAnswer = Get<Alpha>().displays > 0;
        },
        [&] { answers.push_back("no"); });
    // Waits behind the confirmation and becomes due as soon as that one closes.
    Get<Alpha>().Request(PopupPriority::LOW, false);
    Settle();
    confirm().onConfirmYes();
    // Two frames cover about a fifth of the ten-frame slide-out, so the answer must still be
    // pending.
    t.Frames(2);
    EXPECT_TRUE(answers.empty()) << "not before the slide-out";
    Settle();
    EXPECT_THAT(answers, ElementsAre("yes"));
    EXPECT_FALSE(nextShownBeforeAnswer);
    EXPECT_EQ(Get<Alpha>().displays, 1);
    EXPECT_THAT(sounds.Requested(), ElementsAre("POPUP", "BUTTON_CONFIRM"));
}

TEST_F(GenericPopups, NoAndDismissRunTheNoCallback) {
    // Both ways of closing give the answer no, but only the button handler asks for a click sound.
    struct Case {
        void (PopupGenericConfirm::*close)();
        std::vector<std::string> sounds;
    };
    for (const Case& c : {Case{&PopupGenericConfirm::onConfirmNo, {"POPUP", "BUTTON_CLICK"}},
                          Case{&PopupGenericConfirm::dismiss, {"POPUP"}}}) {
        // A new log for each round keeps the sounds of the previous round out of the comparison.
        SoundLog fresh(t.app());
        answers.clear();
        AskQuestion();
        Settle();
        (confirm().*c.close)();
        Settle();
        EXPECT_THAT(answers, ElementsAre("no"));
        EXPECT_EQ(fresh.Requested(), c.sounds);
        EXPECT_FALSE(popups().isThereAnyPopupShown());
    }
}

TEST_F(GenericPopups, AConfirmationPushedAsideAnswersNoAndDoesNotComeBack) {
    AskQuestion();
    Settle();
    // HIGH outranks the confirmation. Being pushed aside counts as an answer here, unlike for a
    // plain popup requested without auto-dismiss, which waits for its turn to return.
    Get<Alpha>().Request(PopupPriority::HIGH, false);
    Settle();
    EXPECT_THAT(answers, ElementsAre("no"));
    // With Alpha gone, a confirmation still in the queue would be shown again now.
    Get<Alpha>().hide();
    Settle();
    EXPECT_FALSE(confirm().IsVisible());
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

TEST_F(GenericPopups, TheInfoTextIsEmptiedBeforeItsCallbackRuns) {
    for (const bool errorSound : {false, true}) {
        SoundLog fresh(t.app());
        // The marker differs from the expected text, so a callback that never runs fails the check
        // too.
        std::string textSeenByCallback = "(not called)";
        info().show(
            "Oops", "No connection.", "OK", [&] { textSeenByCallback = info().contentField->text; },
            errorSound);
        EXPECT_EQ(info().contentField->text, "No connection.");
        EXPECT_EQ(info().okButtonField->text, "OK");
        Settle();
        info().dismiss();
        Settle();
        EXPECT_EQ(textSeenByCallback, "") << errorSound;
        // The requested sound is the same for both values of errorSound.
        EXPECT_THAT(fresh.Requested(), ElementsAre("POPUP")) << errorSound;
    }
}

TEST_F(GenericPopups, ARequestWithAForeignPayloadIsReportedAndClosed) {
    // A bare PopupPayload is not the type that show() files, so the popup has no texts or
    // callbacks to use. It reports this during the request and then leaves both the screen and the
    // queue, so it cannot block later requests.
    confirm().AddToQueue(PopupPriority::NORMAL, false, std::make_shared<tessel::PopupPayload>());
    EXPECT_TRUE(t.log().Contains("PopupGenericConfirm was asked to show a request without its payload"));
    Settle();
    EXPECT_FALSE(confirm().IsVisible());
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

} // namespace
} // namespace popup_test
