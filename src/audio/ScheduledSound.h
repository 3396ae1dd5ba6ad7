#pragma once

namespace tessel {

// One delayed effect of a sound manager, over that manager's ids.
template <class Id> struct ScheduledSound {
    // Seconds left before it plays; counts down each frame.
    float time = 0;
    Id e{};
    float p1 = 0;
    float p2 = 0;
};

} // namespace tessel
