#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine {

// Implemented by components that react to the pointer. The event system finds them on the node that
// the pointer hit, or on the nearest ancestor that has one.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerExit(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerDown(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerUp(const PointerEventData& /*eventData*/) {}
    // The pointer was released over the element it went down on.
    virtual void OnPointerClick(const PointerEventData& /*eventData*/) {}
};

} // namespace engine
