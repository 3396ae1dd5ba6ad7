#pragma once

#include <cstdint>

namespace engine {

class PixelImage;

// A picture on the graphics card. Headless runs keep only the size (id 0).
class Texture {
public:
    enum class Format { Rgba, Alpha };

    Texture(int width, int height, Format format);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    Format format() const { return _format; }
    uint32_t id() const { return _id; }

    // Creates the card-side storage; needs a current GL context.
    void CreateOnDevice();
    // Rgba: `image` is copied at (x, y), premultiplied; needs CreateOnDevice first.
    void Upload(const PixelImage& image, int x, int y);
    // Rgba: the smaller copies used when the texture is drawn small; after the last Upload.
    void GenerateMipmaps();
    // Alpha: one byte a pixel, `pitch` bytes a row.
    void UploadAlpha(const uint8_t* pixels, int pitch, int x, int y, int width, int height);

private:
    int _width;
    int _height;
    Format _format;
    uint32_t _id = 0;
};

} // namespace engine
