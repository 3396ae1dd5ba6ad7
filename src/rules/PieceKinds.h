#pragma once

#include "rules/PieceKind.h"

#include <span>
#include <string_view>

// The names a piece kind goes by, spelled here and nowhere else: the template the catalogue names and the
// board clones, the picture that draws it, the catalogue's name for that picture, and the template the
// shooting board rises it by (none for the kinds that board never has).
struct PieceKindNames {
    PieceKind kind;
    const char* templateName;
    const char* picture;
    const char* catalogueImage;
    const char* risingTemplate;
};

class PieceKinds {
public:
    static constexpr PieceKindNames kTable[] = {
        {PieceKind::Circle, "PieceCircle", "piece_circle", "ShapeCircle", "RisingCircle"},
        {PieceKind::Square, "PieceSquare", "piece_square", "ShapeSquare", "RisingSquare"},
        {PieceKind::Triangle, "PieceTriangle", "piece_triangle", "ShapeTriangle", "RisingTriangle"},
        {PieceKind::Diamond, "PieceDiamond", "piece_diamond", "ShapeDiamond", "RisingDiamond"},
        {PieceKind::Star, "PieceStar", "piece_star", "ShapeStar", nullptr},
        {PieceKind::Hexagon, "PieceHexagon", "piece_hexagon", "ShapeHexagon", nullptr},
        {PieceKind::Obstacle, "PieceObstacle", "piece_obstacle", "ShapeObstacle", nullptr},
        {PieceKind::Blast, "PieceBlast", "piece_blast", "ShapeBlast", nullptr},
    };

    static constexpr std::span<const PieceKindNames> All() { return kTable; }
    // The table is in the order of the enumeration, so a kind is its own index.
    static constexpr const PieceKindNames& Of(PieceKind kind) { return kTable[static_cast<int>(kind)]; }

    // The kind of a template the game's own code names (falling or rising); a name of no kind is a fault
    // of the program (engine::DebugCheck), and a release build goes on with a round piece.
    static PieceKind OfTemplate(std::string_view templateName);
    // The same for names read from a data file, which their reader checks: nullptr for a name of no kind.
    static const PieceKindNames* FindTemplate(std::string_view templateName);
    static const PieceKindNames* FindPicture(std::string_view picture);
};
