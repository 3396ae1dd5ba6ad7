/*
 * Declares the game's shared static helpers and defines the templates among them, chiefly a pair
 * for settings lines. addToTextLines turns a value into name=value text, choosing the form by type
 * at compile time, and loadValueFromString reads the value part back or falls back to a default.
 * Both treat a vector as comma-separated elements and hand each element to the same single-value
 * function that a plain value uses. The resource folder, the profile timer and the frame-rate
 * meter are static state shared by all callers.
 */
#pragma once

#include "platform/Math.h"
#include "platform/Node.h"
#include "util/NameValueCollection.h"
#include "util/NumberText.h"
#include "util/Quaternion.h"

#include <array>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Application;
}

namespace gameutils_detail {

template <class T> inline constexpr bool isList = false;
template <class E, class A> inline constexpr bool isList<std::vector<E, A>> = true;

template <class T> inline constexpr bool isOptional = false;
template <class T> inline constexpr bool isOptional<std::optional<T>> = true;

// True for std::string, string views and character arrays alike, so a string literal can be
// written as a value.
template <class T> inline constexpr bool isText = std::is_convertible_v<const T&, std::string_view>;

template <class T> inline constexpr bool isNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Only a scoped enumeration is sure to hold every value of its underlying type, which reading an
// integer that no member has needs.
template <class T>
inline constexpr bool isScopedEnum =
    std::is_enum_v<T> && !std::is_convertible_v<T, std::underlying_type_t<T>>;

// Depends on T so that a static_assert on it fires only when some type really reaches that branch.
template <class T> inline constexpr bool unsupported = false;

} // namespace gameutils_detail

// An animation component that plays a clip frame by frame.
template <class T>
concept FrameAnimation = requires(T& animation) {
    animation.Rewind();
    animation.Play();
    animation.Sample();
    animation.Stop();
};

// The game's utility functions. Texts use the fixed culture of NumberText whatever the user's locale.
class GameUtils {
public:
    // The divisors are floats: 144 / 255.0f is about 0.565, where integer division would give 0.
    static constexpr engine::Color DisabledGreyColor{144 / 255.0f, 144 / 255.0f, 144 / 255.0f, 1};

    // Profile timer: lap times to the log.
    static void startProfileTimer();
    // Also starts the next lap. Call startProfileTimer first: until then the start point is the
    // clock's epoch and the lap spans the time since then.
    static void catchProfileTime(const std::string& description);

    // Frame-rate meter averaged over five one-second windows.
    class FPS {
    public:
        static void FPSUpdate();
        static float GetAvgFPS() { return _fpsAvg; }

        // Calls to FPSUpdate still to be skipped, one counted off per call, so the first 60 stay
        // out of the average. Setting it again leaves out another stretch while the window in
        // progress is kept.
        static inline int32_t paused = 60;
        static inline std::vector<std::function<void(float)>> OnCheck;

    private:
        static inline float _fpsDeltaTimeAccumulated = 0;
        static inline float _fpsCounter = 0;
        static inline uint8_t _fpsHistoryIndex = 0;
        static inline std::array<float, 5> _fpsHistory{};
        // Stays at this starting value until the first five windows are complete.
        static inline float _fpsAvg = 60;
    };

    // Text files: UTF-8, a byte-order mark at the start, one line feed after every line.
    // The read-only resources shipped with the game; the repository's assets/ folder unless start-up
    // names another (--assets).
    static void SetResourceFolder(std::filesystem::path folder);
    static const std::filesystem::path& ResourceFolder() { return _resourceFolder; }
    static bool SaveTextFile(const std::string& fileName, const std::vector<std::string>& lines, bool append);
    // With `fromResourcesFolder`, `fileName` names a resource: a path inside the resource folder
    // without the file's extension.
    static std::optional<std::vector<std::string>> LoadTextFile(const std::string& fileName,
                                                                bool fromResourcesFolder);
    static bool RemoveTextFile(const std::string& fileName);
    static std::string platformPath();
    static void addToMemoryStream(std::ostream& ms, std::span<const uint8_t> data);

    // Values as settings lines name=value.
    template <class T>
    static std::string addToTextLines(std::vector<std::string>& list, const std::string& name,
                                      const T& value);
    template <class T>
    static bool loadValueFromString(T& prop, std::optional<std::string_view> value,
                                    const std::type_identity_t<T>& defaultValue);
    static NameValueCollection parseKeyValueURL(std::string_view url_vars);

