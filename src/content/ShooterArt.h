#pragma once

#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

// The pictures of the aim-and-shoot mode: the projectile's look per colour id and the aiming dot.
// The projectile carries one picture per colour (it swaps pictures rather than tints), so the four
// colours are painted in.
class ShooterArt {
public:
    static constexpr const char* kWild = "shot_wild";
    static constexpr const char* kBomb = "shot_bomb";
    static constexpr const char* kAimDot = "aim_dot";
    static constexpr const char* kBoardPanel = "panel_BoardShooter";
    // World size of a projectile picture.
    static constexpr float kShotSize = 46;
    // The dot is drawn at a tenth of its template's scale, so its picture is ten times the dot.
    static constexpr float kAimDotSize = 130;

    // "shot_0" to "shot_3".
    static std::string ColourLook(int colourId);
    // The board's backdrop: its walls drawn round the well, `size` world units with the walls `rim`
    // inside the edge.
    static constexpr float kBoardRim = 18;
    // Paints the four colour looks in these colours (the shooting catalogue's first four), and the
    // board's backdrop of `boardSize` world units.
    static void DefineAll(engine::SpriteLibrary& library, const std::vector<engine::Color>& colours,
                          engine::Vec2 boardSize);
};
