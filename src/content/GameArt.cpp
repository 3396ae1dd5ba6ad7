#include "content/GameArt.h"

#include "content/PieceOutline.h"
#include "platform/WorkerPool.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteLibrary.h"

#include <cmath>
#include <functional>

using engine::Color;
using engine::PixelImage;
using engine::PixelPainter;
using engine::Rect;
using engine::Shape;
using engine::Vec2;

namespace {

constexpr int kPiecePixels = 160;
// The piece outline's radius in the picture; the rest is room for the shadow.
constexpr float kPieceRadius = 72;
constexpr float kPixelsPerUnit = kPiecePixels / GameArt::kPieceWorldSize;

Color Grey(float level, float alpha = 1) {
    return {level, level, level, alpha};
}

Vec2 Centre(int size) {
    return {static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f};
}

// The shading shared by every piece: a soft shadow, a body lit from the upper left, a darker rim, light
// bounced back along the lower edge, a glossy sheen and a small sharp specular spot. Mid-grey (0.5) is
// where the tint shows pure.
PixelImage PaintGlossy(const Shape& shape, Vec2 c, float r, int pixels = kPiecePixels) {
    PixelImage image(pixels, pixels);
    PixelPainter p(image);
    // Kept close under the piece: the outline nearly fills the picture.
    p.DropShadow(shape, {r * 0.015f, -r * 0.035f}, r * 0.07f, Grey(0, 0.45f));
    p.Fill(shape, PixelPainter::RadialGradient({c.x - r * 0.3f, c.y + r * 0.35f}, r * 1.7f, Grey(0.62f),
                                               Grey(0.3f)));
    p.InnerShade(shape, r * 0.22f, Grey(0.12f, 0.45f));
    p.Fill(shape.Without(shape.Moved({0, r * 0.1f})).Grown(-r * 0.02f), Grey(0.85f, 0.22f), 3);
    p.Highlight(shape.Grown(-r * 0.1f), {c.x - r * 0.08f, c.y + r * 0.48f}, {r * 0.66f, r * 0.4f}, 0.7f);
    p.Fill(Shape::Circle({c.x - r * 0.38f, c.y + r * 0.5f}, r * 0.085f).Intersected(shape), Grey(1, 0.9f),
           2.5f);
    p.Stroke(shape, 1.6f, Grey(0.08f, 0.35f));
    return image;
}

// A piece painted from the outline its body is built from.
template <PieceKind kind> PixelImage PaintPiece() {
    const Vec2 c = Centre(kPiecePixels);
    return PaintGlossy(PieceOutline::Of(kind).Drawn(c, kPixelsPerUnit), c, kPieceRadius);
}

// A stone crate: a bevelled block with an inset panel braced corner to corner and four rivets.
PixelImage PaintObstacle() {
    PixelImage image(kPiecePixels, kPiecePixels);
    PixelPainter p(image);
    const Vec2 c = Centre(kPiecePixels);
    const float h = kPieceRadius * 0.9f;
    const Shape block = PieceOutline::Of(PieceKind::Obstacle).Drawn(c, kPixelsPerUnit);
    p.DropShadow(block, {2, -5}, 10, Grey(0, 0.5f));
    p.Fill(block, PixelPainter::LinearGradient({c.x, c.y + h}, {c.x, c.y - h}, Grey(0.66f), Grey(0.34f)));
    // Bevel: light on the upper left edge, shade on the lower right.
    p.Fill(block.Without(block.Moved({h * 0.06f, -h * 0.06f})), Grey(0.95f, 0.35f), 2);
    p.Fill(block.Without(block.Moved({-h * 0.06f, h * 0.06f})), Grey(0.05f, 0.4f), 2);
    const float inset = h * 0.68f;
    const Shape panel = Shape::RoundedRect({c.x - inset, c.y - inset, 2 * inset, 2 * inset}, h * 0.08f);
    p.Fill(panel,
           PixelPainter::LinearGradient({c.x, c.y - inset}, {c.x, c.y + inset}, Grey(0.52f), Grey(0.4f)));
    p.Stroke(panel.Grown(2), 3, Grey(0.15f, 0.5f));
    const float t = h * 0.1f;
    const Shape braceA = Shape::Polygon({{c.x - inset, c.y - inset + t},
                                         {c.x - inset + t, c.y - inset},
                                         {c.x + inset, c.y + inset - t},
                                         {c.x + inset - t, c.y + inset}});
    const Shape braceB = Shape::Polygon({{c.x + inset - t, c.y - inset},
                                         {c.x + inset, c.y - inset + t},
                                         {c.x - inset + t, c.y + inset},
                                         {c.x - inset, c.y + inset - t}});
    for (const Shape& brace : {braceA, braceB}) {
        const Shape clipped = brace.Intersected(panel);
        p.DropShadow(clipped, {1, -2}, 3, Grey(0, 0.35f));
        p.Fill(clipped, Grey(0.62f));
        p.Stroke(clipped, 1.2f, Grey(0.2f, 0.4f));
    }
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 at{c.x + corner.x * h * 0.84f, c.y + corner.y * h * 0.84f};
        const Shape rivet = Shape::Circle(at, h * 0.065f);
        p.DropShadow(rivet, {0.5f, -1.5f}, 2, Grey(0, 0.5f));
        p.Fill(rivet,
               PixelPainter::RadialGradient({at.x - 1.5f, at.y + 1.5f}, h * 0.08f, Grey(0.9f), Grey(0.35f)));
    }
    p.Highlight(block.Grown(-3), {c.x - h * 0.2f, c.y + h * 0.75f}, {h * 0.7f, h * 0.28f}, 0.3f);
    return image;
}

