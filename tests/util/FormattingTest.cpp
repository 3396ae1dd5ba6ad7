/*
 * Checks the stateless helpers of GameUtils with tables of input and expected output: number and
 * time formats, unicode escapes, colours, Unix time, parsing and MD5. Most cases sit at a
 * boundary, such as a rounding tie, a unit threshold or the end of an integer range, because that
 * is where a rewrite would change the result. The helpers share no state here, except that the
 * local time test changes the process's time zone and has to put it back.
 */
#include "util/GameUtils.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

TEST(Formatting, IntTo2Digits) {
    struct Case {
        int32_t i;
        const char* text;
    };
    // A value below 10 gets one "0" in front, whatever its sign, so -3 becomes "0-3". Longer
    // numbers are not cut.
    for (const Case& c : {Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{123, "123"}, Case{-3, "0-3"}}) {
        EXPECT_EQ(GameUtils::IntTo2Digits(c.i), c.text) << c.i;
    }
}

TEST(Formatting, SecondsToTime) {
    struct Case {
        double seconds;
        bool letters;
        const char* text;
    };
    // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4. With letters that gives a day part, which is left
    // out when it is zero; without letters the day goes into the hours, 24 + 2 = 26. Fractions are
    // dropped, so 59.99 shows 59 seconds.
    for (const Case& c : {Case{3725, true, "1H 2M 5S"}, Case{3725, false, "1\u00B02'5\""},
                          Case{90000, false, "25\u00B00'0\""}, Case{93784, true, "1D 2H 3M 4S"},
                          Case{93784, false, "26\u00B03'4\""}, Case{59.99, true, "0H 0M 59S"},
                          Case{0, false, "0\u00B00'0\""}, Case{86400, true, "1D 0H 0M 0S"}}) {
        EXPECT_EQ(GameUtils::secondsToTime(c.seconds, c.letters), c.text) << c.seconds << " " << c.letters;
    }
}

TEST(Formatting, ToSecsRoundsTenthsHalfToEven) {
    struct Case {
        float time;
        const char* text;
    };
    // Ties go to the even tenth: 0.05 is half a tenth and gives 0, 0.15 is 1.5 tenths and gives 2,
    // -1.25 is -12.5 tenths and gives -12. Between -1 and 0 the leading zero is missing, as in
    // "-.3", but a result of zero has no minus sign. Ten times 3e38 is beyond the float range, so
    // the last two cases fail if the scaling is done in float.
    for (const Case& c : {Case{12.34f, "12.3"}, Case{0.5f, "0.5"}, Case{0.04f, "0.0"}, Case{0.05f, "0.0"},
                          Case{0.15f, "0.2"}, Case{-0.3f, "-.3"}, Case{-0.04f, "0.0"}, Case{-1.25f, "-1.2"},
                          Case{1e6f, "1000000.0"}, Case{3e38f, "300000000549775575777803994281145270272.0"},
                          Case{-3.4e38f, "-339999995214436424907732413799364296704.0"}}) {
        EXPECT_EQ(GameUtils::toSecs(c.time), c.text) << c.time;
    }
}

TEST(Formatting, RoundToCentisecondsKeepsFiveDecimals) {
    // Despite the name, the fifth decimal is the last one kept.
    EXPECT_FLOAT_EQ(GameUtils::roundToCentiseconds(1.234567f), 1.23457f);
    EXPECT_FLOAT_EQ(GameUtils::roundToCentiseconds(-0.000004f), 0.0f);
    EXPECT_FLOAT_EQ(GameUtils::roundToCentiseconds(2.0f), 2.0f);
}

TEST(Formatting, TwoDecimalsAndThousands) {
    EXPECT_EQ(GameUtils::twoDecimals(0.5f), "0.50");
    EXPECT_EQ(GameUtils::twoDecimals(12.345678f), "12.35");
    EXPECT_EQ(GameUtils::twoDecimals(-3.0f), "-3.00");
    // The flag chooses two decimals or none. Without decimals the value is rounded and not cut, so
    // .891 lifts 567 to 568.
    EXPECT_EQ(GameUtils::formatThousands(1234567.891, true), "1,234,567.89");
    EXPECT_EQ(GameUtils::formatThousands(1234567.891, false), "1,234,568");
    EXPECT_EQ(GameUtils::formatThousands(int64_t{-9876543}, false), "-9,876,543");
    EXPECT_EQ(GameUtils::formatThousands(uint64_t{1000}, true), "1,000.00");
    EXPECT_EQ(GameUtils::formatThousands(999, false), "999");
}

