#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Ray.h"

namespace engine {

class Application;

// An orthographic camera looking along +z from its node's position: larger z is farther away.
// Screen points are pixels with the origin at the bottom-left; viewport points run 0..1.
class Camera : public Component {
public:
    // The first enabled camera of the active scene (else of the kept-alive one); null when none.
    static Camera* main(Application& app);

    // Half the visible height, in world units.
    float orthographicSize = 480;
    Color backgroundColor{0.1f, 0.12f, 0.2f, 1};
    // Moves the picture the camera draws, not the camera: what the pointer picks and every
    // conversion below stay where the camera stands. A camera shake sets it.
    Vec3 drawOffset{};

    // The screen's size; in headless runs the configured window size.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * orthographicSize); }

    // The screen point's z is the distance in front of the camera, kept as the world z offset.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // z of the result: the world point's distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Starts on the camera's plane, through the screen point, along +z.
    Ray ScreenPointToRay(Vec3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
