/*
 * Colours the segments up to the amount set, and once all are lit repaints the whole bar in red at
 * a changing alpha each frame.
 */
#include "board/BlastBar.h"

#include "platform/Clock.h"
#include "platform/ui/Image.h"

#include <algorithm>

void BlastBar::SetAmount(int amount) {
    const int segments = static_cast<int>(bar.size());
    _amount = std::min(amount, segments);
    // The limits are counts, not shares of the bar: 4 is blue, 5 green, 7 amber, 9 red.
    const engine::Color lit = _amount <= 4 ? blue : _amount <= 6 ? green : _amount <= 8 ? amber : red;
    for (int i = 0; i < segments; ++i)
        if (bar[i]) bar[i]->color = i < _amount ? lit : engine::Color::White();
    _flashing = _amount >= segments;
}

void BlastBar::Update() {
    if (!_flashing) return;
    _alpha += 7 * _clock.deltaTime();
    if (_alpha > 1) _alpha -= 1;
    for (const auto& segment : bar)
        if (segment) segment->color = {red.r, red.g, red.b, _alpha};
}
