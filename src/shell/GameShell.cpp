#include "shell/GameShell.h"

#include "app/StaticSceneLoader.h"
#include "audio/BrioSoundManager.h"
#include "audio/SoundManager.h"
#include "board/BoardCursor.h"
#include "board/BubbleShooterLogic.h"
#include "board/DirectionSearch.h"
#include "levels/LevelManager.h"
#include "levels/LevelManagerHelper.h"
#include "levels/PlayerProgress.h"
#include "platform/Application.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "shell/HomePopup.h"
#include "shell/LessonBook.h"
#include "shell/LevelFade.h"
#include "shell/LevelMapPopup.h"
#include "shell/PausePopup.h"
#include "shell/PlayerControls.h"
#include "shell/SettingsPopup.h"
#include "shooter/KeyAim.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/Popups.h"
#include "ui/UIButton.h"

#include <algorithm>
#include <cmath>

using engine::Key;
using Action = PlayerControls::Action;
using Direction = DirectionSearch::Direction;
using tessel::Popups;
using tessel::VolumeState;

namespace {

// Can give null, so the callers test the result and do nothing without the screen.
template <class T> T* Screen(engine::Application& app) {
    return Popups::Get<T>(app);
}

bool IsShown(const engine::Ref<engine::Node>& node) {
    return node && node->activeInHierarchy();
}

// Both managers keep the volume under the same key; the music plays on the first one.
void SetVolume(engine::Application& app, VolumeState state) {
    if (auto* sound = tessel::SoundManager::instance()) sound->setVolumeState(state, true);
    if (auto* brio = tessel::BrioSoundManager::instance()) brio->setVolumeState(state, false);
    app.settings().Flush();
}

} // namespace

void GameShell::Awake() {
    Singleton::Awake();
    // Before any component starts: the board must not set its level up behind the home screen.
    auto* helper = LevelManagerHelper::Instance();
    _homeFirst = helper && helper->showHome;
    if (!_homeFirst) return;
    helper->showHome = false;
    if (board) board->setUpWhenStarted = false;
    for (const auto& view : levelViews)
        if (view) view->SetActive(false);
}

void GameShell::Start() {
    if (app().settings().GetInt(FULLSCREEN_KEY, 0) != 0 && !app().fullscreen()) app().SetFullscreen(true);
    if (!_homeFirst) return;
    // The home screen is the game's, not the level's: its music plays without a level.
    if (auto* sound = tessel::SoundManager::instance()) sound->playLoop(tessel::SoundClipId::MUSIC);
    OpenHome();
}

void GameShell::Update() {
    // On the way out of the scene nothing more is pressed.
    if (fade && fade->leaving()) return;
    if (app().input().focusLostThisFrame() && InPlay()) Pause();
    HandleKeys();
    ShowFocus();
}

// ---------------------------------------------------------------- screens

void GameShell::OpenHome() {
    if (auto* home = Screen<HomePopup>(app())) home->Open();
}

void GameShell::Play() {
    auto* home = Screen<HomePopup>(app());
    if (!home) return;
    if (auto* helper = LevelManagerHelper::Instance()) helper->chosenLevel = 0;
    // Set up now, so that the home screen slides away over the level's start dialog.
    StartLevel();
    home->Close();
}

void GameShell::StartLevel() {
    for (const auto& view : levelViews)
        if (view) view->SetActive(true);
    if (board) board->SetUpLevel();
}

void GameShell::PlayScene(int buildIndex) {
    auto* home = Screen<HomePopup>(app());
    if (!home) return;
    home->CloseThen([this, buildIndex] {
        // A level picked on the map is one of the main game's; the other way plays its own stored level.
        if (auto* helper = LevelManagerHelper::Instance()) helper->chosenLevel = 0;
        ReloadGame(false, buildIndex);
    });
}

void GameShell::OpenMap() {
    if (auto* map = Screen<LevelMapPopup>(app())) map->Open();
}

