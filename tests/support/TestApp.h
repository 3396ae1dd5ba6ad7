/*
 * Gives tests an application they step by hand and a throwaway folder. TestApp builds the
 * application from a config, and its frames run when a test calls Frames or RunFor. TempDir ties a
 * folder's life to its own.
 */
#pragma once

#include "platform/Application.h"
#include "platform/CaptureLogSink.h"

#include <filesystem>
#include <memory>
#include <string>

// A headless application on the fixed 60 Hz clock, driven frame by frame.
class TestApp {
public:
    explicit TestApp(std::filesystem::path dataDir = {}, std::filesystem::path assetsDir = {})
        : _app(Config(std::move(dataDir), std::move(assetsDir))) {}
    explicit TestApp(const engine::AppConfig& config) : _app(config) {}

    static engine::AppConfig Config(std::filesystem::path dataDir, std::filesystem::path assetsDir = {}) {
        engine::AppConfig config;
        config.headless = true;
        config.quiet = true;
        config.dataDir = std::move(dataDir);
        config.assetsDir = std::move(assetsDir);
        // The environment variable wins over the path set at build time.
        if (config.assetsDir.empty())
            config.assetsDir =
                std::getenv("CHAINPOP_ASSETS") ? std::getenv("CHAINPOP_ASSETS") : CHAINPOP_SOURCE_ASSETS;
        return config;
    }

    engine::Application& app() { return _app; }
    engine::CaptureLogSink& log() { return _log; }
    engine::Node& Root(const std::string& name) { return _app.sceneGraph().CreateNode(name); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) _app.RunFrame();
    }
    // Runs frames until at least this much game time has passed.
    void RunFor(double seconds) {
        // The 1e-9 absorbs rounding in the summed frame times: half a second is 30 frames, and a
        // sum just short of it would cost a 31st.
        const double end = _app.clock().time() + seconds - 1e-9;
        while (_app.clock().time() < end) _app.RunFrame();
    }

private:
    // Declared before the application, so it is built first and outlives it.
    engine::CaptureLogSink _log;
    engine::Application _app;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path() / "chainpop-test-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable string.
        std::string pattern = base.string();
        _path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
