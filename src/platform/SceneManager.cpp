/*
 * Turns load requests into scene replacements at the end of the frame. LoadScene stores a build
 * index and LoadSceneAsync an operation; EndOfFrame takes them up, the background one first, and
 * hands the definition to SceneGraph::ReplaceScene. Nothing here removes a definition, so an index
 * accepted by a request can still be found when it activates.
 */
#include "platform/SceneManager.h"

#include "platform/DebugCheck.h"
#include "platform/Log.h"
#include "platform/SceneGraph.h"

#include <algorithm>

namespace engine {

void SceneManager::Register(SceneDefinition definition) {
    if (Find(definition.name) || Find(definition.buildIndex)) {
        DebugCheck::Fail("scene \"" + definition.name + "\" or build index " +
                         std::to_string(definition.buildIndex) + " is registered twice; the first one stays");
        return;
    }
    _definitions.push_back(std::move(definition));
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& d : _definitions) names.push_back(d.name);
    return names;
}

// The pointer leads into _definitions and can dangle after the next Register, so it is not for
// keeping; LoadScene stores the index instead.
const SceneDefinition* SceneManager::Find(const std::string& name) const {
    for (const auto& d : _definitions)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneDefinition* SceneManager::Find(int buildIndex) const {
    for (const auto& d : _definitions)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

bool SceneManager::LoadScene(const std::string& name) {
    const auto* d = Find(name);
    if (!d) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    _pending = d->buildIndex;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!Find(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return false;
    }
    // There is one slot, so the last request before the frame ends wins.
    _pending = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    if (!Find(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        // The caller still gets an operation rather than null, but EndOfFrame does not advance it.
        return op;
    }
    _async = op;
    _asyncFrames = 0;
    return op;
}

Scene& SceneManager::GetActiveScene() const {
    return _graph.activeScene();
}

void SceneManager::EndOfFrame() {
    _justActivated = false;
    if (_async) {
        ++_asyncFrames;
        auto op = _async;
        // A scene is built when it activates, so nothing is left to load once the frame that started
        // the load is over; progress says so at once instead of counting frames.
        op->_progress = 0.9f;
        if (op->_progress >= 0.9f && op->_allowActivation) {
            // Cleared before activation, so a load requested while the new scene is being built is
            // kept; op holds the operation alive for its callbacks.
            _async.reset();
            Activate(*Find(op->buildIndex));
            op->_progress = 1.0f;
            op->_done = true;
            for (auto& callback : op->_completed) callback(*op);
        }
    }
    if (_pending) {
        const int index = *_pending;
        _pending.reset();
        Activate(*Find(index));
    }
}

void SceneManager::Activate(const SceneDefinition& definition) {
    _graph.ReplaceScene(definition);
    _justActivated = true;
}

} // namespace engine
