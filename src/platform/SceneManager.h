#pragma once

#include "platform/AsyncOperation.h"
#include "platform/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneGraph;

// Scenes registered by name and build index; loads happen at the end of the frame.
class SceneManager {
public:
    explicit SceneManager(SceneGraph& graph) : _graph(graph) {}

    // A second scene of the same name or build index is refused; the first stays.
    void Register(SceneDefinition definition);
    std::vector<std::string> Names() const;
    const SceneDefinition* Find(const std::string& name) const;
    const SceneDefinition* Find(int buildIndex) const;

    // Both replace every loaded scene except the kept-alive nodes. Returns false for an unknown scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& GetActiveScene() const;
    // End of frame: advances background loads and performs a pending load.
    void EndOfFrame();
    bool HasPendingLoad() const { return _pending.has_value(); }
    // A scene loading in the background, in the first frames of its load: frames that only show a
    // load's progress need not keep time, but a load the game never lets activate is not worth spinning for.
    bool LoadingInBackground() const { return _async && _asyncFrames < kUnpacedLoadFrames; }
    static constexpr int kUnpacedLoadFrames = 8;
    // Whether the last frame's end activated a scene: its first frame is what the player waited for,
    // so it need not wait for the clock either.
    bool JustActivated() const { return _justActivated; }

private:
    void Activate(const SceneDefinition& definition);

    SceneGraph& _graph;
    std::vector<SceneDefinition> _definitions;
    std::optional<int> _pending;
    std::shared_ptr<AsyncOperation> _async;
    int _asyncFrames = 0;
    bool _justActivated = false;
};

} // namespace engine
