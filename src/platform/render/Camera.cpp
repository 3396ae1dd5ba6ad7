/*
 * Converts points between screen pixels, viewport fractions and the world, and keeps the camera
 * registered with the renderer while it is enabled. ScreenToWorldPoint and WorldToScreenPoint are
 * inverses that place the node's position at the middle of the screen; the viewport and ray
 * functions build on them. The node's rotation plays no part.
 */
#include "platform/render/Camera.h"

#include "platform/Application.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace engine {

Camera* Camera::main(Application& app) {
    return app.renderer().mainCamera(app.sceneGraph());
}

int Camera::pixelWidth() const {
    return node().app().screen().width();
}

int Camera::pixelHeight() const {
    return node().app().screen().height();
}

// With orthographicSize 480 on a screen 1000 by 1920 pixels, a pixel is 0.5 units, so x = 700 lies
// (700 - 500) * 0.5 = 100 units right of the camera.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = node().position();
    const float perPixel = 1 / pixelsPerUnit();
    return {eye.x + (screen.x - static_cast<float>(pixelWidth()) * 0.5f) * perPixel,
            eye.y + (screen.y - static_cast<float>(pixelHeight()) * 0.5f) * perPixel, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = node().position();
    const float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + static_cast<float>(pixelWidth()) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(pixelHeight()) * 0.5f, world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(pixelWidth()),
                               viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

void Camera::OnEnable() {
    node().app().renderer().AddCamera(*this);
}

void Camera::OnDisable() {
    node().app().renderer().RemoveCamera(*this);
}

} // namespace engine
