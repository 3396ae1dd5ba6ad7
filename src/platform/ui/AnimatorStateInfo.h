#pragma once

#include <string>

namespace engine {

// What an animator layer is playing.
struct AnimatorStateInfo {
    std::string name;
    // Runs on past 1 once the state has played through; 1 is one full run.
    float normalizedTime = 0;
    float length = 0;

    bool IsName(const std::string& state) const { return name == state; }
};

} // namespace engine
