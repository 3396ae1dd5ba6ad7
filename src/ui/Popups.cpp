/*
 * Keeps the list of popup requests, whose front is the one to be on screen, and the panels that
 * show them. Enqueue either files a request behind a visible front of equal or higher priority or
 * pushes the front aside; ShowNext drops the closed front and shows the one behind it. Panels are
 * cloned from templates on first use and cached by type, so several requests can share one.
 * Showing and hiding can run callbacks that change the list, so entries are found again by id and
 * tasks are copied before use.
 */
#include "ui/Popups.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <iterator>

namespace tessel {

// ---- registration -------------------------------------------------------------------------------

Popups* Popups::instance(engine::Application& app) {
    initialiseIfItHasnt(app, nullptr);
    return _instance.get();
}

void Popups::initialiseIfItHasnt(engine::Application& app, Popups* current) {
    if (_instance) return;
    _instance = engine::Ref<Popups>(current);
    // Awake passes itself in; a call through instance passes null and has to search the scene.
    if (!_instance) _instance = engine::Ref<Popups>(FindInActiveScene(app));
    if (_instance)
        _instance->setAllTemplates();
    else
        engine::Log::Error("Popups instance couldn't be found in the scene");
}

Popups* Popups::FindInActiveScene(engine::Application& app) {
    for (engine::Node* root : app.sceneGraph().activeScene().GetRootNodes())
        if (auto* found = root->GetComponentInChildren<Popups>()) return found;
    return nullptr;
}

void Popups::Awake() {
    // The newest object takes over. The old reference must be reset first, because
    // initialiseIfItHasnt returns early while an instance is set.
    if (_instance && _instance.get() != this) {
        _instance->node().Destroy();
        _instance.Reset();
    }
    initialiseIfItHasnt(app(), this);
}

void Popups::setAllTemplates() {
    for (const PopupTemplate& t : templates)
        if (t.tmpl.build && !_templates.contains(t.type)) _templates.emplace(t.type, t.tmpl);
}

void Popups::ForgetRun() {
    _templates.clear();
    _popupList.clear();
    _instance.Reset();
}

// ---- popup objects ------------------------------------------------------------------------------

BasePopup* Popups::Cached(const PopupType& t) const {
    const auto it = _popupsOnStageCached.find(t);
    // An empty Ref gives null just as a missing entry does, and Get then clones a new panel into
    // its place.
    return it == _popupsOnStageCached.end() ? nullptr : it->second.get();
}

engine::Node* Popups::CloneTemplate(const PopupType& t) {
    const auto it = _templates.find(t);
    if (it == _templates.end()) return nullptr;
    engine::Node& clone = app().sceneGraph().Instantiate(it->second, node().parent());
    // IsVisible looks at the node's own active flag, so a clone left active would pass for a popup
    // already on screen and ShowNext would not show it.
    clone.SetActive(false);
    return &clone;
}

BasePopup* Popups::Get(engine::Application& app, const PopupType& t) {
    Popups* popups = instance(app);
    if (!popups) return nullptr;
    if (BasePopup* cached = popups->Cached(t)) return cached;
    if (engine::Node* clone = popups->CloneTemplate(t)) {
        if (auto* popup = clone->GetComponent<BasePopup>()) {
            popups->_popupsOnStageCached[t] = engine::Ref<BasePopup>(popup);
            return popup;
        }
    }
    engine::Log::Error(MissingPopupLine(t));
    return nullptr;
}

BasePopup* Popups::FirstPopup() {
    return _popupList.empty() ? nullptr : Get(app(), _popupList.front().type);
}

// ---- the list -----------------------------------------------------------------------------------

std::string Popups::ListText() {
    std::string text;
    for (const Entry& e : _popupList) {
        if (!text.empty()) text += ",";
        text += e.task.Type.FullName();
    }
    return text;
}

void Popups::Remove(uint64_t id) {
    std::erase_if(_popupList, [id](const Entry& e) { return e.id == id; });
}

void Popups::Enqueue(PopupTask task, BasePopup& popup) {
    if (!_popupList.empty()) {
        const Entry& first = _popupList.front();
        BasePopup* firstPopup = FirstPopup();
        // The newcomer waits only behind a front that is really showing and at least as important;
        // equal priority does not interrupt.
        if (first.task.Priority >= task.Priority && firstPopup && firstPopup->IsVisible()) {
            engine::Log::Info(task.Type.FullName() + " not shown immediately. Popup list: " + ListText());
            // Goes behind the waiting requests of equal or higher priority, so equals keep their
            // order of arrival. With priorities 2, 1, 0 in the list, a new 1 gives 2, 1, 1, 0.
            auto at = _popupList.begin();
            while (std::next(at) != _popupList.end() && std::next(at)->task.Priority >= task.Priority) ++at;
            _popupList.insert(std::next(at),
                              Entry{std::move(task), PopupType::OfObject(popup), _nextEntryId++});
            return;
        }
        if (first.task.AutoDismiss) {
            // Copied because AutoDismiss can finish at once when there is no animator, and the
            // completion it runs may change the list and leave `first` dangling.
            const uint64_t dismissed = first.id;
            const PopupType dismissedType = first.type;
            if (firstPopup) firstPopup->AutoDismiss();
            engine::Log::Info(dismissedType.FullName() + " auto-dismissed. Popup list: " + ListText());
            Remove(dismissed);
        } else if (firstPopup) {
            // The entry stays in the list, behind the newcomer, so it can be shown again later.
            firstPopup->HideSilently(nullptr);
        }
    }
    // The popup gets its own copy: a popup that closes itself while being shown may remove the
    // list entry in the middle of ShowNow.
    const PopupTask shown = task;
    _popupList.push_front(Entry{std::move(task), PopupType::OfObject(popup), _nextEntryId++});
    popup.ShowNow(shown);
}

void Popups::ShowNext(const std::function<void()>& onComplete) {
    if (!_popupList.empty()) _popupList.pop_front();
    if (onComplete) onComplete();
    // Tested again because the completion may have emptied the list or added to it.
    if (_popupList.empty()) return;
    BasePopup* next = FirstPopup();
    // If the completion has opened a popup of its own, that one is in front and visible already,
    // and must not be started twice.
    if (next && !next->IsVisible()) next->ShowNow(PopupTask(_popupList.front().task));
}

void Popups::ClearAll() {
    _popupList.clear();
}

void Popups::ClearAllIncludingCache() {
    ClearAll();
    _popupsOnStageCached.clear();
}

void Popups::ClearAllPopupsOfType(const PopupType& T) {
    bool firstRemoved = false;
    for (auto it = _popupList.begin(); it != _popupList.end();) {
        BasePopup* popup = it->task.Type == T ? Get(app(), it->type) : nullptr;
        // Requests whose panel is not active stay in the list, even when they are of the given
        // type.
        if (!popup || !popup->IsVisible()) {
            ++it;
            continue;
        }
        const bool wasFirst = it == _popupList.begin();
        const uint64_t id = it->id;
        popup->HideSilently(nullptr);
        // Find the place again: hiding runs callbacks that may change the list.
        it = std::find_if(_popupList.begin(), _popupList.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _popupList.end()) break;
        it = _popupList.erase(it);
        firstRemoved = firstRemoved || wasFirst;
    }
    // The next request is shown only if the front was removed; otherwise the front is still in its
    // place.
    if (!firstRemoved || _popupList.empty()) return;
    if (BasePopup* next = FirstPopup()) next->ShowNow(PopupTask(_popupList.front().task));
}

void Popups::RemoveMeFromTop(const BasePopup& me) {
    // Only drops the request: the panel is not hidden and no completion runs.
    if (!_popupList.empty() && _popupList.front().type == PopupType::OfObject(me)) _popupList.pop_front();
}

void Popups::SetLastShown(BasePopup& basePopup) {
    _lastShown.emplace_back(&basePopup);
}

bool Popups::IsPopupTypeShown(const PopupType& T) const {
    // Waiting requests of this type do not count, only the front.
    return !_popupList.empty() && _popupList.front().task.Type == T;
}

const PopupTask* Popups::GetCurrentTask() const {
    return _popupList.empty() ? nullptr : &_popupList.front().task;
}

bool Popups::isThereAnyPopupAnymating() {
    BasePopup* first = FirstPopup();
    return first && first->animating();
}

bool Popups::isThereAnyPopupShown() const {
    // True as soon as a request is listed, even if its panel is not active yet.
    return !_popupList.empty();
}

// ---- engine hooks -------------------------------------------------------------------------------

void Popups::Start() {
    // Only a request carried over from the previous scene needs showing; one made since this
    // object was created is on screen already.
    BasePopup* first = FirstPopup();
    if (first && !first->IsVisible()) first->ShowNow(PopupTask(_popupList.front().task));
}

void Popups::Update() {
    // Walked by index because CheckForAnimator may end a slide and show another popup, which
    // appends to this vector. The index stands still after an erase, as the next element has moved
    // into its slot.
    for (size_t i = 0; i < _lastShown.size();) {
        BasePopup* popup = _lastShown[i].get();
        if (popup && popup->node().activeInHierarchy()) {
            popup->CheckForAnimator();
            ++i;
        } else {
            _lastShown.erase(_lastShown.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace tessel
