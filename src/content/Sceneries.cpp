/*
 * Holds the fixed table that pairs each scenery's name and backdrop with its colours, built once
 * on the first call and shared by reference.
 */
#include "content/Sceneries.h"

#include "content/SceneryArt.h"
#include "ui/ScreenTexts.h"

const std::vector<Sceneries::Look>& Sceneries::All() {
    // Row order is the order along the path. A white tint leaves the backdrop in its painted
    // colours.
    static const std::vector<Look> looks = {
        {ScreenTexts::kMeadow, SceneryArt::kMeadow, engine::Color::White(), {0.62f, 0.95f, 0.55f, 1}},
        {ScreenTexts::kLagoon, SceneryArt::kLagoon, engine::Color::White(), {0.5f, 0.9f, 1, 1}},
        {ScreenTexts::kForest, SceneryArt::kForest, engine::Color::White(), {0.55f, 0.9f, 0.6f, 1}},
        {ScreenTexts::kCanyon, SceneryArt::kCanyon, engine::Color::White(), {1, 0.72f, 0.45f, 1}},
        {ScreenTexts::kGlacier, SceneryArt::kGlacier, engine::Color::White(), {0.8f, 0.93f, 1, 1}},
        {ScreenTexts::kStarlight, SceneryArt::kStarlight, engine::Color::White(), {0.78f, 0.72f, 1, 1}},
    };
    return looks;
}
