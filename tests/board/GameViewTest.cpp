/*
 * Checks, in two tall and two wide windows, where the game view puts the board, the HUD band, the
 * hint, the dialogs' cards and the blast meter's bars. The window size is set before the level is
 * set up, and two frames run before anything is measured. Every rectangle is in screen pixels with
 * y growing upwards, so yMax is the board's top edge. Wide and tall windows have expectations of
 * their own, while the full blast meter is held to the same ones in both.
 */
#include "content/GameView.h"

#include "board/BoardFrame.h"
#include "board/BoardScenario.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {

struct Window {
    int width, height;
};

} // namespace

class GameViewLayout : public BoardScenario {
protected:
    // The frame goes through the main camera to the screen, so it compares directly with the HUD's
    // rectangles. The result is dereferenced at once, so a level and a main camera must be up.
    engine::Rect Frame() { return *BoardFrame::OnScreen(board(), *engine::Camera::main(app())); }
    // The first root with a descendant of that name wins. A missing name records a failure without
    // ending the test, and the default rectangle then goes into the caller's comparisons.
    engine::ScreenRect Hud(const char* name) {
        for (engine::Node* root : app().scenes().GetActiveScene().GetRootNodes())
            if (engine::Node* node = root->FindInDescendants(name))
                return node->GetComponent<engine::RectTransform>()->screenRect();
        ADD_FAILURE() << "no " << name;
        return {};
    }
};

// The board fills the window the way its shape allows, clear of the HUD and the hint, and the blast
// meter's bars run along the board's frame.
TEST_F(GameViewLayout, TheBoardFillsTheWindowClearOfTheHudAndTheMeterFollowsItsFrame) {
    for (const Window w : {Window{540, 960}, Window{1080, 2400}, Window{1920, 1080}, Window{1280, 720}}) {
        const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
        SCOPED_TRACE(size);
        SetScreenSize(w.width, w.height);
        SetUpLevels({PlayLevel({Goal("PieceCircle", 12, 0), Goal("PieceSquare", 9, 1)})});
        Frames(2);
        const engine::Rect frame = Frame();
        const auto width = static_cast<float>(w.width);
        const auto height = static_cast<float>(w.height);
        EXPECT_GE(frame.x, 0);
        EXPECT_GE(frame.y, 0);
        EXPECT_LE(frame.xMax(), width);
        EXPECT_LE(frame.yMax(), height);
        const engine::ScreenRect band = Hud("TopBand");
        const engine::ScreenRect hint = Hud("Hint");
        if (w.width > w.height) {
            // In the 1920x1080 window this asks for a frame at least 972 pixels tall.
            EXPECT_GE(frame.height, 0.9f * height) << "as tall as the window allows";
            EXPECT_LE(band.max.x, frame.x) << "the HUD stands beside the board";
            EXPECT_LT(band.max.x - band.min.x, 0.4f * width) << "the HUD is not stretched across the window";
            EXPECT_GE(band.min.x, 0);
            EXPECT_NEAR(band.max.y, frame.yMax(), 1) << "level with the board's top";
            EXPECT_LE(hint.max.y, band.min.y);
            EXPECT_LE(hint.max.x, frame.x);
            const engine::ScreenRect card = board()
                                                .TapToPlayDialog->FindChild("Card")
                                                ->GetComponent<engine::RectTransform>()
                                                ->screenRect();
            // The card is centred on the board's frame, not on the window: with the HUD beside the
            // board the two centres can differ.
            EXPECT_NEAR((card.min.x + card.max.x) / 2, frame.center().x, 1)
                << "the dialogs show over the board";
            EXPECT_NEAR((card.min.y + card.max.y) / 2, frame.center().y, 1);
        } else {
            EXPECT_GE(frame.width, 0.9f * width) << "as wide as the window allows";
            EXPECT_LE(frame.yMax(), band.min.y) << "under the HUD";
            EXPECT_GE(frame.y, hint.max.y) << "over the hint";
            // A tall window's spare height goes round the level, not between its parts.
            const float most = GameView::MOST_ROOM * frame.height + 0.5f;
            EXPECT_LE(band.min.y - frame.yMax(), most) << "the HUD sits close above the board";
            EXPECT_LE(frame.y - hint.max.y, most) << "the hint sits close under the board";
            EXPECT_GE(height - band.max.y, -0.5f) << "the HUD stays in the window";
            // Its centre, for the card may be popping in; its size as placed.
            const auto& card =
                *board().YouWonDialog->FindChild("Card")->GetComponent<engine::RectTransform>();
            // The card's sizeDelta is in canvas units, and the canvas's scale factor turns it into
            // pixels.
            const float scale = board().YouWonDialog->parent()->GetComponent<engine::Canvas>()->scaleFactor();
            const engine::ScreenRect drawn = card.screenRect();
            // Centre plus half the placed height gives the top edge the card has at full size,
            // whatever its drawn size is in this frame.
            EXPECT_LE((drawn.min.y + drawn.max.y) / 2 + card.sizeDelta.y * scale / 2, frame.yMax() + 0.5f)
                << "the win card stands no higher than the board";
        }

        // At the mega blast's count the meter is full, so the bars have their whole length when
        // they are measured a frame later.
        BoardTestAccess::UpdateBlastUI(board(), BubbleShooterLogic::BUBBLE_COUNT_TO_MEGA_BLAST);
        Frames(1);
        const engine::ScreenRect left = board().barLTransform->screenRect();
        const engine::ScreenRect top = board().barTLTransform->screenRect();
        EXPECT_NEAR(left.min.x, frame.x, 0.5f);
        EXPECT_NEAR(left.min.y, frame.y, 0.5f);
        EXPECT_NEAR(left.max.y, frame.yMax(), 0.5f) << "a full side runs the frame's height";
        EXPECT_NEAR(top.max.y, frame.yMax(), 0.5f);
        EXPECT_NEAR(top.max.x - top.min.x, frame.width / 2, 0.5f) << "a full corner runs half its width";
        // RIM is in world units, and the frame's pixel height over its world height gives pixels
        // per unit: 1000 pixels for 500 units would make the rim 2 * RIM pixels thick.
        const float rim = GameView::RIM * frame.height / BoardFrame::World(board())->height;
        EXPECT_NEAR(left.max.x - left.min.x, rim, 0.5f) << "as thick as the frame's rim";
        EXPECT_NEAR(top.max.y - top.min.y, rim, 0.5f);
    }
}
