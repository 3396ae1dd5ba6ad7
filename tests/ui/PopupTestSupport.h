#pragma once

#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "support/TestApp.h"
#include "ui/BasePopup.h"
#include "ui/Popups.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace popup_test {

// One frame at the fixed 60 Hz clock moves a slide on by a tenth.
inline constexpr float kSlideSeconds = 1.0f / 6.0f;

// A popup that remembers what it was asked to show.
class Recording : public tessel::BasePopup {
public:
    int displays = 0;
    std::vector<const tessel::PopupPayload*> shownPayloads;

    void Request(tessel::PopupPriority priority, bool autoDismiss, std::function<void()> onComplete = {}) {
        auto payload = std::make_shared<BasePayload>();
        payload->OnComplete = std::move(onComplete);
        AddToQueue(priority, autoDismiss, std::move(payload));
    }

protected:
    bool OnDisplay(const tessel::PopupTask& popupTask) override {
        ++displays;
        shownPayloads.push_back(popupTask.Payload.get());
        return true;
    }
};

class Alpha : public Recording {};
class Beta : public Recording {};
class Gamma : public Recording {};
class Delta : public Recording {};
class Epsilon : public Recording {};

inline void AddSlides(engine::Node& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("IN", engine::AnimationClip(kSlideSeconds).Scale("", {0, 0, 1}, {1, 1, 1}));
    animator.AddState("OUT", engine::AnimationClip(kSlideSeconds).Scale("", {1, 1, 1}, {0, 0, 1}));
}

template <class T> tessel::PopupTemplate TemplateOf(bool animated) {
    return tessel::PopupTemplate::Of<T>({"Popup", [animated](engine::Node& root) {
                                             root.AddComponent<engine::RectTransform>();
                                             root.AddComponent<T>();
                                             if (animated) AddSlides(root);
                                         }});
}

// The queue's class-wide state is the run's; each test is a new run.
class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() { tessel::Popups::ForgetRun(); }
    ~PopupFixture() override { tessel::Popups::ForgetRun(); }

    // A Popups object under a canvas-like root, offering the five test popups.
    tessel::Popups& CreatePopups(bool animated = true, const std::string& name = "Popups") {
        if (!_ui) _ui = &t.Root("UI");
        return CreatePopupsUnder(*_ui, animated, name);
    }
    tessel::Popups& CreatePopupsUnder(engine::Node& parent, bool animated, const std::string& name) {
        auto& graph = t.app().sceneGraph();
        graph.BeginBuild();
        auto& popups = parent.CreateChild(name).AddComponent<tessel::Popups>();
        popups.templates = moreTemplates;
        for (auto&& t : {TemplateOf<Alpha>(animated), TemplateOf<Beta>(animated), TemplateOf<Gamma>(animated),
                         TemplateOf<Delta>(animated), TemplateOf<Epsilon>(animated)})
            popups.templates.push_back(t);
        graph.EndBuild();
        return popups;
    }

    tessel::Popups& popups() { return *tessel::Popups::instance(t.app()); }
    template <class T> T& Get() { return *tessel::Popups::Get<T>(t.app()); }
    // Long enough for any slide to end.
    void Settle() { t.Frames(15); }

    TestApp t;
    // Offered before the five test popups.
    std::vector<tessel::PopupTemplate> moreTemplates;

private:
    engine::Node* _ui = nullptr;
};

} // namespace popup_test
