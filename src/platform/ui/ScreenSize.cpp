/*
 * Reads the screen's size afresh on each call, converting it to floats.
 */
#include "platform/ui/ScreenSize.h"

#include "platform/Application.h"
#include "platform/render/Screen.h"

namespace engine {

Vec2 ScreenSizeOf(Application& app) {
    return {static_cast<float>(app.screen().width()), static_cast<float>(app.screen().height())};
}

} // namespace engine
