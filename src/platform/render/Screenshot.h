#pragma once

#include <filesystem>
#include <string>

namespace engine {

class PixelImage;

// PNG files through libpng.
class Screenshot {
public:
    // False with `error` naming the file and the reason.
    static bool WritePng(const PixelImage& image, const std::filesystem::path& file, std::string& error);
    // Empty with `error` set when the file cannot be read as a PNG.
    static PixelImage ReadPng(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
