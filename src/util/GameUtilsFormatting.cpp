/*
 * Converts durations, amounts, colours, timestamps and escaped text between their raw values and
 * the forms other code uses. Floating-point texts are built by NumberText, so they do not follow
 * the user's locale; the helpers here only choose units, rounding and layout around them. Escape
 * decoding is a small pipeline: IsEscape finds a candidate, EscapedUnit reads its value, and
 * AppendUtf8 writes the resulting character. No method keeps state between calls, but
 * LocalToUnixSeconds depends on the time zone of the process.
 */
#include "util/GameUtils.h"

#include <cmath>
#include <ctime>

namespace {

// Halves go to the even neighbour whatever the floating-point environment says.
float RoundHalfToEven(float v) {
    const float below = std::floor(v);
    // The fraction lies in 0 to 1 for negatives too, because floor goes down: -2.5 gives below -3
    // and fraction 0.5.
    const float fraction = v - below;
    if (fraction > 0.5f) return below + 1;
    if (fraction < 0.5f) return below;
    // On a tie the even one of the two whole numbers wins: 2.5 gives 2, 3.5 gives 4, -2.5 gives
    // -2. NaN and the infinities fail both comparisons above and come out unchanged.
    return std::fmod(below, 2.0f) == 0 ? below : below + 1;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Writes one code point in one to four bytes, the lead byte's high bits giving the length. U+00E9
// takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9. Surrogates are not filtered here,
// so the caller has to replace them first.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The escape at `at`: a backslash, u, then four ASCII letters or digits.
bool IsEscape(std::string_view text, size_t at) {
    // The length test comes first, so a position at or past the end is answered with false instead
    // of being read.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return false;
    for (size_t k = at + 2; k < at + 6; ++k)
        if (!IsAsciiLetterOrDigit(text[k])) return false;
    return true;
}

// The UTF-16 code unit of the escape at `at`, or none when its four characters are not hexadecimal.
std::optional<char16_t> EscapedUnit(std::string_view text, size_t at) {
    if (!IsEscape(text, at)) return std::nullopt;
    uint16_t unit = 0;
    for (size_t k = at + 2; k < at + 6; ++k) {
        if (!IsHexDigit(text[k])) return std::nullopt;
        const char c = text[k];
        // The character is already known to be hexadecimal, so anything above '9' is a letter;
        // setting bit 0x20 folds upper case to lower, and both 'A' and 'a' give 10.
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        // Four digits fill the 16 bits exactly, so nothing overflows: 00e9 builds up 0, 0, 14,
        // 233.
        unit = static_cast<uint16_t>(unit * 16 + digit);
    }
    return static_cast<char16_t>(unit);
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

// Pads to two digits and never cuts: 7 gives 07, 12 stays 12 and 123 stays 123.
std::string GameUtils::IntTo2Digits(int32_t i) {
    return (i <= 9 ? "0" : "") + std::to_string(i);
}

// Peels off days, hours, minutes and whole seconds in turn, dropping any fraction of a second.
// 90061 seconds leave 1 day, 1 hour, 1 minute and 1 second, written 1D 1H 1M 1S with letters. The
// parts are not zero-padded, and the day part is left out below one day.
std::string GameUtils::secondsToTime(double seconds, bool useLetters) {
    double days = std::floor(seconds / 86400);
    double rest = seconds - days * 86400;
    double hours = std::floor(rest / 3600);
    rest -= hours * 3600;
    const double minutes = std::floor(rest / 60);
    const double secs = std::floor(rest - minutes * 60);
    const auto text = [](double v) { return NumberText::General(v); };
    if (useLetters) {
        if (days >= 1)
            return text(days) + "D " + text(hours) + "H " + text(minutes) + "M " + text(secs) + "S";
        return text(hours) + "H " + text(minutes) + "M " + text(secs) + "S";
    }
    // The symbol form has no day field, so days are folded back into hours: 90061 seconds show 25
    // hours.
    hours += days * 24;
    return text(hours) + "\u00B0" + text(minutes) + "'" + text(secs) + "\"";
}

// One decimal with ties to even, unlike NumberText::Fixed: 0.25 becomes 2.5 tenths, then 2, and
// reads 0.2.
std::string GameUtils::toSecs(float time) {
    if (!std::isfinite(time)) return NumberText::General(time);
    // Past a tenth of the float range the product overflows; a double holds it exactly enough.
    float tenths = RoundHalfToEven(time * 10.0f);
    // A float this large has no fractional part, so the different tie rule of Fixed cannot show.
    if (!std::isfinite(tenths)) return NumberText::Fixed(static_cast<double>(time), 1);
    if (tenths == 0) tenths = 0; // no "-0" for a small negative time
    // With no decimals there is no point in the text, so its last character is the tenths digit:
    // 123 splits into 12 and 3. A single digit leaves the whole part empty, which is why a 0 is
    // supplied below.
    const std::string digits = NumberText::Fixed(tenths, 0);
    const std::string whole = digits.substr(0, digits.size() - 1);
    return (whole.empty() ? "0" : whole) + "." + digits.back();
}

// The scale of 100000 keeps five decimals, with ties to even: 1.234567 gives 1.23457.
float GameUtils::roundToCentiseconds(float v) {
    return RoundHalfToEven(v * 100000.0f) / 100000.0f;
}

std::string GameUtils::twoDecimals(float value) {
    return NumberText::Fixed(value, 2);
}

// Shows two decimals or none; without them the value is rounded, not cut, so 1234.5 gives 1,235.
std::string GameUtils::formatThousands(double value, bool showDecimals) {
    return NumberText::Grouped(value, showDecimals ? 2 : 0);
}

// Units are powers of 1024, tested from the largest down, so the first match is the biggest that
// fits: 1536 gives 1.50KB. The unit is chosen before rounding, so 1048575 bytes read 1024.00KB.
// Below 1024 the fraction is dropped.
std::string GameUtils::memoryFormat(double amount) {
    constexpr double KB = 1024.0;
    constexpr double MB = KB * 1024;
    constexpr double GB = MB * 1024;
    constexpr double TB = GB * 1024;
    if (amount >= TB) return NumberText::Fixed(amount / TB, 2) + "TB";
    if (amount >= GB) return NumberText::Fixed(amount / GB, 2) + "GB";
    if (amount >= MB) return NumberText::Fixed(amount / MB, 2) + "MB";
    if (amount >= KB) return NumberText::Fixed(amount / KB, 2) + "KB";
    return NumberText::General(std::trunc(amount)) + "B";
}

std::string GameUtils::getDebugBotColour(uint8_t index) {
    static constexpr std::array<const char*, 7> kColours{"gray",   "green", "blue", "purple",
                                                         "orange", "red",   "pink"};
    // Indexes 0 to 6 have a colour of their own; 7 and above share black, which also keeps the
    // array access in range.
    const char* colour = index < kColours.size() ? kColours[index] : "black";
    return std::string("<color=") + colour + ">BOT[" + std::to_string(index) + "]</color>:";
}

std::string GameUtils::decodeEncodedNonAsciiCharacters(std::string_view value) {
    std::string out;
    // The result never outgrows the input: six characters become at most three bytes, and a pair
    // of escapes, twelve characters, becomes four.
    out.reserve(value.size());
    size_t at = 0;
    while (at < value.size()) {
        if (!IsEscape(value, at)) {
            out += value[at++];
            continue;
        }
        const std::optional<char16_t> unit = EscapedUnit(value, at);
        // Only a high surrogate needs a look at the following escape. At the end of the text
        // EscapedUnit returns none, so no extra bounds check is needed.
        const std::optional<char16_t> next =
            unit && IsHighSurrogate(*unit) ? EscapedUnit(value, at + 6) : std::nullopt;
        if (!unit) {
            // Not hexadecimal: the six characters stay as they are.
            out.append(value.substr(at, 6));
        } else if (next && IsLowSurrogate(*next)) {
            // Each half carries ten bits above the 0x10000 base: D83D and DE00 give 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. The extra step of six skips the second escape; after a
            // lone half it is not skipped and is decoded in its own right.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(*unit) - 0xD800) << 10) + (*next - 0xDC00));
            at += 6;
        } else if (IsHighSurrogate(*unit) || IsLowSurrogate(*unit)) {
            // Half a surrogate pair has no UTF-8 form; it becomes the replacement character.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, *unit);
        }
        at += 6;
    }
    return out;
}

engine::Color GameUtils::LerpColor(engine::Color colorSrc, engine::Color colorDst, float time) {
    return engine::Color::Lerp(colorSrc, colorDst, engine::Clamp01(time));
}

// The highest byte becomes the first component and the lowest the fourth, each scaled to 0 to 1:
// 0xFF8000FF gives 1, about 0.502, 0 and 1.
engine::Color GameUtils::HexToColor(uint32_t hex) {
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::chrono::sys_time<std::chrono::milliseconds> GameUtils::UnixTimeStampToDateTime(double unixTimeStamp) {
    // Rounds to the nearest millisecond, because a truncating cast could lose one when the product
    // lands just below a whole number.
    return std::chrono::sys_time<std::chrono::milliseconds>(
        std::chrono::milliseconds(std::llround(unixTimeStamp * 1000)));
}

int64_t GameUtils::LocalToUnixSeconds(std::chrono::local_seconds date) {
    using namespace std::chrono;
    // Flooring rather than truncating keeps the time of day non-negative before 1970: one second
    // before the epoch is the previous day at 23:59:59.
    const local_days day = floor<days>(date);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> clock(date - day);
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, while the calendar types use the real year
    // and months from 1.
    fields.tm_year = static_cast<int>(ymd.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());
    fields.tm_isdst = -1; // let the time-zone rules say whether summer time applies
    return static_cast<int64_t>(std::mktime(&fields));
}

bool GameUtils::isFacebookAccount(std::string_view id) {
    uint64_t number = 0;
    // The whole text must be a decimal number that fits 64 bits and is not zero; empty text, a
    // sign or a stray character gives false.
    return NumberText::Parse(id, number) && number != 0;
}

int32_t GameUtils::ParseInt(std::optional<std::string_view> str, int32_t defaultValue) {
    int32_t number = 0;
    // A missing text, a malformed one such as "12a" and a number outside 32 bits all give the
    // default.
    return str && NumberText::Parse(*str, number) ? number : defaultValue;
}
