#pragma once

namespace engine {

// Alpha: the usual "over" blending. Additive: colour is added to what is behind (glows, sparks).
enum class BlendMode { Alpha, Additive };

} // namespace engine
