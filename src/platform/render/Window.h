#pragma once

#include "platform/Gamepads.h"
#include "platform/Math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Input;
class PixelImage;
class Screen;
struct AppConfig;

// The game's window with its OpenGL 3.3 core context. The screen size is the drawable size in pixels,
// so high-density displays draw at full resolution.
class Window {
public:
    // Null with `error` naming what SDL reported when no window can be opened.
    static std::unique_ptr<Window> Create(const AppConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the pending events to `input` (mouse and first touch as the pointer, pixels from the
    // bottom-left, keys, game controllers) and keeps `screen` at the drawable size; returns false once
    // the window was closed.
    bool PumpEvents(Input& input, Screen& screen);
    // Fills the screen (the desktop's mode, no mode switch) or goes back to the window.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    int drawableWidth() const;
    int drawableHeight() const;
    void Present();
    // The picture the desktop shows for the window (task bar, dock, switcher).
    void SetIcon(const PixelImage& icon);

private:
    Window(SDL_Window* window, void* context);
    Vec2 ToPixels(int windowX, int windowY) const;
    Vec2 FingerToPixels(float x, float y) const;

    SDL_Window* _window;
    void* _context;
    // The finger that drives the pointer; -1 when none is down.
    long long _finger = -1;
    Vec2 _pointer{};
    bool _held = false;
    Gamepads _gamepads;
};

} // namespace engine
