/*
 * Fills in the win dialog from the board's result, skipping widgets that aren't set, then starts
 * one delayed tween per earned star; each tween plays its sound when it ends.
 */
#include "board/LevelWonPanel.h"

#include "audio/SoundManager.h"
#include "platform/Node.h"
#include "platform/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <string>

void LevelWonPanel::Show(const Win& win) {
    if (title) title->text = ScreenTexts::LevelCompleted(win.level);
    if (scoreText) scoreText->text = ScreenTexts::Score(win.score);
    if (bestText)
        bestText->text = win.newBest    ? ScreenTexts::kNewBest
                         : win.best > 0 ? ScreenTexts::Best(win.best)
                                        : "";
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* star = stars[i].get();
        if (!star) continue;
        const bool earned = static_cast<int>(i) < win.stars;
        star->color = earned ? litStar : unlitStar;
        engine::Node& node = star->node();
        if (!earned) continue;
        // Zero scale keeps the star out of sight until its turn. The stars start at 0.35, 0.70 and
        // 1.05 seconds and grow for 0.3, so each is full 0.05 seconds before the next starts.
        node.SetLocalScale({0, 0, 1});
        engine::tween::Scale(node, {1, 1, 1}, STAR_GROW)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(STAR_DELAY * static_cast<float>(i + 1))
            // Each star a semitone higher than the one before.
            .OnComplete([pitch = static_cast<float>(i + 1)] {
                tessel::SoundManager::Play(tessel::SoundClipId::CHECK, pitch, true);
            });
    }
}
