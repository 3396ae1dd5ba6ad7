#pragma once

class BubbleShooterLogic;
class LessonCoach;

namespace engine {
class Application;
class Scene;
} // namespace engine

// What the lessons show: a prompt card over the bottom of the screen, under the board and over the
// standing hint, and a finger with its trail in the world, over the pieces. None of it takes a touch.
class LessonViews {
public:
    static LessonCoach& Build(engine::Application& app, engine::Scene& scene, BubbleShooterLogic& board);
};
