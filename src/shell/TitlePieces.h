#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RandomGenerator.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class Node;
class RectTransform;
struct Template;
} // namespace engine

// Pieces that pour into a tray under the title's wordmark and tumble there in the board's own
// physics while the title screen is up. Nothing of a level: they touch only each other and the
// tray, draw nothing from the shared random generator, and go with the title screen. Once a level is
// set up behind it (PLAY), the tray opens and they fall away as the screen slides out.
class TitlePieces : public engine::Component {
public:
    // A physics layer of their own, which collides with no other.
    static constexpr int kLayer = 9;
    // How many rest in the tray: a share of its floor plan in pieces, within these bounds.
    static constexpr float kFill = 0.45f;
    static constexpr int kFewestPieces = 6;
    static constexpr int kMostPieces = 24;
    static constexpr float kPourInterval = 0.35f;
    static constexpr float kShrinkSeconds = 0.3f;

    // Authored: the piece templates and colours to pour, and the rectangle of the screen the tray
    // fills (the pieces fall in from its top and rest on its floor).
    std::vector<const engine::Template*> shapes;
    std::vector<engine::Color> colours;
    engine::Ref<engine::RectTransform> tray;

    // The pieces in the world now, falling, resting or on their way out.
    std::vector<engine::Node*> Pieces() const;
    // The tray's inside in world units, as last placed: left, bottom, right, top.
    engine::Vec3 trayMin() const { return _min; }
    engine::Vec3 trayMax() const { return _max; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::Node> node;
        // Seconds since it began to shrink away; below 0 while it stays.
        float leaving = -1;
    };

    bool PlaceTray();
    int MostPieces() const;
    void Pour();
    void ShrinkLeaving(float dt);
    void LetGo();
    void Clear();

    engine::RandomGenerator _random;
    engine::Ref<engine::Node> _walls;
    std::vector<Piece> _pieces;
    engine::Vec3 _min{};
    engine::Vec3 _max{};
    float _sincePour = 0;
    bool _lettingGo = false;
};