void GameShell::PlayLevel(int level) {
    if (auto* helper = LevelManagerHelper::Instance()) {
        const bool stored = level == PlayerProgress(app().settings()).CurrentLevel();
        // The stored level goes in as 0, the value Play and GoHome also leave here; another level,
        // or the stored one while keepStoredProgress is set, goes in by number. With 12 stored and
        // the flag off, picking 12 gives 0 and picking 5 gives 5.
        helper->chosenLevel = stored && !helper->keepStoredProgress ? 0 : level;
    }
    ReloadGame(false);
}

void GameShell::OpenSettings() {
    if (auto* settings = Screen<SettingsPopup>(app())) settings->Open();
}

void GameShell::Quit() {
    app().Quit();
}

// ---------------------------------------------------------------- pause

bool GameShell::InPlay() const {
    if (!board || !board->initialised() || board->won() || board->failed() || app().paused()) return false;
    Popups* popups = Popups::instance(app());
    return !(popups && popups->isThereAnyPopupShown());
}

void GameShell::Pause() {
    // Also guarantees that the board is there for the level number below, and makes a second call
    // while paused do nothing.
    if (!InPlay()) return;
    auto* pause = Screen<PausePopup>(app());
    if (!pause) return;
    // Set only once the pause screen is known to exist, because Resume needs that screen to lift
    // the pause again.
    app().SetPaused(true);
    pause->Open(board->levelManager() ? board->levelManager()->currentLevelInitialised : 0);
}

void GameShell::Resume() {
    auto* pause = Screen<PausePopup>(app());
    if (!pause) return;
    // The pause is lifted in the close callback and not right here, so the level stays held while
    // the screen goes away.
    pause->CloseThen([this] { app().SetPaused(false); });
}

void GameShell::Restart() {
    // The fade darkens over the pause screen; the screen leaves the queue with the scene.
    ChangeLevel([this] {
        if (Popups* popups = Popups::instance(app())) popups->ClearAll();
        // The flag sits on the application and not on this scene, so it is cleared before the
        // load.
        app().SetPaused(false);
        if (board) board->ReloadScene();
    });
}

void GameShell::GoHome() {
    if (auto* helper = LevelManagerHelper::Instance()) helper->chosenLevel = 0;
    ReloadGame(true);
}

void GameShell::ReloadGame(bool showHome, int buildIndex) {
    // Both arguments are captured by value because the callback may run many frames after this
    // call has returned.
    ChangeLevel([this, showHome, buildIndex] {
        // The queue outlives the scene; a screen left in it would come back in the new one.
        if (Popups* popups = Popups::instance(app())) popups->ClearAll();
        if (auto* helper = LevelManagerHelper::Instance()) {
            helper->showHome = showHome;
            helper->isRestarting = false;
        }
        app().SetPaused(false);
        // Comes last, once the helper holds what the next scene's Start reads.
        StaticSceneLoader::LoadScene(buildIndex);
    });
}

void GameShell::ChangeLevel(std::function<void()> load) {
    // From a clear screen the fade needs at least eight updates: its step is capped at 1/30 s,
    // which adds about 0.133 of the coverage of 1 it has to reach. A request made while another is
    // leaving is dropped and its load does not run. Pass a callable function, since the direct
    // call throws on an empty one.
    if (fade)
        fade->FadeOutThen(std::move(load));
    else
        load();
}

// ---------------------------------------------------------------- settings

void GameShell::ToggleFullscreen() {
    const bool fullscreen = !app().fullscreen();
    app().SetFullscreen(fullscreen);
    app().settings().SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
    app().settings().Flush();
    RefreshSettings();
}

void GameShell::ToggleMute() {
    auto* sound = tessel::SoundManager::instance();
    // ONLY_FX counts as sounding, so the first press silences it and the next gives MUSIC_AND_FX,
    // not ONLY_FX again. Without a sound manager this is false and the call asks for silence.
    const bool muted = sound && sound->getVolumeState() == VolumeState::NO_SOUND;
    SetVolume(app(), muted ? VolumeState::MUSIC_AND_FX : VolumeState::NO_SOUND);
    RefreshSettings();
}

