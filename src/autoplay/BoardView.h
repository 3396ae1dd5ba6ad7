#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Application;
class Node;
struct Sprite;
} // namespace engine

// The board as the screen shows it: where each piece is drawn, what it looks like, what the goal
// counters and the moves label say, and which dialog is up. Nothing here comes from the board
// controller's own state, so the player knows only what a person looking at the screen knows.
class BoardView {
public:
    struct Piece {
        engine::Ref<engine::Node> node;
        // Screen pixels, origin bottom-left.
        engine::Vec2 screen;
        float diameter = 0;
        const engine::Sprite* look = nullptr;
        engine::Color colour;
        bool obstacle = false;
        bool blast = false;
        // Shrinking away or swelling to explode: no longer a piece to plan with.
        bool leaving = false;
    };
    struct Goal {
        const engine::Sprite* look = nullptr;
        engine::Color colour;
        int left = 0;
        bool obstacle = false;
    };

    // Reads the active scene; an empty view when no board is on the screen. With a home screen's
    // button named, also where that button is shown.
    static BoardView Read(engine::Application& app, const char* homeButton = nullptr);
    // Where a piece is drawn now; none once it is gone from the screen.
    static std::optional<engine::Vec2> ScreenOf(engine::Application& app, const engine::Node& piece);
    // The middle of a named button or dialog on the screen, when it is shown.
    static std::optional<engine::Vec2> ShownAt(engine::Application& app, const char* name);

    std::optional<engine::Vec2> homeButtonAt;
    bool boardShown = false;
    bool tapToPlayShown = false;
    bool wonShown = false;
    bool lostShown = false;
    // What the moves label says; -1 when it shows no number.
    int movesLeft = -1;
    std::vector<Piece> pieces;
    std::vector<Goal> goals;

    // How close, in drawn sizes, two pieces must be for the player to take them as touching: at
    // first only where their outlines clearly overlap; when nothing on the board does, wherever
    // they meet at all: a shape fills a little less than its square picture, so that is a hair
    // under a whole picture apart, where the board stops joining them (BoardRules::Joins). Seeing less
    // would leave the player waiting on a board that still has a move; seeing more, trying chains it
    // refuses.
    static constexpr float kClearlyTouching = 0.96f;
    static const float kJustTouching;
    static bool Touching(const Piece& a, const Piece& b, float share = kClearlyTouching);
    static bool Touching(engine::Vec2 a, engine::Vec2 b, float diameter, float share = kClearlyTouching);
    // Colours the eye takes for one: the drawn tint may differ in the last bits.
    static bool SameColour(engine::Color a, engine::Color b);
    // The open goal that a piece of this look and colour counts for; none when it counts for none.
    const Goal* GoalOf(const Piece& piece) const;
};
