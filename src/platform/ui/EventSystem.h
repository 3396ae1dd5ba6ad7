#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEventData.h"

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class Node;
class PointerHandler;

// Delivers the primary pointer to the user interface once per frame: down, up and click to the
// element the pointer went down on, enter and exit as it moves. An element is the topmost graphic
// under the pointer that catches it, or rather the nearest node at or above it with a pointer
// handler. A scene with interactive UI has one of these.
class EventSystem : public Component {
public:
    // The topmost graphic under the point that catches the pointer, across `canvases` (the root
    // canvases in drawing order); none if none.
    static Node* Raycast(const std::vector<Canvas*>& canvases, Vec2 screenPosition);
    // The node whose handlers receive the events of a hit on `hit`.
    static Node* HandlerNodeFor(Node* hit);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ProcessPress(Node* target);
    void ProcessRelease(Node* target);
    void ProcessMove(Node* hit);
    static void Send(Node& node, const std::function<void(PointerHandler&)>& event);

    PointerEventData _event;
    Ref<Node> _pressed;
    std::vector<Ref<Node>> _hovered;
    // Kept from frame to frame, so a moving pointer allocates nothing.
    std::vector<Canvas*> _canvases;
    std::vector<Ref<Node>> _underPointer;
    bool _hasPosition = false;
};

} // namespace engine
