#pragma once

namespace engine {

// How a push is applied: Force and Acceleration act over the next physics step (Acceleration
// ignores the mass); Impulse and VelocityChange act at once (VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace engine
