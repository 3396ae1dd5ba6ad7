#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StaticSceneLoader.h"
#include "audio/SoundManager.h"
#include "board/Bubble.h"
#include "board/BubbleShooterLogic.h"
#include "content/GameContent.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "support/TestApp.h"

// Reaches the board controller's private steps, so a test can drive one rule at a time.
class BoardTestAccess {
public:
    static void ReplenishBalls(BubbleShooterLogic& b) { b.ReplenishBalls(); }
    static void UpdateBlastUI(BubbleShooterLogic& b, int n) { b.UpdateBlastUI(n); }
    static bool HasMovesLeft(BubbleShooterLogic& b) { return b.HasMovesLeft(); }
    static const std::vector<engine::Vec3>& Line(BubbleShooterLogic& b) { return b._linePoints; }
    static std::vector<engine::Ref<Bubble>>& Pieces(BubbleShooterLogic& b) { return b.bubblesGrid; }
    static std::vector<engine::Ref<Bubble>>& Chain(BubbleShooterLogic& b) { return b._draggingLine; }
    static std::vector<engine::Ref<Bubble>>& BlastArea(BubbleShooterLogic& b) { return b._toExplode; }
    static void SetMoves(BubbleShooterLogic& b, int moves) { b._moves = moves; }
    static void AddPoint(BubbleShooterLogic& b, engine::Vec3 p) { b.AddPointToSelectionLine(p); }
    static void OnBlastDestroyed(BubbleShooterLogic& b, engine::Vec3 p, int power) { b.OnBlastDestroyed(p, power); }
};

// One played sound: the clip's file name and the channel's playback rate.
struct PlayedSound {
    std::string clip;
    float pitch;
    double time;
};

// A game scene set up from a catalogue written for the test, on a headless application.
class BoardScenario : public ::testing::Test {
protected:
    // A level record as JSON; the catalogue around it has the shipped shapes, seven colours and
    // the three boards.
    void SetUpLevels(const std::vector<nlohmann::json>& levels, nlohmann::json limits = DefaultLimits(),
                     int gridWidth = 7, int gridHeight = 10, int storedLevel = 1);
    static nlohmann::json DefaultLimits();
    static nlohmann::json Goal(const std::string& shape, int value, int colorId = -1);

    BubbleShooterLogic& board();
    engine::Application& app() { return _test->app(); }
    engine::CaptureLogSink& log() { return _test->log(); }
    std::vector<Bubble*> pieces();

    // Frames, polling the sound channels after each one.
    void Frames(int n);
    void RunFor(double seconds);
    void DismissTap() { board().TapToPlayDialog->SetActive(false); }
    // Stops the physics so that hand-placed pieces stay where a test puts them.
    void Freeze() { app().physics().SetAutoSimulation(false); }
    void Place(Bubble& piece, float x, float y);
    engine::Vec3 ScreenOf(const Bubble& piece);
    // Holds the pointer on each piece for a frame, in order, then releases over the last.
    void Drag(const std::vector<Bubble*>& chain);
    std::vector<PlayedSound> SoundsOf(const std::string& clip) const;
    int CountSounds(const std::string& clip) const { return static_cast<int>(SoundsOf(clip).size()); }
    const std::vector<PlayedSound>& sounds() const { return _sounds; }

private:
    void PollSounds();

    std::unique_ptr<TempDir> _assets;
    std::unique_ptr<TempDir> _data;
    std::unique_ptr<TestApp> _test;
    CommandLineOptions _options;
    std::unique_ptr<GameContent> _content;
    std::map<const engine::AudioSource*, int> _playCounts;
    std::vector<PlayedSound> _sounds;
};
