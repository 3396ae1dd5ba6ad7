#include "channels/Repeater.h"

namespace Tessel::DataSystem {

void Repeater::OnEnable() {
    if (SubscribableSO* channel = _eventSO.get()) channel->Subscribe({*this, &Repeater::OnEventRaised});
}

void Repeater::OnDisable() {
    // A handler made afresh is equal to the one made at enable, so this removes that entry.
    if (SubscribableSO* channel = _eventSO.get()) channel->Unsubscribe({*this, &Repeater::OnEventRaised});
}

void Repeater::OnEventRaised() {
    _onEventRaised.Invoke();
}

} // namespace Tessel::DataSystem