void GameShell::RefreshSettings() {
    // A key pressed while the settings are up shows on their switches at once.
    if (auto* settings = Screen<SettingsPopup>(app()); settings && settings->IsVisible()) settings->Refresh();
}

void GameShell::ResetProgress() {
    for (const auto& track : {PlayerProgress::MAIN, PlayerProgress::SHOOTING})
        PlayerProgress(app().settings(), track).Reset();
    LessonBook(app().settings(), LevelManagerHelper::Instance()).Reset();
    if (auto* helper = LevelManagerHelper::Instance()) helper->chosenLevel = 0;
}

// ---------------------------------------------------------------- what is on screen

tessel::BasePopup* GameShell::VisiblePopup() const {
    // The queue's current task may belong to a popup that is not visible, so visibility is checked
    // as well. A null result sends the callers on to the board's dialogs.
    Popups* popups = Popups::instance(app());
    const tessel::PopupTask* task = popups ? popups->GetCurrentTask() : nullptr;
    if (!task) return nullptr;
    tessel::BasePopup* popup = Popups::Get(app(), task->Type);
    return popup && popup->IsVisible() ? popup : nullptr;
}

std::string GameShell::ScreenName() const {
    // A visible popup goes before the board's dialogs, and the dialogs are tried as won, lost,
    // ready. TopScreen uses the same order, so keep the two in step. A popup of a type not listed
    // here falls through to the dialogs.
    if (const tessel::BasePopup* popup = VisiblePopup()) {
        if (dynamic_cast<const HomePopup*>(popup)) return "home";
        if (dynamic_cast<const LevelMapPopup*>(popup)) return "map";
        if (dynamic_cast<const SettingsPopup*>(popup)) return "settings";
        if (dynamic_cast<const PausePopup*>(popup)) return "pause";
        if (dynamic_cast<const tessel::PopupGenericConfirm*>(popup)) return "confirm";
    }
    if (board && IsShown(board->YouWonDialog)) return "won";
    if (board && IsShown(board->GameOverDialog)) return "lost";
    if (board && IsShown(board->TapToPlayDialog)) return "ready";
    return "game";
}

engine::Node* GameShell::TopScreen() const {
    if (tessel::BasePopup* popup = VisiblePopup()) return &popup->node();
    if (!board) return nullptr;
    for (const auto& dialog : {board->YouWonDialog, board->GameOverDialog, board->TapToPlayDialog})
        if (IsShown(dialog)) return dialog.get();
    return nullptr;
}

// ---------------------------------------------------------------- keys and game controllers

void GameShell::HandleKeys() {
    const engine::Input& in = app().input();
    const PlayerControls controls(in);
    if (in.GetKeyDown(Key::F11)) ToggleFullscreen();
    if (in.GetKeyDown(Key::M)) ToggleMute();
    // A chain is let go of even when the level has stopped taking moves since it was started.
    if (cursor && controls.Released(Action::Choose)) cursor->Release();
    if (controls.Pressed(Action::Pause)) {
        TogglePause();
        return;
    }
    if (KeysPlayTheBoard()) {
        PlayBoardKeys(controls);
        return;
    }
    if (_hudFocus && LeaveHud(controls)) return;
    if (controls.Pressed(Action::Back)) Back();
    if (auto* map = dynamic_cast<LevelMapPopup*>(VisiblePopup())) {
        HandleMapKeys(*map, controls);
        return;
    }
    if (controls.Pressed(Action::Next) || controls.Pressed(Action::Right)) MoveFocus(1);
    if (controls.Pressed(Action::Left)) MoveFocus(-1);
    if (controls.Pressed(Action::Down)) MoveFocusTowards(Direction::Down);
    if (controls.Pressed(Action::Up)) MoveFocusTowards(Direction::Up);
    if (controls.Pressed(Action::Choose)) PressFocused();
}

