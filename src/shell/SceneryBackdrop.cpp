/*
 * Takes the level from the board, swaps picture and tint when it changes, and fits the sprite over
 * the camera's view. ShowLevel runs before CoverView, so a new picture is sized in the same
 * update.
 */
#include "shell/SceneryBackdrop.h"

#include "board/BubbleShooterLogic.h"
#include "levels/LevelManager.h"
#include "levels/Scenery.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

void SceneryBackdrop::Awake() {
    _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void SceneryBackdrop::LateUpdate() {
    if (board && board->initialised() && board->levelManager())
        ShowLevel(board->levelManager()->currentLevelInitialised);
    CoverView();
}

void SceneryBackdrop::ShowLevel(int level) {
    // _shownLevel starts at 0, so a level of 0 leaves the authored picture alone.
    if (level == _shownLevel || looks.empty() || !_renderer) return;
    _shownLevel = level;
    const Look& look = looks[static_cast<size_t>(Scenery::IndexOf(level, static_cast<int>(looks.size())))];
    _renderer->sprite = look.picture;
    _renderer->material().SetColor(look.tint);
}

void SceneryBackdrop::CoverView() {
    const engine::Camera* camera = engine::Camera::main(app());
    if (!camera || !_renderer || !_renderer->sprite || camera->pixelHeight() <= 0) return;
    const engine::Vec3 eye = camera->node().position();
    // Follows the camera sideways and up but keeps its own depth, which preserves the drawing
    // distance.
    node().SetPosition({eye.x, eye.y, node().position().z});
    const float height = 2 * camera->orthographicSize;
    const engine::Vec2 view{height * camera->aspect(), height};
    const engine::Sprite& sprite = *_renderer->sprite;
    const engine::Vec2 picture{static_cast<float>(sprite.pixelWidth), static_cast<float>(sprite.pixelHeight)};
    if (picture.x <= 0 || picture.y <= 0) return;
    // The larger ratio covers both directions: 1000 by 500 pixels over a view of 4 by 8 gives
    // 0.016, hence 16 by 8.
    _renderer->size = picture * std::max(view.x / picture.x, view.y / picture.y);
}
