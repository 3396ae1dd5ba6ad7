#include "content/SceneryArt.h"

#include "content/GameArt.h"
#include "content/Sceneries.h"
#include "platform/render/SpriteLibrary.h"

#include <gtest/gtest.h>
#include <set>

// A backdrop fills the whole screen behind everything: every pixel opaque, shaded like a painting, and
// each scenery a picture of its own.
TEST(SceneryArt, EveryBackdropIsOpaqueShadedAndItsOwnPicture) {
    engine::SpriteLibrary library;
    SceneryArt::DefineAll(library);
    std::set<std::vector<uint8_t>> pictures;
    for (const std::string& name : SceneryArt::Names()) {
        SCOPED_TRACE(name);
        const engine::PixelImage picture = SceneryArt::Paint(name);
        const engine::Sprite* sprite = library.Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(picture.width(), sprite->pixelWidth);
        EXPECT_EQ(picture.height(), sprite->pixelHeight);
        EXPECT_EQ(picture.width(), picture.height()) << "square, for tall and wide screens alike";
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) opaque += picture.at(x, y).a > 0.999f ? 1 : 0;
        EXPECT_EQ(opaque, picture.width() * picture.height());
        EXPECT_GT(picture.CountDistinctColors(), 2000) << "painted, not flat";
        pictures.insert(picture.ToRgba8(false, false));
    }
    EXPECT_EQ(pictures.size(), SceneryArt::Names().size());
    EXPECT_TRUE(SceneryArt::Paint("NoSuchScenery").empty());
}

// The map and the levels take each scenery's backdrop from its look: one picture of its own each.
TEST(SceneryArt, EachSceneryShowsABackdropOfItsOwn) {
    std::set<std::string> shown;
    for (const Sceneries::Look& look : Sceneries::All()) {
        EXPECT_FALSE(SceneryArt::Paint(look.picture).empty()) << look.name;
        shown.insert(look.picture);
    }
    EXPECT_EQ(shown.size(), Sceneries::All().size());
}
