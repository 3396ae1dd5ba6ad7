#pragma once

#include "platform/Ref.h"

namespace engine {
class Image;
class Screen;
} // namespace engine

class BubbleShooterLogic;
class LevelData;

// What the board shows of a level's count: the moves left, each goal's counter and the blast bar
// that fills as a chain grows.
class BoardMeters {
public:
    explicit BoardMeters(BubbleShooterLogic& board) : _board(board) {}

    // `screen`: the drawn area, which the blast bars reach across.
    void SetUp(const LevelData& data, const engine::Screen& screen);
    void Refresh();
    void UpdateBlastUI(int draggingLineCount);

private:
    void SetupUIPanels(const LevelData& data);

    BubbleShooterLogic& _board;
    float _maxBarsHeight = 0;
    float _maxBarsWidth = 0;
    engine::Ref<engine::Image> _leftBarImg;
    engine::Ref<engine::Image> _rightBarImg;
    engine::Ref<engine::Image> _topLeftBarImg;
    engine::Ref<engine::Image> _topRightBarImg;
    engine::Ref<engine::Image> _bottomLeftBarImg;
    engine::Ref<engine::Image> _bottomRightBarImg;
};
