#pragma once

#include "platform/Component.h"

// The motion of a floating word: after a start delay it rises, grows and fades, then removes itself.
struct FloatingTextAnimation {
    float delay = 0.05f;
    float duration = 0.9f;
    float rise = 160.0f;
    float grow = 1.35f;
};

// Sits on the root of the floating-text template; the motion starts when the clone is activated.
class TextFeedbackTemplate : public engine::Component {
public:
    FloatingTextAnimation moveAnimation;

protected:
    void OnEnable() override;

private:
    bool _playing = false;
};
