/*
 * Declares the scene-graph node and defines its typed component searches. Public searches come in
 * const and non-const pairs that share one private template, so a const node hands out const
 * components. AddComponent builds the component and passes it to Attach, which takes ownership and
 * registers it; the searches then return plain pointers that own nothing. Searches downwards can
 * skip inactive branches, while those on the node itself or upwards ignore activity.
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

// Declarations are enough for the pointers and references in the class. The search templates cast
// from Component and need its full definition, which the include at the end of the header
// supplies.
class Application;
class Component;
class Scene;

// A scene-graph node: hierarchy, activity, 2D transform (rotation about z) and components.
class Node : public Object {
public:
    Node(Application& app, Scene& scene, std::string name);
    ~Node() override;

    Application& app() const { return _app; }
    Scene& scene() const { return *_scene; }

    // Hierarchy
    Node* parent() { return _parent; }
    const Node* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    Node& child(size_t index) { return ChildAt(index); }
    const Node& child(size_t index) const { return ChildAt(index); }
    Node& CreateChild(std::string name);
    // Moves this node under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world placement is kept, otherwise the local values are.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
    Node* FindChild(std::string_view name) { return ChildNamed(name); }
    const Node* FindChild(std::string_view name) const { return ChildNamed(name); }
    // Searches the whole subtree, nearest levels first.
    Node* FindInDescendants(std::string_view name) { return DescendantNamed(name); }
    const Node* FindInDescendants(std::string_view name) const { return DescendantNamed(name); }
    bool IsChildOf(const Node& ancestor) const;

    // Physics and ray-cast layer (0..31), see Layers.
    int layer() const { return _layer; }
    // Applies to this node alone: children keep their own layer, and a new child starts at 0.
    void SetLayer(int layer) { _layer = layer; }

    // Activity
    bool activeSelf() const { return _activeSelf; }
    // Worked out by walking up on each call, so a node whose own flag is on still reads inactive
    // while an ancestor is switched off.
    bool activeInHierarchy() const { return _activeSelf && (!_parent || _parent->activeInHierarchy()); }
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
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Increases on every change of this node's own transform values.
    unsigned transformVersion() const { return _transformVersion; }

    // Components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    // A const node gives its components as const.
    template <class T> T* GetComponent() { return FindComponent<T>(*this); }
    template <class T> const T* GetComponent() const { return FindComponent<const T>(*this); }
    template <class T> std::vector<T*> GetComponents() { return FindComponents<T>(*this); }
    template <class T> std::vector<const T*> GetComponents() const { return FindComponents<const T>(*this); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        return FindInChildren<T>(*this, includeInactive);
    }
    template <class T> const T* GetComponentInChildren(bool includeInactive = false) const {
        return FindInChildren<const T>(*this, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        return FindAllInChildren<T>(*this, includeInactive);
    }
    template <class T> std::vector<const T*> GetComponentsInChildren(bool includeInactive = false) const {
        return FindAllInChildren<const T>(*this, includeInactive);
    }
    template <class T> T* GetComponentInParent() { return FindInParent<T>(*this); }
    template <class T> const T* GetComponentInParent() const { return FindInParent<const T>(*this); }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Removal is requested now and done at the end of the frame.
    void Destroy();

private:
    friend class SceneGraph;
    friend class Scene;

    // Returns a mutable node even from a const one, as constness does not pass through unique_ptr;
    // the public child() overloads put it back.
    Node& ChildAt(size_t index) const;
    Node* ChildNamed(std::string_view name) const;
    Node* DescendantNamed(std::string_view name) const;
    // One search for both constnesses: `T` is const exactly when `Self` is.
    template <class T, class Self> static T* FindComponent(Self& self);
    template <class T, class Self> static std::vector<T*> FindComponents(Self& self);
    template <class T, class Self> static T* FindInChildren(Self& self, bool includeInactive);
    template <class T, class Self> static std::vector<T*> FindAllInChildren(Self& self, bool includeInactive);
    template <class T, class Self> static T* FindInParent(Self& self);

    Component& Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<Node>>& Siblings() const;
    std::string MissingFromParent() const;
    void PropagateActivity();
    void MoveToScene(Scene& scene);
    // Counts calls, not differences: setting an equal value raises it too, and SetParent with
    // worldPositionStays raises it three times, so compare versions for inequality only. A moved
    // ancestor leaves it unchanged, so it cannot alone tell that a world position is still
    // current.
    void Touch() { ++_transformVersion; }

    Application& _app;
    // A pointer where _app is a reference, because SetParent can carry the node and its subtree
    // into another scene.
    Scene* _scene;
    // Not owning; null for a root. It must agree with the list that holds the node, since
    // Siblings() picks the list by it.
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    // Kept in the order of attachment, which decides the component GetComponent finds first.
    // Declared after _children, so a dying node's components are destroyed before its child nodes.
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    int _layer = 0;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale = Vec3::One();
    unsigned _transformVersion = 0;
};

template <class T, class... Args> T& Node::AddComponent(Args&&... args) {
    // T's constructor finishes before Attach sets the component's node, so work that needs the
    // node cannot rely on it there. The cast back is exact, as Attach returns the very object it
    // was given.
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T, class Self> T* Node::FindComponent(Self& self) {
    // The dynamic cast matches derived types too, so asking for a base class finds the first
    // component of any class built on it.
    for (const auto& c : self._components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T, class Self> std::vector<T*> Node::FindComponents(Self& self) {
    std::vector<T*> out;
    for (const auto& c : self._components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class Self> T* Node::FindInChildren(Self& self, bool includeInactive) {
    // An inactive node ends the search of its whole branch, as nothing below it can be active.
    // This holds for the starting node as well: without includeInactive, an inactive start gives
    // nullptr.
    if (!includeInactive && !self.activeInHierarchy()) return nullptr;
    if (auto* t = FindComponent<T>(self)) return t;
    // Depth first: the first child's whole subtree is searched before the second child, unlike
    // FindInDescendants. The cast restores the constness that unique_ptr drops.
    for (const auto& child : self._children)
        if (auto* t = FindInChildren<T>(static_cast<Self&>(*child), includeInactive)) return t;
    return nullptr;
}

template <class T, class Self> std::vector<T*> Node::FindAllInChildren(Self& self, bool includeInactive) {
    std::vector<T*> out;
    if (!includeInactive && !self.activeInHierarchy()) return out;
    // A node's own components come before those of its children, so the first entry is the one
    // GetComponentInChildren would return.
    for (auto* t : FindComponents<T>(self)) out.push_back(t);
    for (const auto& child : self._children)
        for (auto* t : FindAllInChildren<T>(static_cast<Self&>(*child), includeInactive)) out.push_back(t);
    return out;
}

template <class T, class Self> T* Node::FindInParent(Self& self) {
    // Starts at the node itself, so a component there wins over one on an ancestor.
    for (Self* n = &self; n; n = n->_parent)
        if (auto* t = FindComponent<T>(*n)) return t;
    return nullptr;
}

} // namespace engine

#include "platform/Component.h"