// A bomb-like orb: a dark shell around a glowing core, a ring of light and a sheen on top.
PixelImage PaintBlast() {
    PixelImage image(kPiecePixels, kPiecePixels);
    PixelPainter p(image);
    const Vec2 c = Centre(kPiecePixels);
    const Shape shell = PieceOutline::Of(PieceKind::Blast).Drawn(c, kPixelsPerUnit);
    const float r = shell.bounds().width / 2;
    p.Glow(c, kPieceRadius * 1.1f, Grey(0.75f, 0.55f), 2.2f);
    p.Fill(shell, PixelPainter::RadialGradient({c.x - r * 0.25f, c.y + r * 0.3f}, r * 1.6f, Grey(0.42f),
                                               Grey(0.16f)));
    p.Fill(Shape::Ring(c, r * 0.62f, r * 0.07f), Grey(0.85f, 0.8f), 1.5f);
    p.Glow(c, r * 0.72f, Grey(1, 0.95f), 1.6f);
    p.Fill(Shape::Star(c, r * 0.46f, r * 0.2f, 8, 2), Grey(1, 0.9f), 1.5f);
    p.InnerShade(shell, r * 0.2f, Grey(0.05f, 0.5f));
    p.Highlight(shell.Grown(-r * 0.08f), {c.x - r * 0.05f, c.y + r * 0.55f}, {r * 0.62f, r * 0.34f}, 0.6f);
    p.Fill(Shape::Circle({c.x - r * 0.4f, c.y + r * 0.52f}, r * 0.08f), Grey(1, 0.9f), 2);
    return image;
}

PixelImage PaintGlow() {
    PixelImage image(128, 128);
    PixelPainter(image).Glow({64, 64}, 63, Color::White(), 1.8f);
    return image;
}

PixelImage PaintSpark() {
    PixelImage image(64, 64);
    PixelPainter p(image);
    p.Glow({32, 32}, 31, Grey(1, 0.7f), 2.5f);
    p.Fill(Shape::Star({32, 32}, 30, 5, 4, 1), Grey(1, 0.9f), 1.5f);
    p.Glow({32, 32}, 10, Color::White(), 1);
    return image;
}

// A small card with a light fold across it, so that spinning pieces of confetti flicker.
PixelImage PaintConfetti() {
    PixelImage image(40, 28);
    PixelPainter p(image);
    const Shape card = Shape::RoundedRect({3, 3, 34, 22}, 4);
    p.Fill(card, PixelPainter::LinearGradient({3, 25}, {37, 3}, Grey(1), Grey(0.82f)));
    p.Fill(Shape::Polygon({{16, 3}, {22, 3}, {24, 25}, {18, 25}}).Intersected(card), Grey(1, 0.5f));
    return image;
}

// The head of a trail: a bright core in a soft halo.
PixelImage PaintTrail() {
    PixelImage image(64, 64);
    PixelPainter p(image);
    p.Glow({32, 32}, 31, Grey(1, 0.55f), 1.6f);
    p.Glow({32, 32}, 16, Color::White(), 1.2f);
    p.Fill(Shape::Circle({32, 32}, 7), Color::White(), 2);
    return image;
}

