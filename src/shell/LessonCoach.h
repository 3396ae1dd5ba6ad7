#pragma once

#include "app/Singleton.h"
#include "platform/Ref.h"
#include "shell/Lesson.h"

#include <optional>
#include <vector>

class Bubble;
class BoardCursor;
class BubbleShooterLogic;
class LessonBook;

namespace engine {
class LineRenderer;
class Node;
class RectTransform;
class Text;
} // namespace engine

// Teaches each mechanic once, as it first comes up, and never holds play up: a finger draws a real
// chain on the board (or rests on a crate) under a short prompt while the player plays on through it.
// The chain lesson of level 1 stays until the player has drawn a chain; the others go with the next
// move or once read, and the stars' with the win's card. The prompt takes the standing hint's place,
// which the level's layout keeps clear of the board in every window's shape. Nothing here touches the
// board.
class LessonCoach : public tessel::Singleton<LessonCoach> {
public:
    static constexpr float READ_SECONDS = 6.0f;
    // The finger's round: it presses on the first piece, moves on to each next one, rests on the
    // last, lifts and waits.
    static constexpr float PRESS_SECONDS = 0.5f;
    static constexpr float STEP_SECONDS = 0.35f;
    static constexpr float LIFT_SECONDS = 0.6f;
    // Level 1's chain: short, so the finger's round is quick to follow.
    static constexpr size_t FIRST_CHAIN = 3;
    // How often a board at rest is searched for a lesson's moment.
    static constexpr float LOOK_EVERY = 0.5f;
    // The part of the window's shorter side kept clear round the prompt's card.
    static constexpr float CARD_MARGIN = 0.02f;

    // Authored: the board, the prompt's card and text (which fills the card), and the finger and its
    // trail in the world.
    engine::Ref<BubbleShooterLogic> board;
    engine::Ref<engine::Node> card;
    engine::Ref<engine::Text> prompt;
    // The standing hint, whose place the card takes.
    engine::Ref<engine::RectTransform> hint;
    // The board's cursor: while it shows, the player plays by keys and is taught the keys.
    engine::Ref<BoardCursor> cursor;
    engine::Ref<engine::Node> finger;
    engine::Ref<engine::LineRenderer> trail;

    // The lesson whose prompt is on the screen now.
    std::optional<Lesson> onShow() const;
    // The pieces the finger draws through, in order (the crate it rests on).
    const std::vector<engine::Ref<Bubble>>& demonstration() const { return _path; }
    // The route a finger can draw through a group of joining pieces: `length` pieces (fewer in a
    // smaller group), each touching the one before it where the group has such a route.
    static std::vector<engine::Ref<Bubble>> Route(const std::vector<engine::Ref<Bubble>>& group,
                                                  size_t length);

protected:
    void Update() override;

private:
    struct Due {
        Lesson lesson;
        std::vector<engine::Ref<Bubble>> path;
    };

    bool WinShown() const;
    bool BoardWaitsForAMove() const;
    std::optional<Due> NextDue(const LessonBook& book) const;
    void Begin(Due due);
    void Follow(float dt, LessonBook& book);
    bool Learned() const;
    void End();
    void PlaceCard();
    void Demonstrate(float dt);
    void ShowFinger(bool shown);

    std::optional<Lesson> _lesson;
    std::vector<engine::Ref<Bubble>> _path;
    float _shownFor = 0;
    float _round = 0;
    float _sinceLook = LOOK_EVERY;
    int _movesAtStart = 0;
    bool _marked = false;
    // The card's authored width, in its canvas's units: the most it takes.
    float _cardWidth = 0;
};
