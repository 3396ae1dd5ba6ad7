/*
 * Plays the whole life of a floating word as one tween sequence, started by the first activation
 * and ending with the node's destruction. Position, scale and colour are read at that moment as
 * the basis of the motion, so they must be set before the node is activated.
 */
#include "feedback/TextFeedbackTemplate.h"

#include "platform/Application.h"
#include "platform/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void TextFeedbackTemplate::OnEnable() {
    // The flag is never reset, so enabling the node again does not start a second sequence.
    if (_playing) return;
    _playing = true;
    engine::Node& root = node();
    engine::Ref<engine::RectTransform> rect(root.GetComponent<engine::RectTransform>());
    const engine::Vec2 start = rect ? rect->anchoredPosition : engine::Vec2{};
    const engine::Vec3 scale = root.localScale();
    engine::Text* text = root.GetComponentInChildren<engine::Text>(true);
    engine::Ref<engine::Text> textRef(text);
    const engine::Color shown = text ? text->color : engine::Color::White();
    // Pop in, drift up while growing, and fade over the last half.
    root.SetLocalScale(scale * 0.6f);
    auto& sequence = engine::tween::CreateSequence(root);
    // With the default values the pop runs from 0.05 to 0.23 s, the rise from 0.05 to 0.95, the
    // growth from 0.23 to 0.95 and the fade from 0.5 to 0.95.
    sequence.AppendInterval(moveAnimation.delay);
    sequence.Append(engine::tween::Scale(root, scale, 0.18f).SetEase(engine::Ease::OutBack));
    // Tweens an offset from 0 up to rise and adds it to the starting height, so the word keeps its
    // authored place as origin.
    sequence.Join(engine::tween::To(app().tweens(), std::function<float()>([] { return 0.0f; }),
                                    std::function<void(float)>([rect, start](float lifted) {
                                        if (rect) rect->anchoredPosition = {start.x, start.y + lifted};
                                    }),
                                    moveAnimation.rise, moveAnimation.duration)
                      .SetEase(engine::Ease::OutCubic));
    // Starts as the pop ends, so two tweens do not drive the scale at once; duration has to exceed
    // 0.18 for this one to have a length.
    sequence.Insert(moveAnimation.delay + 0.18f,
                    engine::tween::Scale(root, scale * moveAnimation.grow, moveAnimation.duration - 0.18f)
                        .SetEase(engine::Ease::OutSine));
    sequence.Insert(moveAnimation.delay + moveAnimation.duration * 0.5f,
                    engine::tween::To(app().tweens(), std::function<float()>([shown] { return shown.a; }),
                                      std::function<void(float)>([textRef, shown](float a) {
                                          if (textRef) textRef->color = {shown.r, shown.g, shown.b, a};
                                      }),
                                      0.0f, moveAnimation.duration * 0.5f)
                        .SetEase(engine::Ease::InQuad));
    engine::Ref<engine::Node> self(root);
    sequence.OnComplete([self] {
        if (self) self->Destroy();
    });
}
