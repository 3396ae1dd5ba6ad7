#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Rect.h"

#include <array>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

class BubbleShooterLogic;

// Lays the level out for the window's shape, every frame before drawing. In portrait the HUD's band
// runs along the top and the board fills the room between it and the hint; in a window taller than
// the reference's shape the band and the hint come in to the board, so the level stays one group in
// the window's middle instead of three parts with empty bands between them. In landscape the board is as
// tall as the window allows and the HUD's band stands beside it at its own size, the hint under it. In
// both the camera is fitted to the board's frame and the blast meter runs along that frame, its bars as
// thick as the frame's rim.
class GameView : public engine::Component {
public:
    // Parts of the window's shorter side kept clear around the board, and of its height between the
    // board and the HUD in landscape.
    static constexpr float MARGIN = 0.035f;
    static constexpr float GAP = 0.03f;
    // The most room kept between the board and the band or the hint in portrait, as a part of the
    // board's height: what the reference shape leaves for the words over the board's top.
    static constexpr float MOST_ROOM = 0.16f;
    // The board picture's rim, in world units: the blast meter's bars lie over it.
    static constexpr float RIM = 12.0f;

    // Authored
    engine::Ref<engine::Camera> camera;
    engine::Ref<BubbleShooterLogic> board;
    engine::Ref<const engine::Canvas> hud;
    engine::Ref<engine::RectTransform> band;
    // The band's width beside the board, in the HUD's canvas units: its width in portrait, the
    // reference's.
    float bandWidth = 1080;
    engine::Ref<engine::RectTransform> hint;
    engine::Ref<engine::RectTransform> words;
    // The level's dialog cards: over the board in landscape, in the window's middle in portrait.
    std::array<engine::Ref<engine::RectTransform>, 3> cards{};
    // The blast meter's frame, in screen pixels: its bars hang from its corners.
    engine::Ref<engine::RectTransform> meter;
    engine::Ref<engine::RectTransform> meterLeft;
    engine::Ref<engine::RectTransform> meterRight;
    std::array<engine::Ref<engine::RectTransform>, 4> meterCorners{};

    // Where the board goes in a window of this size, in pixels from the bottom-left corner.
    engine::Rect BoardTarget(engine::Vec2 screen, engine::Rect boardWorld) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Placement {
        engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    static Placement Save(const engine::RectTransform& rect);
    static void Restore(engine::RectTransform& rect, const Placement& placement);
    static void PlaceAt(engine::RectTransform& rect, engine::Vec2 pivot, engine::Vec2 position,
                        engine::Vec2 size);
    void LayOutHud(bool landscape, engine::Rect target);
    void GatherHud(engine::Rect target);
    void FitCamera(engine::Rect world, engine::Rect target);
    void FitMeter(engine::Vec2 screen, engine::Rect target, float pixelsPerUnit);

    Placement _band{}, _hint{}, _words{};
    std::array<Placement, 3> _cards{};
};
