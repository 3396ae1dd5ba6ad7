/*
 * Checks the order in which the popup queue shows, interrupts, resumes and drops requests. Alpha
 * to Epsilon are interchangeable popups that count their displays, and the list of waiting tasks
 * is observed through the current task, the log lines and what happens after each close. That list
 * belongs to the class and not to a Popups object, so it outlives a replaced queue object or a
 * scene change, and the fixture resets it around each test. Slides take ten frames, so a test
 * settles before it relies on a popup being gone. Tests that need a dismissal to finish inside the
 * request itself create the popups without slides.
 */
#include "PopupTestSupport.h"

#include <gtest/gtest.h>

namespace popup_test {
namespace {

using tessel::PopupPriority;
using tessel::PopupType;

class PopupQueue : public PopupFixture {
protected:
    // Closes the current popup normally and lets its slide end.
    void CloseCurrent() {
        // The popup is found through the task's class key, since the caller need not know which
        // class is current. A failed assertion leaves only this helper, and the calling test goes
        // on.
        const tessel::PopupTask* task = popups().GetCurrentTask();
        ASSERT_NE(task, nullptr);
        tessel::Popups::Get(t.app(), task->Type)->hide();
        Settle();
    }
    std::string CurrentName() {
        const tessel::PopupTask* task = popups().GetCurrentTask();
        return task ? task->Type.FullName() : "(none)";
    }
};

// The typed look-up is the one that brings its popup above the others; the look-up by class key
// leaves the drawing order alone.
TEST_F(PopupQueue, OnlyTheTypedLookUpBringsACachedPopupToTheFront) {
    CreatePopups();
    // The nodes are kept by reference because another typed look-up would change the very order
    // being checked.
    engine::Node& alpha = Get<Alpha>().node();
    engine::Node& beta = Get<Beta>().node();
    // Sibling indices can be compared only under one parent.
    ASSERT_EQ(alpha.parent(), beta.parent());
    EXPECT_LT(alpha.GetSiblingIndex(), beta.GetSiblingIndex()) << "clones come in the order asked for";
    EXPECT_EQ(&tessel::Popups::Get(t.app(), PopupType::Of<Alpha>())->node(), &alpha);
    EXPECT_LT(alpha.GetSiblingIndex(), beta.GetSiblingIndex()) << "by class key: the order stays";
    Get<Alpha>();
    EXPECT_GT(alpha.GetSiblingIndex(), beta.GetSiblingIndex()) << "typed: brought to the front";
}

TEST_F(PopupQueue, AFirstRequestShowsAtOnceWithoutALogLine) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::LOW, false);
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    EXPECT_EQ(Get<Alpha>().displays, 1);
    EXPECT_TRUE(popups().IsPopupTypeShown(PopupType::Of<Alpha>()));
    EXPECT_TRUE(t.log().Texts(engine::LogLevel::Info).empty());
}

TEST_F(PopupQueue, ARequestMadeBeforeTheQueuesFirstFrameIsShownOnce) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::NORMAL, false);
    // A queue object shows the entry it finds in the list, as the scene change below relies on.
    // Here that entry is already on screen and must not be displayed a second time.
    t.Frames(2);
    EXPECT_EQ(Get<Alpha>().displays, 1);
}

TEST_F(PopupQueue, AnEqualRequestWaitsBehindTheLeadingRunAndSaysSoOnce) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::HIGH, false);
    Get<Beta>().Request(PopupPriority::EXTRA_HIGH, false); // takes the screen, Alpha waits second
    // The list is now Beta, Alpha, Gamma. Delta at HIGH will go behind Alpha, its equal, and
    // before Gamma.
    Get<Gamma>().Request(PopupPriority::NORMAL, false);
    t.log().Clear();
    Get<Delta>().Request(PopupPriority::HIGH, false);
    // The line gives the list as it was before Delta was filed, so Delta is missing from it.
    EXPECT_EQ(t.log().Texts(engine::LogLevel::Info),
              std::vector<std::string>{"popup_test::Delta not shown immediately. Popup list: "
                                       "popup_test::Beta,popup_test::Alpha,popup_test::Gamma"});
    EXPECT_FALSE(Get<Delta>().IsVisible());
    Settle();
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        // The name is taken before the close, which removes the entry and moves the next one up.
        order.push_back(CurrentName());
        CloseCurrent();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"popup_test::Beta", "popup_test::Alpha", "popup_test::Delta",
                                               "popup_test::Gamma"}));
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

