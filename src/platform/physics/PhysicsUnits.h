#pragma once

#include "platform/Math.h"

#include <box2d/b2_math.h>

namespace engine {

// Box2D is tuned for bodies of 0.1 to 10 m; pieces are about 50 board units across, so
// 100 units to the metre makes them half a metre and the board about 5 m wide.
class PhysicsUnits {
public:
    static constexpr float kUnitsPerMetre = 100.0f;

    static float ToMetres(float units) { return units / kUnitsPerMetre; }
    static float ToUnits(float metres) { return metres * kUnitsPerMetre; }
    static b2Vec2 ToBox2D(Vec2 units) { return {ToMetres(units.x), ToMetres(units.y)}; }
    static b2Vec2 ToBox2D(Vec3 units) { return {ToMetres(units.x), ToMetres(units.y)}; }
    static Vec2 ToUnits(b2Vec2 metres) { return {ToUnits(metres.x), ToUnits(metres.y)}; }
    static Vec3 ToUnits(b2Vec2 metres, float z) { return {ToUnits(metres.x), ToUnits(metres.y), z}; }
    static float ToRadians(float degrees) { return degrees * kDegToRad; }
    static float ToDegrees(float radians) { return radians / kDegToRad; }
};

} // namespace engine