// A rounded slot: a faint body with a darker inner top edge, as if pressed into the panel.
PixelImage PaintSlot() {
    PixelImage image(64, 64);
    PixelPainter p(image);
    const Shape body = Shape::RoundedRect({1, 1, 62, 62}, 22);
    p.Fill(body, Grey(1, 0.85f));
    p.Fill(body.Without(body.Moved({0, -3})), Grey(0.4f, 0.9f), 1.5f);
    p.Fill(body.Without(body.Moved({0, 2})), Grey(1, 1), 1.5f);
    return image;
}

// A glowing bar: bright along its middle, soft at its sides and rounded at its ends.
PixelImage PaintBarGlow() {
    PixelImage image(32, 32);
    PixelPainter p(image);
    p.DropShadow(Shape::RoundedRect({8, 8, 16, 16}, 8), {0, 0}, 14, Grey(1, 0.8f));
    p.Fill(Shape::RoundedRect({11, 11, 10, 10}, 5), Color::White(), 2);
    return image;
}

// The backdrop, tinted by the level's colour: light from above, large soft patches of light and darker
// corners. Nothing in it is sharp or round, so it can be stretched to any shape.
PixelImage PaintBackground() {
    PixelImage image(256, 256, Color::White());
    PixelPainter p(image);
    p.Fill(Shape::RoundedRect({-10, -10, 276, 276}, 0),
           PixelPainter::LinearGradient({128, 256}, {128, 0}, Grey(1), Grey(0.6f)));
    const struct {
        Vec2 at;
        float radius;
        float alpha;
    } patches[] = {
        {{128, 250}, 200, 0.35f}, {{30, 170}, 110, 0.12f}, {{230, 120}, 120, 0.1f}, {{90, 40}, 100, 0.08f}};
    for (const auto& patch : patches) p.Glow(patch.at, patch.radius, Grey(1, patch.alpha), 1.5f);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float dx = (static_cast<float>(x) - 128) / 128, dy = (static_cast<float>(y) - 128) / 128;
            image.Blend(x, y, Grey(0, 0.4f), engine::Clamp01((dx * dx + dy * dy - 0.45f) * 0.7f));
        }
    return image;
}

