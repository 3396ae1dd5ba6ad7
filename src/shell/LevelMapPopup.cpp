/*
 * Draws a long winding path with a fixed set of reused nodes and banners. Positions exist on three
 * scales: levels, path coordinates, which add room between sceneries, and canvas units;
 * PathCoordinate, LevelAt and HeightOf convert between them. While the popup is visible, Update
 * lets input change _view, _target and _fling, Follow advances the view, and Layout places
 * everything from the resulting _view. Refresh has to come before the map is shown, since it reads
 * the level reached and derives the last level, which bound scrolling and focus.
 */
#include "shell/LevelMapPopup.h"

#include "app/LevelNumber.h"
#include "levels/PlayerProgress.h"
#include "levels/Scenery.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "ui/ScreenTexts.h"
#include "ui/UIButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Vec2;

// How many levels of the path the swing takes to come back round.
constexpr double kSwingPerLevel = 0.9;
// Between two sceneries the path takes this much more room than between two levels, for the banner.
constexpr double kBannerRoom = 0.8;
// Room below level 1 for its scenery's banner, and above the last level, in steps between levels.
constexpr double kRoomBelow = 1.9;
constexpr double kRoomAbove = 0.9;
// A change of scenery fades over this many levels of scrolling, centred on the border.
constexpr double kFadeLevels = 3;
constexpr float kNodeSize = 150;
constexpr float kCurrentNodeSize = 180;

// Eases in and out, flat at both ends, and holds input outside 0 to 1 at the ends. 0.25 gives
// 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

// Adds kBannerRoom once for each scenery already passed, and spreads the next share evenly over
// the step that crosses a border, so the result has no jump. With ten levels a scenery, 10 stays
// 10, 10.5 becomes 10.9 and 11 becomes 11.8.
double LevelMapPopup::PathCoordinate(double level) {
    const double stretch = std::floor((level - 1) / Scenery::LEVELS_EACH);
    const double into = level - stretch * Scenery::LEVELS_EACH;
    return level + kBannerRoom * (stretch + std::clamp(into - Scenery::LEVELS_EACH, 0.0, 1.0));
}

double LevelMapPopup::LevelAt(double coordinate) {
    const double length = Scenery::LEVELS_EACH + kBannerRoom;
    const double stretch = std::floor((coordinate - 1) / length);
    const double into = coordinate - 1 - stretch * length;
    const double first = stretch * Scenery::LEVELS_EACH + 1;
    const double last = Scenery::LEVELS_EACH - 1;
    return into <= last ? first + into : first + last + (into - last) / (1 + kBannerRoom);
}

void LevelMapPopup::Refresh() {
    const PlayerProgress progress(app().settings());
    _reached = progress.CurrentLevel();
    // The levels after the one reached show as locked to the end of the next scenery, so that the one
    // reached can always be in the middle.
    _lastLevel = std::min(LevelNumber::kHighest, Scenery::LastLevelOf(Scenery::StretchOf(_reached) + 1));
    _focusLevel = _reached;
    _focusOnBack = false;
    _pressing = false;
    _dragged = false;
    // What the nodes show is read again from the progress.
    for (Slot& slot : slots) slot.level = 0;
    // Comes last because the limits of the view depend on _lastLevel, and because the Layout
    // inside it refills the slots just cleared.
    CentreOn(_reached);
}

void LevelMapPopup::CentreOn(double level) {
    // View and target are set to the same value, so that Follow has nothing left to glide.
    _view = _target = std::clamp(PathCoordinate(level), LowestView(), HighestView());
    _fling = 0;
    Layout();
}

const LevelMapPopup::Slot* LevelMapPopup::SlotOf(int level) const {
    // Hidden slots hold level 0, so without the test for a positive level a search for 0 would
    // return one of them.
    for (const Slot& slot : slots)
        if (slot.level == level && level > 0) return &slot;
    return nullptr;
}

void LevelMapPopup::Choose(size_t slot) {
    // _dragged stays set after the pointer is let go, until the next press or key, so a click that
    // arrives with the release of a drag is still refused here.
    if (slot >= slots.size() || _dragged) return;
    const int level = slots[slot].level;
    if (level < 1 || level > _reached) return;
    CloseThen([level] {
        if (auto* shell = GameShell::Instance()) shell->PlayLevel(level);
    });
}

// ---------------------------------------------------------------- keys

void LevelMapPopup::MoveFocus(int step) {
    // Clears an earlier drag, which would otherwise make Choose refuse a level picked by key.
    _dragged = false;
    if (step == 0 && _focusOnBack) return;
    _focusOnBack = false;
    // Scrolled away from the focus by the pointer or the wheel, the keys go on from the middle.
    if (FocusInView())
        _focusLevel = std::clamp(_focusLevel + step, 1, _lastLevel);
    else
        _focusLevel = LevelNear(_target);
    // Even with a step of 0 the view is centred on the focused level, as far as the ends allow.
    _target = std::clamp(PathCoordinate(_focusLevel), LowestView(), HighestView());
    _fling = 0;
    // A press needs the node on screen now, not once the view has glided there.
    if (step == 0) {
        _view = _target;
        Layout();
    }
}