    // Display texts.
    static std::string IntTo2Digits(int32_t i);
    static std::string secondsToTime(double seconds, bool useLetters);
    static std::string toSecs(float time);
    static float roundToCentiseconds(float v);
    static std::string twoDecimals(float value);
    static std::string formatThousands(double value, bool showDecimals);
    // An integer argument goes through double, which is exact up to 2^53. The inner call picks the
    // double overload, as double is not std::integral, so it does not recurse.
    template <std::integral I> static std::string formatThousands(I value, bool showDecimals) {
        return formatThousands(static_cast<double>(value), showDecimals);
    }
    static std::string memoryFormat(double amount);
    static std::string getDebugBotColour(uint8_t index);
    static std::string decodeEncodedNonAsciiCharacters(std::string_view value);

    // Colours.
    static engine::Color LerpColor(engine::Color colorSrc, engine::Color colorDst, float time);
    static engine::Color HexToColor(uint32_t hex);

    // Unix time stamps and calendar time (a sys_time is UTC, a local_time is the machine's local time).
    static std::chrono::sys_time<std::chrono::milliseconds> UnixTimeStampToDateTime(double unixTimeStamp);
    template <class Duration> static int64_t DateTimeToUnixTimeStamp(std::chrono::sys_time<Duration> date) {
        // floor rounds towards the past also before 1970: half a second before the epoch gives -1,
        // where a truncating cast would give 0.
        return std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    }
    template <class Duration> static int64_t DateTimeToUnixTimeStamp(std::chrono::local_time<Duration> date) {
        return LocalToUnixSeconds(std::chrono::floor<std::chrono::seconds>(date));
    }

    // Parsing, platform, hashes.
    static bool isFacebookAccount(std::string_view id);
    static int32_t ParseInt(std::optional<std::string_view> str, int32_t defaultValue);
    static std::string getOSPlatform() { return "android"; }
    static std::string GetMD5Hash(std::string_view str);
    static std::string GetMD5Hash(std::span<const uint8_t> bytes);
    static std::string GetMD5Hash(std::string_view str, std::string_view k1, std::string_view k2);

    // Scene graph and lists.
    static engine::Node* find(const engine::Node& obj, std::string_view name, bool recursively);
    template <class T> static T* getComponentFromRoot(engine::Application& app);
    template <FrameAnimation TAnimation> static void stopAndResetAnimation(engine::Node& obj);
    template <class T> static void bulkList(const std::vector<T>& source, std::vector<T>& dest);

private:
    template <class V> static std::string getStringFromValue(const V& value);
    template <class E> static std::string getStringFromList(const std::vector<E>& value);
    template <class V> static bool loadGenericFromString(V& prop, std::string_view value);
    template <class E> static bool loadListFromString(std::vector<E>& prop, std::string_view value);

    static std::vector<std::string_view> Split(std::string_view text, char separator);
    static bool ParseBool(std::string_view text, bool& out);
    static bool ParseVector3(std::string_view text, engine::Vec3& out);
    static bool ParseQuaternion(std::string_view text, Quaternion& out);
    static int64_t LocalToUnixSeconds(std::chrono::local_seconds date);
    static std::vector<engine::Node*> ActiveSceneRoots(engine::Application& app);
    static std::string Md5Hex(const void* data, size_t size);

    static std::filesystem::path _resourceFolder;
    static inline std::chrono::system_clock::time_point _profileTime{};
};

// Appends the line to list and also returns it. For the name "ids" and a vector of 3, 5 and 8,
// both get "ids=3,5,8"; an empty vector gives "ids=".
template <class T>
std::string GameUtils::addToTextLines(std::vector<std::string>& list, const std::string& name,
                                      const T& value) {
    std::string line = name + "=";
    if constexpr (gameutils_detail::isList<T>) {
        line += getStringFromList(value);
    } else {
        line += getStringFromValue(value);
    }
    list.push_back(line);
    return line;
}

