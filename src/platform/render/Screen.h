#pragma once

namespace engine {

// The size of what is drawn, in pixels: the window's drawable size, or the configured size when
// headless (tests change it to try other shapes).
class Screen {
public:
    Screen(int width, int height) { SetSize(width, height); }

    int width() const { return _width; }
    int height() const { return _height; }
    void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }

private:
    int _width = 1;
    int _height = 1;
};

} // namespace engine
