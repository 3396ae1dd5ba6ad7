#include "platform/Application.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/TestApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) clash with GoogleTest's names, so it comes after it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// What a dock reads off the window to show it under the game's desktop entry: its class (the entry's
// StartupWMClass) and its icon.
TEST(WindowIdentity, TheWindowCarriesItsClassAndItsIcon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (xvfb-run -a)";
    engine::AppConfig config = TestApp::Config({});
    config.headless = false;
    config.windowWidth = 100;
    config.windowHeight = 100;
    config.windowClass = "chainpop-test";
    engine::Application app(config);
    ASSERT_TRUE(app.startupError().empty()) << app.startupError();
    app.window()->SetIcon(engine::PixelImage(16, 8, engine::Color{1, 0, 0, 1}));

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;

    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, window, &hint), 0);
    EXPECT_STREQ(hint.res_class, "chainpop-test");
    XFree(hint.res_name);
    XFree(hint.res_class);

    // _NET_WM_ICON: width, height, then one ARGB pixel a long.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1024, False,
                                 AnyPropertyType, &type, &format, &items, &after, &data),
              Success);
    ASSERT_EQ(items, 2u + 16 * 8);
    const auto* values = reinterpret_cast<const long*>(data);
    EXPECT_EQ(values[0], 16);
    EXPECT_EQ(values[1], 8);
    EXPECT_EQ(values[2] & 0xFFFFFFFF, 0xFFFF0000);
    XFree(data);
}
