#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace engine {
struct Template;
} // namespace engine

// Keeps the showcase moving: the effects play again and again at their places, the pop confetti in
// every catalogue colour in turn, and the confirm popup comes back after each answer.
class ShowcaseDirector : public engine::Component {
public:
    // Authored
    const engine::Template* popConfetti = nullptr;
    const engine::Template* finalBoom = nullptr;
    const engine::Template* confettiShower = nullptr;
    std::vector<engine::Color> colours;
    engine::Vec3 popAt{};
    engine::Vec3 boomAt{};
    engine::Vec3 showerAt{};

    // Seconds between two pops, two booms and two showers.
    static constexpr float POP_EVERY = 0.45f;
    static constexpr float BOOM_EVERY = 1.3f;
    static constexpr float SHOWER_EVERY = 4.0f;

    void AskQuestion();

protected:
    void Start() override;

private:
    engine::FrameTask Pops();
    engine::FrameTask Booms();
    engine::FrameTask Showers();
    void Answered(bool yes);
};
