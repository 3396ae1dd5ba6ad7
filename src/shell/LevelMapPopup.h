#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "shell/ShellPopup.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
class RectTransform;
class Text;
struct Sprite;
} // namespace engine

namespace tessel {
class UIButton;
}

// The levels as a path that winds up the screen from level 1, one node a level with its best stars,
// through a new scenery every ten levels. It opens centred on the level reached, which is marked; the
// levels after it show as locked up to the end of the next scenery. It scrolls by drag, wheel and
// keys, and a node is played by a tap or by Enter once the arrows have moved to it.
class LevelMapPopup : public ShellPopup {
public:
    // Canvas units along the screen's height from one level to the next.
    static constexpr float LEVEL_SPACING = 220;
    // How far the path swings to either side of the middle.
    static constexpr float PATH_SWING = 230;
    static constexpr int DOTS_PER_STEP = 3;
    // The pointer moves this far (canvas units) before a press becomes a drag, which plays nothing.
    static constexpr float DRAG_THRESHOLD = 24;
    // Levels a wheel notch scrolls.
    static constexpr float LEVELS_PER_NOTCH = 1.2f;
    // The marker's top over its node's top, before it bobs.
    static constexpr float MARKER_LIFT = 124;

    struct Look {
        // The scenery's name on its banner.
        std::string name;
        const engine::Sprite* backdrop = nullptr;
        engine::Color backdropTint = engine::Color::White();
        // The nodes of won levels and the path through the scenery.
        engine::Color node = engine::Color::White();
    };
    // One node of the path, shown for whichever level of those on screen falls to it.
    struct Slot {
        engine::Ref<tessel::UIButton> button;
        engine::Ref<engine::Text> caption;
        std::array<engine::Ref<engine::Image>, 3> stars;
        engine::Ref<engine::Node> lock;
        engine::Ref<engine::Node> marker;
        // The dots of the path from this level up to the next.
        std::array<engine::Ref<engine::Image>, DOTS_PER_STEP> dots;
        int level = 0;
    };
    // The sign where a scenery begins.
    struct Banner {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> range;
        int stretch = -1;
    };

    // Authored: the nodes and banners to show the levels on screen with, the area the path scrolls in,
    // the two backdrops a change of scenery fades between, the title and the way back.
    std::vector<Slot> slots;
    std::vector<Banner> banners;
    std::vector<Look> looks;
    engine::Ref<engine::RectTransform> pathArea;
    std::array<engine::Ref<engine::Image>, 2> backdrops;
    engine::Ref<engine::Text> titleField;
    engine::Ref<tessel::UIButton> backButton;
    engine::Color litStar{1.0f, 0.84f, 0.30f, 1};
    engine::Color unlitStar{0.25f, 0.26f, 0.40f, 0.85f};
    engine::Color currentNode{1.0f, 0.84f, 0.30f, 1};
    engine::Color lockedNode{0.55f, 0.57f, 0.66f, 0.9f};
    engine::Color lockedPath{1, 1, 1, 0.35f};

    void Open() { ShellPopup::Open(tessel::PopupPriority::NORMAL, true); }
    void Refresh() override;

    // The highest level on the path: the end of the scenery after the level reached's, or the highest
    // level there is.
    int lastLevel() const { return _lastLevel; }
    int reached() const { return _reached; }
    // The level at the middle of the path's area, in levels (41.5 is half-way from 41 to 42).
    double view() const { return LevelAt(_view); }
    // Centres the path on `level` as far as the ends allow, at once.
    void CentreOn(double level);
    // The node showing `level`, if it is on screen.
    const Slot* SlotOf(int level) const;
    // Plays the level if it has been reached; a drag that began on the node plays nothing.
    void Choose(size_t slot);

    // The keyboard: the arrows move along the path (and bring the node into view), Tab goes between
    // the path and the way back. A step of 0 only takes the focus to the middle of the view when its
    // node has scrolled away.
    void MoveFocus(int step);
    void SwitchFocus();
    int focusedLevel() const { return _focusLevel; }
    tessel::UIButton* FocusedButton() const;

protected:
    void Update() override;

private:
    void Follow(float seconds);
    void Drag(float seconds);
    // Where a level is along the path, in steps between two levels, and the other way round: the path
    // leaves more room where one scenery gives way to the next.
    static double PathCoordinate(double level);
    static double LevelAt(double coordinate);
    // Half the path's area, in steps between two levels.
    double HalfView() const;
    // The views (path coordinates at the middle) the ends allow.
    double LowestView() const;
    double HighestView() const;
    bool FocusInView() const;
    // The level nearest a path coordinate, among those on the path.
    int LevelNear(double coordinate) const;
    // Canvas units above the middle of the path's area.
    float HeightOf(double coordinate) const;
    // The path's area in canvas units, and canvas units per screen pixel.
    engine::Vec2 AreaSize() const;
    float UnitsPerPixel() const;
    engine::Vec2 PathAt(double level) const;
    void Layout();
    void ShowSlot(Slot& slot, int level);
    void ShowBanners();
    void ShowBackdrops();
    const Look& LookOf(int level) const;

    int _reached = 1;
    int _lastLevel = 1;
    // The path coordinate at the middle of the path's area.
    double _view = 1;
    // Where the view glides to (the wheel, the keys) and how fast a released drag carries on.
    double _target = 1;
    double _fling = 0;
    // The press being followed: where it went down and the view then, and whether it became a drag.
    bool _pressing = false;
    engine::Vec2 _pressAt{};
    double _pressView = 0;
    double _lastPointerY = 0;
    bool _dragged = false;
    int _focusLevel = 1;
    bool _focusOnBack = false;
    float _time = 0;
};
