/*
 * Declares a meter that is driven by SetAmount and animated by Update, which does work while the
 * bar is full.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class Clock;
class Image;
} // namespace engine

// A segmented blast meter with its own colours; full, it flashes red.
class BlastBar : public engine::Component {
public:
    // In filling order; the size of this list is the largest amount, and empty entries are
    // skipped.
    std::vector<engine::Ref<engine::Image>> bar;
    engine::Color green{0.3f, 0.85f, 0.4f, 1};
    engine::Color blue{0.3f, 0.6f, 1.0f, 1};
    engine::Color amber{1.0f, 0.75f, 0.2f, 1};
    engine::Color red{1.0f, 0.25f, 0.25f, 1};

    explicit BlastBar(const engine::Clock& clock) : _clock(clock) {}

    void SetAmount(int amount);
    int Amount() const { return _amount; }
    bool flashing() const { return _flashing; }
    float alpha() const { return _alpha; }

protected:
    void Update() override;

private:
    // Held by reference, so the clock must outlive the bar.
    const engine::Clock& _clock;
    bool _flashing = false;
    float _alpha = 0;
    int _amount = 0;
};
