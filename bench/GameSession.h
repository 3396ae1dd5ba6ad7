#pragma once

// The game scene on an application of the benchmark's choice, set up the way the game starts a level.
#include "app/CommandLine.h"
#include "app/StaticSceneLoader.h"
#include "board/BubbleShooterLogic.h"
#include "content/GameContent.h"
#include "levels/LevelManager.h"
#include "platform/Application.h"
#include "platform/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace benchsupport {

// A folder of its own for the run's settings, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        // mkdtemp overwrites the six X characters in place, so after the call the string holds the
        // real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "chainpop-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder under " + pattern);
        _path = pattern;
    }
    ~DataFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

class GameSession {
public:
    // Headless without drawing unless a window size is given.
    explicit GameSession(int windowWidth = 0, int windowHeight = 0) {
        _options.app.headless = windowWidth <= 0;
        _options.app.drawWhenHeadless = false;
        _options.app.quiet = true;
        _options.app.assetsDir = CHAINPOP_SOURCE_ASSETS;
        _options.app.cookedArtDir = CHAINPOP_COOKED_ART;
        _options.app.dataDir = _data.path();
        // A scripted run: the same board, and so the same quads and bodies, on every run.
        _options.app.seed = 1;
        if (windowWidth > 0) {
            _options.app.windowWidth = windowWidth;
            _options.app.windowHeight = windowHeight;
        }
        _app = std::make_unique<engine::Application>(_options.app);
        if (!_app->startupError().empty()) throw std::runtime_error(_app->startupError());
        _content = std::make_unique<GameContent>(*_app, _options);
        if (!_content->Register())
            throw std::runtime_error("game content: " + (_content->faults().empty()
                                                             ? std::string("broken")
                                                             : _content->faults().front()));
        StaticSceneLoader::initialised = true;
        LoadFirstLevel();
    }

    engine::Application& app() { return *_app; }

    // Looks at root nodes only, not their children, and returns the first match.
    BubbleShooterLogic& board() {
        for (engine::Node* root : _app->scenes().GetActiveScene().GetRootNodes())
            if (auto* b = root->GetComponent<BubbleShooterLogic>()) return *b;
        throw std::runtime_error("no board controller in the game scene");
    }

    // Level 1 again, with its tap-to-play dialog dismissed as a first tap would unless `keepDialog`.
    void LoadFirstLevel(bool keepDialog = false) {
        // The level number is stored before the scene is loaded, and the board is checked only
        // after EndOfFrame and one whole frame, so the caller gets a board that is set up or an
        // exception.
        _app->settings().SetInt(LevelManager::CURRENT_LEVEL_KEY, 1);
        _app->scenes().LoadScene(1);
        _app->scenes().EndOfFrame();
        _app->RunFrame();
        if (!board().initialised()) throw std::runtime_error("the board did not set up level 1");
        if (board().TapToPlayDialog && !keepDialog) board().TapToPlayDialog->SetActive(false);
    }

private:
    // Members are destroyed in reverse order: the content goes before the application it was built
    // on, and the folder is removed last, once the application has gone.
    DataFolder _data;
    CommandLineOptions _options;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<GameContent> _content;
};

} // namespace benchsupport
