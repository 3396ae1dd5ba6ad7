#pragma once

namespace engine {
class Application;
} // namespace engine

// The particle effects the board clones: the confetti of a popped piece, the boom of a long chain's
// last piece and the confetti shower of a won level. Each removes itself once it has played.
class EffectTemplates {
public:
    static constexpr const char* kPopConfetti = "PopConfetti";
    static constexpr const char* kFinalBoom = "FinalBoom";
    static constexpr const char* kConfettiShower = "ConfettiShower";

    // Seconds each effect stays before its node goes.
    static constexpr float kPopLifetime = 1.6f;
    static constexpr float kBoomLifetime = 2.2f;
    static constexpr float kShowerLifetime = 7.0f;

    static void Register(engine::Application& app);
};
