#pragma once

#include "platform/Math.h"

namespace engine {

class Application;

// The size of the screen the user interface covers, in pixels.
Vec2 ScreenSizeOf(Application& app);

} // namespace engine
