/*
 * Checks which node receives pointer events, and in what order, when the pointer moves, presses
 * and releases over overlapping boxes. Each target carries a Recorder, and all recorders of a test
 * append to the fixture's one events list, so the order of entries is the order of delivery across
 * nodes. Tests of plain presses go through TapEvents, which hides enter and exit. Tests that drag
 * drive the pointer step by step and clear the list after the first move.
 */
#include "UITestSupport.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/PointerHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every pointer event it gets as "node:event".
class Recorder : public engine::Component, public engine::PointerHandler {
public:
    // The log is borrowed from the fixture and shared with the other recorders.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerEnter(const engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { _log.push_back(node().name() + ":" + what); }
    std::vector<std::string>& _log;
};

class PointerDelivery : public ::testing::Test {
protected:
    // The box brings the Image that the pointer can hit, and the Recorder makes the node a handler
    // for what is hit.
    engine::Node& Target(engine::Node& parent, const std::string& name, engine::Vec2 corner,
                         engine::Vec2 size) {
        auto& node = ui.Box(parent, name, corner, size);
        node.AddComponent<Recorder>(events);
        return node;
    }
    // Presses and releases without moving, and keeps only the press and release events.
    std::vector<std::string> TapEvents(engine::Vec2 at) {
        // Moving there first gets the enter and exit events of the journey out of the way, so the
        // clear drops them along with the entries of an earlier tap.
        ui.MoveTo(at);
        events.clear();
        ui.Tap(at);
        std::erase_if(events,
                      [](const std::string& e) { return e.ends_with("enter") || e.ends_with("exit"); });
        return events;
    }

    UIScene ui;
    std::vector<std::string> events;
};

TEST_F(PointerDelivery, ALaterSiblingIsOnTopAndTakesTheWholePress) {
    Target(ui.canvas(), "Back", {0, 0}, {200, 200});
    Target(ui.canvas(), "Front", {100, 100}, {200, 200});
    // The point lies in the shared square from 100 to 200. Back must stay silent for the press,
    // the release and the click alike.
    EXPECT_THAT(TapEvents({150, 150}), ElementsAre("Front:down", "Front:up", "Front:click"));
    EXPECT_THAT(TapEvents({50, 50}), ElementsAre("Back:down", "Back:up", "Back:click"));
}

TEST_F(PointerDelivery, AHigherSortingOrderWinsWhereverTheCanvasSits) {
    // The upper canvas is created first, so creation order alone would not put it in front; only
    // its sortingOrder does.
    auto& upper = ui.t.Root("Upper").AddComponent<engine::Canvas>();
    upper.sortingOrder = 5;
    Target(upper.node(), "OnUpper", {0, 0}, {200, 200});
    auto& lower = ui.t.Root("Lower").AddComponent<engine::Canvas>();
    Target(lower.node(), "OnLower", {0, 0}, {200, 200});
    EXPECT_THAT(TapEvents({50, 50}), ElementsAre("OnUpper:down", "OnUpper:up", "OnUpper:click"));
    upper.sortingOrder = -1;
    EXPECT_THAT(TapEvents({50, 50}), ElementsAre("OnLower:down", "OnLower:up", "OnLower:click"));
}

TEST_F(PointerDelivery, GraphicsThatDoNotCatchThePointerAndInactiveOnesAreLookedThrough) {
    Target(ui.canvas(), "Under", {0, 0}, {200, 200});
    // Both covers have a Recorder of their own, so either would show up in the list if it caught
    // the press.
    auto& glass = Target(ui.canvas(), "Glass", {0, 0}, {200, 200});
    glass.GetComponent<engine::Image>()->raycastTarget = false;
    auto& hidden = Target(ui.canvas(), "Hidden", {0, 0}, {200, 200});
    hidden.SetActive(false);
    EXPECT_THAT(TapEvents({50, 50}), ElementsAre("Under:down", "Under:up", "Under:click"));
}

TEST_F(PointerDelivery, AHitOnAPictureGoesToTheNearestHandlerAbove) {
    auto& panel = Target(ui.canvas(), "Panel", {0, 0}, {300, 300});
    // The icon has a picture but no Recorder. The hit lands on it, and the event climbs to the
    // panel.
    ui.Box(panel, "Icon", {10, 10}, {50, 50});
    EXPECT_THAT(TapEvents({20, 20}), ElementsAre("Panel:down", "Panel:up", "Panel:click"));
}

TEST_F(PointerDelivery, AReleaseOverAnotherElementIsNoClick) {
    Target(ui.canvas(), "A", {0, 0}, {100, 100});
    Target(ui.canvas(), "B", {200, 0}, {100, 100});
    ui.MoveTo({50, 50});
    events.clear();
    ui.Press({50, 50});
    ui.MoveTo({250, 50});
    ui.Release({250, 50});
    // The release still goes to A, where the press began, although the pointer is over B. A click
    // needs both to be on the same element.
    EXPECT_THAT(events, ElementsAre("A:down", "A:exit", "B:enter", "A:up"));
}

TEST_F(PointerDelivery, LeavingAndComingBackBeforeTheReleaseStillClicks) {
    Target(ui.canvas(), "A", {0, 0}, {100, 100});
    ui.MoveTo({50, 50});
    events.clear();
    ui.Press({50, 50});
    // This point is outside A. Leaving does not cancel the press, because the click depends on
    // where the release happens.
    ui.MoveTo({400, 400});
    ui.MoveTo({60, 60});
    ui.Release({60, 60});
    EXPECT_THAT(events, ElementsAre("A:down", "A:exit", "A:enter", "A:up", "A:click"));
}

TEST_F(PointerDelivery, MissingEverythingDeliversNothing) {
    Target(ui.canvas(), "A", {0, 0}, {100, 100});
    EXPECT_THAT(TapEvents({400, 400}), IsEmpty());
    // The ray cast is also asked directly, since an empty event list alone would not show that no
    // node was hit.
    EXPECT_EQ(engine::EventSystem::Raycast(engine::Canvas::RootCanvases(ui.t.app()), {400, 400}), nullptr);
}

TEST_F(PointerDelivery, TheScaledCanvasIsHitWhereItIsDrawn) {
    // The reference is twice the 540 x 960 screen, so a canvas unit is half a pixel.
    auto& scaler = ui.canvas().AddComponent<engine::CanvasScaler>();
    // Width and height both give a ratio of 0.5, so the scaler's match setting has no influence
    // here.
    scaler.referenceResolution = {1080, 1920};
    auto& box = Target(ui.canvas(), "A", {100, 100}, {200, 200});
    EXPECT_EQ(box.GetComponent<engine::RectTransform>()->screenRect(),
              (engine::ScreenRect{{50, 50}, {150, 150}}));
    EXPECT_THAT(TapEvents({60, 60}), ElementsAre("A:down", "A:up", "A:click"));
    // In unscaled units the box runs from 100 to 300 and would contain this point but not (60,
    // 60), so the two taps together tell the scaled rectangle from the unscaled one.
    EXPECT_THAT(TapEvents({160, 160}), IsEmpty());
}

} // namespace
