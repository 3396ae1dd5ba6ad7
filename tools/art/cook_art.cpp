// Paints the game's pictures once, as the game defines them at start-up, into the layers the card
// takes, so that the game sends them instead of painting:
//   cook_art ASSETS_DIR OUTPUT_DIR
// writes OUTPUT_DIR/art.json and an image file per batch of pictures (see engine::CookedArt).
#include "app/CommandLine.h"
#include "content/GameContent.h"
#include "platform/Application.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The game writes its log and settings into a data folder; this run keeps none of them.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cook_art.XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cook_art ASSETS_DIR OUTPUT_DIR\n";
        return 2;
    }
    const ScratchFolder data;
    if (data.path().empty()) {
        std::cerr << "cook_art: cannot make a scratch folder\n";
        return 1;
    }
    CommandLineOptions options;
    options.app.headless = true;
    options.app.quiet = true;
    options.app.assetsDir = argv[1];
    options.app.dataDir = data.path();
    engine::Application app(options.app);
    // The pictures go above the glyphs on their layer, as they do in a game with a window.
    app.sprites().ShareLayer(0, engine::FontLibrary::kAtlasRows);
    GameContent content(app, options);
    if (!app.startupError().empty() || !content.Register()) {
        std::cerr << "cook_art: the game data in " << argv[1] << " does not load\n";
        for (const auto& fault : content.faults()) std::cerr << fault << "\n";
        return 1;
    }
    std::string error;
    if (!app.sprites().Cook(argv[2], error)) {
        std::cerr << "cook_art: " << error << "\n";
        return 1;
    }
    return 0;
}
