/*
 * Puts a screen on the popup queue with a payload whose completion runs the follow-up stored by
 * CloseThen, so the follow-up waits until the slide-out has ended and the queue has let the
 * request go.
 */
#include "shell/ShellPopup.h"

#include "audio/SoundManager.h"
#include "platform/Ref.h"

void ShellPopup::Open(tessel::PopupPriority priority, bool autoDismiss) {
    if (IsVisible()) return;
    auto payload = std::make_shared<BasePayload>();
    const engine::Ref<ShellPopup> self(this);
    payload->OnComplete = [self] {
        if (self) self->RunThen();
    };
    AddToQueue(priority, autoDismiss, std::move(payload));
}

bool ShellPopup::OnDisplay(const tessel::PopupTask& /*popupTask*/) {
    // A follow-up left over from an earlier showing must not run when this one closes.
    _then = {};
    Refresh();
    if (auto* sound = tessel::SoundManager::instance()) sound->playUISound(tessel::SoundClipId::POPUP, 0);
    return true;
}

void ShellPopup::CloseThen(std::function<void()> then) {
    if (!IsVisible()) {
        if (then) then();
        return;
    }
    _then = std::move(then);
    hide();
}

void ShellPopup::RunThen() {
    // Taken out first: what runs may open this screen again and give it a new one.
    auto then = std::move(_then);
    _then = {};
    if (then) then();
}
