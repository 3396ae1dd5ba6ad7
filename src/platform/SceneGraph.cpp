/*
 * Drives nodes and components from creation to freeing. Building a hierarchy raises a depth
 * counter, and components deferred meanwhile are refreshed when the outermost build ends; the
 * frame phases then walk flat lists of raw component pointers. Destroy only marks and queues, so
 * objects stay in memory until ProcessRemovals runs the teardown hooks, sweeps the raw pointers
 * out of the lists and erases the owning unique_ptrs, in that order. CheckGraph compares the tree
 * with those lists.
 */
#include "platform/SceneGraph.h"

#include "platform/Application.h"
#include "platform/DebugCheck.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Template.h"

#include <algorithm>

namespace engine {

SceneGraph::SceneGraph(Application& app)
    : _app(app), _active(std::make_unique<Scene>(app, "", -1)),
      _persistent(std::make_unique<Scene>(app, "DontDestroyOnLoad", -1)) {}

SceneGraph::~SceneGraph() = default;

void SceneGraph::DestroyEverything() {
    for (auto* scene : {_active.get(), _persistent.get()})
        for (const auto& root : scene->_roots) Destroy(*root);
    ProcessRemovals();
}

Node& SceneGraph::CreateNode(std::string name, Node* parent) {
    return parent ? parent->CreateChild(std::move(name)) : _active->CreateRoot(std::move(name));
}

Node& SceneGraph::Instantiate(const Template& t, Node* parent) {
    BeginBuild();
    Node& root = CreateNode(t.name, parent);
    if (t.build) t.build(root);
    EndBuild();
    return root;
}

Node& SceneGraph::Instantiate(const Template& t, Vec3 worldPosition, Node* parent) {
    BeginBuild();
    Node& root = CreateNode(t.name, parent);
    if (t.build) t.build(root);
    // Set after the build, so it overrides a position the builder gave the root, and before
    // EndBuild, so deferred components wake with the root already in place.
    root.SetPosition(worldPosition);
    EndBuild();
    return root;
}

void SceneGraph::EndBuild() {
    // Only the outermost build wakes components: with an Instantiate inside a builder the depth
    // goes from 2 to 1 and returns, then from 1 to 0 and continues.
    if (--_buildDepth > 0) return;
    std::vector<Component*> deferred;
    // Waking a component can start and end another build, which changes _deferred; the swapped-out
    // list stays stable under the loop.
    deferred.swap(_deferred);
    for (Component* c : deferred) c->RefreshLiveState();
}

namespace {
void MarkSubtreeDestroyed(Node& node) {
    node.MarkDestroyed();
    for (const auto& c : node.components()) c->MarkDestroyed();
    for (const auto& child : node.children()) MarkSubtreeDestroyed(*child);
}
} // namespace

void SceneGraph::Destroy(Node& node) {
    // A node already marked through an ancestor returns here too, so one subtree needs only one
    // queue entry.
    if (node.IsDestroyed()) return;
    MarkSubtreeDestroyed(node);
    _nodeRemovals.push_back(&node);
}

void SceneGraph::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    _componentRemovals.push_back(&component);
}

void SceneGraph::DontDestroyOnLoad(Node& node) {
    Node* root = &node;
    while (root->parent()) root = root->parent();
    if (&root->scene() == _persistent.get()) return;
    auto& from = root->scene()._roots;
    auto it = std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    // The unique_ptr moves but the node keeps its address, so pointers and references to it hold;
    // erase then drops the emptied slot.
    _persistent->_roots.push_back(std::move(*it));
    from.erase(it);
    root->MoveToScene(*_persistent);
}

void SceneGraph::ReplaceScene(const SceneDefinition& definition) {
    // The old roots are torn down while their scene is still the active one; the persistent
    // scene's roots are not queued here.
    for (const auto& root : _active->_roots) Destroy(*root);
    ProcessRemovals();
    _active = std::make_unique<Scene>(_app, definition.name, definition.buildIndex);
    BeginBuild();
    if (definition.build) definition.build(*_active);
    EndBuild();
}

void SceneGraph::RunStart() {
    // Starts requested while starting run in the same pass, as a component made in Start
    // should still start before the first Update of this frame.
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* c = _unstarted[i];
        // A disabled component is skipped but stays queued, so it starts in a later pass once it
        // is active and enabled.
        if (!c || c->_started || c->_torn || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        c->Start();
    }
    std::erase_if(_unstarted, [](Component* c) { return !c || c->_started || c->_torn; });
}

void SceneGraph::RunUpdate() {
    // Update may register components and make the vector grow, so the loop goes by index and
    // newcomers wait for the next call: with 10 at entry, an eleventh is not updated now.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_updates && c->_started && c->isActiveAndEnabled() && !c->IsDestroyed()) c->Update();
    }
}

void SceneGraph::RunLateUpdate() {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_lateUpdates && c->_started && c->isActiveAndEnabled() && !c->IsDestroyed()) c->LateUpdate();
    }
}

