#pragma once

#include "feedback/FeedbackType.h"
#include "platform/Math.h"

#include <string>

// One entry of the authored word list.
struct TextFeedback {
    std::string Text;
    engine::Color Color;
    ::FeedbackType FeedbackType = FeedbackType::Small;
};
