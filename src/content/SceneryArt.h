#pragma once

#include "platform/render/PixelImage.h"

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

// The backdrops of the sceneries: landscapes painted from code like the pieces, soft enough to be
// stretched over a whole screen and to stay behind the board. Square, so that a tall screen and a wide
// one each cut a good part of them.
class SceneryArt {
public:
    static constexpr const char* kMeadow = "scenery_meadow";
    static constexpr const char* kLagoon = "scenery_lagoon";
    static constexpr const char* kForest = "scenery_forest";
    static constexpr const char* kCanyon = "scenery_canyon";
    static constexpr const char* kGlacier = "scenery_glacier";
    static constexpr const char* kStarlight = "scenery_starlight";
    static constexpr int kPixels = 512;

    // Painted in the background: the first screen of a run shows none of them.
    static void DefineAll(engine::SpriteLibrary& library);
    // One picture painted now; empty for a name that is not a scenery's.
    static engine::PixelImage Paint(const std::string& name);
    static std::vector<std::string> Names();
};
