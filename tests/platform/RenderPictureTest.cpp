/*
 * Checks the software painter and its pictures: shapes, the strokes that turn them into pixels,
 * blending, and PNG files. A shape yields a distance that is zero on its outline, which the tests
 * sample directly or paint into a PixelImage and read back. Painting by blocks or by bands of rows
 * must match a pixel-by-pixel run exactly. The block shortcut rests on a shape's claim that its
 * distance changes no faster than the point moves, so that claim is measured separately.
 */
#include "platform/RandomGenerator.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Screenshot.h"
#include "support/TestApp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

using engine::Color;
using engine::PixelImage;
using engine::PixelPainter;
using engine::Shape;

TEST(RenderPicture, ShapesAreSolidInsideClearOutsideAndSmoothAtTheEdge) {
    struct Case {
        const char* name;
        Shape shape;
        // For the rounded square, (11, 11) is within the bounds but 9.9 from the corner arc's
        // centre at (18, 18), whose radius is 8. For the ring, the centre itself counts as
        // outside.
        engine::Vec2 inside, outside;
    };
    const Case cases[] = {
        {"circle", Shape::Circle({32, 32}, 20), {32, 32}, {32, 54}},
        {"rounded square", Shape::RoundedRect({10, 10, 44, 44}, 8), {12.5f, 32}, {11, 11}},
        {"hexagon", Shape::RegularPolygon({32, 32}, 24, 6, 90, 4), {32, 54}, {54, 54}},
        {"star", Shape::Star({32, 32}, 28, 12, 5, 2), {32, 57}, {32, 6}},
        {"ring", Shape::Ring({32, 32}, 20, 6), {32, 52}, {32, 32}},
    };
    for (const Case& c : cases) {
        PixelImage image(64, 64);
        PixelPainter(image).Fill(c.shape, Color::White());
        EXPECT_GT(image.at(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)).a, 0.99f) << c.name;
        EXPECT_EQ(image.at(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)).a, 0) << c.name;
        // A hard-edged fill would give alphas of 0 and 1 and count nothing here.
        int partial = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (image.at(x, y).a > 0.05f && image.at(x, y).a < 0.95f) ++partial;
        EXPECT_GT(partial, 20) << c.name << " has an antialiased edge";
    }
}

TEST(RenderPicture, RoundingKeepsARegularPolygonsSidesInPlace) {
    const Shape sharp = Shape::RegularPolygon({0, 0}, 50, 6, 90, 0);
    const Shape round = Shape::RegularPolygon({0, 0}, 50, 6, 90, 10);
    // With a corner at 90 degrees, a side's middle lies at 0 degrees, 50 * cos(30) = 43.3 from the
    // centre. Rounding must leave it there, while the corner at (0, 50) draws back by 10 * (1 /
    // cos(30) - 1), about 1.55.
    const engine::Vec2 sideMiddle{50 * std::cos(engine::kPi / 6), 0};
    EXPECT_NEAR(sharp.Distance(sideMiddle), 0, 1e-3f);
    EXPECT_NEAR(round.Distance(sideMiddle), 0, 1e-3f);
    EXPECT_GT(round.Distance({0, 50}), 1) << "the corner is cut";
}

// The same outline with its slope unknown, which the painter must then judge pixel by pixel.
Shape PixelByPixel(const Shape& shape) {
    // The shape is captured by value, so the new one does not depend on the caller's variable.
    return Shape([shape](engine::Vec2 p) { return shape.Distance(p); }, shape.bounds());
}

