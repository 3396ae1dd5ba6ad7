#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

class BubbleShooterLogic;

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

// The backdrop behind a level: the picture of the scenery the level is in, as the level map shows it,
// laid over the camera's whole view and keeping its shape. Until a level is set up it stays as it is
// authored (the title's backdrop).
class SceneryBackdrop : public engine::Component {
public:
    struct Look {
        const engine::Sprite* picture = nullptr;
        engine::Color tint = engine::Color::White();
    };

    // Authored: the board whose level chooses the look, and a look per scenery in the map's order.
    engine::Ref<BubbleShooterLogic> board;
    std::vector<Look> looks;

    // The level whose look shows; 0 before a level is set up.
    int shownLevel() const { return _shownLevel; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void ShowLevel(int level);
    void CoverView();

    engine::Ref<engine::SpriteRenderer> _renderer;
    int _shownLevel = 0;
};
