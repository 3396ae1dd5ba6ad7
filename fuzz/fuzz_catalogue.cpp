// The catalogue and its limits (split at the first NUL byte), read and checked as at start-up; what
// the check accepts is then drawn from as a level set-up draws, which must stay inside every array.
#include "FuzzText.h"
#include "levels/CatalogueLoader.h"
#include "levels/LevelManager.h"
#include "platform/Random.h"

#include <cstdlib>

namespace {

void DrawLikeASetUp(LevelCatalogue& catalogue) {
    const LevelProgression& p = catalogue.progression;
    engine::Random::InitState(7);
    for (LevelData& level : catalogue.progression.levels) {
        std::vector<int32_t> freeColours;
        for (size_t i = 0; i < p.shapeColors.size(); ++i) freeColours.push_back(static_cast<int32_t>(i));
        int64_t sum = 0;
        for (Requirement& goal : level.recipe) {
            if (!goal.shape) goal.shape = p.GetRandomShape(level.usedShapeIDs);
            if (!goal.shape) std::abort();
            const int32_t colour = p.GetRandomColorId(freeColours);
            if (colour < 0 || static_cast<size_t>(colour) >= p.shapeColors.size()) std::abort();
            sum += goal.value;
        }
        LevelManager::ComputeMaxMoves(static_cast<int32_t>(level.recipe.size()), sum, catalogue.limits);
        if (level.GetRandomRecipeId(true) < 0 && level.recipe.size() > 0 && !level.levelGrid) {
            // A level that places ordinary pieces has a goal for them: the check promises it.
            std::abort();
        }
        level.GetRandomRecipeId(false);
        level.GetObstacleRecipeId();
        level.GetRandomShapeTemplate();
        if (!level.boardShapeTemplate && p.GetRandomBoardTemplate().empty()) std::abort();
    }
    p.GetRandomBGColor();
    p.GetObstacleTemplate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [catalogueText, limitsText] = FuzzTwoTexts(data, size);
    auto result = CatalogueLoader::Parse(catalogueText, limitsText);
    if (result.ok() != result.report.faults.empty()) std::abort();
    if (result.catalogue) DrawLikeASetUp(*result.catalogue);
    return 0;
}
