#include "content/Sceneries.h"

#include "content/GameArt.h"
#include "ui/ScreenTexts.h"

const std::vector<Sceneries::Look>& Sceneries::All() {
    static const std::vector<Look> looks = {
        {ScreenTexts::kMeadow, GameArt::kBackground, {0.42f, 0.72f, 0.48f, 1}, {0.62f, 0.95f, 0.55f, 1}},
        {ScreenTexts::kLagoon, GameArt::kBackground, {0.3f, 0.62f, 0.82f, 1}, {0.5f, 0.9f, 1, 1}},
        {ScreenTexts::kForest, GameArt::kBackground, {0.24f, 0.46f, 0.34f, 1}, {0.55f, 0.9f, 0.6f, 1}},
        {ScreenTexts::kCanyon, GameArt::kBackground, {0.82f, 0.5f, 0.32f, 1}, {1, 0.72f, 0.45f, 1}},
        {ScreenTexts::kGlacier, GameArt::kBackground, {0.6f, 0.76f, 0.92f, 1}, {0.8f, 0.93f, 1, 1}},
        {ScreenTexts::kStarlight, GameArt::kBackground, {0.3f, 0.28f, 0.6f, 1}, {0.78f, 0.72f, 1, 1}},
    };
    return looks;
}
