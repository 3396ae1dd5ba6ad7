/*
 * Finds the shooter in the active scene and reports its state as one JSON object, so the same keys
 * appear whenever a shooter exists, whatever it is wired to.
 */
#include "shooter/ShooterStateDump.h"

#include "board/BubbleShooterLogic.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "shooter/Shooter.h"

namespace {

Shooter* FindShooter(engine::Application& app) {
    // Roots are searched in the scene's order and the first shooter found wins; any further one is
    // not reported.
    for (engine::Node* root : app.scenes().GetActiveScene().GetRootNodes())
        if (auto* shooter = root->GetComponentInChildren<Shooter>(true)) return shooter;
    return nullptr;
}

nlohmann::json XYZ(engine::Vec3 v) {
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

} // namespace

nlohmann::json ShooterStateDump::Describe(engine::Application& app) {
    Shooter* shooter = FindShooter(app);
    if (!shooter) return nullptr;
    const engine::Vec3 world = shooter->ProjectilePosition();
    // Where the frame of the dump showed it, in flight too: between two physics steps, under the
    // camera where that frame's glide had it.
    const engine::Vec3 drawn = shooter->rigibody ? shooter->rigibody->drawnPosition() : world;
    // Without a camera the screen position reads 0, 0 and the camera entry is null; without a
    // board the shots left read 0. A reader cannot tell these zeros from real ones.
    const engine::Vec3 screen = shooter->cam ? shooter->cam->WorldToScreenPoint(drawn) : engine::Vec3{};
    return {
        {"x", world.x},
        {"y", world.y},
        {"screenX", screen.x},
        {"screenY", screen.y},
        {"colour", shooter->colour},
        {"inFlight", shooter->animating()},
        {"aimingDots", shooter->dots().size()},
        {"shotsLeft", shooter->logic ? shooter->logic->movesLeft() : 0},
        {"camera", shooter->cam ? XYZ(shooter->cam->node().position()) : nlohmann::json()},
    };
}
