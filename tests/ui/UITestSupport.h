#pragma once

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PcmData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestApp.h"

#include <string>
#include <vector>

// A sound manager whose clips are named after their ids, so the channels tell which sounds were
// asked for.
class SoundLog {
public:
    explicit SoundLog(engine::Application& app) {
        auto& graph = app.sceneGraph();
        std::vector<tessel::SoundClipEntry> table;
        for (int32_t i = 0; i < tessel::kSoundClipIdCount; ++i) {
            const auto id = static_cast<tessel::SoundClipId>(i);
            engine::PcmData pcm;
            pcm.samples.resize(static_cast<size_t>(pcm.sampleRate) * 10);
            table.push_back({id, &app.audio().CreateClip(tessel::SoundClipIdName(id), pcm)});
        }
        graph.BeginBuild();
        _manager = &graph.CreateNode("Sound").AddComponent<tessel::SoundManager>();
        _manager->_soundList = std::move(table);
        graph.EndBuild();
    }

    // The effects requested so far, oldest first (the pool is used in turn from entry 1).
    std::vector<std::string> Requested() const {
        std::vector<std::string> out;
        const auto channels = _manager->node().GetComponents<engine::AudioSource>();
        for (size_t i = 2; i < channels.size() && channels[i]->clip(); ++i)
            out.push_back(channels[i]->clip()->name());
        return out;
    }

private:
    tessel::SoundManager* _manager = nullptr;
};

// A headless application with a canvas one pixel per unit (the configured 540 x 960 screen) and
// an event system, driven frame by frame with a scripted pointer.
class UIScene {
public:
    UIScene() {
        _canvas = &t.Root("Canvas").AddComponent<engine::Canvas>();
        t.Root("EventSystem").AddComponent<engine::EventSystem>();
    }

    engine::Node& canvas() { return _canvas->node(); }

    // A picture that catches the pointer, with its bottom-left corner at `corner` (pixels).
    engine::Node& Box(engine::Node& parent, const std::string& name, engine::Vec2 corner, engine::Vec2 size) {
        auto& node = parent.CreateChild(name);
        node.AddComponent<engine::RectTransform>().Place({0, 0}, corner, size);
        node.AddComponent<engine::Image>();
        return node;
    }

    void Pointer(engine::Vec2 at, bool held) { t.app().input().SetPointer(at, held); }
    void Press(engine::Vec2 at) {
        Pointer(at, true);
        t.Frames(1);
    }
    void Release(engine::Vec2 at) {
        Pointer(at, false);
        t.Frames(1);
    }
    void MoveTo(engine::Vec2 at) {
        Pointer(at, t.app().input().GetMouseButton());
        t.Frames(1);
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }

    TestApp t;

private:
    engine::Canvas* _canvas = nullptr;
};
