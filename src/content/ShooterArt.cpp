#include "content/ShooterArt.h"

#include "content/GameArt.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Color;
using engine::PixelImage;

namespace {

constexpr int kPixels = 160;

float HardLight(float picture, float tint) {
    return picture < 0.5f ? 2 * picture * tint : 1 - 2 * (1 - picture) * (1 - tint);
}

// The same lighting the renderer gives a tinted piece, painted into the picture itself.
Color Lit(Color picture, Color tint) {
    return {HardLight(picture.r, tint.r), HardLight(picture.g, tint.g), HardLight(picture.b, tint.b),
            picture.a};
}

// A light rim just inside the round piece's edge (72 of its 160 pixels): the shot stays in sight as
// it flies through pieces of its own colour.
void AddRim(PixelImage& image) {
    engine::PixelPainter p(image);
    const float c = kPixels * 0.5f;
    p.Stroke(engine::Shape::Circle({c, c}, 67), 8, {1, 1, 1, 0.9f});
}

PixelImage PaintColour(Color tint) {
    PixelImage image = GameArt::PaintRoundPiece(kPixels);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.at(x, y) = Lit(image.at(x, y), tint);
    AddRim(image);
    return image;
}

// Four coloured quarters turning round the orb: it joins a chain of any colour.
PixelImage PaintWild(const std::vector<Color>& colours) {
    PixelImage image = GameArt::PaintRoundPiece(kPixels);
    const float c = kPixels * 0.5f;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float angle = std::atan2(static_cast<float>(y) - c, static_cast<float>(x) - c);
            const int quarter = static_cast<int>(std::floor((angle + engine::kPi) / (engine::kPi / 2))) % 4;
            const Color tint = colours.empty() ? Color::White() : colours[quarter % colours.size()];
            image.at(x, y) = Lit(image.at(x, y), tint);
        }
    AddRim(image);
    return image;
}

PixelImage PaintBomb() {
    PixelImage image = GameArt::Paint(GameArt::kBlast);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.at(x, y) = Lit(image.at(x, y), {0.85f, 0.3f, 0.25f, 1});
    return image;
}

PixelImage PaintAimDot() {
    PixelImage image(64, 64);
    engine::PixelPainter p(image);
    p.Glow({32, 32}, 31, {1, 1, 1, 0.35f}, 2);
    p.Fill(engine::Shape::Circle({32, 32}, 17), Color::White(), 2);
    return image;
}

} // namespace

std::string ShooterArt::ColourLook(int colourId) {
    return "shot_" + std::to_string(colourId);
}

void ShooterArt::DefineAll(engine::SpriteLibrary& library, const std::vector<Color>& colours,
                           engine::Vec2 boardSize) {
    // Painted in the background: a run starts in the other mode, and this one's pictures are done long
    // before a player reaches it (a run started in it waits for them).
    const auto define = [&library](engine::SpriteLibrary::Definition d) {
        d.background = true;
        library.Define(std::move(d));
    };
    const engine::Vec2 shot{kShotSize, kShotSize};
    const auto recipe = [](const std::vector<Color>& tints) {
        std::vector<float> numbers;
        for (const Color c : tints) numbers.insert(numbers.end(), {c.r, c.g, c.b, c.a});
        return engine::SpriteLibrary::Recipe(numbers);
    };
    const auto kScale = engine::TintMode::Multiply;
    for (int i = 0; i < 4; ++i) {
        const Color tint = i < static_cast<int>(colours.size()) ? colours[i] : Color::White();
        define({ColourLook(i),
                kPixels,
                kPixels,
                shot,
                {},
                [tint] { return PaintColour(tint); },
                kScale,
                false,
                false,
                recipe({tint})});
    }
    define({kWild,
            kPixels,
            kPixels,
            shot,
            {},
            [colours] { return PaintWild(colours); },
            kScale,
            false,
            false,
            recipe(colours)});
    define({kBomb, kPixels, kPixels, shot, {}, PaintBomb});
    define({kAimDot, 64, 64, {kAimDotSize, kAimDotSize}, {}, PaintAimDot});
    // A tall board: fewer pixels to the unit than the other boards, so its picture fits a texture page.
    constexpr float kPixelsPerUnit = 0.75f;
    const int width = static_cast<int>(std::ceil(boardSize.x * kPixelsPerUnit));
    const int height = static_cast<int>(std::ceil(boardSize.y * kPixelsPerUnit));
    const float rim = kBoardRim * kPixelsPerUnit;
    const std::vector<engine::Vec2> well{{rim, static_cast<float>(height) - rim},
                                         {rim, rim},
                                         {static_cast<float>(width) - rim, rim},
                                         {static_cast<float>(width) - rim, static_cast<float>(height) - rim}};
    std::vector<float> numbers{rim};
    for (const engine::Vec2 point : well) numbers.insert(numbers.end(), {point.x, point.y});
    define({kBoardPanel,
            width,
            height,
            boardSize,
            {},
            [well, rim, width, height] { return GameArt::PaintBoardPanel(well, rim, width, height); },
            kScale,
            false,
            false,
            engine::SpriteLibrary::Recipe(numbers)});
}
