#pragma once

namespace engine {
class Application;
}

// The trail that flies from a popped piece to its goal counter, and the floating word.
class FeedbackTemplates {
public:
    static void Register(engine::Application& app);
};