TEST_F(PopupQueue, ANewRequestGoesBeforeEveryLowerOneButNeverDisplacesTheFirst) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::HIGH, false);
    Get<Beta>().Request(PopupPriority::NORMAL, false);
    Get<Gamma>().Request(PopupPriority::LOW, false);
    // Goes behind Beta, its equal, and before Gamma, giving Alpha, Beta, Delta, Gamma.
    Get<Delta>().Request(PopupPriority::NORMAL, false);
    t.log().Clear();
    // This request serves to print the list; its own entry does not appear in the line.
    Get<Epsilon>().Request(PopupPriority::LOW, false);
    EXPECT_TRUE(t.log().Contains(
        "Popup list: popup_test::Alpha,popup_test::Beta,popup_test::Delta,popup_test::Gamma"));
    EXPECT_EQ(CurrentName(), "popup_test::Alpha");
}

TEST_F(PopupQueue, AnOutrankedAutoDismissPopupSlidesOutRunsItsCompletionAndIsGone) {
    CreatePopups();
    int completions = 0;
    Get<Alpha>().Request(PopupPriority::NORMAL, true, [&] { ++completions; });
    Settle();
    t.log().Clear();
    Get<Beta>().Request(PopupPriority::HIGH, false);
    EXPECT_EQ(t.log().Texts(engine::LogLevel::Info),
              std::vector<std::string>{"popup_test::Alpha auto-dismissed. Popup list: popup_test::Alpha"});
    // Beta is current at once, while Alpha's completion waits for the end of its slide-out.
    EXPECT_EQ(CurrentName(), "popup_test::Beta");
    EXPECT_TRUE(Get<Alpha>().IsVisible()) << "still sliding out";
    EXPECT_EQ(completions, 0);
    Settle();
    EXPECT_FALSE(Get<Alpha>().IsVisible());
    EXPECT_EQ(completions, 1);
    CloseCurrent();
    EXPECT_FALSE(popups().isThereAnyPopupShown());
    // Still one display: the dismissed entry did not return after Beta closed.
    EXPECT_EQ(Get<Alpha>().displays, 1);
}

TEST_F(PopupQueue, AnOutrankedPopupWithoutAutoDismissComesBackWithTheSameTask) {
    CreatePopups();
    int completions = 0;
    Get<Alpha>().Request(PopupPriority::NORMAL, false, [&] { ++completions; });
    Settle();
    Get<Beta>().Request(PopupPriority::HIGH, false);
    Settle();
    EXPECT_FALSE(Get<Alpha>().IsVisible());
    // Being pushed aside is not a completion, because the task is still waiting in the list.
    EXPECT_EQ(completions, 0);
    CloseCurrent();
    // Stops the test here if Alpha was not shown twice, because the next line reads two recorded
    // payloads.
    ASSERT_EQ(Get<Alpha>().displays, 2);
    EXPECT_EQ(Get<Alpha>().shownPayloads[0], Get<Alpha>().shownPayloads[1]);
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    CloseCurrent();
    EXPECT_EQ(completions, 1) << "attached afresh, not twice";
}

