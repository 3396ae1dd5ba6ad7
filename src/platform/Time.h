#pragma once

#include "platform/Clock.h"

namespace engine {

// Read-only view of the running application's clock for code that has no node at hand.
class Time {
public:
    static float deltaTime() { return _clock ? _clock->deltaTime() : 0.0f; }
    static float unscaledDeltaTime() { return _clock ? _clock->unscaledDeltaTime() : 0.0f; }
    static double time() { return _clock ? _clock->time() : 0.0; }
    static double unscaledTime() { return _clock ? _clock->unscaledTime() : 0.0; }
    static long long frameCount() { return _clock ? _clock->frameCount() : 0; }

private:
    friend class Application;
    static inline const Clock* _clock = nullptr;
};

} // namespace engine
