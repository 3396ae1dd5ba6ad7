#pragma once

#include "platform/FrameTask.h"
#include "platform/Object.h"

#include <string>

namespace engine {

class Application;
class Node;

// A behaviour attached to a node. The engine calls the hooks; a derived class overrides
// the ones it needs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node& node() const { return *_node; }
    Application& app() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active node, and not being removed.
    bool isActiveAndEnabled() const { return _live; }

    template <class T> T* GetComponent() const;

    // Runs the task's first step now, inside this call; the task ends when this component is destroyed.
    TaskHandle StartTask(FrameTask task);
    void StopAllTasks();

    // Short name of the most-derived class, for log lines.
    std::string ClassName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override these is left out of the frame's updates after the first call.
    virtual void Update() { _updates = false; }
    virtual void LateUpdate() { _lateUpdates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Node;
    friend class SceneGraph;

    // Brings Awake/OnEnable/OnDisable in line with the enabled flag and the node's activity.
    void RefreshLiveState();

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _torn = false;
    bool _updates = true;
    bool _lateUpdates = true;
};

} // namespace engine

#include "platform/Node.h"

template <class T> T* engine::Component::GetComponent() const {
    return _node->GetComponent<T>();
}
