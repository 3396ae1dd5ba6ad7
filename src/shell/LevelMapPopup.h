#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "shell/ShellPopup.h"

#include <array>
#include <vector>

namespace engine {
class Image;
class Node;
class Text;
} // namespace engine

namespace tessel {
class UIButton;
}

// Every level reached so far with its best stars, a page at a time; a reached level is played
// again from here, the ones beyond show as locked.
class LevelMapPopup : public ShellPopup {
public:
    static constexpr int LEVELS_PER_PAGE = 20;

    struct Cell {
        engine::Ref<tessel::UIButton> button;
        engine::Ref<engine::Text> caption;
        std::array<engine::Ref<engine::Image>, 3> stars;
        engine::Ref<engine::Node> lock;
    };

    // Authored: LEVELS_PER_PAGE cells in reading order, the page title and the page turners.
    std::vector<Cell> cells;
    engine::Ref<engine::Text> pageField;
    engine::Ref<engine::Node> previousPage;
    engine::Ref<engine::Node> nextPage;
    engine::Color litStar{1.0f, 0.84f, 0.30f, 1};
    engine::Color unlitStar{0.25f, 0.26f, 0.40f, 1};
    engine::Color lockedTint{0.45f, 0.46f, 0.55f, 1};

    void Open() { ShellPopup::Open(tessel::PopupPriority::NORMAL, true); }
    // Shows the page that starts at `firstLevel` (1, 21, 41, ...).
    void ShowPage(int firstLevel);
    void TurnPage(int step) { ShowPage(_firstLevel + step * LEVELS_PER_PAGE); }
    // Plays the level in the cell again if it has been reached.
    void Choose(size_t cell);
    int firstLevel() const { return _firstLevel; }

    void Refresh() override;

private:
    void ShowCell(Cell& cell, int level, int reached);

    int _firstLevel = 1;
};
