// Paints the desktop icons from the game's own pieces and the catalogue's colours:
//   paint_icons CATALOGUE.json OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/SIZExSIZE/apps/chainpop.png for every size, as the icon theme lays them out.
#include "content/AppIcon.h"
#include "levels/CatalogueLoader.h"
#include "platform/render/Screenshot.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// from_chars stops at the first character it cannot use, so "48px" is refused by the end check.
// `size` may be changed even when the result is false.
bool ParseSize(const std::string& text, int& size) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc{} && end == text.data() + text.size() && size >= 8 && size <= 1024;
}

} // namespace

// Exit code 2 means wrong arguments, 1 a failure to load or write.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: paint_icons CATALOGUE.json OUTPUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path catalogueFile = argv[1];
    const auto loaded =
        CatalogueLoader::Load(catalogueFile, CatalogueLoader::DefaultLimitsFile(catalogueFile));
    // ok() is tested first because the catalogue is dereferenced right after it.
    if (!loaded.ok() || loaded.catalogue->progression.shapeColors.empty()) {
        std::cerr << "paint_icons: cannot take the colours from " << catalogueFile.string() << "\n";
        return 1;
    }
    const auto& colours = loaded.catalogue->progression.shapeColors;
    for (int i = 3; i < argc; ++i) {
        int size = 0;
        // Sizes are checked one at a time, so "48 5 64" writes the 48 icon before stopping at 5,
        // and 64 is not painted.
        if (!ParseSize(argv[i], size)) {
            std::cerr << "paint_icons: '" << argv[i] << "' is not an icon size (8 to 1024)\n";
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto file = std::filesystem::path(argv[2]) / folder / "apps" / "chainpop.png";
        std::error_code ec;
        // Creates all missing levels and accepts existing ones, so a second run into the same
        // folder works.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (!engine::Screenshot::WritePng(AppIcon::Paint(size, colours), file, error)) {
            std::cerr << "paint_icons: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
