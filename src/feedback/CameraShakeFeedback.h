#pragma once

// One authored camera shake: how far the picture swings at first, how long it takes to settle, and
// how fast it swings.
struct CameraShakeFeedback {
    // World units.
    float amplitude = 0;
    float duration = 0;
    // Swings a second, side to side; up and down a little faster, so the path never repeats a line.
    float frequency = 18;
};
