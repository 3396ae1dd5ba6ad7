#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Node;
}

// Sits on the blast-area indicator. The board sets the node's scale to the armed blast's indicator
// scale, a value meant for a sphere; on a flat picture that scale would stretch the circle into an
// oval. This draws a circle whose rim lies on the blast's own radius instead.
class BlastAreaIndicator : public engine::Component {
public:
    // The child that carries the picture, one world unit across before this sizes it.
    engine::Ref<engine::Node> circle;
    // The rim's radius as a share of the picture's half-width.
    float rimFraction = 1.0f;

    // The world radius of the rim for the scale the board has set.
    float RimRadius() const;
    // Sizes the circle for the node's scale now; the indicator also does it after every frame's updates.
    void Fit();

protected:
    void LateUpdate() override;
};