void SceneGraph::BroadcastPause(bool paused) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i)
        if (!_components[i]->_torn) _components[i]->OnApplicationPause(paused);
}

void SceneGraph::TearDown(Component& c) {
    if (c._torn) return;
    if (c._live) {
        c._live = false;
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy; it is still marked torn below, so the sweep
    // drops it.
    if (c._awoken) c.OnDestroy();
    c._torn = true;
    _app.tasks().StopOwnedBy(c);
    _needsSweep = true;
}

void SceneGraph::TearDown(Node& node) {
    for (const auto& c : node.components()) TearDown(*c);
    for (const auto& child : node.children()) TearDown(*child);
}

void SceneGraph::ProcessRemovals() {
    // Teardown hooks may ask for more removals; keep going until none are left.
    while (!_nodeRemovals.empty() || !_componentRemovals.empty()) {
        std::vector<Node*> nodes;
        nodes.swap(_nodeRemovals);
        std::vector<Component*> comps;
        comps.swap(_componentRemovals);

        // A node whose ancestor goes too is removed with that ancestor.
        std::vector<Node*> tops;
        for (Node* n : nodes) {
            bool covered = false;
            // Destroying child C and then its parent P queues both. C finds P destroyed and is
            // left out, so tops holds P alone and C is not erased through a parent that is already
            // freed.
            for (Node* p = n->parent(); p && !covered; p = p->parent()) covered = p->IsDestroyed();
            if (!covered) tops.push_back(n);
        }
        for (Component* c : comps)
            if (!c->node().IsDestroyed()) TearDown(*c);
        for (Node* n : tops) TearDown(*n);
        // Must come before the erasures below: the sweep reads _torn through the raw pointers,
        // which would dangle once the components are freed.
        Sweep();
        for (Component* c : comps) {
            // Not torn here means a hook destroyed the node during this pass; the component goes
            // with that node in the next one.
            if (!c->_torn) continue;
            auto& list = c->node()._components;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        for (Node* n : tops)
            if (std::erase_if(n->Siblings(), [n](const auto& p) { return p.get() == n; }) == 0)
                DebugCheck::Fail(n->MissingFromParent());
    }
}

void SceneGraph::Sweep() {
    if (!_needsSweep) return;
    _needsSweep = false;
    std::erase_if(_components, [](Component* c) { return c->_torn; });
    std::erase_if(_unstarted, [](Component* c) { return c->_torn; });
    std::erase_if(_deferred, [](Component* c) { return c->_torn; });
}

void SceneGraph::CheckGraph() const {
    _checked.clear();
    for (const Scene* scene : {_active.get(), _persistent.get()})
        for (const auto& root : scene->_roots) CheckSubtree(*root, nullptr, *scene);
    std::sort(_checked.begin(), _checked.end());
    for (const Component* c : _components) {
        if (c->_torn)
            DebugCheck::Fail("a torn-down component of \"" + c->node().name() + "\" is still registered");
        if (!std::binary_search(_checked.begin(), _checked.end(), c))
            DebugCheck::Fail("a registered component's node is in no scene");
    }
    // The loop above catches a registered component that is in no scene; the count catches the
    // reverse, such as 5 in the scenes against 4 registered.
    if (_checked.size() != _components.size())
        DebugCheck::Fail("a component in the scenes is not registered");
    for (const auto* list : {&_unstarted, &_deferred})
        for (const Component* c : *list)
            if (c->_torn)
                DebugCheck::Fail("a torn-down component of \"" + c->node().name() + "\" is still queued");
}

void SceneGraph::CheckSubtree(const Node& node, const Node* parent, const Scene& scene) const {
    if (node._parent != parent || node._scene != &scene)
        DebugCheck::Fail("node \"" + node.name() +
                         "\" names another parent or scene than the one holding it");
    if (node.IsDestroyed() && !IsRemovalPending(node))
        DebugCheck::Fail("node \"" + node.name() + "\" is destroyed but not waiting for its removal");
    for (const auto& c : node._components) {
        if (c->_node != &node) DebugCheck::Fail("a component of \"" + node.name() + "\" names another node");
        // Components of a destroyed node are marked along with it and need no queue entry of their
        // own, so they are exempt here.
        if (c->IsDestroyed() && !node.IsDestroyed() && !IsRemovalPending(*c))
            DebugCheck::Fail("a component of \"" + node.name() +
                             "\" is destroyed but not waiting for its removal");
        _checked.push_back(c.get());
    }
    for (const auto& child : node._children) CheckSubtree(*child, &node, scene);
}

bool SceneGraph::IsRemovalPending(const Node& node) const {
    // Destroy queues only the top of a subtree, so a marked descendant counts as pending through a
    // queued ancestor.
    for (const Node* n = &node; n; n = n->_parent)
        if (std::find(_nodeRemovals.begin(), _nodeRemovals.end(), n) != _nodeRemovals.end()) return true;
    return false;
}

bool SceneGraph::IsRemovalPending(const Component& component) const {
    return std::find(_componentRemovals.begin(), _componentRemovals.end(), &component) !=
           _componentRemovals.end();
}

} // namespace engine
