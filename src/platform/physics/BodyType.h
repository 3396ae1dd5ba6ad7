#pragma once

namespace engine {

// Dynamic bodies move under forces and contacts; kinematic ones move only by their velocity;
// static ones never move by themselves.
enum class BodyType { Dynamic, Kinematic, Static };

} // namespace engine
