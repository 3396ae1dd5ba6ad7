#include "platform/render/TextureArray.h"

#include "platform/render/GlApi.h"
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <vector>

namespace engine {
static_assert(TextureArray::kLayerSize == 1 << (TextureArray::kLevels - 1));
// The batch works out each quad's mip level from the layers' size.
static_assert(TextureArray::kLayerSize == SpriteBatch::kLayerTexels);

TextureArray::TextureArray(bool onDevice) : _onDevice(onDevice) {}

TextureArray::~TextureArray() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_id) glDeleteTextures(1, &_id);
}

int TextureArray::AddLayer() {
    return _layers++;
}

uint32_t TextureArray::id() {
    if (_capacity == 0) MakeStorage();
    return _id;
}

// Storage costs in proportion to its size (the driver may clear it), so it is made for the layers known
// so far as late as it can be, and made again only to grow. Users write or clear only the rows they
// need, rather than every new layer being cleared whole.
void TextureArray::MakeStorage() {
    if (!_onDevice || _layers <= _capacity) return;
    Allocate(_layers);
}

void TextureArray::Reach(int layer) {
    if (layer >= _capacity) MakeStorage();
}

// Array textures cannot grow in place: a larger one is made and the layers copied over on the card.
void TextureArray::Allocate(int capacity) {
    GLuint next = 0;
    glGenTextures(1, &next);
    glBindTexture(GL_TEXTURE_2D_ARRAY, next);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kLevels - 1);
    // Storage made whole at once where the driver can (with levels made one by one it may make each
    // apart and copy them all into one later).
    if (GlApi::HasTextureStorage())
        glTexStorage3D(GL_TEXTURE_2D_ARRAY, kLevels, GL_RGBA8, kLayerSize, kLayerSize, capacity);
    else
        for (int level = 0; level < kLevels; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, kLayerSize >> level, kLayerSize >> level,
                         capacity, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!_framebuffer) glGenFramebuffers(1, &_framebuffer);
    if (_id) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        for (int layer = 0; layer < _capacity; ++layer)
            for (int level = 0; level < kLevels; ++level) {
                glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _id, level, layer);
                glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, 0, 0, kLayerSize >> level,
                                    kLayerSize >> level);
            }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteTextures(1, &_id);
    }
    _id = next;
    _capacity = capacity;
}

void TextureArray::UploadRows(int layer, int level, const uint8_t* pixels, int firstRow, int rows) {
    if (!_onDevice || rows <= 0) return;
    Reach(layer);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, firstRow, layer, kLayerSize >> level, rows, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

void TextureArray::UploadCoverage(int layer, int level, const uint8_t* pixels, int top, int bottom) {
    if (!_onDevice || bottom <= top) return;
    Reach(layer);
    const int size = kLayerSize >> level;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * (bottom - top) * 4);
    const uint8_t* from = pixels + static_cast<size_t>(top) * size;
    for (size_t i = 0; i < rgba.size() / 4; ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = from[i];
    glBindTexture(GL_TEXTURE_2D_ARRAY, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, top, layer, size, bottom - top, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
}

std::vector<uint8_t> TextureArray::Read(int level) {
    const size_t size = static_cast<size_t>(kLayerSize >> level);
    std::vector<uint8_t> out(size * size * 4 * static_cast<size_t>(_capacity));
    if (!_onDevice || out.empty()) return out;
    glBindTexture(GL_TEXTURE_2D_ARRAY, _id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GlApi::ReadTextureArray(_id, _framebuffer, level, static_cast<int>(size), _capacity, out.data());
    return out;
}

// From memory rather than by drawing a clear into the layer: a software driver takes a clear drawn
// into a texture as rendering, which the next upload to it waits for.
void TextureArray::ClearRows(int layer, int level, int firstRow) {
    const int size = kLayerSize >> level;
    if (!_onDevice || firstRow >= size) return;
    Reach(layer);
    const int band = std::min(size - firstRow, kClearBandRows);
    if (_clear.size() < static_cast<size_t>(size) * band * 4)
        _clear.assign(static_cast<size_t>(size) * band * 4, 0);
    for (int row = firstRow; row < size; row += band)
        UploadRows(layer, level, _clear.data(), row, std::min(band, size - row));
}

} // namespace engine
