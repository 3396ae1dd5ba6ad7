#pragma once

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "ui/BasePopup.h"
#include "ui/PopupTask.h"
#include "ui/PopupTemplate.h"
#include "ui/PopupType.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Application;
} // namespace engine

namespace tessel {

// Decides which popup is on screen. Every request waits in one list ordered by priority; the first
// entry is the current popup. A more important request pushes the current popup aside, and the next
// request is shown when the current popup has closed. There is one live popup object per class,
// cloned from its template on first use.
//
// The list and the template registry belong to the run and outlive scene loads; the component lives
// in the scene and the newest one created wins the class-wide slot.
class Popups : public engine::Component {
public:
    // Authored: the popup templates this scene offers.
    std::vector<PopupTemplate> templates;

    // The registered object, looked up in the active scene when none is registered.
    static Popups* instance(engine::Application& app);
    // The live popup of class T, brought to the front of its siblings.
    template <class T> static T* Get(engine::Application& app);
    static BasePopup* Get(engine::Application& app, const PopupType& t);

    void Enqueue(PopupTask task, BasePopup& popup);
    // The current popup has closed: drops its entry, runs onComplete, shows the next.
    void ShowNext(const std::function<void()>& onComplete);
    void ClearAll();
    void ClearAllIncludingCache();
    template <class T> void ClearAllPopupsOfType() { ClearAllPopupsOfType(PopupType::Of<T>()); }
    void ClearAllPopupsOfType(const PopupType& T);
    void RemoveMeFromTop(const BasePopup& me);
    void SetLastShown(BasePopup& basePopup);
    bool IsPopupTypeShown(const PopupType& T) const;
    // None for an empty list.
    const PopupTask* GetCurrentTask() const;
    bool isThereAnyPopupAnymating();
    bool isThereAnyPopupShown() const;

    // A new run in the same process (a test) starts with no requests and no templates.
    static void ForgetRun();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Entry {
        PopupTask task;
        PopupType type;
        // Tells entries apart while callbacks change the list under a running operation.
        uint64_t id;
    };

    static void initialiseIfItHasnt(engine::Application& app, Popups* current);
    static Popups* FindInActiveScene(engine::Application& app);
    void setAllTemplates();
    BasePopup* Cached(const PopupType& t) const;
    engine::Node* CloneTemplate(const PopupType& t);
    BasePopup* FirstPopup();
    void Remove(uint64_t id);
    static std::string ListText();
    static std::string MissingPopupLine(const PopupType& t) { return "Unable to find popup " + t.FullName(); }

    static inline std::map<PopupType, engine::Template> _templates;
    static inline engine::Ref<Popups> _instance;
    static inline std::list<Entry> _popupList;
    static inline uint64_t _nextEntryId = 1;
    std::map<PopupType, engine::Ref<BasePopup>> _popupsOnStageCached;
    std::vector<engine::Ref<BasePopup>> _lastShown;
};

template <class T> T* Popups::Get(engine::Application& app) {
    Popups* popups = instance(app);
    if (!popups) return nullptr;
    const PopupType type = PopupType::Of<T>();
    if (BasePopup* cached = popups->Cached(type)) {
        cached->node().SetAsLastSibling();
        return dynamic_cast<T*>(cached);
    }
    if (engine::Node* clone = popups->CloneTemplate(type)) {
        if (T* popup = clone->GetComponent<T>()) {
            popups->_popupsOnStageCached[type] = engine::Ref<BasePopup>(popup);
            return popup;
        }
    }
    engine::Log::Error(MissingPopupLine(type));
    return nullptr;
}

} // namespace tessel
