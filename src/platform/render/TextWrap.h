#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Line breaking for every text the renderer lays out, in the world or on a canvas.
class TextWrap {
public:
    // Breaks `text` at spaces into lines no wider than `maxWidth` as `measure` has it (a single
    // word wider than that keeps a line to itself); line feeds already in the text stay.
    static std::string Wrap(std::string_view text, float maxWidth,
                            const std::function<float(std::string_view)>& measure);
};

} // namespace engine