// A round badge with a bold tick; the badge takes the tint, the tick stays white.
PixelImage PaintCheckMark() {
    PixelImage image(96, 96);
    PixelPainter p(image);
    const Shape badge = Shape::Circle({48, 49}, 40);
    p.DropShadow(badge, {0, -3}, 6, Grey(0, 0.45f));
    p.Fill(badge, PixelPainter::RadialGradient({38, 62}, 70, Grey(0.62f), Grey(0.34f)));
    p.InnerShade(badge, 8, Grey(0.1f, 0.4f));
    // The tick is a thick polyline: the band around its two strokes.
    const Shape stroke(
        [](Vec2 q) {
            const auto segment = [&](Vec2 a, Vec2 b) {
                const Vec2 ab = b - a, aq = q - a;
                const float t = engine::Clamp01((aq.x * ab.x + aq.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
                const Vec2 d = aq - ab * t;
                return std::sqrt(d.x * d.x + d.y * d.y);
            };
            return std::min(segment({28, 50}, {42, 36}), segment({42, 36}, {68, 64})) - 6.5f;
        },
        Rect{18, 26, 58, 46});
    p.DropShadow(stroke, {0, -2}, 3, Grey(0, 0.4f));
    p.Fill(stroke, Color::White(), 1.2f);
    p.Highlight(badge.Grown(-4), {44, 70}, {28, 16}, 0.35f);
    return image;
}

// Rounded panel: white body, a lighter rim along the top and a darker band along the bottom edge.
PixelImage PaintPanel() {
    PixelImage image(128, 128);
    PixelPainter p(image);
    const Shape body = Shape::RoundedRect({2, 2, 124, 124}, 30);
    p.Fill(body, PixelPainter::LinearGradient({64, 126}, {64, 2}, Grey(1), Grey(0.9f)));
    p.Fill(body.Without(body.Moved({0, 5})), Grey(0.55f, 0.5f), 1.5f);
    p.Fill(body.Without(body.Moved({0, -3})), Grey(1, 0.8f), 1.5f);
    return image;
}

// A raised button: the face over a darker base that shows as a lip below; pressed, the face sits down.
PixelImage PaintButton(bool pressed) {
    PixelImage image(128, 112);
    PixelPainter p(image);
    const float lift = pressed ? 3 : 10;
    const Shape base = Shape::RoundedRect({2, 2, 124, 100}, 36);
    const Shape face = base.Moved({0, lift});
    p.Fill(base, Grey(pressed ? 0.55f : 0.6f));
    p.Fill(face, PixelPainter::LinearGradient({64, 102 + lift}, {64, 2 + lift}, Grey(pressed ? 0.86f : 1),
                                              Grey(pressed ? 0.76f : 0.88f)));
    p.Highlight(face.Grown(-6), {64, 82 + lift}, {54, 18}, pressed ? 0.2f : 0.45f);
    return image;
}

// The area a blast would clear: a faint disc with a brighter rim.
PixelImage PaintBlastArea() {
    PixelImage image(256, 256);
    PixelPainter p(image);
    const Shape disc = Shape::Circle({128, 128}, 124);
    p.Fill(disc, PixelPainter::RadialGradient({128, 128}, 124, Grey(1, 0.08f), Grey(1, 0.28f)), 2);
    p.Stroke(disc, 5, Grey(1, 0.85f));
    return image;
}

// What a blast would take: one bright ring where its reach ends, and nothing over the pieces
// inside, which stay as they are. A soft dark halo on both sides keeps the ring readable over
// pieces of any colour.
PixelImage PaintBlastPreview() {
    PixelImage image(256, 256);
    PixelPainter p(image);
    const float rim = 128 * GameArt::kBlastPreviewRim;
    const Shape ring = Shape::Ring({128, 128}, rim, 10);
    p.DropShadow(ring, {0, 0}, 7, Grey(0, 0.5f));
    p.Fill(ring, Grey(1, 1), 1.5f);
    return image;
}

// A bright ring with a dark edge inside and out, so it reads on every colour under it: the keyboard's
// cursor round a piece (thick), and the focus mark round a level's node (thin, nearly filling it).
PixelImage PaintKeysRing(float radius, float edged, float bright) {
    PixelImage image(128, 128);
    PixelPainter p(image);
    p.Fill(Shape::Ring({64, 64}, radius, edged), Grey(0.05f, 0.8f), 2);
    p.Fill(Shape::Ring({64, 64}, radius, bright), Grey(1, 1), 1.5f);
    return image;
}

// A level's node: a raised coin with a bright face inside a darker rim, lit from above.
PixelImage PaintMapNode() {
    PixelImage image(160, 160);
    PixelPainter p(image);
    const Vec2 c{80, 82};
    const Shape coin = Shape::Circle(c, 70);
    const Shape face = Shape::Circle(c, 56);
    p.DropShadow(coin, {0, -6}, 9, Grey(0, 0.5f));
    p.Fill(coin, PixelPainter::LinearGradient({80, 152}, {80, 12}, Grey(0.86f), Grey(0.5f)));
    p.Stroke(coin, 2, Grey(0.1f, 0.45f));
    p.Fill(face.Grown(3), Grey(0.3f, 0.45f), 2);
    p.Fill(face, PixelPainter::RadialGradient({70, 104}, 90, Grey(1), Grey(0.74f)));
    p.InnerShade(face, 12, Grey(0.2f, 0.3f));
    p.Highlight(face.Grown(-4), {80, 116}, {42, 20}, 0.45f);
    return image;
}

// A dot of the path between two nodes.
PixelImage PaintMapDot() {
    PixelImage image(32, 32);
    PixelPainter p(image);
    const Shape dot = Shape::Circle({16, 17}, 10);
    p.DropShadow(dot, {0, -2}, 3, Grey(0, 0.45f));
    p.Fill(dot, PixelPainter::RadialGradient({13, 21}, 14, Grey(1), Grey(0.78f)));
    return image;
}

// A padlock: a bold shackle over a rounded body with a keyhole.
PixelImage PaintMapLock() {
    PixelImage image(96, 96);
    PixelPainter p(image);
    const Shape shackle =
        Shape::Ring({48, 56}, 18, 8).Without(Shape::Polygon({{0, 0}, {96, 0}, {96, 54}, {0, 54}}));
    const Shape leftLeg = Shape::Polygon({{26, 40}, {34, 40}, {34, 57}, {26, 57}});
    const Shape rightLeg = Shape::Polygon({{62, 40}, {70, 40}, {70, 57}, {62, 57}});
    const Shape body = Shape::RoundedRect({18, 10, 60, 40}, 9);
    for (const Shape& part : {shackle, leftLeg, rightLeg}) {
        p.DropShadow(part, {0, -2}, 3, Grey(0, 0.4f));
        p.Fill(part, PixelPainter::LinearGradient({48, 76}, {48, 40}, Grey(0.95f), Grey(0.7f)));
    }
    p.DropShadow(body, {0, -3}, 5, Grey(0, 0.5f));
    p.Fill(body, PixelPainter::LinearGradient({48, 50}, {48, 10}, Grey(1), Grey(0.72f)));
    p.InnerShade(body, 6, Grey(0.2f, 0.35f));
    const Shape keyhole = Shape::Circle({48, 33}, 6);
    const Shape slot = Shape::Polygon({{45, 18}, {51, 18}, {50, 31}, {46, 31}}, 1);
    p.Fill(keyhole, Grey(0.15f), 1.5f);
    p.Fill(slot, Grey(0.15f), 1.5f);
    return image;
}

// The marker over the level reached: a round pin pointing down at its node, a light dot in its head.
PixelImage PaintMapMarker() {
    PixelImage image(96, 128);
    PixelPainter p(image);
    const Vec2 head{48, 84};
    const Shape pin = Shape::Circle(head, 34);
    const Shape tip = Shape::Polygon({{22, 64}, {74, 64}, {48, 10}}, 3);
    p.DropShadow(pin, {0, -4}, 6, Grey(0, 0.45f));
    p.DropShadow(tip, {0, -4}, 6, Grey(0, 0.45f));
    p.Fill(tip, PixelPainter::LinearGradient({48, 70}, {48, 10}, Grey(0.9f), Grey(0.62f)));
    p.Fill(pin, PixelPainter::RadialGradient({40, 96}, 52, Grey(1), Grey(0.7f)));
    p.InnerShade(pin, 8, Grey(0.2f, 0.3f));
    p.Fill(Shape::Circle(head, 13), Grey(1), 1.5f);
    p.Stroke(Shape::Circle(head, 13), 2, Grey(0.2f, 0.4f));
    p.Highlight(pin.Grown(-3), {44, 104}, {20, 10}, 0.5f);
    return image;
}

struct Entry {
    const char* name;
    int width;
    int height;
    Vec2 worldSize;
    engine::SpriteBorder border;
    engine::TintMode tint;
    PixelImage (*paint)();
    // Pieces are outlined when picked, so they carry a distance picture.
    bool outlined = false;
};

constexpr float kPiece = GameArt::kPieceWorldSize;
const engine::TintMode kLight = engine::TintMode::HardLight;
const engine::TintMode kScale = engine::TintMode::Multiply;

// A board piece's picture: drawn a piece across, hard-lit by its colour, outlined when picked.
Entry Piece(PieceKind kind, PixelImage (*paint)()) {
    return {
        PieceKinds::Of(kind).picture, kPiecePixels, kPiecePixels, {kPiece, kPiece}, {}, kLight, paint, true};
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        Piece(PieceKind::Circle, PaintPiece<PieceKind::Circle>),
        Piece(PieceKind::Square, PaintPiece<PieceKind::Square>),
        Piece(PieceKind::Triangle, PaintPiece<PieceKind::Triangle>),
        Piece(PieceKind::Diamond, PaintPiece<PieceKind::Diamond>),
        Piece(PieceKind::Star, PaintPiece<PieceKind::Star>),
        Piece(PieceKind::Hexagon, PaintPiece<PieceKind::Hexagon>),
        Piece(PieceKind::Obstacle, PaintObstacle),
        Piece(PieceKind::Blast, PaintBlast),
        {GameArt::kGlow, 128, 128, {1, 1}, {}, kScale, PaintGlow},
        {GameArt::kSpark, 64, 64, {1, 1}, {}, kScale, PaintSpark},
        {GameArt::kConfetti, 40, 28, {1, 0.7f}, {}, kScale, PaintConfetti},
        {GameArt::kTrail, 64, 64, {44, 44}, {}, kScale, PaintTrail},
        {GameArt::kBlastArea, 256, 256, {1.3f, 1.3f}, {}, kScale, PaintBlastArea},
        {GameArt::kBlastPreview, 256, 256, {1, 1}, {}, kScale, PaintBlastPreview},
        {GameArt::kCursor, 128, 128, {1, 1}, {}, kScale, [] { return PaintKeysRing(52, 20, 10); }},
        {GameArt::kFocusRing, 128, 128, {128, 128}, {}, kScale, [] { return PaintKeysRing(55, 14, 8); }},
        {GameArt::kBackground, 256, 256, {540, 960}, {}, kScale, PaintBackground},
        {GameArt::kCheckMark, 96, 96, {48, 48}, {}, kLight, PaintCheckMark},
        {GameArt::kSlot, 64, 64, {64, 64}, {26, 26, 26, 26}, kScale, PaintSlot},
        {GameArt::kBarGlow, 32, 32, {32, 32}, {15, 15, 15, 15}, kScale, PaintBarGlow},
        {GameArt::kPanel, 128, 128, {128, 128}, {40, 40, 40, 40}, kScale, PaintPanel},
        {GameArt::kButton, 128, 112, {128, 112}, {44, 44, 44, 44}, kScale, [] { return PaintButton(false); }},
        {GameArt::kButtonDown,
         128,
         112,
         {128, 112},
         {44, 44, 44, 44},
         kScale,
         [] { return PaintButton(true); }},
        {GameArt::kMapNode, 160, 160, {150, 150}, {}, kScale, PaintMapNode},
        {GameArt::kMapDot, 32, 32, {32, 32}, {}, kScale, PaintMapDot},
        {GameArt::kMapLock, 96, 96, {96, 96}, {}, kScale, PaintMapLock},
        {GameArt::kMapMarker, 96, 128, {96, 128}, {}, kScale, PaintMapMarker},
    };
    return entries;
}

} // namespace

