// The backdrop behind a level is the picture of the level's scenery, as the map shows it.
#include "shell/SceneryBackdrop.h"

#include "board/BoardScenario.h"
#include "content/Sceneries.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class Backdrop : public BoardScenario {
protected:
    engine::SpriteRenderer& renderer() {
        // Only the active scene's root nodes are searched, so the backdrop has to be a root
        // itself.
        for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
            if (root->name() == "Background") return *root->GetComponent<engine::SpriteRenderer>();
        ADD_FAILURE() << "no backdrop";
        // ADD_FAILURE records the failure but does not return, so a reference still has to come
        // back; a static one outlives the call.
        static engine::SpriteRenderer none;
        return none;
    }
};

} // namespace

TEST_F(Backdrop, EachLevelShowsItsScenerysPictureOverTheWholeView) {
    struct Case {
        int level;
        size_t scenery;
        int width, height;
    };
    const auto& looks = Sceneries::All();
    // The cases fit ten levels to a scenery, starting again after the sixth: level 35 gives (35 -
    // 1) / 10 = 3, and level 61 gives 6, which wraps to 0.
    for (const Case c : {Case{1, 0, 540, 960}, Case{10, 0, 1080, 2400}, Case{11, 1, 1920, 1080},
                         Case{35, 3, 1280, 720}, Case{60, 5, 540, 960}, Case{61, 0, 540, 960}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetScreenSize(c.width, c.height);
        SetUpLevels({PlayLevel({Goal("PieceCircle", 10, 0)})}, DefaultLimits(), 7, 10, c.level);
        Frames(2);
        const engine::SpriteRenderer& backdrop = renderer();
        EXPECT_EQ(backdrop.sprite, app().sprites().Find(looks[c.scenery].picture));
        const engine::Camera& camera = *engine::Camera::main(app());
        // orthographicSize is half the view's height. At 1920 x 1080 the aspect is about 1.78, so
        // the square has to be 1.78 view heights wide to cover the sides; at 540 x 960 the height
        // decides.
        const float viewHeight = 2 * camera.orthographicSize;
        EXPECT_GE(backdrop.size.y, viewHeight - 0.01f);
        EXPECT_GE(backdrop.size.x, viewHeight * camera.aspect() - 0.01f);
        EXPECT_NEAR(backdrop.size.x, backdrop.size.y, 0.01f) << "the square picture keeps its shape";
        EXPECT_EQ(backdrop.node().position().x, camera.node().position().x);
        EXPECT_EQ(backdrop.node().position().y, camera.node().position().y);
    }
}
