/*
 * Plays vibrations on the motors of an attached game controller that supports rumble. A plain
 * vibration is sent at once, while a pattern is stored and stepped against SDL's millisecond
 * clock, so Update has to be called repeatedly for it to progress. The controller is looked up for
 * each rumble, which lets one be replaced while running; with none found, the request has no
 * effect.
 */
#include "platform/vibration/SdlRumbleVibrator.h"

#include "platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>

namespace engine {
namespace {

// Motor strengths (low-frequency, high-frequency) of a plain vibration.
constexpr uint16_t kLow = 0x9000;
constexpr uint16_t kHigh = 0xC000;

struct HapticRumble {
    uint16_t low;
    uint16_t high;
    int64_t milliseconds;
};

// Indexed by HapticType; None rumbles not at all.
constexpr std::array<HapticRumble, 10> kHapticRumbles{{
    {0x0000, 0x6000, 15},  // Selection
    {0x6000, 0xA000, 60},  // Success
    {0x8000, 0x8000, 90},  // Warning
    {0xB000, 0x6000, 140}, // Failure
    {0x3000, 0x7000, 25},  // LightImpact
    {0x7000, 0xA000, 35},  // MediumImpact
    {0xC000, 0xE000, 50},  // HeavyImpact
    {0x0000, 0xFFFF, 20},  // RigidImpact
    {0x9000, 0x0000, 45},  // SoftImpact
    {0x0000, 0x0000, 0},   // None
}};

} // namespace

SdlRumbleVibrator::SdlRumbleVibrator() {
    _ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_ready) Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
}

SdlRumbleVibrator::~SdlRumbleVibrator() {
    // The controller is closed while its subsystem is still up. SDL counts subsystem starts, so
    // only a successful one is paired with a quit.
    if (_controller) SDL_GameControllerClose(_controller);
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleVibrator::Vibrate(int64_t milliseconds) {
    // Dropped first, so that a pattern already running doesn't override this vibration at the next
    // Update.
    _pattern = {};
    Rumble(milliseconds, kLow, kHigh);
}

void SdlRumbleVibrator::VibratePattern(std::span<const int64_t> timings, int32_t repeat) {
    _pattern = VibrationPattern(timings, repeat, SDL_GetTicks64());
    // Takes the first step now instead of waiting for the next regular Update.
    Update();
}

void SdlRumbleVibrator::Cancel() {
    _pattern = {};
    Rumble(0, 0, 0);
}

void SdlRumbleVibrator::Haptic(HapticType type, const HapticOptions& options) {
    // A desktop has no haptic engine; only the controller's motors can answer.
    if (options.alsoRumble) {
        const auto index = static_cast<size_t>(type);
        // The type may hold a value outside the enum. A negative one turns into a huge index, so
        // this one comparison rejects both ends.
        if (index < kHapticRumbles.size()) {
            const HapticRumble& r = kHapticRumbles[index];
            if (r.milliseconds > 0) Rumble(r.milliseconds, r.low, r.high);
        }
        // Asking for rumble rules out the fallback, even when the type has no rumble or no
        // controller is there.
        return;
    }
    if (options.fallbackToVibrate) VibrateDefault();
}

void SdlRumbleVibrator::Update() {
    if (_pattern.finished()) return;
    // Without a value from Advance nothing is sent and the motors carry on as they were.
    if (const auto motor = _pattern.Advance(SDL_GetTicks64())) Rumble(*motor, kLow, kHigh);
}

_SDL_GameController* SdlRumbleVibrator::Controller() {
    if (!_ready) return nullptr;
    // The open controller is reused while it stays attached; after an unplug it is closed and the
    // search starts again.
    if (_controller && SDL_GameControllerGetAttached(_controller)) return _controller;
    if (_controller) SDL_GameControllerClose(_controller);
    _controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        // The first candidate with rumble is kept open and ends the loop; others are closed again
        // so their handles don't leak.
        if (candidate && SDL_GameControllerHasRumble(candidate))
            _controller = candidate;
        else if (candidate)
            SDL_GameControllerClose(candidate);
    }
    return _controller;
}

void SdlRumbleVibrator::Rumble(int64_t milliseconds, uint16_t low, uint16_t high) {
    SDL_GameController* controller = Controller();
    if (!controller) return;
    // SDL takes an unsigned 32-bit length. Clamping turns negative values into 0 and caps long
    // ones at about 49 days, where a bare cast would wrap round.
    const auto duration = static_cast<Uint32>(std::clamp<int64_t>(milliseconds, 0, 0xFFFFFFFF));
    // Zero strengths are what stop the motors in SDL, so a zero length is sent with both cleared.
    if (duration == 0) low = high = 0;
    SDL_GameControllerRumble(controller, low, high, duration);
}

} // namespace engine
