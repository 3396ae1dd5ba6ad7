#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

// A read-only sound asset. The audio device that made it owns it; everyone else holds a Ref.
class AudioClip : public Object {
public:
    AudioClip(std::string name, float length, int frequency, int channels, size_t frames, uint32_t handle)
        : Object(std::move(name)), _length(length), _frequency(frequency), _channels(channels),
          _frames(frames), _handle(handle) {}

    // Seconds at natural speed.
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    size_t frames() const { return _frames; }
    // The device's buffer behind the clip (0 on a device without buffers).
    uint32_t handle() const { return _handle; }

private:
    float _length;
    int _frequency;
    int _channels;
    size_t _frames;
    uint32_t _handle;
};

} // namespace engine