TEST(Formatting, MemoryFormatThresholds) {
    struct Case {
        double amount;
        const char* text;
    };
    const double KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
    // The unit is chosen before rounding: MB - 1 is still below a megabyte, and 1023.999 KB then
    // rounds to "1024.00KB". Plain bytes are cut instead, so 1023.99 gives "1023B". TB is the
    // largest unit, and bigger amounts just get more digits.
    for (const Case& c :
         {Case{0, "0B"}, Case{512.7, "512B"}, Case{1023, "1023B"}, Case{1023.99, "1023B"}, Case{KB, "1.00KB"},
          Case{1536, "1.50KB"}, Case{MB - 1, "1024.00KB"}, Case{MB, "1.00MB"}, Case{GB - 1, "1024.00MB"},
          Case{GB, "1.00GB"}, Case{2.5 * GB, "2.50GB"}, Case{TB, "1.00TB"}, Case{5000 * TB, "5000.00TB"}}) {
        EXPECT_EQ(GameUtils::memoryFormat(c.amount), c.text) << c.amount;
    }
}

TEST(Formatting, DebugBotColours) {
    struct Case {
        int index;
        const char* text;
    };
    // From index 7 upwards the colour is black, up to the largest byte, 255.
    for (const Case& c :
         {Case{0, "<color=gray>BOT[0]</color>:"}, Case{2, "<color=blue>BOT[2]</color>:"},
          Case{6, "<color=pink>BOT[6]</color>:"}, Case{7, "<color=black>BOT[7]</color>:"},
          Case{9, "<color=black>BOT[9]</color>:"}, Case{255, "<color=black>BOT[255]</color>:"}}) {
        EXPECT_EQ(GameUtils::getDebugBotColour(static_cast<uint8_t>(c.index)), c.text);
    }
}

TEST(Formatting, DecodesUnicodeEscapes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // An escape takes exactly four hex digits in either case, and anything else stays as written.
    // The pair d83d and de00 joins into one character, while d83d alone becomes the replacement
    // character. In the last case the input has two backslashes: the first is kept, the second
    // begins the escape.
    for (const Case& c :
         {Case{"caf\\u00e9!", "caf\u00e9!"}, Case{"\\u00E9\\u20ac", "\u00e9\u20ac"},
          Case{"plain \\n text", "plain \\n text"}, Case{"\\u00g9", "\\u00g9"},
          Case{"\\uzzzz\\u0041", "\\uzzzzA"}, Case{"\\u12", "\\u12"}, Case{"\\u00e9x", "\u00e9x"},
          Case{"\\ud83d\\ude00", "\U0001F600"}, Case{"\\ud83d!", "\uFFFD!"}, Case{"\\\\u0041", "\\A"}}) {
        EXPECT_EQ(GameUtils::decodeEncodedNonAsciiCharacters(c.in), c.out) << c.in;
    }
}

TEST(Colours, LerpClampsTime) {
    const engine::Color a{0, 0.5f, 1, 0}, b{1, 0.5f, 0, 1};
    // A quarter of the way, red has risen from 0 to 0.25 and blue has fallen from 1 to 0.75. Times
    // outside 0 to 1 give the nearer end colour.
    EXPECT_EQ(GameUtils::LerpColor(a, b, 0.25f), (engine::Color{0.25f, 0.5f, 0.75f, 0.25f}));
    EXPECT_EQ(GameUtils::LerpColor(a, b, -1), a);
    EXPECT_EQ(GameUtils::LerpColor(a, b, 7), b);
}

TEST(Colours, HexIsRedGreenBlueAlpha) {
    // Red is the highest byte and alpha the lowest, so 0x80 at the end is an alpha of 128 / 255.
    EXPECT_EQ(GameUtils::HexToColor(0xFF000080), (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(GameUtils::HexToColor(0x00FF40FF), (engine::Color{0, 1, 64 / 255.0f, 1}));
    EXPECT_FLOAT_EQ(GameUtils::DisabledGreyColor.r, 0.5647059f);
    EXPECT_EQ(GameUtils::DisabledGreyColor, (engine::Color{144 / 255.0f, 144 / 255.0f, 144 / 255.0f, 1}));
}

TEST(UnixTime, TimeStampToUtcRoundsToTheMillisecond) {
    using namespace std::chrono;
    EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(0), sys_days{1970y / January / 1});
    // 0.4 ms rounds down to nothing; in the next case 1000.6 ms rounds up to 1001.
    EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(1700000000.0004), sys_seconds{seconds{1700000000}});
    EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(1.0006), sys_time<milliseconds>{milliseconds{1001}});
    EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(-1.5), sys_time<milliseconds>{milliseconds{-1500}});
    EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(951782400), sys_days{2000y / February / 29});
}

