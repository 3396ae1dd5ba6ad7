/*
 * Shows a message with one button, passing its texts from show to OnDisplay in a payload and
 * wrapping the caller's callback in a completion that tidies up first.
 */
#include "ui/PopupGenericInfo.h"

#include "audio/SoundManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "ui/Popups.h"

namespace tessel {

void PopupGenericInfo::show(const std::string& title, const std::string& content, const std::string& okBtn,
                            std::function<void()> callback, bool playErrorSound) {
    auto payload = std::make_shared<Payload>();
    payload->title = title;
    payload->content = content;
    payload->okBtn = okBtn;
    payload->playErrorSound = playErrorSound;
    engine::Application& application = app();
    // Holds the application instead of this and looks the panel up when it runs, so it does not
    // rely on the panel that filed the request.
    payload->OnComplete = [&application, callback = std::move(callback)] {
        // Cleared before the callback, which may show this popup again with a new message that a
        // later clear would wipe.
        if (auto* info = Popups::Get<PopupGenericInfo>(application); info && info->contentField)
            info->contentField->text.clear();
        if (callback) callback();
    };
    AddToQueue(PopupPriority::NORMAL, true, std::move(payload));
}

bool PopupGenericInfo::OnDisplay(const PopupTask& popupTask) {
    // The task knows only the base payload, so the cast yields null both for a missing payload and
    // for one of another kind.
    const auto* payload = dynamic_cast<const Payload*>(popupTask.Payload.get());
    if (!payload) {
        engine::Log::Error("PopupGenericInfo was asked to show a request without its payload; closing it");
        hide();
        return false;
    }
    if (contentField) contentField->text = payload->content;
    if (titleField) titleField->text = payload->title;
    if (okButtonField) okButtonField->text = payload->okBtn;
    if (SoundManager* sound = SoundManager::instance()) sound->playUISound(SoundClipId::POPUP, 0);
    return true;
}

void PopupGenericInfo::dismiss() {
    hide();
}

} // namespace tessel
