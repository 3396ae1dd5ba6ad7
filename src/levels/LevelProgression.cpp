/*
 * Picks colours, shapes, backgrounds and board templates at random from the catalogue's pools,
 * leaving the pools unchanged. For colours and shapes, a caller's index list narrows the choice,
 * and an empty list opens the whole pool.
 */
#include "levels/LevelProgression.h"

#include "platform/Random.h"

namespace {

int32_t Draw(size_t count) {
    return engine::Random::Range(0, static_cast<int32_t>(count));
}

// Turns away the -1 that GetRandomColorId gives for an empty pool as well as indexes past the end.
bool Inside(int32_t index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

} // namespace

int32_t LevelProgression::GetRandomColorId(const std::vector<int32_t>& availableIndexes) const {
    if (availableIndexes.empty()) {
        // Drawn before the emptiness test, so the generator is called once whether or not the pool
        // holds anything.
        const int32_t k = Draw(shapeColors.size());
        return shapeColors.empty() ? -1 : k;
    }
    // The entry is returned unchecked, and repeats add weight: in {0, 0, 2} colour 0 fills two of
    // three slots.
    return availableIndexes[static_cast<size_t>(Draw(availableIndexes.size()))];
}

engine::Color LevelProgression::GetRandomColor(const std::vector<int32_t>& availableIndexes) const {
    const int32_t id = GetRandomColorId(availableIndexes);
    return Inside(id, shapeColors.size()) ? shapeColors[static_cast<size_t>(id)] : engine::Color::White();
}

std::shared_ptr<const ShapeDefinition>
LevelProgression::GetRandomShape(const std::vector<int32_t>& availableIndexes) const {
    if (availableIndexes.empty()) {
        const int32_t k = Draw(availableShapes.size());
        return availableShapes.empty() ? nullptr : availableShapes[static_cast<size_t>(k)];
    }
    const int32_t index = availableIndexes[static_cast<size_t>(Draw(availableIndexes.size()))];
    return Inside(index, availableShapes.size()) ? availableShapes[static_cast<size_t>(index)] : nullptr;
}

engine::Color LevelProgression::GetRandomBGColor() const {
    const int32_t k = Draw(BgColors.size());
    return BgColors.empty() ? engine::Color::Black() : BgColors[static_cast<size_t>(k)];
}

std::string LevelProgression::GetRandomBoardTemplate() const {
    const int32_t k = Draw(availableBoardTemplates.size());
    return availableBoardTemplates.empty() ? std::string{} : availableBoardTemplates[static_cast<size_t>(k)];
}

std::optional<std::string> LevelProgression::GetObstacleTemplate() const {
    // Pool order decides: the first obstacle wins and null slots are skipped.
    for (const auto& shape : availableShapes)
        if (shape && shape->IsObstacle()) return shape->shapeTemplate;
    return std::nullopt;
}
