#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Outline;
class Rigidbody;
class SpriteRenderer;
} // namespace engine

// One coloured body on the board.
class Bubble : public engine::Component {
public:
    // The physics layer of every piece, the one the board's touch ray looks at.
    static constexpr int kLayer = 8;
    static constexpr float BLAST_DURATION = 0.15f;
    static constexpr float BUBBLE_SPACING = 50.0f;
    static constexpr float BUBBLE_DEPTH = 5.0f;
    static inline const std::string Contrast = "_Contrast";
    static inline const std::string Brightness = "_Brightness";

    bool isSelectable = true;
    engine::Ref<engine::SpriteRenderer> mr;
    engine::Ref<engine::Rigidbody> rigi;
    std::vector<std::function<void(engine::Vec3, int)>> OnBeforeDestroy;
    engine::Ref<engine::Outline> outline;
    bool IsBlast = false;
    int power = 0;

    void Initialise(int col, int row, int recipeId, int theColourId, engine::Color color);
    void MoveInmediately(int col, int row, bool setGridPosition);
    static engine::Vec3 GetPosition(int col, int row);
    void Pop();
    // `popPitch`: the pitch of the pop played as it vanishes when `playDestroySound` is set.
    void Blast(bool playDestroySound, float popPitch = 0);
    void OnDestroyAnimationComplete();
    void Highlight(engine::Color c);
    void RemoveHighlight();
    engine::Color GetColor() const;
    int GetRecipeId() const { return _recipeId; }
    bool IsDestroying() const { return _destroying; }

    int col() const { return _col; }
    int row() const { return _row; }
    int colourId() const { return _colourId; }

private:
    void SetGridPosition(int col, int row);
    void SetMaterialColor(engine::Color color);
    // The outline is hidden when no colour is given.
    void SetLook(float contrast, float brightness, const engine::Color* outlineColour);

    int _col = 0;
    int _row = 0;
    int _colourId = 0;
    int _recipeId = -1;
    bool _destroying = false;
    bool _destroyed = false;
};