TEST_F(PopupQueue, ACurrentPopupThatIsNotVisibleGivesWayToAnyRequest) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::EXTRA_HIGH, false);
    Get<Alpha>().node().SetActive(false); // closed by other code, still first in the list
    // Priorities are not compared when the current popup is invisible, so even LOW passes
    // EXTRA_HIGH. Alpha's entry moves to second place.
    Get<Beta>().Request(PopupPriority::LOW, false);
    EXPECT_EQ(CurrentName(), "popup_test::Beta");
    EXPECT_TRUE(Get<Beta>().IsVisible());
    CloseCurrent();
    EXPECT_EQ(CurrentName(), "popup_test::Alpha") << "it stayed queued behind";
    EXPECT_TRUE(Get<Alpha>().IsVisible());
}

TEST_F(PopupQueue, ClearingTheVisibleClassRemovesAllItsEntriesAndShowsTheNext) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::HIGH, false);
    Get<Beta>().Request(PopupPriority::NORMAL, false);
    // A second entry for the same class, filed behind Beta. Clearing has to take out this one as
    // well as the visible first one, or Alpha would return after Beta.
    Get<Alpha>().Request(PopupPriority::NORMAL, false);
    Get<Gamma>().Request(PopupPriority::LOW, false);
    Settle();
    popups().ClearAllPopupsOfType<Alpha>();
    EXPECT_EQ(CurrentName(), "popup_test::Beta");
    EXPECT_TRUE(Get<Beta>().IsVisible());
    Settle();
    EXPECT_FALSE(Get<Alpha>().IsVisible());
    CloseCurrent();
    EXPECT_EQ(CurrentName(), "popup_test::Gamma");
    CloseCurrent();
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

TEST_F(PopupQueue, ASecondQueueObjectReplacesTheFirstAndKeepsTheList) {
    auto& first = CreatePopups();
    Get<Alpha>().Request(PopupPriority::NORMAL, false);
    Get<Beta>().Request(PopupPriority::LOW, false);
    // Creating another queue object destroys the first one's node. Alpha stays current because the
    // list is not held by either object.
    auto& second = CreatePopups(true, "Popups2");
    EXPECT_TRUE(first.node().IsDestroyed());
    EXPECT_EQ(tessel::Popups::instance(t.app()), &second);
    EXPECT_EQ(CurrentName(), "popup_test::Alpha");
}

TEST_F(PopupQueue, ANewSceneShowsTheRequestThatWasCurrent) {
    t.app().scenes().Register({"Next", 1, [this](engine::Scene& scene) {
                                   // Built under the new scene's own root, because CreatePopups
                                   // would reuse the root it remembered from the first scene.
                                   CreatePopupsUnder(scene.CreateRoot("UI"), true, "Popups");
                               }});
    CreatePopups();
    int completions = 0;
    Get<Alpha>().Request(PopupPriority::NORMAL, false, [&] { ++completions; });
    Settle();
    t.app().scenes().LoadScene("Next");
    t.Frames(2);
    ASSERT_NE(tessel::Popups::Get<Alpha>(t.app()), nullptr);
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    // The counter starts again with the new object, while the task and its completion come over
    // from the old scene.
    EXPECT_EQ(Get<Alpha>().displays, 1) << "a new object, cloned in the new scene";
    CloseCurrent();
    EXPECT_EQ(completions, 1);
}

TEST_F(PopupQueue, WithoutAQueueObjectEveryReadReportsItAndNothingIsFiled) {
    auto& lonely = t.Root("Lonely").AddComponent<Alpha>();
    EXPECT_EQ(tessel::Popups::instance(t.app()), nullptr);
    lonely.Request(PopupPriority::NORMAL, false);
    // One report comes from the look-up above and one from the request.
    EXPECT_EQ(t.log().Count("Popups instance couldn't be found in the scene"), 2);
    EXPECT_EQ(lonely.displays, 0);
}

