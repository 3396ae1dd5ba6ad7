/*
 * Asks a question and runs the callback for the answer. show packs texts and callbacks into a
 * payload, OnDisplay fills the fields, and a button stores the answer in _yesChosen before the
 * slide-out, at whose end the completion reads it.
 */
#include "ui/PopupGenericConfirm.h"

#include "audio/SoundManager.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace tessel {
namespace {

void SetText(const engine::Ref<engine::Text>& field, const std::string& text) {
    if (field) field->text = text;
}

void PlayUISound(SoundClipId id) {
    if (SoundManager* sound = SoundManager::instance()) sound->playUISound(id, 0);
}

} // namespace

void PopupGenericConfirm::show(const std::string& title, const std::string& content,
                               const std::string& yesBtn, const std::string& noBtn,
                               std::function<void()> yesCallback, std::function<void()> noCallback) {
    auto payload = std::make_shared<Payload>();
    payload->title = title;
    payload->content = content;
    payload->yesBtn = yesBtn;
    payload->noBtn = noBtn;
    const engine::Ref<PopupGenericConfirm> self(this);
    payload->OnComplete = [self, yesCallback = std::move(yesCallback), noCallback = std::move(noCallback)] {
        // Whatever closes the popup without a pressed yes counts as no, including a dismissal or a
        // panel that is gone. The answer is copied first because yesCallback may show this panel
        // again, which resets the flag.
        const bool yes = self && self->_yesChosen;
        if (yes && yesCallback) yesCallback();
        if (!yes && noCallback) noCallback();
    };
    AddToQueue(PopupPriority::NORMAL, true, std::move(payload));
}

bool PopupGenericConfirm::OnDisplay(const PopupTask& popupTask) {
    // The flag belongs to the panel, which later requests reuse, so an earlier yes must not carry
    // over.
    _yesChosen = false;
    const auto* payload = dynamic_cast<const Payload*>(popupTask.Payload.get());
    if (!payload) {
        engine::Log::Error("PopupGenericConfirm was asked to show a request without its payload; closing it");
        // ShowNow has already activated the node, so it has to be closed here; returning false
        // keeps ShowNow from sliding it in again.
        hide();
        return false;
    }
    SetText(contentField, payload->content);
    SetText(titleField, payload->title);
    SetText(yesButtonField, payload->yesBtn);
    SetText(noButtonField, payload->noBtn);
    PlayUISound(SoundClipId::POPUP);
    return true;
}

void PopupGenericConfirm::onConfirmYes() {
    _yesChosen = true;
    PlayUISound(SoundClipId::BUTTON_CONFIRM);
    hide();
}

void PopupGenericConfirm::onConfirmNo() {
    _yesChosen = false;
    PlayUISound(SoundClipId::BUTTON_CLICK);
    hide();
}

void PopupGenericConfirm::dismiss() {
    hide();
}

} // namespace tessel