TEST(UnixTime, UtcDateToWholeSecondsRoundedDown) {
    using namespace std::chrono;
    EXPECT_EQ(GameUtils::DateTimeToUnixTimeStamp(sys_days{2000y / February / 29}), 951782400);
    EXPECT_EQ(GameUtils::DateTimeToUnixTimeStamp(sys_time<milliseconds>{milliseconds{1999}}), 1);
    // One millisecond before the epoch belongs to second -1. Cutting towards zero would give 0.
    EXPECT_EQ(GameUtils::DateTimeToUnixTimeStamp(sys_time<milliseconds>{milliseconds{-1}}), -1);
}

TEST(UnixTime, LocalDateIsTakenInTheLocalZone) {
    using namespace std::chrono;
    const char* previous = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text that getenv returned. Later the
    // pointer only tells whether the variable was set, so that an unset one is removed again and
    // not left empty.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "Europe/Paris", 1);
    // Makes the C library take up the new TZ value.
    tzset();
    const local_days winterNewYear{2024y / January / 1};
    // Paris is one hour ahead of UTC in winter and two in summer, so 01:00 and 02:00 local are
    // both midnight UTC. The extra 500 ms are dropped by the rounding down.
    const int64_t winter = GameUtils::DateTimeToUnixTimeStamp(winterNewYear + 1h);
    const int64_t summer = GameUtils::DateTimeToUnixTimeStamp(local_days{2024y / July / 1} + 2h + 500ms);
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // The expected values come from UTC dates, so they don't depend on the zone restored above.
    EXPECT_EQ(winter, GameUtils::DateTimeToUnixTimeStamp(sys_days{2024y / January / 1})) << "UTC+1 in winter";
    EXPECT_EQ(summer, GameUtils::DateTimeToUnixTimeStamp(sys_days{2024y / July / 1})) << "UTC+2 in summer";
}

TEST(Parsing, FacebookAccountIsANonZeroUnsigned64BitNumber) {
    struct Case {
        const char* id;
        bool account;
    };
    // 18446744073709551615 is the largest unsigned 64-bit number and one more is refused. The text
    // must be digits from start to end: a sign, a leading space or a trailing letter makes it no
    // account.
    for (const Case& c :
         {Case{"0", false}, Case{"", false}, Case{"-5", false}, Case{"12a", false}, Case{"100004", true},
          Case{"18446744073709551615", true}, Case{"18446744073709551616", false}, Case{" 7", false}}) {
        EXPECT_EQ(GameUtils::isFacebookAccount(c.id), c.account) << c.id;
    }
}

TEST(Parsing, ParseIntFallsBackToTheDefault) {
    EXPECT_EQ(GameUtils::ParseInt("42", 0), 42);
    EXPECT_EQ(GameUtils::ParseInt("-2147483648", 0), -2147483648);
    // One past the 32-bit maximum gives the default, not a wrapped or clamped number.
    EXPECT_EQ(GameUtils::ParseInt("2147483648", 5), 5);
    EXPECT_EQ(GameUtils::ParseInt("4.2", 5), 5);
    EXPECT_EQ(GameUtils::ParseInt("", 5), 5);
    EXPECT_EQ(GameUtils::ParseInt(std::nullopt, 6), 6);
    EXPECT_EQ(GameUtils::getOSPlatform(), "android");
}

TEST(Hashes, Md5Forms) {
    EXPECT_EQ(GameUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GameUtils::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GameUtils::GetMD5Hash(std::vector<uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GameUtils::GetMD5Hash(std::vector<uint8_t>{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
    // The text comes first in the call but in the middle of the hash: "b", "a", "c" hashes "abc".
    EXPECT_EQ(GameUtils::GetMD5Hash("b", "a", "c"), GameUtils::GetMD5Hash("abc")) << "k1 + str + k2";
}

// The standard's own test suite, plus the lengths where the padding needs a second block (56 to 63
// bytes) and where the message fills whole blocks exactly.
TEST(Hashes, Md5MatchesTheStandardsVectors) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtils::GetMD5Hash(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(Hashes, NonAsciiIsAQuestionMarkInTheOneTextForm) {
    const std::string cafe = "caf\u00e9";
    EXPECT_EQ(GameUtils::GetMD5Hash(cafe), GameUtils::GetMD5Hash("caf?"));
    // The emoji takes four bytes in UTF-8 but counts as one character, so it becomes one mark.
    EXPECT_EQ(GameUtils::GetMD5Hash("\U0001F600x"), GameUtils::GetMD5Hash("?x")) << "one mark per character";
    EXPECT_EQ(GameUtils::GetMD5Hash("", "caf", "\u00e9"), "07117fe4a1ebd544965dc19573183da2")
        << "the three-text form hashes the UTF-8 bytes C3 A9";
    // The two forms agree for ASCII but not for other text, so one can't replace the other where
    // hashes are compared.
    EXPECT_NE(GameUtils::GetMD5Hash(cafe), GameUtils::GetMD5Hash("", cafe, ""));
}
