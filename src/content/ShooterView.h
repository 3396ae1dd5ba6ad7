#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

class BubbleShooterLogic;

// Fits the shooting camera to the window so that the board shows in the band between the HUD and the
// hint at both ends of its glide: the top view has the ceiling under the HUD, the bottom view the
// launch area above the hint, and the board's width fits, in portrait and in landscape alike. Pieces
// that reach above the band are cut off at the HUD's edge, so the HUD never covers one.
class ShooterView : public engine::Component {
public:
    // World units kept clear between the board's frame and the HUD or the hint.
    static constexpr float MARGIN = 12.0f;

    engine::Ref<engine::Camera> camera;
    engine::Ref<const engine::RectTransform> hud;
    engine::Ref<const engine::RectTransform> hint;
    engine::Ref<BubbleShooterLogic> board;

    // The camera's half height that shows what must be seen in the window as it is laid out now.
    float FittedSize() const;
    // The world height of the HUD's lower edge in the camera's view as it stands.
    float HudEdge() const;

protected:
    // After the glide has moved the camera this frame and before anything is drawn.
    void LateUpdate() override;
};
