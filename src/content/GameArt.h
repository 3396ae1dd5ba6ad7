#pragma once

#include "platform/render/PixelImage.h"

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
    // Pieces, named as the catalogue's shape images.
    static constexpr const char* kCircle = "ShapeCircle";
    static constexpr const char* kSquare = "ShapeSquare";
    static constexpr const char* kTriangle = "ShapeTriangle";
    static constexpr const char* kDiamond = "ShapeDiamond";
    static constexpr const char* kStar = "ShapeStar";
    static constexpr const char* kHexagon = "ShapeHexagon";
    static constexpr const char* kObstacle = "ShapeObstacle";
    static constexpr const char* kBlast = "ShapeBlast";
    // Effects and board.
    static constexpr const char* kGlow = "Glow";
    static constexpr const char* kConfetti = "Confetti";
    static constexpr const char* kTrail = "Trail";
    static constexpr const char* kSpark = "Spark";
    static constexpr const char* kBlastArea = "BlastArea";
    static constexpr const char* kBackground = "Background";
    // User interface; the panel and buttons are nine-sliced.
    static constexpr const char* kCheckMark = "CheckMark";
    static constexpr const char* kPanel = "ui_panel";
    static constexpr const char* kButton = "ui_button";
    static constexpr const char* kButtonDown = "ui_button_down";

    // World size of a piece picture; the piece's own outline is about 48 units across inside it.
    static constexpr float kPieceWorldSize = 55;

    // Defines every picture; they are painted when the library is next built (only with a window).
    static void DefineAll(engine::SpriteLibrary& library);
    // One picture painted now; empty for a name that is not the game's.
    static engine::PixelImage Paint(const std::string& name);
    static std::vector<std::string> Names();
};