void LevelMapPopup::SwitchFocus() {
    _dragged = false;
    _focusOnBack = !_focusOnBack;
    if (!_focusOnBack && !FocusInView()) _focusLevel = LevelNear(_target);
}

bool LevelMapPopup::FocusInView() const {
    return std::abs(PathCoordinate(_focusLevel) - _target) <= HalfView();
}

int LevelMapPopup::LevelNear(double coordinate) const {
    return std::clamp(static_cast<int>(std::lround(LevelAt(coordinate))), 1, _lastLevel);
}

// Null when no slot shows the focused level, which can happen while the view is still gliding
// towards it; callers have to expect that.
tessel::UIButton* LevelMapPopup::FocusedButton() const {
    if (_focusOnBack) return backButton.get();
    const Slot* slot = SlotOf(_focusLevel);
    return slot ? slot->button.get() : nullptr;
}

// ---------------------------------------------------------------- scrolling

void LevelMapPopup::Update() {
    if (!IsVisible()) return;
    const float seconds = app().clock().unscaledDeltaTime();
    _time += seconds;
    // While it slides in or out the map only follows its own glide.
    if (!animating()) {
        Drag(seconds);
        const float notches = app().input().scrollThisFrame();
        // Ignored during a press, because a drag works out the view from where the press began and
        // would overwrite the scroll.
        if (notches != 0 && !_pressing) {
            _target = std::clamp(_target + notches * LEVELS_PER_NOTCH, LowestView(), HighestView());
            _fling = 0;
        }
    }
    Follow(seconds);
    Layout();
}

void LevelMapPopup::Drag(float seconds) {
    const engine::Input& in = app().input();
    const Vec2 at{in.mousePosition().x, in.mousePosition().y};
    if (in.GetMouseButtonDown()) {
        // Reset on a press anywhere, also outside the path's area, so that an old drag does not
        // block the next tap.
        _dragged = false;
        _pressing = pathArea && pathArea->screenRect().Contains(at);
        _pressAt = at;
        _pressView = _view;
        _fling = 0;
    }
    if (!_pressing) return;
    if (in.GetMouseButton()) {
        const float units = UnitsPerPixel();
        if (!_dragged && Length(at - _pressAt) * units > DRAG_THRESHOLD) _dragged = true;
        if (!_dragged) return;
        // The view is derived from the start of the press and not added up frame by frame, so no
        // error builds up. Moving up 110 canvas units lowers the view by 110 / 220 = 0.5 steps.
        const double before = _view;
        // The path follows the finger: pulling it up brings the levels below into view.
        _view = _target =
            std::clamp(_pressView - (at.y - _pressAt.y) * units / LEVEL_SPACING, LowestView(), HighestView());
        // Speed in steps per second, averaged half and half with the frames before. Each frame the
        // pointer rests halves it, 8 to 4 to 2, so holding still before letting go leaves hardly
        // any throw. A frame of zero length is skipped to avoid dividing by zero.
        if (seconds > 0) _fling = 0.5 * _fling + 0.5 * (_view - before) / seconds;
        return;
    }
    _pressing = false;
    if (!_dragged) _fling = 0;
}

void LevelMapPopup::Follow(float seconds) {
    if (_pressing && _dragged) return;
    if (_fling != 0) {
        // A released drag carries on and slows down, and stops at either end.
        const double carried = _view + _fling * seconds;
        // The target moves along with the throw; otherwise the glide below would pull the view
        // back once the throw ends.
        _view = _target = std::clamp(carried, LowestView(), HighestView());
        // Clamping changes the value only at an end of the path, which stops the throw there.
        // Elsewhere the speed falls to about 37% every 0.2 seconds, whatever the frame rate.
        _fling = _view != carried || std::abs(_fling) < 0.05 ? 0 : _fling * std::exp(-5.0 * seconds);
        return;
    }
    // Closes a share of the gap that depends on elapsed time, about 18% in a 60th of a second, so
    // two short frames move as far as one of their joint length. The snap below ends an approach
    // that would otherwise never quite arrive.
    _view += (_target - _view) * (1 - std::exp(-12.0 * seconds));
    if (std::abs(_target - _view) < 1e-3) _view = _target;
}

double LevelMapPopup::HalfView() const {
    return AreaSize().y / 2 / LEVEL_SPACING;
}