void GameShell::TogglePause() {
    if (dynamic_cast<PausePopup*>(VisiblePopup()))
        Resume();
    else
        Pause();
}

bool GameShell::KeysPlayTheBoard() const {
    // The start dialog leaves the level in play, and the keys are its until it goes.
    return board && (board->dragToChain ? bool(cursor) : bool(aim)) && InPlay() && !TopScreen() && !_hudFocus;
}

void GameShell::PlayBoardKeys(const PlayerControls& controls) {
    // Tab goes from the board to the buttons round it, the pause button first.
    if (controls.Pressed(Action::Next)) {
        _hudFocus = true;
        _focus = 0;
        return;
    }
    if (!board->dragToChain) {
        AimByKeys(controls);
        return;
    }
    if (controls.Pressed(Action::Back) && !cursor->Drop()) Pause();
    for (const auto& [action, direction] :
         {std::pair{Action::Up, Direction::Up}, std::pair{Action::Down, Direction::Down},
          std::pair{Action::Left, Direction::Left}, std::pair{Action::Right, Direction::Right}})
        if (controls.Pressed(action)) cursor->Move(direction);
    // A tap of the key in one frame is a chain of one piece: nothing to pop.
    if (controls.Pressed(Action::Choose)) {
        cursor->Hold();
        if (controls.Released(Action::Choose)) cursor->Release();
    }
}

void GameShell::AimByKeys(const PlayerControls& controls) {
    if (controls.Pressed(Action::Back)) Pause();
    const int way = (controls.Held(Action::Right) ? 1 : 0) - (controls.Held(Action::Left) ? 1 : 0);
    if (way != 0) aim->Turn(way);
    if (controls.Pressed(Action::Choose)) aim->Shoot();
}

bool GameShell::LeaveHud(const PlayerControls& controls) {
    // Past the last of the buttons round the board, an arrow or Back goes back to the board.
    const bool arrow = controls.Pressed(Action::Up) || controls.Pressed(Action::Down) ||
                       controls.Pressed(Action::Left) || controls.Pressed(Action::Right);
    const bool pastLast = controls.Pressed(Action::Next) && _focus + 1 >= FocusableButtons().size();
    if (!arrow && !pastLast && !controls.Pressed(Action::Back)) return false;
    _hudFocus = false;
    return true;
}

// On the map the arrows go along the path: up and right to the later levels, down and left back.
void GameShell::HandleMapKeys(LevelMapPopup& map, const PlayerControls& controls) {
    const bool later = controls.Pressed(Action::Up) || controls.Pressed(Action::Right);
    const bool earlier = controls.Pressed(Action::Down) || controls.Pressed(Action::Left);
    if (later) map.MoveFocus(1);
    if (earlier) map.MoveFocus(-1);
    if (controls.Pressed(Action::Next)) map.SwitchFocus();
    if (controls.Pressed(Action::Choose)) {
        // A node scrolled out of sight gives the focus to the one in the middle.
        map.MoveFocus(0);
        PressFocused();
    }
}

void GameShell::Back() {
    tessel::BasePopup* popup = VisiblePopup();
    if (!popup) {
        Pause();
        return;
    }
    if (dynamic_cast<PausePopup*>(popup)) Resume();
    if (auto* home = dynamic_cast<HomePopup*>(popup)) home->AskToQuit();
    if (auto* screen = dynamic_cast<LevelMapPopup*>(popup)) screen->Close();
    if (auto* screen = dynamic_cast<SettingsPopup*>(popup)) screen->Close();
    if (auto* confirm = dynamic_cast<tessel::PopupGenericConfirm*>(popup)) confirm->onConfirmNo();
}