// Gives one value its text; the first matching branch is compiled and the rest are discarded. The
// order matters where types overlap: bool is also integral, so its branch comes first and writes
// True rather than 1.
template <class V> std::string GameUtils::getStringFromValue(const V& value) {
    if constexpr (std::is_same_v<V, std::nullopt_t> || std::is_null_pointer_v<V>) {
        return {};
    } else if constexpr (gameutils_detail::isOptional<V>) {
        // An empty optional writes as empty text; a filled one recurses into the form of what it
        // holds.
        return value ? getStringFromValue(*value) : std::string{};
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_same_v<V, engine::Vec3>) {
        // The parts are joined by | because a comma separates list elements, which lets a vector
        // of Vec3 be stored.
        return NumberText::General(value.x) + "|" + NumberText::General(value.y) + "|" +
               NumberText::General(value.z);
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        return NumberText::General(value.x) + "|" + NumberText::General(value.y) + "|" +
               NumberText::General(value.z) + "|" + NumberText::General(value.w);
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<V>) {
        return NumberText::General(value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (gameutils_detail::isText<V>) {
        return std::string(std::string_view(value));
    } else {
        // A vector inside a vector stops the build here too, since addToTextLines unpacks lists
        // one level deep.
        static_assert(gameutils_detail::unsupported<V>, "no text form for this type");
    }
}

// Elements are not escaped, so a text element must hold no comma: the reader splits there.
template <class E> std::string GameUtils::getStringFromList(const std::vector<E>& value) {
    std::string text;
    for (const E& element : value) {
        if (!text.empty()) text += ",";
        text += getStringFromValue(element);
    }
    return text;
}

// Returns true only when prop was read from value; a missing or unreadable value sets prop to
// defaultValue and returns false. T is deduced from prop alone because type_identity_t blocks
// deduction from the default, so a float prop accepts the literal 1.
template <class T>
bool GameUtils::loadValueFromString(T& prop, std::optional<std::string_view> value,
                                    const std::type_identity_t<T>& defaultValue) {
    bool loaded = false;
    if (value) {
        if constexpr (gameutils_detail::isList<T>) {
            // Works directly on prop and empties it first, so defaultValue must not refer to the
            // same vector.
            loaded = loadListFromString(prop, *value);
        } else {
            // Parsing goes into a copy, so a failed parse cannot spoil a defaultValue that refers
            // to prop itself.
            T parsed = prop;
            loaded = loadGenericFromString(parsed, *value);
            if (loaded) prop = std::move(parsed);
        }
    }
    if (!loaded) prop = defaultValue;
    return loaded;
}

template <class V> bool GameUtils::loadGenericFromString(V& prop, std::string_view value) {
    if constexpr (gameutils_detail::isOptional<V>) {
        typename V::value_type parsed{};
        if (!loadGenericFromString(parsed, value)) return false;
        prop = std::move(parsed);
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(gameutils_detail::isScopedEnum<V>, "read enumerations as enum class");
        int32_t number = 0;
        if (!NumberText::Parse(value, number)) return false;
        // The number is not compared with the members, so a stored 7 yields an enumeration value
        // of 7 even when no member has it.
        prop = static_cast<V>(number);
        return true;
    } else if constexpr (std::is_same_v<V, engine::Vec3>) {
        return ParseVector3(value, prop);
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        return ParseQuaternion(value, prop);
    } else if constexpr (std::is_same_v<V, bool>) {
        return ParseBool(value, prop);
    } else if constexpr (gameutils_detail::isNumber<V>) {
        return NumberText::Parse(value, prop);
    } else if constexpr (std::is_same_v<V, std::string>) {
        prop = std::string(value);
        return true;
    } else {
        static_assert(gameutils_detail::unsupported<V>, "no reading from text for this type");
    }
}

// Stops at the first unreadable element and leaves those before it in prop: if the second of three
// fails, just the first remains. loadValueFromString then replaces the whole list with the
// default, so its caller gets no half-read list.
template <class E> bool GameUtils::loadListFromString(std::vector<E>& prop, std::string_view value) {
    prop.clear();
    for (std::string_view part : Split(value, ',')) {
        E element{};
        if (!loadGenericFromString(element, part)) return false;
        prop.push_back(std::move(element));
    }
    return true;
}

// Asks the roots in the order ActiveSceneRoots gives them and stops at the first hit, so with
// several matches the earliest root wins; null when none has one.
template <class T> T* GameUtils::getComponentFromRoot(engine::Application& app) {
    for (engine::Node* root : ActiveSceneRoots(app))
        if (T* component = root->GetComponent<T>()) return component;
    return nullptr;
}

// Sample has to come between Play and Stop, so that the rewound position is applied while the clip
// is running. Each TAnimation that the node returns gets the same treatment.
template <FrameAnimation TAnimation> void GameUtils::stopAndResetAnimation(engine::Node& obj) {
    for (TAnimation* animation : obj.GetComponents<TAnimation>()) {
        animation->Rewind();
        animation->Play();
        animation->Sample();
        animation->Stop();
    }
}

template <class T> void GameUtils::bulkList(const std::vector<T>& source, std::vector<T>& dest) {
    // Emptying the destination first would also empty a source that is the same list.
    if (&source == &dest) return;
    dest.clear();
    dest.insert(dest.end(), source.begin(), source.end());
}
