#pragma once

#include "levels/LevelProgression.h"
#include "platform/Random.h"
#include "platform/RandomGenerator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leveltest {

inline std::shared_ptr<const ShapeDefinition> Shape(const std::string& templateName) {
    return std::make_shared<const ShapeDefinition>(
        ShapeDefinition{"Shape" + templateName, templateName, false, 0});
}

inline Requirement Goal(std::shared_ptr<const ShapeDefinition> shape, int32_t value = 10,
                        int32_t colorId = -1) {
    Requirement goal;
    goal.shape = std::move(shape);
    goal.value = value;
    goal.colorId = colorId;
    return goal;
}

// A pool of four ordinary shapes and one obstacle shape (index 4), five colours, two boards.
inline LevelProgression Progression(size_t levelCount, int32_t repeatFromIndex = 0) {
    LevelProgression p;
    for (const char* name : {"PieceCircle", "PieceSquare", "PieceTriangle", "PieceStar", "PieceObstacle"})
        p.availableShapes.push_back(Shape(name));
    p.BgColors = {engine::Color{0.1f, 0.1f, 0.1f, 1}, engine::Color{0.2f, 0.1f, 0.2f, 1}};
    for (int i = 0; i < 5; ++i) p.shapeColors.push_back(engine::Color{i / 5.0f, 0.5f, 0.5f, 1});
    p.availableBoardTemplates = {"BoardA", "BoardB"};
    for (size_t i = 0; i < levelCount; ++i) {
        LevelData level;
        level.recipe = {Goal(p.availableShapes[0]), Goal(p.availableShapes[1]), Goal(p.availableShapes[2])};
        p.levels.push_back(level);
    }
    p.repeatFromIndex = repeatFromIndex;
    return p;
}

constexpr int32_t kSeed = 4242;

// How many values of the shared generator `call` consumed: the generator's next value after the call
// is matched against a freshly seeded generator advanced by 0, 1, 2, ... values. -1 when none matches.
inline int DrawsMadeBy(const std::function<void()>& call) {
    engine::Random::InitState(kSeed);
    call();
    const uint32_t next = engine::Random::Generator().NextU32();
    for (int k = 0; k <= 16; ++k) {
        engine::RandomGenerator reference;
        reference.Seed(static_cast<uint32_t>(kSeed));
        for (int i = 0; i < k; ++i) reference.NextU32();
        if (reference.NextU32() == next) return k;
    }
    return -1;
}

// The value a first draw in [0, n) gives right after seeding with kSeed.
inline int32_t FirstDraw(int32_t n) {
    engine::RandomGenerator reference;
    reference.Seed(static_cast<uint32_t>(kSeed));
    return reference.Range(0, n);
}

} // namespace leveltest