std::vector<tessel::UIButton*> GameShell::FocusableButtons() const {
    engine::Node* top = FocusScreen();
    if (!top) return {};
    std::vector<tessel::UIButton*> buttons = top->GetComponentsInChildren<tessel::UIButton>();
    // Reading order: rows from the top, each from the left; a few pixels of slack keep a row together.
    auto key = [](const tessel::UIButton* b) {
        const engine::Vec2 c = b->node().GetComponent<engine::RectTransform>()->screenRect().center();
        return std::pair{-std::round(c.y / 8), c.x};
    };
    std::erase_if(buttons,
                  [](const tessel::UIButton* b) { return !b->node().GetComponent<engine::RectTransform>(); });
    std::stable_sort(buttons.begin(), buttons.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    return buttons;
}

engine::Node* GameShell::FocusScreen() const {
    if (engine::Node* top = TopScreen()) return top;
    if (!_hudFocus || levelViews.empty() || !levelViews.front()) return nullptr;
    return levelViews.front().get();
}

tessel::UIButton* GameShell::FocusedButton() const {
    if (auto* map = dynamic_cast<LevelMapPopup*>(VisiblePopup())) return map->FocusedButton();
    const auto buttons = FocusableButtons();
    return buttons.empty() ? nullptr : buttons[std::min(_focus, buttons.size() - 1)];
}

void GameShell::MoveFocus(int step) {
    const auto count = static_cast<int>(FocusableButtons().size());
    if (count == 0) return;
    _focus = static_cast<size_t>(((static_cast<int>(_focus) + step) % count + count) % count);
}

void GameShell::MoveFocusTowards(Direction direction) {
    const auto buttons = FocusableButtons();
    if (buttons.empty()) return;
    const size_t from = std::min(_focus, buttons.size() - 1);
    std::vector<engine::Vec3> centres;
    for (const tessel::UIButton* b : buttons) {
        const engine::Vec2 c = b->node().GetComponent<engine::RectTransform>()->screenRect().center();
        centres.push_back({c.x, c.y, 0});
    }
    // The row above or below, on a grid of buttons; past the top or bottom row, round to the other end.
    if (const auto next = DirectionSearch::Nearest(centres[from], direction, centres))
        _focus = *next;
    else
        MoveFocus(direction == Direction::Down ? 1 : -1);
}

void GameShell::PressFocused() {
    engine::Node* top = TopScreen();
    if (board && top && top == board->TapToPlayDialog) {
        top->SetActive(false);
        return;
    }
    tessel::UIButton* button = FocusedButton();
    if (!button) return;
    // The same steps as a tap on it, so the button looks and sounds pressed.
    const engine::PointerEventData event;
    button->OnPointerDown(event);
    button->OnPointerClick(event);
    button->OnPointerUp(event);
}

void GameShell::ShowFocus() {
    // A screen that comes up takes the focus from the buttons round the board.
    if (TopScreen()) _hudFocus = false;
    engine::Node* screen = FocusScreen();
    if (_focusScreen.raw() != screen) {
        _focusScreen = engine::Ref<engine::Node>(screen);
        _focus = 0;
    }
    tessel::UIButton* button = FocusedButton();
    // A level's node is round: the frame's corners would stand out round it like a glitch.
    auto* map = dynamic_cast<LevelMapPopup*>(VisiblePopup());
    const bool round = button && map && button != map->backButton.get();
    PlaceMark(focusFrame.get(), round ? nullptr : button, 8);
    // Clear of the coin's rim at either size of node.
    PlaceMark(focusRing.get(), round ? button : nullptr, 18);
}

void GameShell::PlaceMark(engine::RectTransform* mark, tessel::UIButton* button, float margin) {
    if (!mark) return;
    engine::Node& node = mark->node();
    if (!_frameHome) _frameHome = engine::Ref<engine::Node>(node.parent());
    // Hung on the button itself, so it moves with a screen that slides in, from its first frame.
    engine::Node* holder = button ? &button->node() : _frameHome.get();
    if (holder && node.parent() != holder) {
        node.SetParent(holder, false);
        // Under the button's own pictures (a node's stars and marker), over its face.
        if (mark == focusRing.get()) node.SetAsFirstSibling();
    }
    node.SetActive(button != nullptr);
    if (button) mark->Stretch(-margin, -margin, -margin, -margin);
}
