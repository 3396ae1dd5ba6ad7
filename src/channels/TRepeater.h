#pragma once

#include "channels/TSubscribableSO.h"
#include "platform/Component.h"
#include "util/EventList.h"

namespace Tessel::DataSystem {

// Forwards every raise of a channel with payload T, with that payload, to an authored event list,
// while enabled. A data channel's current value is not delivered on enable.
template <class T> class TRepeater : public engine::Component {
public:
    // Authored.
    EventList<T> _onEventRaised;

protected:
    TRepeater() = default;

    // The repeater's channel, or none.
    virtual TSubscribableSO<T>* _tSubscribableSO() const = 0;

    void OnEnable() override {
        if (TSubscribableSO<T>* channel = _tSubscribableSO())
            channel->Subscribe({*this, &TRepeater::OnEventRaised});
    }
    void OnDisable() override {
        if (TSubscribableSO<T>* channel = _tSubscribableSO())
            channel->Unsubscribe({*this, &TRepeater::OnEventRaised});
    }

private:
    void OnEventRaised(const T& arg) { _onEventRaised.Invoke(arg); }
};

} // namespace Tessel::DataSystem