TEST(RenderPicture, PaintingByBlocksOrBandsGivesTheSamePixelsAsPaintingEachPixel) {
    const std::pair<const char*, Shape> shapes[] = {
        {"concave polygon", Shape::Polygon({{6, 90}, {6, 8}, {40, 30}, {90, 8}, {90, 90}}, 5)},
        {"rounded rect", Shape::RoundedRect({10, 12, 70, 60}, 14)},
        {"ring", Shape::Ring({48, 46}, 30, 10)},
        {"circle cut by the picture's edge", Shape::Circle({80, 70}, 40)},
    };
    const std::pair<const char*, void (*)(PixelPainter&, const Shape&)> strokes[] = {
        {"flat fill",
         [](PixelPainter& p, const Shape& s) {
             p.Fill(s, Color{1, 0.5f, 0, 0.8f}, 2);
         }},
        {"graded fill",
         [](PixelPainter& p, const Shape& s) {
             p.Fill(s, PixelPainter::LinearGradient({0, 90}, {0, 0}, Color::White(), {0, 0, 1, 0.5f}));
         }},
        {"stroke", [](PixelPainter& p, const Shape& s) { p.Stroke(s, 3, Color::White()); }},
        {"drop shadow",
         [](PixelPainter& p, const Shape& s) {
             p.DropShadow(s, {0, -4}, 9, {0, 0, 0, 0.5f});
         }},
        {"inner shade",
         [](PixelPainter& p, const Shape& s) {
             p.InnerShade(s, 14, {0, 0, 0, 0.4f});
         }},
    };
    for (const auto& [shapeName, shape] : shapes) {
        // Without the claim the painter would go pixel by pixel on both sides and the comparison
        // would prove nothing.
        ASSERT_TRUE(shape.boundedSlope()) << shapeName;
        for (const auto& [strokeName, stroke] : strokes) {
            PixelImage byBlock(96, 88, {0.2f, 0.3f, 0.4f, 0.5f}), byPixel = byBlock, byBand = byBlock;
            // The two band painters share one image and split it at row 37: the first stops before
            // it, the second starts with it. A row painted twice would come out differently under
            // a translucent stroke, and a skipped one would keep the ground colour.
            PixelPainter blocks(byBlock), pixels(byPixel), lowerBand(byBand, 0, 37),
                upperBand(byBand, 37, 88);
            stroke(blocks, shape);
            stroke(pixels, PixelByPixel(shape));
            stroke(lowerBand, shape);
            stroke(upperBand, shape);
            int differing = 0, differingByBand = 0, painted = 0;
            // Exact equality, with no tolerance, since the way a picture is divided must not
            // change a single float.
            const auto same = [](Color a, Color b) {
                return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
            };
            for (int y = 0; y < 88; ++y)
                for (int x = 0; x < 96; ++x) {
                    const Color b = byPixel.at(x, y);
                    if (!same(byBlock.at(x, y), b)) ++differing;
                    if (!same(byBand.at(x, y), b)) ++differingByBand;
                    // Guards against two blank pictures agreeing: the ground has alpha 0.5 and red
                    // 0.2, so other values mean paint.
                    if (b.a != 0.5f || b.r != 0.2f) ++painted;
                }
            EXPECT_EQ(differing, 0) << strokeName << " of " << shapeName;
            EXPECT_EQ(differingByBand, 0) << strokeName << " of " << shapeName << " in two bands of rows";
            EXPECT_GT(painted, 100) << strokeName << " of " << shapeName << " paints something";
        }
    }
}

TEST(RenderPicture, ShapesThatClaimABoundedSlopeHaveOne) {
    const Shape circle = Shape::Circle({0, 0}, 20);
    // Basic shapes and ones made by growing, moving, cutting out and intersecting, since a
    // combination must keep the claim when its parts have it.
    const Shape shapes[] = {
        circle,
        Shape::Star({0, 0}, 30, 12, 5, 3),
        Shape::RoundedRect({-30, -20, 60, 40}, 8),
        Shape::Ring({0, 0}, 20, 6),
        circle.Grown(-4).Moved({3, 2}),
        Shape::Polygon({{-30, 30}, {-30, -30}, {30, -30}}, 4).Without(circle),
        Shape::RoundedRect({-30, -20, 60, 40}, 8).Intersected(circle.Grown(6)),
    };
    engine::RandomGenerator random(7);
    for (size_t i = 0; i < std::size(shapes); ++i) {
        ASSERT_TRUE(shapes[i].boundedSlope()) << i;
        float steepest = 0;
        for (int n = 0; n < 4000; ++n) {
            const engine::Vec2 a{random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)};
            const engine::Vec2 b = a + engine::Vec2{random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)};
            const float moved = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
            // Dividing by a nearly zero step would magnify rounding errors into a false slope.
            if (moved > 1e-3f)
                steepest =
                    std::max(steepest, std::abs(shapes[i].Distance(a) - shapes[i].Distance(b)) / moved);
        }
        EXPECT_LE(steepest, 1.001f) << "shape " << i;
    }
    EXPECT_FALSE(Shape::Ellipse({0, 0}, {40, 10}).boundedSlope()) << "an estimate may be steeper";
    // One part without the claim is enough to lose it, though the circle has it.
    EXPECT_FALSE(circle.Intersected(Shape::Ellipse({0, 0}, {40, 10})).boundedSlope());
}

