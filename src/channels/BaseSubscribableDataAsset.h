#pragma once

#include "channels/HandlerId.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace Tessel::DataSystem {

// A channel: a data asset that components refer to, raise and subscribe to. The handler lists live
// only while the asset is loaded and are never stored with it.
class BaseSubscribableDataAsset : public engine::Object {
public:
    // Authored.
    std::string _description;
    bool _debugInvoke = false;

    // Editor bookkeeping only.
    virtual int _editorInvokerLevel() const { return 2; }
    virtual void OnEditorChange() {}
    // The current handlers in the order they will be called.
    virtual std::vector<HandlerId> GetSubscribers() const = 0;
    virtual void EditorDebugInvoke() {}

    void StoreDelegates() {}
    void StoreInvokes() {}

protected:
    explicit BaseSubscribableDataAsset(std::string name) : engine::Object(std::move(name)) {}
};

} // namespace Tessel::DataSystem
