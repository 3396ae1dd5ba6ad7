/*
 * Enlarges the main camera's view once, at creation, when the screen is narrower than the authored
 * shape, so the authored width still fits.
 */
#include "app/FixCameraAspectRatio.h"

#include "platform/Log.h"
#include "platform/render/Camera.h"

void FixCameraAspectRatio::Awake() {
    _desiredAspectRatio = static_cast<float>(width) / static_cast<float>(height);
    engine::Camera* camera = engine::Camera::main(app());
    if (!camera) {
        engine::Log::Warning("FixCameraAspectRatio on " + node().name() + " found no main camera to fit");
        return;
    }
    const float current =
        static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight());
    // With 1080 x 1920 authored and a 1080 x 2160 screen, 0.5625 exceeds 0.5 and size 5 becomes
    // 1080 / 0.5 * 5 / 1920 = 5.625.
    if (_desiredAspectRatio > current)
        camera->orthographicSize =
            ((static_cast<float>(width) / current) * camera->orthographicSize) / static_cast<float>(height);
}