void GameArt::DefineAll(engine::SpriteLibrary& library) {
    for (const Entry& e : Entries())
        library.Define({e.name, e.width, e.height, e.worldSize, e.border, e.paint, e.tint, e.outlined});
    for (const PieceKindNames& kind : PieceKinds::All()) library.Alias(kind.catalogueImage, kind.picture);
}

PixelImage GameArt::Paint(const std::string& name) {
    for (const Entry& e : Entries())
        if (name == e.name) return e.paint();
    return {};
}

std::vector<std::string> GameArt::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.emplace_back(e.name);
    return names;
}

namespace {

// The board picture's rows that `p` paints.
void PaintBoardPanelRows(PixelPainter& p, const std::vector<Vec2>& inside, float rim) {
    const Shape well = Shape::Polygon(inside);
    const Shape body = Shape::Polygon(inside, rim);
    const float top = body.bounds().yMax(), bottom = body.bounds().y;
    const float mid = (body.bounds().x + body.bounds().xMax()) / 2;
    p.DropShadow(body, {0, -rim * 0.3f}, rim * 0.6f, Grey(0, 0.4f));
    // The walls: a lighter band of glass round the well the pieces rest in, lit along its inner edge.
    p.Fill(body, PixelPainter::LinearGradient({mid, top}, {mid, bottom}, {0.42f, 0.45f, 0.62f, 0.85f},
                                              {0.26f, 0.28f, 0.42f, 0.9f}));
    p.Stroke(body, 2, Grey(1, 0.3f));
    p.Fill(well.Grown(2), Grey(1, 0.35f), 2);
    p.Fill(well, PixelPainter::LinearGradient({mid, top}, {mid, bottom}, {0.2f, 0.22f, 0.32f, 0.72f},
                                              {0.1f, 0.11f, 0.18f, 0.8f}));
    p.InnerShade(well, rim * 1.2f, Grey(0, 0.3f));
}

} // namespace

PixelImage GameArt::PaintBoardPanel(const std::vector<Vec2>& inside, float rim, int width, int height) {
    // The largest pictures of all, so bands of their rows paint side by side (each pixel paints on its
    // own, so the bands make the same picture as one painter would).
    constexpr int kBands = 4;
    PixelImage image(width, height);
    engine::WorkerPool::Shared().ForEach(kBands, [&](size_t band) {
        const int b = static_cast<int>(band);
        PixelPainter p(image, height * b / kBands, height * (b + 1) / kBands);
        PaintBoardPanelRows(p, inside, rim);
    });
    return image;
}

PixelImage GameArt::PaintRoundPiece(int pixels) {
    const Vec2 c = Centre(pixels);
    const float r = kPieceRadius * static_cast<float>(pixels) / kPiecePixels;
    return PaintGlossy(Shape::Circle(c, r), c, r, pixels);
}
