#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>

namespace engine {
class Clock;
class Image;
} // namespace engine

// A cover over the whole screen, so that leaving one level for another is no hard cut: the cover
// darkens the old scene before it is left and clears off the new one once it starts. It runs on
// unscaled time (a paused level fades too) and, while it darkens, it takes every tap.
class LevelFade : public engine::Component {
public:
    static constexpr float FADE_OUT = 0.25f;
    static constexpr float FADE_IN = 0.3f;

    explicit LevelFade(const engine::Clock& clock) : _clock(clock) {}

    // Authored: the cover, the full-screen picture it shows.
    engine::Ref<engine::Image> cover;

    // Darkens the screen, then runs `leave` (which loads the next scene); the next scene that has a fade
    // starts covered. While one is under way, another is ignored.
    void FadeOutThen(std::function<void()> leave);
    bool leaving() const { return static_cast<bool>(_leave); }
    // How much the cover hides, 0 (nothing) to 1 (everything).
    float coverage() const { return _coverage; }

protected:
    // Before the scene's first frame is drawn, so a new scene never shows uncovered.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Show(float coverage);

    const engine::Clock& _clock;
    std::function<void()> _leave;
    float _coverage = 0;
};
