#include "content/BoardTemplates.h"

#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/PieceTemplates.h"
#include "levels/BoardInfo.h"
#include "levels/BoardLayout.h"
#include "platform/Application.h"
#include "platform/physics/ChainCollider.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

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

void BuildBoard(engine::Node& root, const std::string& panelName, const Outline& walls, int capacity,
                float topEdge) {
    root.AddComponent<BoardInfo>(capacity, topEdge);
    auto& panelNode = root.CreateChild("Panel");
    const float grow = kRim + kMargin;
    panelNode.SetLocalPosition({(B::kLeft + B::kRight) / 2, (B::kFloor + topEdge) / 2, 60});
    auto& panel = panelNode.AddComponent<engine::SpriteRenderer>();
    panel.sprite = root.app().sprites().Find(panelName);
    panel.size = {B::kRight - B::kLeft + 2 * grow, topEdge - B::kFloor + 2 * grow};
    panel.sortingOrder = -10;
    root.CreateChild("Walls").AddComponent<engine::ChainCollider>().SetPoints(walls, false);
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
    app.sprites().Define(
        {name, width, height, size, {}, paint, engine::TintMode::Multiply, false, background});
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
    // Settled pieces fill about this much of the space they take, their uneven top included.
    constexpr float kPacking = 0.81f;
    constexpr float kRadius = PieceTemplates::kColliderRadius;
    const float needed = static_cast<float>(pieces) * engine::kPi * kRadius * kRadius / kPacking;
    float area = 0, y = kFloor;
    while (area < needed && y < kWallTop) {
        area += WidthAt(walls, y + 0.5f);
        y += 1;
    }
    // Room for the pieces that stand up out of the pile, and a gap above them.
    return std::min(y + 2.5f * kRadius, kWallTop);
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
