#pragma once

#include "platform/Math.h"

namespace engine {

class Collider;
class Node;

// What a ray or sweep met. The pointers stay valid for the rest of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Node* node = nullptr;
    // World point of the hit (board units); a sweep's overlap at its start reports the sweep's origin.
    Vec3 point{};
    // Facing the query.
    Vec3 normal{};
    // Along the query's direction; 0 for an overlap at the start.
    float distance = 0;
};

} // namespace engine
