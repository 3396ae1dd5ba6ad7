#pragma once

#include "platform/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
class Component;
class Node;
class Scene;
struct SceneDefinition;
struct Template;

// The loaded scenes and the lifecycle of every node and component in them.
class SceneGraph {
public:
    explicit SceneGraph(Application& app);
    ~SceneGraph();

    Scene& activeScene() const { return *_active; }
    Scene& persistentScene() const { return *_persistent; }

    Node& CreateNode(std::string name, Node* parent = nullptr);
    // The template's root is placed under `parent` with the template's local placement.
    Node& Instantiate(const Template& t, Node* parent);
    // The template's root is placed at a world position under `parent`.
    Node& Instantiate(const Template& t, Vec3 worldPosition, Node* parent);
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Moves a root node into the scene that outlives scene loads.
    void DontDestroyOnLoad(Node& node);

    // Scene replacement: everything but the kept-alive nodes goes, then the new scene is built.
    void ReplaceScene(const SceneDefinition& definition);

    // Components made while a hierarchy is being built wake only once it is complete.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return _buildDepth > 0; }

    // Frame phases
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessRemovals();
    void BroadcastPause(bool paused);

    // Hooks from nodes and components
    void Register(Component& component) { _components.push_back(&component); }
    void QueueStart(Component& component) { _unstarted.push_back(&component); }
    void DeferAwake(Component& component) { _deferred.push_back(&component); }

    size_t componentCount() const { return _components.size(); }
    // The frame's closing check in debug builds (see DebugCheck): every link of the tree agrees with
    // its other end, the registry holds exactly the components in the scenes, none of them torn down,
    // and whatever is marked destroyed is waiting for its removal.
    void CheckGraph() const;
    void DestroyEverything();

private:
    // OnDisable and OnDestroy, then the component's tasks end; the memory goes after the sweep.
    void TearDown(Component& component);
    void TearDown(Node& node);
    void Sweep();
    void CheckSubtree(const Node& node, const Node* parent, const Scene& scene) const;
    bool IsRemovalPending(const Node& node) const;
    bool IsRemovalPending(const Component& component) const;

    Application& _app;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::vector<Component*> _components;
    std::vector<Component*> _unstarted;
    std::vector<Component*> _deferred;
    std::vector<Node*> _nodeRemovals;
    std::vector<Component*> _componentRemovals;
    // The components the check finds in the scenes; kept, so that checked frames allocate nothing.
    mutable std::vector<const Component*> _checked;
    int _buildDepth = 0;
    bool _needsSweep = false;
};

} // namespace engine
