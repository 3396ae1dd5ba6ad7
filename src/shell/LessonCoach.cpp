#include "shell/LessonCoach.h"

#include "board/BoardCursor.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "board/WinBonus.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerHelper.h"
#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LessonBook.h"
#include "ui/Popups.h"
#include "ui/ScreenTexts.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const char* PromptOf(Lesson lesson) {
    switch (lesson) {
    case Lesson::Chain:
        return ScreenTexts::kLessonChain;
    case Lesson::Blast:
        return ScreenTexts::kLessonBlast;
    case Lesson::MegaBlast:
        return ScreenTexts::kLessonMegaBlast;
    case Lesson::Obstacles:
        return ScreenTexts::kLessonObstacles;
    case Lesson::Stars:
        return ScreenTexts::kLessonStars;
    }
    return "";
}

bool Gone(const engine::Ref<Bubble>& piece) {
    return !piece || piece->IsDestroying();
}

// A search that finds no route within this many tries takes the group's own order instead.
constexpr int kRouteTries = 4000;

} // namespace

std::optional<Lesson> LessonCoach::onShow() const {
    return _lesson && card && card->activeSelf() ? _lesson : std::nullopt;
}

std::vector<engine::Ref<Bubble>> LessonCoach::Route(const std::vector<engine::Ref<Bubble>>& group,
                                                    size_t length) {
    length = std::min(length, group.size());
    std::vector<size_t> route;
    std::vector<bool> used(group.size(), false);
    int tries = kRouteTries;
    const std::function<bool(size_t)> extend = [&](size_t at) {
        route.push_back(at);
        used[at] = true;
        if (route.size() == length) return true;
        for (size_t next = 0; next < group.size() && tries-- > 0; ++next)
            if (!used[next] && BubbleShooterLogic::Joins(*group[at], *group[next]) && extend(next))
                return true;
        route.pop_back();
        used[at] = false;
        return false;
    };
    for (size_t start = 0; start < group.size() && tries > 0; ++start) {
        if (!extend(start)) continue;
        std::vector<engine::Ref<Bubble>> path;
        for (const size_t i : route) path.push_back(group[i]);
        return path;
    }
    // The group's own order: each piece touches one before it, which is a chain the board takes too.
    return {group.begin(), group.begin() + static_cast<std::ptrdiff_t>(length)};
}

void LessonCoach::Update() {
    LessonBook book(app().settings(), LevelManagerHelper::Instance());
    if (!board || !board->dragToChain || !book.On()) {
        if (_lesson) End();
        return;
    }
    const float dt = app().clock().deltaTime();
    if (_lesson) {
        Follow(dt, book);
        return;
    }
    _sinceLook += dt;
    if (_sinceLook < LOOK_EVERY) return;
    _sinceLook = 0;
    if (auto due = NextDue(book)) Begin(std::move(*due));
}

bool LessonCoach::WinShown() const {
    if (!board->won() || !board->YouWonDialog || !board->YouWonDialog->activeInHierarchy()) return false;
    // The stars are on the win's card, which comes up once the moves left are counted into the score.
    const WinBonus* bonus = board->winBonus.get();
    return !bonus || !bonus->card || bonus->card->activeInHierarchy();
}

bool LessonCoach::BoardWaitsForAMove() const {
    // The board's own flag covers the start dialog, a resolving move and the end.
    if (!board->initialised() || board->paused || app().paused() || !board->chain().empty()) return false;
    const tessel::Popups* popups = tessel::Popups::instance(app());
    return !(popups && popups->isThereAnyPopupShown());
}

std::optional<LessonCoach::Due> LessonCoach::NextDue(const LessonBook& book) const {
    if (WinShown()) {
        if (book.Seen(Lesson::Stars)) return std::nullopt;
        return Due{Lesson::Stars, {}};
    }
    // The pieces settle first, so the finger draws over a board that stays put.
    if (!BoardWaitsForAMove() || board->moving) return std::nullopt;
    const LevelManager* level = board->levelManager();
    if (level && level->currentLevelInitialised == 1 && !book.Seen(Lesson::Chain)) {
        std::vector<engine::Ref<Bubble>> route = Route(board->FindHintChain(), FIRST_CHAIN);
        if (route.size() >= 2) return Due{Lesson::Chain, std::move(route)};
        return std::nullopt;
    }
    if (!book.Seen(Lesson::Obstacles)) {
        const auto& pieces = board->pieces();
        const auto crate = std::find_if(pieces.begin(), pieces.end(),
                                        [](const auto& p) { return !Gone(p) && !p->isSelectable; });
        if (crate != pieces.end()) return Due{Lesson::Obstacles, {*crate}};
    }
    const auto group = board->FindHintChain();
    const auto blast = static_cast<size_t>(BubbleShooterLogic::BUBBLE_COUNT_TO_BLAST);
    const auto megaBlast = static_cast<size_t>(BubbleShooterLogic::BUBBLE_COUNT_TO_MEGA_BLAST);
    if (group.size() >= blast && !book.Seen(Lesson::Blast)) return Due{Lesson::Blast, Route(group, blast)};
    if (group.size() >= megaBlast && book.Seen(Lesson::Blast) && !book.Seen(Lesson::MegaBlast))
        return Due{Lesson::MegaBlast, Route(group, megaBlast)};
    return std::nullopt;
}

