/*
 * Opens an SDL window with its OpenGL context and turns SDL's event queue into calls on Input.
 * Create sets up the video subsystem, the window and the context in that order, undoing the
 * earlier steps when a later one fails, and the destructor takes them down in reverse. PumpEvents
 * drains the queue, folds the mouse and one finger into a single pointer through _finger, _pointer
 * and _held, and then hands the drawable size to Screen. Pointer positions leave here in drawable
 * pixels with y upwards, while SDL counts y downwards.
 */
#include "platform/render/Window.h"

#include "platform/AppConfig.h"
#include "platform/Input.h"
#include "platform/render/GlApi.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Screen.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Key codes follow the keyboard layout, not the key's place on the board. Several codes may share
// one Key, so Android's back button acts as Escape. An empty result makes PumpEvents drop the key.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_F11:
        return Key::F11;
    case SDLK_m:
        return Key::M;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

// SDL keeps just its latest error message, so this has to run before any clean-up call that could
// replace it.
std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// Docks match a window to its desktop entry by its class on X11 (the entry's StartupWMClass) and by its
// application id on Wayland (the entry's file name); SDL takes both from the environment at start-up.
void NameWindowClass(const AppConfig& config) {
    // The final 1 overwrites a value already in the environment; an empty setting leaves the
    // environment as it is.
    if (!config.windowClass.empty()) SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.windowClass.c_str(), 1);
    if (!config.desktopId.empty()) SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.desktopId.c_str(), 1);
}

} // namespace

std::unique_ptr<Window> Window::Create(const AppConfig& config, std::string& error) {
    GlApi::ChooseVideoDriver();
    NameWindowClass(config);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SdlError("cannot open a display");
        return nullptr;
    }
    GlApi::RequestContext();
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.windowWidth, config.windowHeight, flags);
    if (!window) {
        error = SdlError("cannot open a window");
        // Failure paths undo by hand what has succeeded so far, as there is no Window yet whose
        // destructor could do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SdlError((std::string("cannot create ") + GlApi::ContextName()).c_str());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive sync where offered, else plain vsync; without either the frame clock still paces.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // The constructor is private and so out of reach of std::make_unique. From here on the Window
    // owns both handles.
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::Window(SDL_Window* window, void* context) : _window(window), _context(context) {}

Window::~Window() {
    // The context goes while its window still exists, and the video subsystem goes last because
    // both rest on it.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain SDL_WINDOW_FULLSCREEN bit, so this is true
    // in either full-screen mode.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

Vec2 Window::ToPixels(int windowX, int windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Mouse positions come in window units, which are larger than pixels on a high-density
    // display. With an 800x600 window and a 1600x1200 drawable both factors are 2, so (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100). A window side of 0 gives the factor 1 instead of a
    // division by zero.
    const float sx = ww > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(drawableHeight()) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(windowX) * sx,
            static_cast<float>(drawableHeight()) - static_cast<float>(windowY) * sy};
}

Vec2 Window::FingerToPixels(float x, float y) const {
    // SDL gives touches as fractions of the window with y downwards: (0.25, 0.25) on a 1600x1200
    // drawable becomes (400, 900).
    return {x * static_cast<float>(drawableWidth()), (1 - y) * static_cast<float>(drawableHeight())};
}

bool Window::PumpEvents(Input& input, Screen& screen) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The loop goes on after a close, so events still in the queue are handled before
            // false is returned.
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                input.LoseFocus();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; a held Esc must not pause and resume over and over.
            if (e.key.repeat == 0)
                if (const auto key = KeyOf(e.key.keysym.sym)) input.SetKey(*key, e.type == SDL_KEYDOWN);
            break;
        // Touches also arrive as synthetic mouse events; those are skipped so a touch counts once.
        case SDL_MOUSEMOTION:
            // While a finger drives the pointer the real mouse is ignored, or the two would pull
            // the pointer back and forth.
            if (e.motion.which != SDL_TOUCH_MOUSEID && _finger < 0) {
                _pointer = ToPixels(e.motion.x, e.motion.y);
                input.SetPointer(_pointer, _held);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && _finger < 0 && e.button.button == SDL_BUTTON_LEFT) {
                // Motion events pass this state on, so a drag keeps reporting the button as held.
                _held = e.type == SDL_MOUSEBUTTONDOWN;
                _pointer = ToPixels(e.button.x, e.button.y);
                input.SetPointer(_pointer, _held);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its values with the opposite sign, so they are turned
                // back: a flipped 1 is passed on as -1.
                const float notches = static_cast<float>(e.wheel.y);
                input.Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            }
            break;
        case SDL_FINGERDOWN:
            // The first finger claims the pointer until it lifts; a second one put down meanwhile
            // changes nothing.
            if (_finger < 0) {
                _finger = static_cast<long long>(e.tfinger.fingerId);
                _held = true;
                _pointer = FingerToPixels(e.tfinger.x, e.tfinger.y);
                input.SetPointer(_pointer, _held);
            }
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) == _finger) {
                _pointer = FingerToPixels(e.tfinger.x, e.tfinger.y);
                // The position is stored first, so Input gets the release at the point where the
                // finger lifted. Resetting _finger lets the mouse or a new touch take the pointer
                // over.
                if (e.type == SDL_FINGERUP) {
                    _held = false;
                    _finger = -1;
                }
                input.SetPointer(_pointer, _held);
            }
            break;
        default:
            _gamepads.Handle(e, input);
            break;
        }
    }
    // This runs on each call, events or not, and after the queue is empty, so several resizes in
    // one batch leave the final size.
    screen.SetSize(drawableWidth(), drawableHeight());
    return open;
}

void Window::SetIcon(const PixelImage& icon) {
    // The surface borrows this buffer instead of copying it, so the vector must outlive the
    // surface. Rows are width * 4 bytes apart, one byte for each of the four channels. SDL makes
    // its own copy of the icon, which is why both can go at the end.
    std::vector<uint8_t> pixels = icon.ToRgba8(false, true);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width(), icon.height(), 32,
                                                              icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

} // namespace engine
