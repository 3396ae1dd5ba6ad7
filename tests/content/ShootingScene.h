/*
 * Runs the shipped shooting scene in a window of a chosen size and hands out its main parts for
 * tests to steer and watch. The physics is left running, so pieces and shots move as frames pass.
 * A shot is made by Aim, which holds the finger down, and then Lift, which lets go; the caller
 * runs the frames of the flight.
 */
#pragma once

#include "app/StaticSceneLoader.h"
#include "board/BoardScenario.h"
#include "content/GameContent.h"
#include "content/ShooterSceneBuilder.h"
#include "content/ShootingRules.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "shooter/CameraBubbleShooter.h"
#include "shooter/Shooter.h"
#include "support/TestApp.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

// The shooting scene from the shipped data in a window of a given size, its start dialog gone.
class ShootingSceneRun {
public:
    // The window size has to be in the configuration before the app is built, hence the call in
    // the initialiser list. gtest's ASSERT macros cannot be used in a constructor, so failures are
    // recorded with EXPECT.
    explicit ShootingSceneRun(int width = 540, int height = 960) : _t(Config(_data.path(), width, height)) {
        StaticSceneLoader::ResetAll();
        _options.app = _t.app().config();
        // Held by pointer so that it can be built after the options have received the app's
        // configuration.
        _content = std::make_unique<GameContent>(_t.app(), _options);
        EXPECT_TRUE(_content->Register());
        EXPECT_TRUE(_t.app().scenes().LoadScene(ShooterSceneBuilder::kName));
        _t.Frames(2);
        rules = Find<ShootingRules>();
        board = rules->board.get();
        shooter = rules->shooter.get();
        glide = Find<CameraBubbleShooter>();
        board->TapToPlayDialog->SetActive(false);
        _t.Frames(1);
    }

    TestApp& t() { return _t; }
    engine::Camera& camera() { return *shooter->cam; }
    template <class T> T* Find() {
        for (engine::Node* root : _t.app().scenes().GetActiveScene().GetRootNodes())
            if (auto* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    std::vector<engine::Ref<Bubble>>& pieces() { return BoardTestAccess::Pieces(*board); }
    // The launch position on the screen, and a finger put down `dx`, `dy` pixels from it (y up).
    engine::Vec3 Launch() { return camera().WorldToScreenPoint(shooter->initialPos()); }
    // The offset is in pixels, so the same direction and reach in a larger window need it scaled
    // by the caller.
    void Aim(float dx, float dy) {
        const engine::Vec3 l = Launch();
        _t.app().input().SetPointer({l.x + dx, l.y + dy}, true);
        _t.Frames(2);
    }
    void Lift() {
        // Releases where the pointer already is, so letting go does not change the aim.
        _t.app().input().SetPointer(_t.app().input().pendingPosition(), false);
        _t.Frames(1);
    }

    ShootingRules* rules = nullptr;
    BubbleShooterLogic* board = nullptr;
    Shooter* shooter = nullptr;
    CameraBubbleShooter* glide = nullptr;

private:
    // Static, because it runs before the app and the members after it exist.
    static engine::AppConfig Config(const std::filesystem::path& data, int width, int height) {
        engine::AppConfig config = TestApp::Config(data);
        config.windowWidth = width;
        config.windowHeight = height;
        return config;
    }

    // Declared first, so the directory is there before the app is built and outlives it.
    TempDir _data;
    TestApp _t;
    CommandLineOptions _options;
    std::unique_ptr<GameContent> _content;
};
