#include "board/LevelWonPanel.h"

#include "audio/SoundManager.h"
#include "board/BubbleShooterLogic.h"
#include "levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <string>

void LevelWonPanel::Show(const BubbleShooterLogic& board) {
    const LevelManager* manager = board.levelManager();
    const int level = manager ? manager->currentLevelInitialised : 0;
    if (title) title->text = ScreenTexts::LevelCompleted(level);
    if (scoreText) scoreText->text = ScreenTexts::Score(board.score());
    const int best = manager ? manager->Progress().BestScore(level) : 0;
    if (bestText)
        bestText->text = board.newBestScore() ? ScreenTexts::kNewBest
                         : best > 0           ? ScreenTexts::Best(best)
                                              : "";
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* star = stars[i];
        if (!star) continue;
        const bool earned = static_cast<int>(i) < board.starsEarned();
        star->color = earned ? litStar : unlitStar;
        engine::Node& node = star->node();
        if (!earned) continue;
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
