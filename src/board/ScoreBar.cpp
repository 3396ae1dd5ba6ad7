/*
 * Turns the shown score into a bar position and moves the bar toward it frame by frame. The star
 * colours follow the bar's current fill rather than the score, so a star lights only when the
 * moving bar gets there. Thresholds are worked out afresh from the level on each call.
 */
#include "board/ScoreBar.h"

#include "board/BubbleShooterLogic.h"
#include "board/WinBonus.h"
#include "levels/LevelManager.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/BoardRules.h"
#include "ui/ScreenTexts.h"

#include <algorithm>

int ScoreBar::shownScore() const {
    if (bonus) return bonus->ShownScore();
    return board ? board->score() : 0;
}

std::array<int, 3> ScoreBar::Thresholds() const {
    std::array<int, 3> thresholds{};
    const LevelManager* level = board ? board->levelManager() : nullptr;
    if (!level) return thresholds;
    // Every goal met in full.
    const int goalPieces = BoardRules::GoalPieces(level->required, level->required);
    for (size_t i = 0; i < thresholds.size(); ++i)
        thresholds[i] = BoardRules::StarScore(static_cast<int>(i) + 1, goalPieces, level->MaxMoves);
    return thresholds;
}

float ScoreBar::Along(int score, const std::array<int, 3>& thresholds) {
    if (thresholds.back() <= 0) return 0;
    int lowScore = 0;
    float lowAt = 0;
    for (size_t i = 0; i < thresholds.size(); ++i) {
        if (score < thresholds[i]) {
            // With thresholds 600, 900 and 1500, a score of 750 is halfway from 600 to 900, so it
            // stands at 0.6 + 0.2 * 0.5 = 0.7. Past the first mark the score has reached lowScore
            // and is below this threshold, so the divisor is above zero.
            const float part = static_cast<float>(std::max(score, 0) - lowScore) /
                               static_cast<float>(thresholds[i] - lowScore);
            return lowAt + (MARKS[i] - lowAt) * part;
        }
        lowScore = thresholds[i];
        lowAt = MARKS[i];
    }
    return 1;
}

float ScoreBar::Target() const {
    return Along(shownScore(), Thresholds());
}

// A mark lights as the bar reaches it, not before.
int ScoreBar::starsLit() const {
    if (Thresholds().back() <= 0) return 0;
    return static_cast<int>(
        std::count_if(MARKS.begin(), MARKS.end(), [&](float at) { return _filled >= at; }));
}

void ScoreBar::Update() {
    if (!board || !board->initialised()) return;
    const float target = Target();
    const float step = FILL_PER_SECOND * _clock.deltaTime();
    // The clamp lands exactly on the target, which starsLit needs for its >= test at a mark. The
    // bar also runs back if the target drops; from empty to the first mark takes half a second.
    _filled = _filled < target ? std::min(target, _filled + step) : std::max(target, _filled - step);
    if (fill) fill->fillAmount = _filled;
    if (scoreText) scoreText->text = ScreenTexts::Score(shownScore());
    const int lit = starsLit();
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < lit ? litStar : unlitStar;
}

void ScoreBar::PlaceStars() {
    for (size_t i = 0; i < stars.size(); ++i) {
        auto* rect = stars[i] ? stars[i]->node().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // Equal anchors pin the star to a fraction of its parent's width, so it keeps its mark at
        // any size.
        rect->anchorMin = {MARKS[i], 0.5f};
        rect->anchorMax = {MARKS[i], 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
    }
}