// Puts the bottom edge of the area kRoomBelow steps under level 1. For an area 1920 high, half the
// view is 4.36 steps and the lowest view 1 + 4.36 - 1.9 = 3.46, so level 1 sits below the middle
// when the map opens on it.
double LevelMapPopup::LowestView() const {
    return PathCoordinate(1) + HalfView() - kRoomBelow;
}

double LevelMapPopup::HighestView() const {
    // On a path shorter than the area the upper limit would fall below the lower one, and
    // std::clamp requires them in order; the maximum then pins the view in one place.
    return std::max(LowestView(), PathCoordinate(_lastLevel) - HalfView() + kRoomAbove);
}

float LevelMapPopup::UnitsPerPixel() const {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(node());
    return canvas ? 1 / canvas->scaleFactor() : 1;
}

Vec2 LevelMapPopup::AreaSize() const {
    return pathArea ? pathArea->screenRect().size() * UnitsPerPixel() : Vec2{1080, 1920};
}

Vec2 LevelMapPopup::PathAt(double level) const {
    // kSwingPerLevel serves as radians per level, so a full swing takes about 7 levels (6.28 /
    // 0.9). The swing follows the level and not the coordinate, which stretches the curve smoothly
    // across the room for a banner.
    return {static_cast<float>(PATH_SWING * std::sin(level * kSwingPerLevel)),
            HeightOf(PathCoordinate(level))};
}

float LevelMapPopup::HeightOf(double coordinate) const {
    return static_cast<float>((coordinate - _view) * LEVEL_SPACING);
}

// ---------------------------------------------------------------- what shows

const LevelMapPopup::Look& LevelMapPopup::LookOf(int level) const {
    // Static because a reference is returned; it stands in when no looks are authored.
    static const Look none;
    return looks.empty()
               ? none
               : looks[static_cast<size_t>(Scenery::IndexOf(level, static_cast<int>(looks.size())))];
}

void LevelMapPopup::Layout() {
    if (slots.empty()) return;
    // One step beyond the edge, so that nodes partly in view are kept.
    const double half = HalfView() + 1;
    const int lowest = std::max(1, static_cast<int>(std::floor(LevelAt(_view - half))));
    const int highest = std::min(_lastLevel, static_cast<int>(std::ceil(LevelAt(_view + half))));
    const int count = static_cast<int>(slots.size());
    // Each node shows the levels that leave the same remainder, so one on screen keeps its node.
    for (int i = 0; i < count; ++i) {
        // The remainder is taken twice because % is negative for i below lowest. With 12 slots and
        // lowest 7, slot 7 shows level 7 and slot 0 shows 7 + 5 = 12. There must be at least as
        // many slots as levels from lowest to highest, or the topmost get no node.
        const int level = lowest + ((i - lowest) % count + count) % count;
        ShowSlot(slots[static_cast<size_t>(i)], level <= highest ? level : 0);
    }
    ShowBanners();
    ShowBackdrops();
    const int stretch = Scenery::StretchOf(LevelNear(_view));
    if (titleField)
        titleField->text =
            ScreenTexts::LevelsPage(Scenery::FirstLevelOf(stretch), Scenery::LastLevelOf(stretch));
}

