#pragma once

#include "platform/Math.h"
#include "platform/render/PixelImage.h"
#include "rules/PieceKinds.h"

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

// The game's pictures, painted when the game loads. Pieces are painted in greys for hard-light tinting,
// so a piece's material colour gives it its hue while the highlights stay white; the other pictures are
// white-ish for the usual multiplying tint.
class GameArt {
public:
    // The pieces' pictures, by the names the piece kinds' table gives them; the catalogue's names for
    // them ("ShapeCircle", ...) are aliases.
    static constexpr const char* kCircle = PieceKinds::Of(PieceKind::Circle).picture;
    static constexpr const char* kSquare = PieceKinds::Of(PieceKind::Square).picture;
    static constexpr const char* kTriangle = PieceKinds::Of(PieceKind::Triangle).picture;
    static constexpr const char* kDiamond = PieceKinds::Of(PieceKind::Diamond).picture;
    static constexpr const char* kStar = PieceKinds::Of(PieceKind::Star).picture;
    static constexpr const char* kHexagon = PieceKinds::Of(PieceKind::Hexagon).picture;
    static constexpr const char* kObstacle = PieceKinds::Of(PieceKind::Obstacle).picture;
    static constexpr const char* kBlast = PieceKinds::Of(PieceKind::Blast).picture;
    // Effects and board.
    static constexpr const char* kGlow = "glow";
    static constexpr const char* kSpark = "spark";
    static constexpr const char* kConfetti = "confetti";
    // The glowing head of a trail flying to a goal counter.
    static constexpr const char* kTrail = "trail";
    // The ring of an explosion's shockwave.
    static constexpr const char* kBlastArea = "blast_ring";
    // The preview of what a blast would take: a tinted disc with a bold rim, one world unit across.
    static constexpr const char* kBlastPreview = "blast_preview";
    // The keyboard's cursor: a ring a unit across, scaled to the piece it stands on.
    static constexpr const char* kCursor = "cursor_ring";
    // The focus mark round a round button: a thin ring, dark-edged so it reads on light and dark, that
    // nearly fills its picture.
    static constexpr const char* kFocusRing = "focus_ring";
    static constexpr const char* kBackground = "background";
    // User interface; the slot, bar glow, panel and buttons are nine-sliced.
    static constexpr const char* kCheckMark = "check";
    static constexpr const char* kSlot = "ui_slot";
    static constexpr const char* kBarGlow = "bar_glow";
    static constexpr const char* kPanel = "ui_panel";
    static constexpr const char* kButton = "ui_button";
    static constexpr const char* kButtonDown = "ui_button_down";
    // The level map: a level's node, a dot of the path, the lock on the next level and the marker over
    // the level reached.
    static constexpr const char* kMapNode = "map_node";
    static constexpr const char* kMapDot = "map_dot";
    static constexpr const char* kMapLock = "map_lock";
    static constexpr const char* kMapMarker = "map_marker";

    // The blast preview's rim radius as a share of the picture's half-width.
    static constexpr float kBlastPreviewRim = 118.0f / 128.0f;

    // World size of a piece picture; the piece's outline (PieceOutline) nearly fills it.
    static constexpr float kPieceWorldSize = 50;

    // Defines every picture and the catalogue's names for the pieces; they are painted when the library
    // is next built (only with a window).
    static void DefineAll(engine::SpriteLibrary& library);
    // One picture painted now; empty for a name that is not the game's.
    static engine::PixelImage Paint(const std::string& name);
    static std::vector<std::string> Names();
    // A board: the well inside the closed outline `inside` (pixels) in dark glass, and walls `rim`
    // pixels thick round it.
    static engine::PixelImage PaintBoardPanel(const std::vector<engine::Vec2>& inside, float rim, int width,
                                              int height);
    // The round piece painted to fill a square picture of `pixels` across, shadow included.
    static engine::PixelImage PaintRoundPiece(int pixels);
};
