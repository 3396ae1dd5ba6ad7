#pragma once

#include "app/CommandLine.h"
#include "app/StaticSceneLoader.h"
#include "audio/SoundManager.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "content/GameContent.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/vibration/RecordingVibrator.h"
#include "support/TestApp.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Reaches the board controller's private steps, so a test can drive one rule at a time.
class BoardTestAccess {
public:
    static void ReplenishBalls(BubbleShooterLogic& b) { b._filler.ReplenishBalls(); }
    static void UpdateBlastUI(BubbleShooterLogic& b, int n) { b._panels.UpdateBlastUI(n); }
    static bool HasMovesLeft(BubbleShooterLogic& b) { return b._ending.HasMovesLeft(); }
    static const std::vector<engine::Vec3>& Line(BubbleShooterLogic& b) {
        return b._selection.chainLine().points();
    }
    static std::vector<engine::Ref<Bubble>>& Pieces(BubbleShooterLogic& b) { return b.bubblesGrid; }
    static std::vector<engine::Ref<Bubble>>& Chain(BubbleShooterLogic& b) { return b._selection.line(); }
    static std::vector<engine::Ref<Bubble>>& BlastArea(BubbleShooterLogic& b) {
        return b._selection.blastArea();
    }
    static void SetMoves(BubbleShooterLogic& b, int moves) { b._moves = moves; }
    static void MakeMoveCheckDue(BubbleShooterLogic& b) { b._ending._timeToCheckMoves = 0; }
    static void OnBlastDestroyed(BubbleShooterLogic& b, engine::Vec3 p, int power) {
        b.OnBlastDestroyed(p, power);
    }
    static void DestroyBubble(BubbleShooterLogic& b, Bubble& piece, bool playSound) {
        b._resolution.DestroyBubble(piece, playSound);
    }
};

// One played sound: the clip's file name, the channel's playback rate and where it stood between the
// speakers.
struct PlayedSound {
    std::string clip;
    float pitch;
    double time;
    float pan = 0;
};

// A game scene set up from a catalogue written for the test, on a headless application.
class BoardScenario : public ::testing::Test {
public:
    static nlohmann::json DefaultLimits();
    static nlohmann::json Goal(const std::string& shape, int value, int colorId = -1);
    // A level on the classic board with authored colours, so that a test knows each goal's colour id.
    static nlohmann::json PlayLevel(std::vector<nlohmann::json> recipe, int moves = 20);
    // The channel pitch of the sound manager's pitch argument n.
    static float Pitch(int n);

protected:
    // A level record as JSON; the catalogue around it has the shipped shapes, seven colours and
    // the three boards.
    void SetUpLevels(const std::vector<nlohmann::json>& levels, nlohmann::json limits = DefaultLimits(),
                     int gridWidth = 7, int gridHeight = 10, int storedLevel = 1);

    BubbleShooterLogic& board();
    engine::Application& app() { return _test->app(); }
    engine::CaptureLogSink& log() { return _test->log(); }
    std::vector<Bubble*> pieces();

    // The next set-up opens on the home screen, as a run does.
    void HomeAtStart() { _homeAtStart = true; }
    // The next set-up teaches, as a player's run does; scenarios otherwise play without lessons.
    void WithLessons() { _lessons = true; }
    // The next set-up starts again on the data folder of the last one, as a second start does.
    void SameDataFolder() { _sameData = true; }
    const std::filesystem::path& dataFolder() const { return _data->path(); }
    // The next set-up opens a real 540 x 960 window, whose events drive the input.
    void Windowed() { _windowed = true; }
    // The screen of the next set-up, in pixels; the default is the headless 540 x 960.
    void SetScreenSize(int width, int height) { _screenSize = {width, height}; }

    // Frames, polling the sound channels, the floating words and the trails after each one.
    void Frames(int n);
    void RunFor(double seconds);
    // Runs frames until `done` holds, at most `seconds` of game time; the game time it took.
    double RunUntil(const std::function<bool()>& done, double seconds = 5.0);
    void DismissTap() { board().TapToPlayDialog->SetActive(false); }
    // Once a win's dialog is up: waits while the moves left are turned in, until its card shows.
    void WaitForTheWinCard() {
        RunUntil([&] { return board().YouWonDialog->FindChild("Card")->activeInHierarchy(); }, 10.0);
    }
    // Dismisses the tap dialog, stops the physics and parks every piece: the test places what it plays.
    void StartPlaying();
    // For a windowed test that plays no part in its window's own events: other tests' windows on the same
    // display come and go and take its focus, which pauses the game. A pause that already took hold while
    // the level was set up is undone as the pause screen's resume would.
    void IgnoreWindowEvents();
    // Stops the physics so that hand-placed pieces stay where a test puts them.
    void Freeze() { app().physics().SetAutoSimulation(false); }
    void Place(Bubble& piece, float x, float y);
    engine::Vec3 ScreenOf(const Bubble& piece);
    // Moves every piece far off the screen, 100 units apart, so that none touches another.
    void ParkAll();
    // Places the pieces in a row from `start`, `step` apart.
    void PlaceRow(const std::vector<Bubble*>& row, engine::Vec2 start, engine::Vec2 step);
    // Selectable pieces of one colour id, in list order.
    std::vector<Bubble*> PiecesOfColour(int colourId);
    // The selectable pieces of one colour id split into blast pieces and plain ones, in list order.
    std::pair<std::vector<Bubble*>, std::vector<Bubble*>> BlastAndPlain(int colourId);
    // Holds the pointer on each piece for a frame, in order, then releases over the last.
    void Drag(const std::vector<Bubble*>& chain);
    void Hold(const std::vector<Bubble*>& chain);
    void Release();
    engine::RecordingVibrator& vibrator() {
        return dynamic_cast<engine::RecordingVibrator&>(app().vibrator());
    }
    // Every floating word shown so far, in order.
    const std::vector<std::string>& words() const { return _words; }
    // Every trail that has flown so far.
    int trails() const { return static_cast<int>(_trails.size()); }
    std::vector<PlayedSound> SoundsOf(const std::string& clip) const;
    int CountSounds(const std::string& clip) const { return static_cast<int>(SoundsOf(clip).size()); }
    const std::vector<PlayedSound>& sounds() const { return _sounds; }

private:
    void PollSounds();
    void PollWords();
    void PollTrails();
    static bool Seen(std::vector<engine::Ref<engine::Node>>& seen, engine::Node& node);

    std::unique_ptr<TempDir> _assets;
    std::unique_ptr<TempDir> _data;
    std::unique_ptr<TestApp> _test;
    CommandLineOptions _options;
    std::unique_ptr<GameContent> _content;
    std::map<const engine::AudioSource*, int> _playCounts;
    std::vector<PlayedSound> _sounds;
    std::vector<engine::Ref<engine::Node>> _wordNodes;
    std::vector<std::string> _words;
    std::vector<engine::Ref<engine::Node>> _trails;
    std::optional<std::pair<int, int>> _screenSize;
    bool _homeAtStart = false;
    bool _lessons = false;
    bool _sameData = false;
    bool _windowed = false;
};
