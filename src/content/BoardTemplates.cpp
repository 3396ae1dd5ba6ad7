#include "content/BoardTemplates.h"

#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "levels/BoardInfo.h"
#include "levels/BoardLayout.h"
#include "platform/Application.h"
#include "platform/physics/ChainCollider.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Outline = std::vector<Vec2>;

Outline Classic() {
    using B = BoardTemplates;
    return {{B::kLeft, B::kTop}, {B::kLeft, B::kFloor}, {B::kRight, B::kFloor}, {B::kRight, B::kTop}};
}

// Slanted lower sides lead the pieces into a narrower floor.
Outline Funnel() {
    using B = BoardTemplates;
    return {{B::kLeft, B::kTop},         {B::kLeft, B::kFloor + 130},  {B::kLeft + 90, B::kFloor},
            {B::kRight - 90, B::kFloor}, {B::kRight, B::kFloor + 130}, {B::kRight, B::kTop}};
}

// A rounded floor: the pieces roll towards the middle.
Outline Bowl() {
    using B = BoardTemplates;
    Outline points{{B::kLeft, B::kTop}};
    const float cx = (B::kLeft + B::kRight) / 2, half = (B::kRight - B::kLeft) / 2;
    for (int i = 0; i <= 16; ++i) {
        const float a = engine::kPi * (1.0f + static_cast<float>(i) / 16.0f);
        points.push_back({cx + half * std::cos(a), B::kFloor + 110 + 110 * std::sin(a)});
    }
    points.push_back({B::kRight, B::kTop});
    return points;
}

void BuildBoard(engine::Node& root, const Outline& walls, int capacity) {
    root.AddComponent<BoardInfo>(capacity);
    auto& panelNode = root.CreateChild("Panel");
    panelNode.SetLocalPosition({(BoardTemplates::kLeft + BoardTemplates::kRight) / 2,
                                (BoardTemplates::kFloor + BoardTemplates::kTop) / 2 - 20, 60});
    auto& panel = panelNode.AddComponent<engine::SpriteRenderer>();
    panel.sprite = root.app().sprites().Find(GameArt::kBoardPanel);
    panel.size = {BoardTemplates::kRight - BoardTemplates::kLeft + 36,
                  BoardTemplates::kTop - BoardTemplates::kFloor + 56};
    panel.sortingOrder = -10;
    panel.material().SetColor({1, 1, 1, 0.9f});
    root.CreateChild("Walls").AddComponent<engine::ChainCollider>().SetPoints(walls, false);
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

void BoardTemplates::Register(engine::Application& app, const GameAssets& assets) {
    struct Kind {
        const char* name;
        Outline (*walls)();
    };
    const Kind kinds[] = {{"BoardClassic", Classic}, {"BoardFunnel", Funnel}, {"BoardBowl", Bowl}};
    for (const Kind kind : kinds) {
        const Outline walls = kind.walls();
        const std::string name = kind.name;
        app.templates().Register({name, [walls, name, &assets](engine::Node& root) {
                                      BuildBoard(root, walls, Capacity(assets, name));
                                  }});
    }
}
