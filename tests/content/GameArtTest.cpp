/*
 * Compares the painted pictures with their sprite definitions: DefineAll fills a library, Paint
 * renders the same names, and the sizes must agree. The pixels are then sampled to show that a
 * picture is neither blank nor flat, and that the pieces are grey so the tint alone decides their
 * hue.
 */
#include "content/GameArt.h"

#include "platform/render/SpriteLibrary.h"

#include <gtest/gtest.h>

TEST(GameArt, EveryPictureIsPaintedShadedAndAtItsDefinedSize) {
    engine::SpriteLibrary library;
    GameArt::DefineAll(library);
    for (const std::string& name : GameArt::Names()) {
        const engine::PixelImage picture = GameArt::Paint(name);
        const engine::Sprite* sprite = library.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(picture.width(), sprite->pixelWidth) << name;
        EXPECT_EQ(picture.height(), sprite->pixelHeight) << name;
        const int pixels = picture.width() * picture.height();
        // At least an eighth of the area must show: a 64 by 64 picture has 4096 pixels and needs
        // more than 512 visible ones.
        EXPECT_GT(picture.CountVisiblePixels(), pixels / 8) << name << " is not blank";
        EXPECT_GT(picture.CountDistinctColors(), 40) << name << " is shaded, not flat";
    }
}

TEST(GameArt, PiecesTakeTheirHueFromTheMaterialAndShareOneSize) {
    engine::SpriteLibrary library;
    GameArt::DefineAll(library);
    for (const char* name : {GameArt::kCircle, GameArt::kSquare, GameArt::kTriangle, GameArt::kDiamond,
                             GameArt::kStar, GameArt::kHexagon, GameArt::kObstacle, GameArt::kBlast}) {
        const engine::Sprite* sprite = library.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->tint, engine::TintMode::HardLight) << name;
        EXPECT_FLOAT_EQ(sprite->size.x, GameArt::kPieceWorldSize) << name;
        // Grey pictures: every colour comes from the tint.
        const engine::PixelImage picture = GameArt::Paint(name);
        // Only the centre pixel is sampled. It must be opaque as well, because a transparent pixel
        // could pass the grey test without showing anything.
        const engine::Color middle = picture.at(picture.width() / 2, picture.height() / 2);
        EXPECT_NEAR(middle.r, middle.g, 1e-4f) << name;
        EXPECT_NEAR(middle.g, middle.b, 1e-4f) << name;
        EXPECT_GT(middle.a, 0.99f) << name;
    }
    // An unknown name gives an empty picture, which a caller can test for.
    EXPECT_TRUE(GameArt::Paint("NoSuchPicture").empty());
}
