#pragma once

#include "app/Singleton.h"
#include "board/DirectionSearch.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <vector>

class BoardCursor;
class BubbleShooterLogic;
class KeyAim;
class LevelFade;
class PlayerControls;
class LevelMapPopup;

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace tessel {
class BasePopup;
class UIButton;
} // namespace tessel

// The game around the level: which screen is up, where each screen's buttons lead, pausing, and
// the keys and game controllers. One per game scene; what must outlive a scene load travels in
// LevelManagerHelper.
class GameShell : public tessel::Singleton<GameShell> {
public:
    static constexpr const char* FULLSCREEN_KEY = "_fullscreen";

    // Authored: the board, and the mark round the button the keys are on: a frame round a box, a ring
    // round a round one (a level's node on the map).
    engine::Ref<BubbleShooterLogic> board;
    engine::Ref<engine::RectTransform> focusFrame;
    engine::Ref<engine::RectTransform> focusRing;
    // Authored: the cover that fades one level into the next.
    engine::Ref<LevelFade> fade;
    // Authored: the cursor the keys play the board with.
    engine::Ref<BoardCursor> cursor;
    // Authored in the aim-and-shoot mode: the aim the keys turn and shoot along.
    engine::Ref<KeyAim> aim;
    // Authored: what shows only with a level set up (the HUD round the board and its dialogs).
    std::vector<engine::Ref<engine::Node>> levelViews;

    // Home
    void OpenHome();
    void Play();
    // Leaves home for another way of playing, a scene of its own (the aim-and-shoot mode).
    void PlayScene(int buildIndex);
    void OpenMap();
    void PlayLevel(int level);
    void OpenSettings();
    void Quit();
    // Pause
    void Pause();
    void Resume();
    void Restart();
    void GoHome();
    // Leaves this scene under the fade: `load` runs once the screen is dark (at once without a fade).
    void ChangeLevel(std::function<void()> load);
    // Settings kept across runs
    void ToggleFullscreen();
    void ToggleMute();
    void ResetProgress();

    // home, map, settings, confirm, pause, ready, won, lost or game.
    std::string ScreenName() const;
    // The level is on screen and nothing covers it: no screen, no end dialog, not paused.
    bool InPlay() const;
    // The screen the keys work on: the visible popup, else an end or start dialog.
    engine::Node* TopScreen() const;
    // The buttons of the top screen in reading order; Tab and the arrows move through them.
    std::vector<tessel::UIButton*> FocusableButtons() const;
    tessel::UIButton* FocusedButton() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HandleKeys();
    // Start pauses in play and goes on from the pause screen.
    void TogglePause();
    // During play the arrows, the chain keys and Esc work the board's cursor.
    bool KeysPlayTheBoard() const;
    void PlayBoardKeys(const PlayerControls& controls);
    // In the aim-and-shoot mode: Left and Right turn the aim, the chain keys shoot.
    void AimByKeys(const PlayerControls& controls);
    // Whether the keys take the focus from the buttons round the board back to the board.
    bool LeaveHud(const PlayerControls& controls);
    void HandleMapKeys(LevelMapPopup& map, const PlayerControls& controls);
    void Back();
    void MoveFocus(int step);
    // To the nearest button that way: by rows on a grid of buttons.
    void MoveFocusTowards(DirectionSearch::Direction direction);
    // Where the focus is: the top screen, else in play after a Tab the buttons round the board.
    engine::Node* FocusScreen() const;
    void PressFocused();
    void ShowFocus();
    // Hangs `mark` on the button, `margin` outside it all round; without a button it waits out of sight.
    void PlaceMark(engine::RectTransform* mark, tessel::UIButton* button, float margin);
    tessel::BasePopup* VisiblePopup() const;
    // Leaves the scene for a new game scene: home first or straight into the chosen level.
    void ReloadGame(bool showHome, int buildIndex = 1);
    void RefreshSettings();
    // Shows the level's views and sets the level up: nothing of it runs before the player chooses it.
    void StartLevel();

    // The scene opens on the home screen, with no level set up behind it.
    bool _homeFirst = false;
    engine::Ref<engine::Node> _focusScreen;
    // Where the focus marks wait while no button has the focus.
    engine::Ref<engine::Node> _frameHome;
    size_t _focus = 0;
    // In play, the focus is on the buttons round the board (the pause button) instead of on the board.
    bool _hudFocus = false;
};
