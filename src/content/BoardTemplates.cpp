#include "content/BoardTemplates.h"

#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/PieceOutline.h"
#include "content/PieceTemplates.h"
#include "levels/BoardInfo.h"
#include "levels/BoardLayout.h"
#include "platform/Application.h"
#include "platform/Ref.h"
#include "platform/physics/ChainCollider.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "rules/PieceKinds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Outline = std::vector<Vec2>;
using B = BoardTemplates;

// The drawn walls' thickness outside the line the pieces rest on, and the picture's pixels per unit.
constexpr float kRim = 12.0f;
constexpr float kPixelsPerUnit = 1.5f;
// Room round the walls for their shadow.
constexpr float kMargin = 12.0f;

Outline Classic() {
    return {{B::kLeft, B::kWallTop}, {B::kLeft, B::kFloor}, {B::kRight, B::kFloor}, {B::kRight, B::kWallTop}};
}

// Slanted lower sides lead the pieces into a narrower floor.
Outline Funnel() {
    return {{B::kLeft, B::kWallTop},     {B::kLeft, B::kFloor + 130},  {B::kLeft + 90, B::kFloor},
            {B::kRight - 90, B::kFloor}, {B::kRight, B::kFloor + 130}, {B::kRight, B::kWallTop}};
}

// A rounded floor: the pieces roll towards the middle.
Outline Bowl() {
    Outline points{{B::kLeft, B::kWallTop}};
    const float cx = (B::kLeft + B::kRight) / 2, half = (B::kRight - B::kLeft) / 2;
    for (int i = 0; i <= 16; ++i) {
        const float a = engine::kPi * (1.0f + static_cast<float>(i) / 16.0f);
        points.push_back({cx + half * std::cos(a), B::kFloor + 110 + 110 * std::sin(a)});
    }
    points.push_back({B::kRight, B::kWallTop});
    return points;
}

// How wide the well is at height y: where that line crosses the walls.
float WidthAt(const Outline& walls, float y) {
    float left = B::kRight, right = B::kLeft;
    for (size_t i = 0; i + 1 < walls.size(); ++i) {
        const Vec2 a = walls[i], b = walls[i + 1];
        if ((y < a.y) == (y < b.y)) continue;
        const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return std::max(0.0f, right - left);
}

// The walls closed across the top edge, in the picture's pixels.
Outline WellInPixels(const Outline& walls, float topEdge, Vec2 origin) {
    Outline well;
    for (const Vec2 p : walls) {
        const Vec2 at{p.x, std::min(p.y, topEdge)};
        well.push_back((at - origin) * kPixelsPerUnit);
    }
    return well;
}

// The picture's slices: the floor and the lower walls below (bowls and funnels curve or slant there), the
// top rim with its shade above, and straight walls between, which a shorter board squeezes.
constexpr float kFloorSlice = 150.0f;
constexpr float kTopSlice = 16.0f;

void PlacePanel(engine::SpriteRenderer& panel, float topEdge) {
    const float grow = kRim + kMargin;
    panel.node().SetLocalPosition({(B::kLeft + B::kRight) / 2, (B::kFloor + topEdge) / 2, 60});
    panel.size = {B::kRight - B::kLeft + 2 * grow, topEdge - B::kFloor + 2 * grow};
}

// The room a piece of these shapes takes in a settled pile, as a round piece's share. Pieces smaller than
// the round one leave more gaps between them than their area alone says; measured on the three boards,
// the pile's height follows the root of the mean area better than the area itself.
float MeanRoom(const std::vector<std::string>& shapes) {
    const float round = PieceOutline::Of(PieceKind::Circle).Area();
    float sum = 0;
    for (const std::string& shape : shapes) {
        // The catalogue's names are checked against the registered templates when it is read; a template
        // of no piece kind (a test's own) takes a round piece's room.
        const PieceKindNames* kind = PieceKinds::FindTemplate(shape);
        sum += kind ? PieceOutline::Of(kind->kind).Area() : round;
    }
    return round * std::sqrt(sum / static_cast<float>(shapes.size()) / round);
}

void BuildBoard(engine::Node& root, const std::string& panelName, const Outline& walls, int capacity,
                float topEdge) {
    auto& info = root.AddComponent<BoardInfo>(capacity, topEdge);
    auto& panelNode = root.CreateChild("Panel");
    auto& panel = panelNode.AddComponent<engine::SpriteRenderer>();
    panel.sprite = root.app().sprites().Find(panelName);
    panel.sortingOrder = -10;
    PlacePanel(panel, topEdge);
    info.panel = &panel;
    root.CreateChild("Walls").AddComponent<engine::ChainCollider>().SetPoints(walls, false);
    // The picture is painted for the roundest pieces, which stand highest; other shapes settle lower.
    info.fitTopEdge = [drawn = engine::Ref<engine::SpriteRenderer>(panel), walls, capacity,
                       topEdge](const std::vector<std::string>& shapes) {
        const float fitted = std::min(topEdge, B::TopEdge(walls, capacity, MeanRoom(shapes)));
        if (drawn) PlacePanel(*drawn, fitted);
        return fitted;
    };
}

void DefinePanel(engine::Application& app, const std::string& name, const Outline& walls, float topEdge,
                 bool background) {
    const float grow = kRim + kMargin;
    const Vec2 origin{B::kLeft - grow, B::kFloor - grow};
    const Vec2 size{B::kRight - B::kLeft + 2 * grow, topEdge - B::kFloor + 2 * grow};
    const int width = static_cast<int>(std::ceil(size.x * kPixelsPerUnit));
    const int height = static_cast<int>(std::ceil(size.y * kPixelsPerUnit));
    const Outline well = WellInPixels(walls, topEdge, origin);
    const auto paint = [well, width, height] {
        return GameArt::PaintBoardPanel(well, kRim * kPixelsPerUnit, width, height);
    };
    const engine::SpriteBorder slices{0, (grow + kFloorSlice) * kPixelsPerUnit, 0,
                                      (grow + kTopSlice) * kPixelsPerUnit};
    std::vector<float> recipe{kRim * kPixelsPerUnit};
    for (const Vec2 point : well) recipe.insert(recipe.end(), {point.x, point.y});
    app.sprites().Define({name, width, height, size, slices, paint, engine::TintMode::Multiply, false,
                          background, engine::SpriteLibrary::Recipe(recipe)});
}

std::string PanelName(const std::string& board) {
    return "panel_" + board;
}

int Capacity(const GameAssets& assets, const std::string& name) {
    if (!assets.loaded()) return 60;
    const BoardLayout& layout = assets.catalogue().boards;
    const auto it = layout.maxPieceCount.find(name);
    return it == layout.maxPieceCount.end() ? static_cast<int>(layout.GridCells()) : it->second;
}

} // namespace