TEST_F(PopupQueue, AClassWithoutATemplateIsReportedByItsFullName) {
    auto& graph = t.app().sceneGraph();
    graph.BeginBuild();
    // The queue object is made by hand because the fixture always adds the five test templates.
    t.Root("UI").CreateChild("Popups").AddComponent<tessel::Popups>();
    graph.EndBuild();
    // Called directly, since the fixture's Get would dereference the null result.
    EXPECT_EQ(tessel::Popups::Get<Alpha>(t.app()), nullptr);
    EXPECT_EQ(t.log().Count("Unable to find popup popup_test::Alpha"), 1);
}

TEST_F(PopupQueue, AnAutoDismissalWithoutSlidesCompletesInsideTheRequestBeforeItsLine) {
    CreatePopups(false);
    // The completion writes to the same log as the queue, which makes their order visible. Alpha
    // is still named in the queue's line, although its completion has already run.
    Get<Alpha>().Request(PopupPriority::NORMAL, true, [] { engine::Log::Info("Alpha completed"); });
    Get<Beta>().Request(PopupPriority::HIGH, false);
    EXPECT_EQ(t.log().Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Alpha completed",
                                        "popup_test::Alpha auto-dismissed. Popup list: popup_test::Alpha"}));
    EXPECT_EQ(CurrentName(), "popup_test::Beta");
}

TEST_F(PopupQueue, ARequestMadeByAnAutoDismissedCompletionKeepsItsEntry) {
    CreatePopups(false);
    // Runs in the middle of Beta's request, while the queue is still replacing Alpha, and adds an
    // entry to the list being changed. Only Alpha's entry may be removed afterwards.
    Get<Alpha>().Request(PopupPriority::NORMAL, true,
                         [this] { Get<Gamma>().Request(PopupPriority::LOW, false); });
    Get<Beta>().Request(PopupPriority::HIGH, false);
    EXPECT_EQ(CurrentName(), "popup_test::Beta");
    CloseCurrent();
    EXPECT_EQ(CurrentName(), "popup_test::Gamma") << "the completion's request was not dropped";
    CloseCurrent();
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

TEST_F(PopupQueue, AnAutoDismissalOfAHiddenPopupDoesNotSpoilItsNextShowing) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::NORMAL, true);
    Get<Alpha>().node().SetActive(false); // closed by other code
    // Dismisses Alpha while it is hidden, so no slide-out follows. If a trace of that dismissal
    // stayed on Alpha, its next ordinary close would bypass the queue and Gamma would not come up.
    Get<Beta>().Request(PopupPriority::NORMAL, false);
    CloseCurrent();
    int completions = 0;
    Get<Alpha>().Request(PopupPriority::NORMAL, false, [&] { ++completions; });
    Get<Gamma>().Request(PopupPriority::NORMAL, false);
    Settle();
    CloseCurrent();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(CurrentName(), "popup_test::Gamma") << "the normal close went through the queue";
}

TEST_F(PopupQueue, RemoveMeFromTopDropsOnlyTheOwnFirstEntryAndClearAllLeavesTheScreen) {
    CreatePopups();
    Get<Alpha>().Request(PopupPriority::NORMAL, false);
    Get<Beta>().Request(PopupPriority::LOW, false);
    // Beta is not first, so nothing changes.
    popups().RemoveMeFromTop(Get<Beta>());
    EXPECT_EQ(CurrentName(), "popup_test::Alpha");
    popups().RemoveMeFromTop(Get<Alpha>());
    EXPECT_EQ(CurrentName(), "popup_test::Beta");
    // Removing the top entry changes only the list: Beta becomes current without being shown, and
    // Alpha stays on screen.
    EXPECT_FALSE(Get<Beta>().IsVisible()) << "nothing is shown";
    popups().ClearAll();
    EXPECT_EQ(popups().GetCurrentTask(), nullptr);
    EXPECT_TRUE(Get<Alpha>().IsVisible());
    // Alpha has no entry any more, yet it can still be closed normally.
    Get<Alpha>().hide();
    Settle();
    EXPECT_FALSE(Get<Alpha>().IsVisible());
    EXPECT_FALSE(popups().isThereAnyPopupShown());
}

} // namespace
} // namespace popup_test
