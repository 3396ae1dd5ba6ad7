/*
 * Gives a piece its place, ids, colour and outline, and animates it until it is gone. Initialise
 * comes first, since it creates the outline that highlighting switches on and off. Removal starts
 * in Blast, which shrinks the piece, and ends in OnDestroyAnimationComplete, which destroys the
 * node and tells the listeners. One flag turns away pops and blasts once the shrinking has begun,
 * the other keeps listeners from being told twice.
 */
#include "board/Bubble.h"

#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"

void Bubble::Initialise(int col, int row, int recipeId, int theColourId, engine::Color color) {
    MoveInmediately(col, row, true);
    _colourId = theColourId;
    _recipeId = recipeId;
    SetMaterialColor(color);
}

void Bubble::MoveInmediately(int col, int row, bool setGridPosition) {
    // Without this the node moves but keeps its column, row and name.
    if (setGridPosition) SetGridPosition(col, row);
    node().SetLocalPosition(GetPosition(col, row));
}

void Bubble::SetGridPosition(int col, int row) {
    _col = col;
    _row = row;
    node().SetName("B" + std::to_string(col) + "_" + std::to_string(row));
}

// Column 2, row 3 gives x 0 and y 650 before the random offset; x falls as the column grows. Two
// calls for one cell can differ slightly, so the result is no key for finding a piece.
engine::Vec3 Bubble::GetPosition(int col, int row) {
    const float u1 = engine::Random::Value();
    const float u2 = engine::Random::Value();
    return {100.0f - BUBBLE_SPACING * static_cast<float>(col) + 3.0f * u1,
            800.0f - BUBBLE_SPACING * static_cast<float>(row) + 3.0f * u2, BUBBLE_DEPTH};
}

void Bubble::SetMaterialColor(engine::Color color) {
    if (mr) mr->material().SetColor(color);
    // Each call adds an outline component, so this belongs to the one set-up of a piece.
    outline = &node().AddComponent<engine::Outline>();
    if (auto* brio = tessel::BrioSoundManager::instance())
        outline->SetMaterials(brio->outlineMaskMaterialSource, brio->outlineFillMaterialSource);
    outline->width = 5;
    outline->SetEnabled(false);
}

void Bubble::Pop() {
    if (_destroying) return;
    const engine::Vec3 s = node().localScale();
    auto& bounce = engine::tween::CreateSequence(node());
    bounce.Append(engine::tween::Scale(node(), s * 0.85f, 0.15f));
    bounce.Append(engine::tween::Scale(node(), s, 0.3f));
}

void Bubble::Blast(bool playDestroySound, float popPitch) {
    if (_destroying) return;
    _destroying = true;
    // A bounce still running would scale the piece back up against the shrinking.
    engine::tween::Kill(node());
    // The piece may be gone before the animation ends, so the callback holds a reference it can
    // test, not a bare pointer.
    engine::Ref<Bubble> self(this);
    engine::tween::Scale(node(), engine::Vec3{}, BLAST_DURATION)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, playDestroySound, popPitch] {
            if (!self) return;
            if (playDestroySound)
                tessel::SoundManager::PlayAt(tessel::SoundClipId::UI_SCROLL, popPitch,
                                             self->node().position());
            self->OnDestroyAnimationComplete();
        });
}

void Bubble::OnDestroyAnimationComplete() {
    if (_destroyed) return;
    _destroyed = true;
    // The position is read before the node is destroyed. The listeners are called after that, from
    // a copy of the list, so one of them may change the list meanwhile.
    const engine::Vec3 at = node().position();
    node().Destroy();
    for (const auto& listener : std::vector(OnBeforeDestroy)) listener(at, power);
}

void Bubble::Highlight(engine::Color c) {
    SetLook(0.5f, 2.0f, &c);
}

void Bubble::RemoveHighlight() {
    SetLook(1.0f, 1.0f, nullptr);
}

void Bubble::SetLook(float contrast, float brightness, const engine::Color* outlineColour) {
    if (mr) {
        mr->material().SetFloat(Contrast, contrast);
        mr->material().SetFloat(Brightness, brightness);
    }
    if (!outline) return;
    // Without a colour the outline is only switched off and keeps its last colour.
    outline->SetEnabled(outlineColour != nullptr);
    if (outlineColour) outline->color = *outlineColour;
}

engine::Color Bubble::GetColor() const {
    return mr ? mr->material().color() : engine::Color::White();
}
