#include "board/BoardScenario.h"

#include <SDL.h>
#include <cstdlib>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 1;
constexpr SDL_FingerID kFirst = 7;
constexpr SDL_FingerID kSecond = 8;

} // namespace

// A touch screen plays through SDL's finger events, as a phone does; runs where a display exists
// (xvfb-run -a), and is skipped elsewhere.
class TouchPlay : public BoardScenario {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        Windowed();
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue)})});
        IgnoreWindowEvents();
        StartPlaying();
    }

    // A finger event over a piece, in SDL's units: 0 to 1 across the window, from the top.
    void Finger(Uint32 type, SDL_FingerID finger, const Bubble& piece) {
        const engine::Vec3 at = ScreenOf(piece);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / static_cast<float>(app().screen().width());
        e.tfinger.y = 1 - at.y / static_cast<float>(app().screen().height());
        e.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
        SDL_PushEvent(&e);
    }
    // The mouse event SDL makes up from a touch, here far from where the finger is.
    static void MouseFromTouch(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = SDL_TOUCH_MOUSEID;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = SDL_TOUCH_MOUSEID;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
};

TEST_F(TouchPlay, AFingerDrawsAChainThatPopsWhenLifted) {
    const auto reds = PiecesOfColour(kRed);
    const std::vector<Bubble*> chain{reds[0], reds[1], reds[2]};
    PlaceRow(chain, {-45, 450}, {45, 0});
    Bubble* blue = PiecesOfColour(kBlue).front();
    Place(*blue, 0, 300);
    Frames(1);

    ASSERT_FALSE(app().paused()) << "the display took the focus away from the window";
    Finger(SDL_FINGERDOWN, kFirst, *chain[0]);
    MouseFromTouch(SDL_MOUSEBUTTONDOWN, 5, 5);
    Frames(1);
    ASSERT_TRUE(app().input().GetMouseButton()) << "the finger holds the pointer";
    for (size_t i = 1; i < chain.size(); ++i) {
        Finger(SDL_FINGERMOTION, kFirst, *chain[i]);
        MouseFromTouch(SDL_MOUSEMOTION, 5, 5 + static_cast<int>(i));
        Frames(1);
    }
    EXPECT_EQ(BoardTestAccess::Chain(board()).size(), 3u) << "the made-up mouse events move nothing";

    // A second finger, on a piece of another colour, neither adds to the chain nor ends it.
    Finger(SDL_FINGERDOWN, kSecond, *blue);
    Frames(1);
    Finger(SDL_FINGERUP, kSecond, *blue);
    MouseFromTouch(SDL_MOUSEBUTTONUP, 5, 8);
    Frames(1);
    EXPECT_TRUE(app().input().GetMouseButton()) << "lifting the second finger lifts nothing";
    EXPECT_EQ(BoardTestAccess::Chain(board()).size(), 3u);

    Finger(SDL_FINGERUP, kFirst, *chain[2]);
    Frames(1);
    EXPECT_FALSE(app().input().GetMouseButton());
    // Counted in frames: a pause would stop the game's clock.
    for (int i = 0; i < 60 && board().movesLeft() != 19; ++i) Frames(1);
    EXPECT_EQ(board().movesLeft(), 19) << "the chain popped and spent a move";
    EXPECT_EQ(board().collected()[kRed], 3);
    EXPECT_EQ(board().collected()[kBlue], 0);
}
