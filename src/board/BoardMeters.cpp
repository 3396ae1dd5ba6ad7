/*
 * Shows a level's running counts: the moves left, a counter for each goal and six bars that grow
 * with the chain. SetUp has to run before UpdateBlastUI, since it takes the full bar lengths from
 * the screen and keeps the images to be tinted. Goals, required amounts and counters are matched
 * by index.
 */
#include "board/BoardMeters.h"

#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/ColourCounter.h"
#include "levels/LevelManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

// The blast bar: the sides fill a fifth a piece up to a blast, the corners a quarter a piece from a
// blast to a mega blast. The sides reach the screen's height, each corner half its width.
constexpr int kBarSideSteps = BoardRules::kBlast.chainLength;
constexpr int kBarCornerSteps = BoardRules::kMegaBlast.chainLength - BoardRules::kBlast.chainLength;
constexpr float kCornerShareOfWidth = 0.5f;

} // namespace

void BoardMeters::SetUp(const LevelData& data, const engine::Screen& screen) {
    _maxBarsHeight = static_cast<float>(screen.height());
    _maxBarsWidth = static_cast<float>(screen.width()) * kCornerShareOfWidth;
    SetupUIPanels(data);
    // A bar that is not assigned gives an empty reference, which the tinting later skips.
    auto imageOf = [](const engine::Ref<engine::RectTransform>& r) {
        return engine::Ref<engine::Image>(r ? r->node().GetComponent<engine::Image>() : nullptr);
    };
    _leftBarImg = imageOf(_board.barLTransform);
    _rightBarImg = imageOf(_board.barRTransform);
    _topLeftBarImg = imageOf(_board.barTLTransform);
    _topRightBarImg = imageOf(_board.barTRTransform);
    _bottomLeftBarImg = imageOf(_board.barBLTransform);
    _bottomRightBarImg = imageOf(_board.barBRTransform);
}

void BoardMeters::SetupUIPanels(const LevelData& data) {
    if (_board.moves) _board.moves->text = std::to_string(_board._moves);
    auto& counters = _board.Counters;
    size_t i = 0;
    for (; i < data.recipe.size() && i < counters.size(); ++i) {
        counters[i]->Setup(data.recipe[i], _board.GoalColour(i));
        counters[i]->Set(_board._level->required[i], _board._counters[i]);
    }
    // Carries on from where the loop above stopped, so counters beyond the last goal are switched
    // off.
    for (; i < counters.size(); ++i) counters[i]->Disable();
}

void BoardMeters::Refresh() {
    if (_board.moves) _board.moves->text = std::to_string(_board._moves);
    auto& counters = _board.Counters;
    for (size_t i = 0; i < _board._levelData->recipe.size() && i < counters.size(); ++i)
        counters[i]->Set(_board._level->required[i], _board._counters[i]);
}

void BoardMeters::UpdateBlastUI(int draggingLineCount) {
    const int n = draggingLineCount;
    const BubbleShooterLogic& b = _board;
    if (!b.barLTransform || !b.barBLTransform) return;
    // One side bar and one corner bar lend their thickness to the rest; without either, nothing is
    // changed.
    const float w = b.barLTransform->sizeDelta.x;
    const float h = b.barBLTransform->sizeDelta.y;
    const auto& line = b._selection.line();
    // With no chain the bars keep their last colour while they shrink to nothing.
    if (n > 0 && !line.empty() && line.front()) {
        const engine::Color colour = line.front()->GetColor();
        for (const auto& img : {_leftBarImg, _rightBarImg, _topLeftBarImg, _topRightBarImg, _bottomLeftBarImg,
                                _bottomRightBarImg})
            if (img) img->color = colour;
    }
    // On a screen 800 wide and 1000 high, a chain of 3 gives sides of 600 and no corners. A chain
    // of 7 gives full sides and corners of 200, two quarters of half the width.
    const float side =
        _maxBarsHeight / static_cast<float>(kBarSideSteps) * static_cast<float>(std::min(n, kBarSideSteps));
    for (const auto& bar : {b.barLTransform, b.barRTransform})
        if (bar) bar->sizeDelta = {w, side};
    // The clamp keeps the corners at zero up to a blast and at full length past a mega blast.
    const int k = std::clamp(n - kBarSideSteps, 0, kBarCornerSteps);
    const float corner = _maxBarsWidth / static_cast<float>(kBarCornerSteps) * static_cast<float>(k);
    for (const auto& bar : {b.barTLTransform, b.barTRTransform, b.barBLTransform, b.barBRTransform})
        if (bar) bar->sizeDelta = {corner, h};
}