void LevelMapPopup::ShowSlot(Slot& slot, int level) {
    if (!slot.button) return;
    engine::Node& node = slot.button->node();
    const bool shown = level > 0;
    // The dots lead up to the next level, so the last level on the path has none.
    for (auto& dot : slot.dots)
        if (dot) dot->node().SetActive(shown && level < _lastLevel);
    node.SetActive(shown);
    if (!shown) {
        slot.level = 0;
        return;
    }
    const bool open = level <= _reached;
    const bool current = level == _reached;
    // Texts, colours and stars are rewritten only when the slot takes on another level, or after
    // Refresh has set it to 0. Positions further down change with every scroll and are set on each
    // call.
    if (slot.level != level) {
        slot.level = level;
        node.SetName("Level" + std::to_string(level));
        const int stars = open ? PlayerProgress(app().settings()).Stars(level) : 0;
        for (size_t s = 0; s < slot.stars.size(); ++s) {
            if (!slot.stars[s]) continue;
            slot.stars[s]->node().SetActive(open && !current);
            slot.stars[s]->color = static_cast<int>(s) < stars ? litStar : unlitStar;
        }
        if (auto* image = node.GetComponent<engine::Image>())
            image->color = current ? currentNode : open ? LookOf(level).node : lockedNode;
        // One lock, on the first level still to reach; the ones after it are only dimmed.
        const bool lock = level == _reached + 1;
        if (slot.lock) slot.lock->SetActive(lock);
        if (slot.caption) {
            slot.caption->text = std::to_string(level);
            slot.caption->node().SetActive(!lock);
            slot.caption->color.a = open ? 1.0f : 0.6f;
        }
        if (slot.marker) slot.marker->SetActive(current);
        const float size = current ? kCurrentNodeSize : kNodeSize;
        node.GetComponent<engine::RectTransform>()->sizeDelta = {size, size};
        // The dots above the level reached keep the locked colour, since the level they lead to is
        // not open yet.
        for (size_t d = 0; d < slot.dots.size(); ++d)
            if (slot.dots[d]) slot.dots[d]->color = level < _reached ? LookOf(level).node : lockedPath;
    }
    node.GetComponent<engine::RectTransform>()->anchoredPosition = PathAt(level);
    for (size_t d = 0; d < slot.dots.size(); ++d) {
        if (!slot.dots[d]) continue;
        // Three dots fall at 1/4, 1/2 and 3/4 of the step, and PathAt accepts such fractions, so
        // they follow the curve and spread out over a border.
        const double along = static_cast<double>(d + 1) / (slot.dots.size() + 1);
        slot.dots[d]->node().GetComponent<engine::RectTransform>()->anchoredPosition = PathAt(level + along);
    }
    if (current && slot.marker)
        if (auto* rect = slot.marker->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = MARKER_LIFT + 10 * std::sin(_time * 4);
}

void LevelMapPopup::ShowBanners() {
    if (banners.empty()) return;
    const double half = HalfView() + 1;
    const int count = static_cast<int>(banners.size());
    // Adds one level because a banner lies below its scenery's first level: with the lower edge
    // between levels 10 and 11, the search must start from the scenery of 11.
    const int lowest =
        Scenery::StretchOf(std::max(1, static_cast<int>(std::floor(LevelAt(_view - half))) + 1));
    for (int i = 0; i < count; ++i) {
        Banner& banner = banners[static_cast<size_t>(i)];
        if (!banner.rect) continue;
        const int stretch = lowest + ((i - lowest) % count + count) % count;
        const int first = Scenery::FirstLevelOf(stretch);
        // In the middle of the room the path leaves before the scenery's first level.
        const double at = PathCoordinate(first) - (1 + kBannerRoom) / 2;
        const bool shown = first <= _lastLevel && at < _view + half && at > _view - half;
        banner.rect->node().SetActive(shown);
        if (!shown) continue;
        if (banner.stretch != stretch) {
            banner.stretch = stretch;
            if (banner.name) banner.name->text = LookOf(first).name;
            if (banner.range)
                banner.range->text = ScreenTexts::LevelsPage(
                    first, std::min(Scenery::LastLevelOf(stretch), LevelNumber::kHighest));
        }
        banner.rect->anchoredPosition = {0, HeightOf(at)};
    }
}

void LevelMapPopup::ShowBackdrops() {
    if (!backdrops[0] || !backdrops[1]) return;
    // Between two sceneries the one above fades in over the one below as its border passes the middle.
    const double into = view() - 0.5;
    const int stretch = std::max(0, static_cast<int>(std::floor(into / Scenery::LEVELS_EACH)));
    const double border = static_cast<double>(stretch) * Scenery::LEVELS_EACH;
    int below = stretch;
    double fade = 0;
    if (into - border > Scenery::LEVELS_EACH - kFadeLevels / 2) {
        fade = SmoothStep((into - border - (Scenery::LEVELS_EACH - kFadeLevels / 2)) / kFadeLevels);
    } else if (into - border < kFadeLevels / 2 && stretch > 0) {
        below = stretch - 1;
        fade = SmoothStep((into - border + kFadeLevels / 2) / kFadeLevels);
    }
    const engine::Node* card = backdrops[0]->node().parent();
    const auto* cardRect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    const Vec2 cover = cardRect ? cardRect->screenRect().size() * UnitsPerPixel() : AreaSize();
    for (size_t i = 0; i < backdrops.size(); ++i) {
        engine::Image& image = *backdrops[i];
        const Look& look = LookOf(Scenery::FirstLevelOf(below + static_cast<int>(i)));
        image.sprite = look.backdrop;
        image.color = look.backdropTint;
        // Replaces the alpha of the tint, so an authored alpha counts only for the lower picture.
        if (i == 1) image.color.a = static_cast<float>(fade);
        image.node().SetActive(i == 0 || fade > 0);
        // Cover the whole screen and keep the picture's shape.
        const Vec2 picture = look.backdrop ? Vec2{static_cast<float>(look.backdrop->pixelWidth),
                                                  static_cast<float>(look.backdrop->pixelHeight)}
                                           : cover;
        // The larger ratio leaves no gap: a 1000 by 1000 picture over 1080 by 1920 grows by 1.92
        // and overhangs at the sides. Without a picture the scale is 1 and the tint fills the
        // area.
        const float scale = std::max(cover.x / picture.x, cover.y / picture.y);
        image.node().GetComponent<engine::RectTransform>()->sizeDelta = picture * scale;
    }
}
