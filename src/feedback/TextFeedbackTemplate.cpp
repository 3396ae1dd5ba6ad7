/*
 * Animates one floating word from its hidden wait to the destruction of its node. OnEnable builds
 * a single sequence that shows, moves and fades the word. When a newer word arrives, GiveWay swaps
 * that sequence for a short fade, and LateUpdate keeps the old word smaller than its leader from
 * the moment the leader shows. `_motion` holds whichever animation is current, so that it can be
 * stopped before another one writes to the same scale and colour.
 */
#include "feedback/TextFeedbackTemplate.h"

#include "feedback/ReducedMotion.h"
#include "platform/Application.h"
#include "platform/Sequence.h"
#include "platform/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <functional>

namespace {

// The time the word takes to spring from the starting share below to its full scale; growing
// begins only after it.
constexpr float kPopSeconds = 0.18f;
constexpr float kPopFrom = 0.6f;

} // namespace

void TextFeedbackTemplate::OnEnable() {
    // Enabling the node again must not build a second sequence, which would also take the
    // half-animated scale and colour as its starting values.
    if (_playing) return;
    _playing = true;
    engine::Node& root = node();
    const bool still = ReducedMotion::On(app().settings());
    engine::Ref<engine::RectTransform> rect(root.GetComponent<engine::RectTransform>());
    const engine::Vec2 start = rect ? rect->anchoredPosition : engine::Vec2{};
    // Read before the scale is set to zero below, as the pop and the growth aim at this value.
    const engine::Vec3 scale = root.localScale();
    engine::Text* text = root.GetComponentInChildren<engine::Text>(true);
    engine::Ref<engine::Text> textRef(text);
    const engine::Color shown = text ? text->color : engine::Color::White();
    // Nothing through the delay, so a word waiting to show never stands over the one before it.
    root.SetLocalScale({});
    engine::Ref<TextFeedbackTemplate> self(this);
    auto& sequence = engine::tween::CreateSequence(root);
    sequence.AppendInterval(moveAnimation.delay);
    // Runs when the delay is over. Setting `_shown` here, not at enable, lets older words keep
    // their size while this one is still waiting.
    sequence.AppendCallback([self, scale, still] {
        if (!self) return;
        self->node().SetLocalScale(still ? scale : scale * kPopFrom);
        self->_shown = true;
    });
    if (still) {
        // With reduced motion the word stands still at full scale for half the duration; the fade
        // inserted below fills the other half.
        sequence.AppendInterval(moveAnimation.duration * 0.5f);
    } else {
        // Pop in, drift up while growing, and fade over the last half.
        sequence.Append(engine::tween::Scale(root, scale, kPopSeconds).SetEase(engine::Ease::OutBack));
        // Joined to the pop, so both start together. The tween carries only the lift, from 0 to
        // `rise`, and the start position is added on each step, which leaves x untouched.
        sequence.Join(engine::tween::To(app().tweens(), std::function<float()>([] { return 0.0f; }),
                                        std::function<void(float)>([rect, start](float lifted) {
                                            if (rect) rect->anchoredPosition = {start.x, start.y + lifted};
                                        }),
                                        moveAnimation.rise, moveAnimation.duration)
                          .SetEase(engine::Ease::OutCubic));
        // Insert takes a time from the start of the sequence, so the delay has to be added by
        // hand. With a delay of 0.1 and a duration of 1, growth runs from 0.28 to 1.1, right after
        // the pop, and the fade below from 0.6 to 1.1.
        sequence.Insert(
            moveAnimation.delay + kPopSeconds,
            engine::tween::Scale(root, scale * moveAnimation.grow, moveAnimation.duration - kPopSeconds)
                .SetEase(engine::Ease::OutSine));
    }
    sequence.Insert(moveAnimation.delay + moveAnimation.duration * 0.5f,
                    engine::tween::To(app().tweens(), std::function<float()>([shown] { return shown.a; }),
                                      std::function<void(float)>([textRef, shown](float a) {
                                          if (textRef) textRef->color = {shown.r, shown.g, shown.b, a};
                                      }),
                                      0.0f, moveAnimation.duration * 0.5f)
                        .SetEase(engine::Ease::InQuad));
    engine::Ref<engine::Node> rootRef(root);
    sequence.OnComplete([rootRef] {
        if (rootRef) rootRef->Destroy();
    });
    _motion = engine::Ref<engine::Tween>(&sequence);
}

void TextFeedbackTemplate::GiveWay(TextFeedbackTemplate& leader) {
    _leader = engine::Ref<TextFeedbackTemplate>(&leader);
    // Stopped first, because the running sequence would go on writing the scale and colour that
    // the fade is about to drive.
    if (_motion) _motion->Kill();
    engine::Node& root = node();
    // Taken from the word as it stands now, so the fade begins without a jump, even for a word
    // already giving way to an earlier leader. A word still waiting has scale zero and so stays
    // hidden.
    const engine::Vec3 scale = root.localScale();
    engine::Ref<engine::Text> text(root.GetComponentInChildren<engine::Text>(true));
    const engine::Color colour = text ? text->color : engine::Color::White();
    engine::Ref<engine::Node> rootRef(root);
    auto& fade = engine::tween::To(app().tweens(), std::function<float()>([] { return 1.0f; }),
                                   std::function<void(float)>([rootRef, text, scale, colour](float left) {
                                       // `left` runs from 1 to 0, so the scale shrinks to 70
                                       // percent while the alpha falls to nothing; halfway they
                                       // are at 85 and 50 percent.
                                       if (rootRef) rootRef->SetLocalScale(scale * (0.7f + 0.3f * left));
                                       if (text)
                                           text->color = {colour.r, colour.g, colour.b, colour.a * left};
                                   }),
                                   0.0f, GIVE_WAY_SECONDS);
    // The fade takes over the sequence's duty to destroy the node at the end.
    fade.SetTarget(root).OnComplete([rootRef] {
        if (rootRef) rootRef->Destroy();
    });
    _motion = engine::Ref<engine::Tween>(&fade);
}

void TextFeedbackTemplate::LateUpdate() {
    if (!_leader || !_leader->shown()) return;
    const float most = _leader->node().localScale().x * GIVE_WAY_SHARE;
    const engine::Vec3 scale = node().localScale();
    // Only x is compared, but all axes shrink by the same factor, which keeps the proportions: an
    // x of 1.2 against a limit of 0.9 scales everything by 0.75. A word already small enough is
    // never enlarged.
    if (scale.x > most) node().SetLocalScale(scale * (most / scale.x));
}
