/*
 * Picks from a level's goals, at random or by kind, and answers with a template name or an index
 * into the recipe.
 */
#include "levels/LevelData.h"

#include "platform/Random.h"

std::string LevelData::GetRandomShapeTemplate() const {
    std::vector<const std::string*> templates;
    // A template named by two goals is listed twice and so is twice as likely.
    for (const auto& goal : recipe)
        if (goal.shape) templates.push_back(&goal.shape->shapeTemplate);
    const int32_t k = engine::Random::Range(0, static_cast<int32_t>(templates.size()));
    return templates.empty() ? std::string{} : *templates[static_cast<size_t>(k)];
}

int32_t LevelData::GetRandomRecipeId(bool blockObstacles) const {
    if (!blockObstacles) {
        const int32_t k = engine::Random::Range(0, static_cast<int32_t>(recipe.size()));
        return recipe.empty() ? -1 : k;
    }
    // Holds recipe positions: with an obstacle goal first and two ordinary ones after it, the list
    // is 1, 2 and k = 0 returns 1.
    std::vector<int32_t> ordinary;
    for (size_t i = 0; i < recipe.size(); ++i)
        if (!recipe[i].IsObstacleGoal()) ordinary.push_back(static_cast<int32_t>(i));
    const int32_t k = engine::Random::Range(0, static_cast<int32_t>(ordinary.size()));
    return ordinary.empty() ? -1 : ordinary[static_cast<size_t>(k)];
}

int32_t LevelData::GetObstacleRecipeId() const {
    for (size_t i = 0; i < recipe.size(); ++i)
        if (recipe[i].IsObstacleGoal()) return static_cast<int32_t>(i);
    return -1;
}
