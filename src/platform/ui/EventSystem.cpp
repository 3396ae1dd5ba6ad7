/*
 * Turns the polled mouse state into callbacks on UI nodes. When the pointer has moved or its
 * button has changed, the root canvases are searched for the topmost graphic hit. Presses and
 * releases go to the nearest node at or above it with a live handler, while enter and exit come
 * from comparing the whole chain of handler nodes with the previous one. Nodes kept across
 * callbacks or frames are held as Ref and tested before use, since a callback may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

#include <algorithm>

namespace engine {
namespace {

bool CatchesPointer(const Node& node) {
    for (auto* graphic : node.GetComponents<Graphic>())
        if (graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    return false;
}

std::vector<PointerHandler*> LiveHandlers(const Node& node) {
    std::vector<PointerHandler*> out;
    for (const auto& c : node.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

bool HasLiveHandler(const Node& node) {
    for (const auto& c : node.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nodes from `hit` up to its root that have handlers, nearest first.
void CollectHandlerChain(Node* hit, std::vector<Ref<Node>>& chain) {
    chain.clear();
    for (Node* n = hit; n; n = n->parent())
        if (HasLiveHandler(*n)) chain.emplace_back(n);
}

bool InChain(const std::vector<Ref<Node>>& chain, const Ref<Node>& node) {
    return std::find(chain.begin(), chain.end(), node) != chain.end();
}

} // namespace

Node* EventSystem::Raycast(const std::vector<Canvas*>& canvases, Vec2 screenPosition) {
    // The canvases come in drawing order, so going backwards tries the frontmost first. Inside a
    // canvas the walk runs back to front, so each later match overwrites `top` and the last one is
    // what the user sees.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Node* top = nullptr;
        (*it)->Walk([&](Node& node, const UIPlacement& p) {
            if (p.screen.Contains(screenPosition) && CatchesPointer(node)) top = &node;
        });
        if (top) return top;
    }
    return nullptr;
}

Node* EventSystem::HandlerNodeFor(Node* hit) {
    for (Node* n = hit; n; n = n->parent())
        if (HasLiveHandler(*n)) return n;
    return nullptr;
}

void EventSystem::Send(Node& node, const std::function<void(PointerHandler&)>& event) {
    const Ref<Node> alive(node);
    // The handlers are gathered before the first call, so a callback that adds components does not
    // disturb this loop. The check before each call ends delivery once the node is gone.
    for (PointerHandler* handler : LiveHandlers(node)) {
        if (!alive) return;
        event(*handler);
    }
}

void EventSystem::Update() {
    const Input& input = app().input();
    const Vec3 p = input.mousePosition();
    const Vec2 position{p.x, p.y};
    // A pointer that neither moved nor changed its button has nothing new to tell; hover follows
    // the pointer's movement, as on a desktop.
    if (_hasPosition && position == _event.position && !input.GetMouseButtonDown() &&
        !input.GetMouseButtonUp())
        return;
    // Until the first pass the stored position is only a default; this flag lets that pass through
    // even if the pointer happens to be there.
    _hasPosition = true;
    _event.position = position;
    Canvas::RootCanvases(app(), _canvases);
    Node* hit = Raycast(_canvases, _event.position);
    Node* target = HandlerNodeFor(hit);
    // Presses first, then enter and exit, so a tap that lands on a new element still reaches it.
    if (input.GetMouseButtonDown()) ProcessPress(target);
    if (input.GetMouseButtonUp()) ProcessRelease(target);
    ProcessMove(hit);
}

void EventSystem::ProcessPress(Node* target) {
    _event.pressPosition = _event.position;
    _pressed = Ref<Node>(target);
    if (target) Send(*target, [this](PointerHandler& h) { h.OnPointerDown(_event); });
}

// The press is forgotten before callbacks run. Up goes to the node that took the press even if the
// pointer has left it; a click also needs the release to resolve to that node. Sliding between two
// graphics under one handler therefore still clicks.
void EventSystem::ProcessRelease(Node* target) {
    Node* pressed = _pressed.get();
    _pressed.Reset();
    if (!pressed) return;
    Send(*pressed, [this](PointerHandler& h) { h.OnPointerUp(_event); });
    if (pressed == target) Send(*pressed, [this](PointerHandler& h) { h.OnPointerClick(_event); });
}

// A handler present in both chains hears nothing. Moving from one button to another in the same
// panel sends an exit to the first and an enter to the second, while the panel, if it has a
// handler, stays hovered.
void EventSystem::ProcessMove(Node* hit) {
    CollectHandlerChain(hit, _underPointer);
    for (const Ref<Node>& old : _hovered)
        if (old && !InChain(_underPointer, old))
            Send(*old, [this](PointerHandler& h) { h.OnPointerExit(_event); });
    for (const Ref<Node>& entered : _underPointer)
        if (entered && !InChain(_hovered, entered))
            Send(*entered, [this](PointerHandler& h) { h.OnPointerEnter(_event); });
    // The new chain becomes the hovered one, and the old storage is left for the next call to
    // clear and refill.
    _hovered.swap(_underPointer);
}

// Forgets the press and the hover without sending up or exit.
void EventSystem::OnDisable() {
    _pressed.Reset();
    _hovered.clear();
}

} // namespace engine
