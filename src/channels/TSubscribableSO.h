#pragma once

#include "channels/BaseSubscribableDataAsset.h"
#include "channels/HandlerList.h"

namespace Tessel::DataSystem {

// A channel whose raises carry a payload of type T.
template <class T> class TSubscribableSO : public BaseSubscribableDataAsset {
public:
    // Authored: the payload EditorDebugInvoke raises with.
    T _editorDebugValue{};

    int _editorInvokerLevel() const override { return 2; }
    std::vector<HandlerId> GetSubscribers() const override { return _subscribers.Ids(); }
    void EditorDebugInvoke() override { Invoke(_editorDebugValue); }

    void Subscribe(const Handler<T>& handler) { _subscribers.Add(handler); }
    void Unsubscribe(const Handler<T>& handler) { _subscribers.Remove(handler); }
    virtual void Invoke(T arg) {
        _subscribers.Raise(arg);
        StoreInvokes();
    }

protected:
    using BaseSubscribableDataAsset::BaseSubscribableDataAsset;

private:
    HandlerList<T> _subscribers;
};

} // namespace Tessel::DataSystem
