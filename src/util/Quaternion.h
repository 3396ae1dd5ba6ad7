#pragma once

// A rotation as the four components of a quaternion, kept as given (never normalised here).
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    friend bool operator==(Quaternion a, Quaternion b) = default;
};
