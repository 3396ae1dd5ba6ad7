#include "shell/LevelMapPopup.h"

#include "levels/PlayerProgress.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "ui/ScreenTexts.h"
#include "ui/UIButton.h"

#include <algorithm>
#include <string>

namespace {

int FirstOfPage(int level) {
    return (level - 1) / LevelMapPopup::LEVELS_PER_PAGE * LevelMapPopup::LEVELS_PER_PAGE + 1;
}

} // namespace

void LevelMapPopup::Refresh() {
    ShowPage(FirstOfPage(PlayerProgress(app().settings()).CurrentLevel()));
}

void LevelMapPopup::ShowPage(int firstLevel) {
    const PlayerProgress progress(app().settings());
    const int reached = progress.CurrentLevel();
    // Never a page before the first or past the one holding the furthest level reached.
    _firstLevel = std::clamp(FirstOfPage(std::max(1, firstLevel)), 1, FirstOfPage(reached));
    for (size_t i = 0; i < cells.size(); ++i) ShowCell(cells[i], _firstLevel + static_cast<int>(i), reached);
    if (pageField) pageField->text = ScreenTexts::LevelsPage(_firstLevel, _firstLevel + LEVELS_PER_PAGE - 1);
    if (previousPage) previousPage->SetActive(_firstLevel > 1);
    if (nextPage) nextPage->SetActive(_firstLevel + LEVELS_PER_PAGE <= reached);
}

void LevelMapPopup::ShowCell(Cell& cell, int level, int reached) {
    const bool open = level <= reached;
    const int stars = open ? PlayerProgress(app().settings()).Stars(level) : 0;
    if (cell.caption) {
        cell.caption->text = std::to_string(level);
        cell.caption->color.a = open ? 1.0f : 0.55f;
    }
    if (cell.button)
        if (auto* image = cell.button->node().GetComponent<engine::Image>())
            image->color = open ? engine::Color::White() : lockedTint;
    for (size_t s = 0; s < cell.stars.size(); ++s) {
        if (!cell.stars[s]) continue;
        cell.stars[s]->node().SetActive(open);
        cell.stars[s]->color = static_cast<int>(s) < stars ? litStar : unlitStar;
    }
    if (cell.lock) cell.lock->SetActive(!open);
}

void LevelMapPopup::Choose(size_t cell) {
    const int level = _firstLevel + static_cast<int>(cell);
    if (cell >= cells.size() || level > PlayerProgress(app().settings()).CurrentLevel()) return;
    CloseThen([level] {
        if (auto* shell = GameShell::Instance()) shell->PlayLevel(level);
    });
}
