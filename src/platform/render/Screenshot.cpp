/*
 * Writes a PixelImage out as a PNG and reads one back through libpng's simplified png_image
 * interface. Both directions pass through a buffer of 8-bit RGBA, and failures come back as text
 * in `error`, with false or an empty image as the result.
 */
#include "platform/render/Screenshot.h"

#include "platform/render/PixelImage.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace engine {

bool Screenshot::WritePng(const PixelImage& image, const std::filesystem::path& file, std::string& error) {
    if (image.empty()) {
        error = "no frame to write to " + file.string();
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
    const auto bytes = image.ToRgba8(false, true);
    // The first 0 asks for no conversion to 8 bits; the second, the row stride, means tightly
    // packed rows.
    if (!png_image_write_to_file(&png, file.c_str(), 0, bytes.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + ": " + png.message;
        return false;
    }
    return true;
}

PixelImage Screenshot::ReadPng(const std::filesystem::path& file, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        error = "cannot read " + file.string() + ": " + png.message;
        return {};
    }
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized, since PNG_IMAGE_SIZE depends on it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    // A negative stride stores the file's top row last, as PixelImage keeps rows from the bottom up.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), stride, nullptr)) {
        error = "cannot read " + file.string() + ": " + png.message;
        png_image_free(&png);
        return {};
    }
    return PixelImage::FromRgba8(bytes.data(), static_cast<int>(png.width), static_cast<int>(png.height));
}

} // namespace engine
