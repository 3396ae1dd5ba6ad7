#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Tween.h"

// The motion of a floating word: after a start delay it pops in, rises, grows and fades, then removes
// itself. With reduced motion it shows in place and only fades.
struct FloatingTextAnimation {
    float delay = 0.05f;
    float duration = 0.9f;
    float rise = 160.0f;
    float grow = 1.35f;
};

// Sits on the root of the floating-text template; the motion starts when the clone is activated.
// The word stays hidden through its start delay.
class TextFeedbackTemplate : public engine::Component {
public:
    // A word that gives way is drawn at most this share of its leader's size.
    static constexpr float GIVE_WAY_SHARE = 0.8f;
    static constexpr float GIVE_WAY_SECONDS = 0.15f;

    FloatingTextAnimation moveAnimation;

    // Makes way for a newer word: this one stops, shrinks and fades out quickly, and from the moment
    // `leader` shows it is drawn smaller than the leader until it has gone.
    void GiveWay(TextFeedbackTemplate& leader);
    // From the end of the start delay on.
    bool shown() const { return _shown; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _playing = false;
    bool _shown = false;
    engine::Ref<engine::Tween> _motion;
    engine::Ref<TextFeedbackTemplate> _leader;
};
