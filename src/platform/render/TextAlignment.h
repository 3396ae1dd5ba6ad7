#pragma once

namespace engine {

enum class TextAlignment { Left, Center, Right };

} // namespace engine
