/*
 * Keeps an ordered list of handlers without payload and calls them on Invoke, which the editor's
 * debug raise also goes through.
 */
#pragma once

#include "channels/BaseSubscribableDataAsset.h"
#include "channels/HandlerList.h"

namespace Tessel::DataSystem {

// A channel without payload.
class SubscribableSO : public BaseSubscribableDataAsset {
public:
    int _editorInvokerLevel() const override { return 4; }
    std::vector<HandlerId> GetSubscribers() const override { return _subscribers.Ids(); }
    void EditorDebugInvoke() override { Invoke(); }

    // Duplicates are kept: a handler added twice runs twice per raise and needs two Unsubscribe
    // calls.
    void Subscribe(const Handler<>& handler) { _subscribers.Add(handler); }
    void Unsubscribe(const Handler<>& handler) { _subscribers.Remove(handler); }
    void Invoke();

protected:
    using BaseSubscribableDataAsset::BaseSubscribableDataAsset;

private:
    HandlerList<> _subscribers;
};

} // namespace Tessel::DataSystem
