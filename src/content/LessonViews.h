#pragma once

class BoardCursor;
class BubbleShooterLogic;
class LessonCoach;

namespace engine {
class Application;
class RectTransform;
class Scene;
} // namespace engine

// What the lessons show: a prompt card in the standing hint's place, off the board, and a finger with
// its trail in the world, over the pieces. None of it takes a touch.
class LessonViews {
public:
    static LessonCoach& Build(engine::Application& app, engine::Scene& scene, BubbleShooterLogic& board,
                              engine::RectTransform* hint, BoardCursor* cursor);
};