void LessonCoach::Begin(Due due) {
    _lesson = due.lesson;
    _path = std::move(due.path);
    _shownFor = 0;
    _round = 0;
    _marked = false;
    _movesAtStart = board->movesLeft();
    if (prompt) prompt->text = PromptOf(*_lesson);
}

void LessonCoach::Follow(float dt, LessonBook& book) {
    if (!_marked && Learned()) {
        book.MarkSeen(*_lesson);
        _marked = true;
    }
    // The stars' lesson stays with the win's dialog; the others go once done with, or with the level.
    const bool stars = *_lesson == Lesson::Stars;
    if ((_marked && !stars) || (!stars && (board->won() || board->failed()))) {
        End();
        return;
    }
    const bool shown = stars ? WinShown() : BoardWaitsForAMove();
    if (card) card->SetActive(shown);
    if (shown) PlaceCard();
    if (!shown) {
        ShowFinger(false);
        return;
    }
    _shownFor += dt;
    if (*_lesson == Lesson::Chain && prompt)
        prompt->text =
            cursor && cursor->shown() ? ScreenTexts::kLessonChainByKeys : ScreenTexts::kLessonChain;
    Demonstrate(dt);
}

bool LessonCoach::Learned() const {
    // A move taken (it resolves from the release on) is the player acting on what was shown.
    const bool moved = board->resolving() || board->movesLeft() < _movesAtStart;
    switch (*_lesson) {
    case Lesson::Chain:
        return moved;
    case Lesson::Stars:
        return _shownFor >= READ_SECONDS;
    default:
        return moved || _shownFor >= READ_SECONDS;
    }
}

void LessonCoach::End() {
    _lesson.reset();
    _path.clear();
    _sinceLook = 0;
    if (card) card->SetActive(false);
    ShowFinger(false);
}

// Over the hint, hung from its top and as wide as it (the band's width beside a landscape board), never
// wider than the window nor lower than its bottom edge: where the layout left room off the board.
void LessonCoach::PlaceCard() {
    auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !hint || rect->sizeDelta.x <= 0) return;
    if (_cardWidth <= 0) _cardWidth = rect->sizeDelta.x;
    const engine::ScreenRect now = rect->screenRect();
    const engine::ScreenRect under = hint->screenRect();
    const float scale = now.width() / rect->sizeDelta.x;
    if (scale <= 0 || under.width() <= 0) return;
    const auto& screen = app().screen();
    const float width = static_cast<float>(screen.width()), height = static_cast<float>(screen.height());
    const float margin = CARD_MARGIN * std::min(width, height);
    const float wide = std::min({_cardWidth * scale, under.width(), width - 2 * margin});
    const float tall = now.height();
    const float bottom = std::max(margin, under.max.y - tall);
    const float centre = std::clamp(under.center().x, margin + wide / 2, width - margin - wide / 2);
    rect->sizeDelta.x = wide / scale;
    rect->anchoredPosition = {(centre - width / 2) / scale, bottom / scale};
}

void LessonCoach::ShowFinger(bool shown) {
    if (finger && finger->activeSelf() != shown) finger->SetActive(shown);
    if (trail && !shown) trail->Clear();
}

void LessonCoach::Demonstrate(float dt) {
    // The player's own finger takes over while it is down.
    if (_path.empty() || app().input().GetMouseButton()) {
        ShowFinger(false);
        return;
    }
    // A piece the physics pushed out of the board: the lesson waits for the next moment.
    if (std::any_of(_path.begin(), _path.end(), Gone)) {
        End();
        return;
    }
    const auto steps = static_cast<float>(_path.size() - 1);
    const float drawn = PRESS_SECONDS + steps * STEP_SECONDS;
    const float round = drawn + 2 * LIFT_SECONDS;
    _round = std::fmod(_round + dt, round);
    if (_round > drawn + LIFT_SECONDS) {
        ShowFinger(false);
        return;
    }
    ShowFinger(true);
    const float along = std::clamp((_round - PRESS_SECONDS) / STEP_SECONDS, 0.0f, steps);
    const auto reached = static_cast<size_t>(along);
    std::vector<engine::Vec3> points;
    for (size_t i = 0; i <= reached; ++i) points.push_back(_path[i]->node().position());
    engine::Vec3 at = points.back();
    if (reached + 1 < _path.size()) {
        const float part = along - static_cast<float>(reached);
        at = engine::Vec3::Lerp(at, _path[reached + 1]->node().position(), part);
        points.push_back(at);
    }
    // It presses down at the start of a round, a touch smaller as it lands.
    const float press = _round < PRESS_SECONDS ? 1.25f - 0.25f * _round / PRESS_SECONDS : 1.0f;
    if (finger) {
        finger->SetPosition({at.x, at.y, finger->position().z});
        finger->SetLocalScale({press, press, 1});
    }
    if (trail && _path.size() > 1) trail->SetPositions(std::move(points));
}
