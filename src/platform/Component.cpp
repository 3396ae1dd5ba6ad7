/*
 * Runs a component's life-cycle hooks and hands its tasks to the application's scheduler with the
 * component as owner. SetEnabled only records the flag; RefreshLiveState compares the wanted state
 * with the current one and calls the hooks that are due.
 */
#include "platform/Component.h"

#include "platform/Application.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

Application& Component::app() const {
    return _node->app();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLiveState();
}

void Component::RefreshLiveState() {
    if (_torn) return;
    const bool wanted = _enabled && !IsDestroyed() && _node->activeInHierarchy();
    // No flag changes here, so a later call can still run Awake.
    if (_node->app().sceneGraph().IsBuilding() && wanted && !_awoken) {
        _node->app().sceneGraph().DeferAwake(*this);
        return;
    }
    if (wanted && !_awoken) {
        _awoken = true;
        Awake();
        // Awake itself may disable, destroy or deactivate the component; OnEnable must then not
        // follow.
        if (!_enabled || IsDestroyed() || !_node->activeInHierarchy()) return;
    }
    if (wanted == _live) return;
    // Set before the hook runs, so a nested call from inside it does not repeat the hook.
    _live = wanted;
    if (wanted) {
        OnEnable();
        if (!_started) _node->app().sceneGraph().QueueStart(*this);
    } else {
        OnDisable();
    }
}

TaskHandle Component::StartTask(FrameTask task) {
    return app().tasks().Start(std::move(task), *this);
}

void Component::StopAllTasks() {
    app().tasks().StopOwnedBy(*this);
}

std::string Component::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    const auto colons = full.rfind("::");
    // "engine::Component" becomes "Component".
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

} // namespace engine