TEST(RenderPicture, BlendingLaysColourOverWhatIsThere) {
    PixelImage image(1, 1, {0, 0, 1, 1});
    image.Blend(0, 0, {1, 0, 0, 1}, 0.25f);
    EXPECT_NEAR(image.at(0, 0).r, 0.25f, 1e-5f);
    EXPECT_NEAR(image.at(0, 0).b, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(image.at(0, 0).a, 1);
    PixelImage clear(1, 1);
    clear.Blend(0, 0, {1, 0, 0, 0.5f}, 1);
    // Colour is kept apart from alpha: half-transparent red over a clear pixel reads red 1, not
    // 0.5.
    EXPECT_FLOAT_EQ(clear.at(0, 0).r, 1) << "over nothing the colour stays itself";
    EXPECT_FLOAT_EQ(clear.at(0, 0).a, 0.5f);
}

TEST(RenderPicture, GlowAndShadowFadeOut) {
    PixelImage image(64, 64);
    PixelPainter p(image);
    p.Glow({32, 32}, 30, Color::White());
    EXPECT_GT(image.at(32, 32).a, 0.95f);
    EXPECT_GT(image.at(32, 32).a, image.at(32, 44).a);
    EXPECT_GT(image.at(32, 44).a, image.at(32, 56).a);
    // This pixel is 31 from the centre, past the glow's radius of 30, so it is exactly clear.
    EXPECT_EQ(image.at(32, 63).a, 0);
    PixelImage shadow(64, 64);
    PixelPainter(shadow).DropShadow(Shape::Circle({32, 32}, 10), {0, -6}, 8, {0, 0, 0, 0.5f});
    // The offset of -6 moves the shadow's centre to (32, 26), while (32, 40) lies 14 above that.
    EXPECT_GT(shadow.at(32, 26).a, shadow.at(32, 40).a) << "the shadow sits below the shape";
}

TEST(RenderPicture, PngKeepsEveryPixelAndItsOrientation) {
    TempDir dir;
    // Unequal sides and different colours at opposite corners reveal swapped axes or a flip.
    PixelImage image(3, 2);
    image.at(0, 0) = {1, 0, 0, 1};
    image.at(2, 1) = {0, 0, 1, 0.5f};
    image.at(1, 1) = {0, 1, 0, 1};
    std::string error;
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(engine::Screenshot::WritePng(image, file, error)) << error;
    const PixelImage back = engine::Screenshot::ReadPng(file, error);
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // One step of an eight-bit channel is allowed, since a value such as 0.5 falls between
            // two steps.
            EXPECT_NEAR(back.at(x, y).r, image.at(x, y).r, 1.0f / 255) << x << "," << y;
            EXPECT_NEAR(back.at(x, y).g, image.at(x, y).g, 1.0f / 255) << x << "," << y;
            EXPECT_NEAR(back.at(x, y).b, image.at(x, y).b, 1.0f / 255) << x << "," << y;
            EXPECT_NEAR(back.at(x, y).a, image.at(x, y).a, 1.0f / 255) << x << "," << y;
        }
}

TEST(RenderPicture, WritingNoFrameOrToAMissingFolderFailsWithTheFileName) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::Screenshot::WritePng(PixelImage{}, dir.path() / "a.png", error));
    EXPECT_NE(error.find("a.png"), std::string::npos) << error;
    // The folder is not created first. The new file name keeps text left in error by the first
    // failure from satisfying the check.
    EXPECT_FALSE(engine::Screenshot::WritePng(PixelImage(2, 2), dir.path() / "no" / "b.png", error));
    EXPECT_NE(error.find("b.png"), std::string::npos) << error;
}