const std::vector<std::string>& BoardTemplates::Names() {
    static const std::vector<std::string> names{"BoardClassic", "BoardFunnel", "BoardBowl"};
    return names;
}

std::vector<Vec2> BoardTemplates::Walls(const std::string& name) {
    if (name == "BoardFunnel") return Funnel();
    if (name == "BoardBowl") return Bowl();
    return Classic();
}

float BoardTemplates::TopEdge(const std::vector<Vec2>& walls, int pieces) {
    constexpr float kRadius = PieceTemplates::kColliderRadius;
    return TopEdge(walls, pieces, engine::kPi * kRadius * kRadius);
}

float BoardTemplates::TopEdge(const std::vector<Vec2>& walls, int pieces, float pieceArea) {
    // Settled pieces fill about this much of the space they take, their uneven top included.
    constexpr float kPacking = 0.81f;
    constexpr float kRadius = PieceTemplates::kColliderRadius;
    const float needed = static_cast<float>(pieces) * pieceArea / kPacking;
    float area = 0, y = kFloor;
    while (area < needed && y < kWallTop) {
        area += WidthAt(walls, y + 0.5f);
        y += 1;
    }
    // Room for the pieces that stand up out of the pile, and a gap above them; never lower than the
    // picture's slices reach.
    return std::clamp(y + 2.5f * kRadius, kFloor + kFloorSlice + kTopSlice, kWallTop);
}

void BoardTemplates::Register(engine::Application& app, const GameAssets& assets) {
    for (const std::string& name : Names()) {
        const Outline walls = Walls(name);
        app.templates().Register({name, [walls, name, &assets](engine::Node& root) {
                                      const int capacity = Capacity(assets, name);
                                      BuildBoard(root, PanelName(name), walls, capacity,
                                                 TopEdge(walls, capacity));
                                  }});
    }
}

void BoardTemplates::DefinePanels(engine::Application& app, const GameAssets& assets) {
    // The classic board is the first level's and the one most levels are played on, so it is painted
    // before the first frame; the others are painted in the background (a level that starts on one
    // before it is done waits for it).
    for (const std::string& name : Names()) {
        const Outline walls = Walls(name);
        DefinePanel(app, PanelName(name), walls, TopEdge(walls, Capacity(assets, name)),
                    name != Names().front());
    }
}
