#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <array>

namespace engine {
class Image;
class Text;
} // namespace engine

// The win dialog's content: the level, the stars earned popping in one after another, the score and
// the best score.
class LevelWonPanel : public engine::Component {
public:
    static constexpr float STAR_DELAY = 0.35f;
    static constexpr float STAR_GROW = 0.3f;

    // Authored
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> bestText;
    std::array<engine::Ref<engine::Image>, 3> stars{};
    engine::Color litStar{1.0f, 0.84f, 0.30f, 1};
    engine::Color unlitStar{0.25f, 0.26f, 0.40f, 1};

    // What a win shows, handed over by the board.
    struct Win {
        int level = 0;
        int score = 0;
        // The best score stored for the level, this win's included; whether this win set it.
        int best = 0;
        bool newBest = false;
        int stars = 0;
    };

    void Show(const Win& win);
};
