#pragma once

#include <string>
#include <string_view>

namespace engine {

// Floating-point numbers to and from decimal text, as std::to_chars and std::from_chars write and read
// them. An older standard library (the browser build's) lacks their floating-point forms; there the C
// library's conversions stand in, searching for the shortest text that reads back exactly.
class DecimalChars {
public:
    // The shortest text that reads back as exactly `value` (a finite number).
    static std::string Shortest(double value);
    static std::string Shortest(float value);
    // A finite number written out in full: `decimals` digits after the point, no rounding beyond the
    // last one.
    static std::string Fixed(double value, int decimals);
    // The whole of `text` as a number in general form; false (and `out` untouched) otherwise.
    static bool Parse(std::string_view text, double& out);
    static bool Parse(std::string_view text, float& out);
};

} // namespace engine
