/*
 * Recomputes the camera's size every frame from the HUD's and the hint's places on screen, then
 * cuts the pieces off at the HUD's edge.
 */
#include "content/ShooterView.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "content/ShooterArt.h"
#include "content/ShooterTemplates.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "shooter/CameraBubbleShooter.h"

#include <algorithm>

namespace {

using S = ShooterTemplates;

// The half height that puts `needed` at the fraction `edge` (0 bottom, 1 top) of the window's height
// for a camera centred on `centre`; none when the edge lies on the wrong side of the centre.
float SizeFor(float needed, float centre, float edge) {
    // Maps the edge to -1 at the bottom and 1 at the top. With edge 0.8 the reach is 0.6, so a
    // point 300 above the centre needs a half height of 500. An edge at exactly 0.5 has no reach
    // and yields 0.
    const float reach = 2 * edge - 1;
    const float size = (needed - centre) / reach;
    return reach != 0 && size > 0 ? size : 0;
}

} // namespace

float ShooterView::FittedSize() const {
    if (!camera || !hud || !hint) return camera ? camera->orthographicSize : 0;
    const auto height = static_cast<float>(camera->pixelHeight());
    const auto width = static_cast<float>(camera->pixelWidth());
    const float hudEdge = hud->screenRect().min.y / height;
    const float hintEdge = hint->screenRect().max.y / height;
    const float top = S::kCeiling + ShooterArt::kBoardRim + MARGIN;
    const float bottom = S::kFloor - ShooterArt::kBoardRim - MARGIN;
    const float halfWidth = S::PanelSize().x / 2 + MARGIN;
    // A larger half height only shows more, so the largest of the three meets every demand, and a
    // 0 from SizeFor drops out.
    return std::max({SizeFor(top, CameraBubbleShooter::topPos.y, hudEdge),
                     SizeFor(bottom, CameraBubbleShooter::bottomPos.y, hintEdge),
                     halfWidth * height / width});
}

float ShooterView::HudEdge() const {
    if (!camera || !hud) return 0;
    return camera->ScreenToWorldPoint({0, hud->screenRect().min.y, 0}).y;
}

void ShooterView::LateUpdate() {
    if (!camera) return;
    // The size must be set before HudEdge, which converts a screen point through the camera as it
    // stands.
    camera->orthographicSize = FittedSize();
    if (!board) return;
    const float edge = HudEdge();
    for (const auto& piece : board->pieces())
        if (piece && piece->mr) piece->mr->clipAbove = edge;
}
