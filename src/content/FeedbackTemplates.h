#pragma once

namespace engine {
class Application;
}

// The trail that flies from a popped piece to its goal counter, and the floating word.
class FeedbackTemplates {
public:
    static constexpr const char* kTrail = "Trail";
    static constexpr const char* kTextFeedback = "TextFeedback";

    static void Register(engine::Application& app);
};
