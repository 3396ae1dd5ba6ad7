#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

// Number texts in one fixed culture, whatever the user's locale: "." before the decimals, "," between
// groups of three integer digits, a leading "-" for negatives, and NaN, Infinity and -Infinity for the
// special values. Files written on one machine therefore read back on any other.
class NumberText {
public:
    // The shortest text that reads back to the same value: 1.5, 0, -2, 1e+20.
    static std::string General(float value);
    static std::string General(double value);
    // Exactly `decimals` decimals, rounded half away from zero from the exact binary value, so 2.5 with
    // no decimals gives 3 and 0.125 with two gives 0.13. A result that rounds to zero has no sign.
    static std::string Fixed(double value, int decimals);
    // Fixed, with the integer digits grouped in threes: 1234567.891 with two decimals gives 1,234,567.89.
    static std::string Grouped(double value, int decimals);

    // The whole text must be the number: no spaces, no leading "+".
    template <std::integral I> static bool Parse(std::string_view text, I& out);
    static bool Parse(std::string_view text, float& out);
    static bool Parse(std::string_view text, double& out);

private:
    static std::string Special(double value);
};

template <std::integral I> bool NumberText::Parse(std::string_view text, I& out) {
    I parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    out = parsed;
    return true;
}
