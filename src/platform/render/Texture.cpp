/*
 * Owns one OpenGL texture whose id stays 0 until CreateOnDevice runs; before that, uploads and
 * mipmap generation return without touching GL. Rgba textures are created, filled by Upload and
 * then given their smaller levels, while Alpha ones hold a single channel filled by UploadAlpha.
 */
#include "platform/render/Texture.h"

#include "platform/render/PixelImage.h"

#include <epoxy/gl.h>
#include <vector>

namespace engine {

Texture::Texture(int width, int height, Format format) : _width(width), _height(height), _format(format) {}

Texture::~Texture() {
    if (_id) glDeleteTextures(1, &_id);
}

void Texture::CreateOnDevice() {
    if (_id) return;
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Cleared, so the gaps between packed pictures read as transparent.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_format == Format::Rgba) {
        // The cast comes first so the product is computed in size_t, where int could overflow.
        const std::vector<uint8_t> clear(static_cast<size_t>(_width) * _height * 4, 0);
        // This filter reads the smaller levels and only level 0 is made here, so the texture is
        // incomplete until GenerateMipmaps has run.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    } else {
        const std::vector<uint8_t> clear(static_cast<size_t>(_width) * _height, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
    }
}

void Texture::Upload(const PixelImage& image, int x, int y) {
    if (!_id) return;
    const auto bytes = image.ToRgba8(true, false);
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    bytes.data());
}

void Texture::GenerateMipmaps() {
    if (!_id || _format != Format::Rgba) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::UploadAlpha(const uint8_t* pixels, int pitch, int x, int y, int width, int height) {
    if (!_id) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Lets GL skip the padding when `pitch` is wider than `width`; it counts pixels, which here
    // are bytes.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // The row length belongs to the context, not the texture, and CreateOnDevice relies on it
    // being 0.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

} // namespace engine
