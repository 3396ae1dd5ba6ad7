/*
 * Registers the templates the shooting mode instantiates by name. Rising pieces are not described
 * afresh: each wraps the build function of its falling counterpart and then reverses its gravity.
 * The board and the aiming dot have builders of their own, and the list of rising names is also
 * what the level validator checks shapes against.
 */
#include "content/ShooterTemplates.h"

#include "content/GameAssets.h"
#include "content/ShooterArt.h"
#include "levels/BoardInfo.h"
#include "platform/Application.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "rules/PieceKinds.h"

namespace {

using S = ShooterTemplates;

// Falls back to 180 both before the assets are loaded and when the catalogue has no entry for this
// board.
int Capacity(const GameAssets& assets) {
    if (!assets.loaded()) return 180;
    const auto& counts = assets.shooterCatalogue().boards.maxPieceCount;
    const auto it = counts.find(S::kBoard);
    return it == counts.end() ? 180 : it->second;
}

void BuildBoard(engine::Node& root, int capacity) {
    auto& info = root.AddComponent<BoardInfo>(capacity);
    engine::Node& panelNode = root.CreateChild("Panel");
    // The middle of the inner edges: x is (-415 + 55) / 2 = -180 and y is (-1565 - 100) / 2 =
    // -832.5.
    panelNode.SetLocalPosition({(S::kLeft + S::kRight) / 2, (S::kFloor + S::kCeiling) / 2, 60});
    auto& panel = panelNode.AddComponent<engine::SpriteRenderer>();
    panel.sprite = root.app().sprites().Find(ShooterArt::kBoardPanel);
    panel.size = S::PanelSize();
    panel.sortingOrder = -10;
    info.panel = &panel;
    // Closed all round: the pieces rise against the ceiling, and a blast must not push any out.
    root.CreateChild("Walls").AddComponent<engine::ChainCollider>().SetPoints(
        {{S::kLeft, S::kCeiling}, {S::kLeft, S::kFloor}, {S::kRight, S::kFloor}, {S::kRight, S::kCeiling}},
        true);
}

void BuildAimDot(engine::Node& root) {
    auto& dot = root.AddComponent<engine::SpriteRenderer>();
    dot.sprite = root.app().sprites().Find(ShooterArt::kAimDot);
    dot.material().SetColor({1, 1, 1, 0.85f});
    dot.sortingOrder = 25;
}

} // namespace

engine::Vec2 ShooterTemplates::PanelSize() {
    // The rim is counted twice because it runs along both opposite sides; the inner area alone is
    // 470 by 1465.
    const float grow = 2 * ShooterArt::kBoardRim;
    return {kRight - kLeft + grow, kCeiling - kFloor + grow};
}

const std::vector<std::string>& ShooterTemplates::PieceNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Kinds with no rising template are left out.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> rising;
        for (const PieceKindNames& kind : PieceKinds::All())
            if (kind.risingTemplate) rising.emplace_back(kind.risingTemplate);
        return rising;
    }();
    return names;
}

std::vector<std::string> ShooterTemplates::Names() {
    std::vector<std::string> names = PieceNames();
    names.push_back(kBoard);
    names.push_back(kAimDot);
    return names;
}

void ShooterTemplates::Register(engine::Application& app, const GameAssets& assets) {
    for (const PieceKindNames& kind : PieceKinds::All()) {
        if (!kind.risingTemplate) continue;
        const engine::Template* falling = app.templates().Find(kind.templateName);
        // A falling template not registered yet is skipped without a message, so calling this too
        // early loses rising pieces.
        if (!falling) continue;
        app.templates().Register({kind.risingTemplate, [build = falling->build](engine::Node& root) {
                                      // The falling piece is built in full first, because the body
                                      // whose gravity is changed does not exist until then.
                                      build(root);
                                      if (auto* body = root.GetComponent<engine::Rigidbody>())
                                          body->SetGravityScale(kRisingGravityScale);
                                  }});
    }
    // The capacity is read when a board is built, not now, so assets loaded later still count. The
    // assets are captured by reference and must outlive the template.
    app.templates().Register({kBoard, [&assets](engine::Node& root) { BuildBoard(root, Capacity(assets)); }});
    app.templates().Register({kAimDot, BuildAimDot});
}
