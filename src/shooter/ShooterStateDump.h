#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Application;
}

// The aim-and-shoot mode's part of the state dump: the projectile (where the game has it in the world,
// and where the dump's frame drew it on the screen), the aiming line, the shots left and the camera.
// Null in a scene without a shooter.
class ShooterStateDump {
public:
    static constexpr const char* kName = "shooter";
    static nlohmann::json Describe(engine::Application& app);
};
