/*
 * Keeps a tree of nodes in which a node is owned by its parent's child list or, without a parent,
 * by its scene's roots. World placement is not stored: the getters work it out on each call by
 * walking up the parents, and the world setters turn their argument into local values. A
 * reparenting or a switch of a node's own flag compares its activity before and after, and tells
 * the components below only when it really changed.
 */
#include "platform/Node.h"

#include "platform/Application.h"
#include "platform/DebugCheck.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace engine {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis divided by 0 gives 0, so a node scaled flat yields no infinity or NaN: (6, 4, 1) by (2,
// 0, 1) is (3, 0, 1).
Vec3 SafeDivide(Vec3 v, Vec3 by) {
    auto d = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {d(v.x, by.x), d(v.y, by.y), d(v.z, by.z)};
}

} // namespace

Node::Node(Application& app, Scene& scene, std::string name)
    : Object(std::move(name)), _app(app), _scene(&scene) {}

Node::~Node() = default;

Node& Node::CreateChild(std::string name) {
    auto node = std::make_unique<Node>(_app, *_scene, std::move(name));
    node->_parent = this;
    _children.push_back(std::move(node));
    return *_children.back();
}

Node& Node::ChildAt(size_t index) const {
    if constexpr (DebugCheck::kEnabled)
        if (index >= _children.size())
            DebugCheck::Fail("child " + std::to_string(index) + " of \"" + name() +
                             "\" is asked for; it has " + std::to_string(_children.size()));
    return *_children[index];
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // Placing a node under itself or a descendant would close a loop, and walks up the parents
    // would never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    const Vec3 worldPosition = position();
    const float worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = activeInHierarchy();

    // Siblings() follows _parent, so the old list must be fetched before _parent changes.
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) {
        DebugCheck::Fail(MissingFromParent());
        return;
    }
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    _parent = parent;
    if (parent) {
        if (_scene != parent->_scene) MoveToScene(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    // These setters convert through the new parent, so the node has to be linked first. Under a
    // parent of scale 2, a world scale of 3 becomes a local 1.5.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        _localScale = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
    }
    Touch();
    if (wasActive != activeInHierarchy()) PropagateActivity();
}

void Node::MoveToScene(Scene& scene) {
    _scene = &scene;
    for (const auto& child : _children) child->MoveToScene(scene);
}

int Node::GetSiblingIndex() const {
    const auto& list = Siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = Siblings();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0) DebugCheck::Fail(MissingFromParent());
    if (from < 0 || from == to) return;
    // The target counts places after the removal: in A B C D, moving A to 2 gives B C A D.
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

std::string Node::MissingFromParent() const {
    return "node \"" + name() + "\" is missing from the children of " +
           (_parent ? "\"" + _parent->name() + "\"" : "its scene's roots");
}

Node* Node::ChildNamed(std::string_view name) const {
    for (const auto& c : _children)
        if (c->name() == name) return c.get();
    return nullptr;
}

Node* Node::DescendantNamed(std::string_view name) const {
    // Breadth first, with names compared as children are queued: the starting node is not a
    // candidate itself.
    std::deque<const Node*> open{this};
    while (!open.empty()) {
        const Node* n = open.front();
        open.pop_front();
        for (const auto& c : n->_children) {
            if (c->name() == name) return c.get();
            open.push_back(c.get());
        }
    }
    return nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool was = activeInHierarchy();
    _activeSelf = active;
    if (was != activeInHierarchy()) PropagateActivity();
}

void Node::PropagateActivity() {
    for (const auto& c : _components) c->RefreshLiveState();
    // A child with its own flag off was inactive before and stays so, and its whole subtree with
    // it.
    for (const auto& child : _children)
        if (child->_activeSelf) child->PropagateActivity();
}

void Node::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Touch();
}

void Node::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    Touch();
}

void Node::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    Touch();
}

Vec3 Node::TransformPoint(Vec3 local) const {
    // Scale, turn, then shift. With scale 2, rotation 90 and position (5, 0), the point (1, 0)
    // goes to (2, 0), (0, 2) and (5, 2).
    Vec3 p = Rotate(Vec3::Scale(local, _localScale), _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // The ancestors are undone first, from the root down, then this node's shift, turn and scale
    // in the reverse of TransformPoint's order.
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return SafeDivide(Rotate(inParent - _localPosition, -_localRotation), _localScale);
}

Vec3 Node::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

float Node::rotation() const {
    return _localRotation + (_parent ? _parent->rotation() : 0.0f);
}

void Node::SetRotation(float degrees) {
    SetLocalRotation(degrees - (_parent ? _parent->rotation() : 0.0f));
}

// Multiplies the scales axis by axis and ignores rotations in between, so it is inexact under a
// turned parent with uneven scale.
Vec3 Node::lossyScale() const {
    return _parent ? Vec3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    // The node is set before registering and refreshing, so both calls get a component that
    // already knows its owner.
    component->_node = this;
    _components.push_back(std::move(component));
    Component& added = *_components.back();
    _app.sceneGraph().Register(added);
    added.RefreshLiveState();
    return added;
}

void Node::Destroy() {
    _app.sceneGraph().Destroy(*this);
}

} // namespace engine
