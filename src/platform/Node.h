/*
 * Ties a node's place in the tree, its transform and its components together in one owner.
 * Children and components are held by unique_ptr while the parent link is a plain pointer, so
 * deleting a node takes its subtree with it. Typed component calls are templates: adding builds
 * the object and passes it to Attach, and lookups scan the component list with dynamic_cast.
 * Component.h comes in at the very end, because Component is only forward-declared up to that
 * point.
 */
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;
class Component;
class Scene;

// A scene-graph node: hierarchy, activity, 2D transform (rotation about z) and components.
class Node : public Object {
public:
    Node(Application& app, Scene& scene, std::string name);
    // Defined in Node.cpp, since Component is still an incomplete type here and unique_ptr needs
    // the full type to delete it.
    ~Node() override;

    Application& app() const { return _app; }
    Scene& scene() const { return *_scene; }

    // Hierarchy
    Node* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Node& child(size_t index) const;
    Node& CreateChild(std::string name);
    // Moves this node under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world placement is kept, otherwise the local values are.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
    Node* FindChild(std::string_view name) const;
    // Searches the whole subtree, nearest levels first.
    Node* FindInDescendants(std::string_view name) const;
    bool IsChildOf(const Node& ancestor) const;

    // Physics and ray-cast layer (0..31), see Layers.
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Activity
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeSelf && (!_parent || _parent->activeInHierarchy()); }
    // Under an inactive ancestor this only stores the flag, which takes effect once the ancestors
    // are active.
    void SetActive(bool active);

    // Transform (local values are relative to the parent)
    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);
    Vec3 position() const;
    void SetPosition(Vec3 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Multiplies scales axis by axis and ignores rotation, so it is approximate when a rotated
    // child sits under an unevenly scaled parent.
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Increases on every change of this node's own transform values.
    unsigned transformVersion() const { return _transformVersion; }

    // Components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Removal is requested now and done at the end of the frame.
    void Destroy();

private:
    friend class SceneGraph;
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<Node>>& Siblings() const;
    std::string MissingFromParent() const;
    void PropagateActivity();
    void MoveToScene(Scene& scene);
    // The setters call this without comparing, so storing an equal value counts as a change too;
    // moving an ancestor does not.
    void Touch() { ++_transformVersion; }

    Application& _app;
    // A pointer, unlike _app, because reparenting can carry the subtree into another scene.
    Scene* _scene;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    int _layer = 0;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale = Vec3::One();
    unsigned _transformVersion = 0;
};

// T's constructor runs before Attach sets the node, so it can't rely on having one. The cast holds
// because Attach returns the very object just built.
template <class T, class... Args> T& Node::AddComponent(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

// The dynamic_cast lets T be a base class or interface; the earliest attached match wins.
template <class T> T* Node::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Depth first, starting with this node's own components: a match deep under the first child beats
// one directly on the second. Unless includeInactive is set, inactive branches are skipped and an
// inactive start gives nullptr.
template <class T> T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : _children)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Checks this node first, then each ancestor, whatever their activity.
template <class T> T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace engine

#include "platform/Component.h"
