#pragma once

#include "platform/Math.h"
#include "platform/render/Shape.h"
#include "rules/PieceKind.h"

#include <string_view>
#include <vector>

// The outline of a board piece in world units around its centre: a convex or star-shaped polygon grown by
// a rounding, or a disc when it has no corners. A piece's picture is painted from its outline and its body
// is built from it, so pieces that touch on the board look as if they touch.
class PieceOutline {
public:
    // The round piece keeps the radius the board's spacing was laid out for.
    static constexpr float kRoundRadius = 23.5f;

    static PieceOutline Circle(float radius);
    static PieceOutline Square(float halfSide, float rounding);
    static PieceOutline Triangle(float reach, float rounding);
    static PieceOutline Diamond(float halfHeight, float halfWidth, float rounding);
    static PieceOutline Star(float outer, float inner, float rounding);
    static PieceOutline Hexagon(float reach, float rounding);

    static PieceOutline Of(PieceKind kind);
    // The outline of a piece template ("PieceSquare", "RisingSquare", ...): see PieceKinds::OfTemplate.
    static PieceOutline Of(std::string_view templateName);

    bool round() const { return _corners.empty(); }
    size_t cornerCount() const { return _corners.size(); }
    float rounding() const { return _rounding; }
    // The farthest the outline reaches from the centre.
    float Reach() const;
    // The area inside the outline, in square world units.
    float Area() const;
    // The outline in a picture: `pixelsPerUnit` across, around `centre`.
    engine::Shape Drawn(engine::Vec2 centre, float pixelsPerUnit) const;
    // A convex body of at most `maxPoints` points inside the outline's hull, touching it at its farthest
    // points: the hull's corners, each rounded with points on its arc.
    std::vector<engine::Vec2> BodyPoints(size_t maxPoints) const;

private:
    PieceOutline(std::vector<engine::Vec2> corners, float rounding)
        : _corners(std::move(corners)), _rounding(rounding) {}

    std::vector<engine::Vec2> _corners; // counter-clockwise, before rounding
    float _rounding;
};
