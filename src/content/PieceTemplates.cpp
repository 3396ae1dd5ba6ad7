/*
 * Registers a template for each piece kind and holds the recipe that turns a bare node into a
 * piece. The recipe adds the sprite, the rigid body and a collider shaped from the kind's outline,
 * then a Bubble that points at the renderer and the body. Registering only stores builders, so the
 * blast strength is read later, when a piece is built.
 */
#include "content/PieceTemplates.h"

#include "board/Bubble.h"
#include "content/GameAssets.h"
#include "content/PieceOutline.h"
#include "levels/ShapeDefinition.h"
#include "platform/Application.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "rules/BoardRules.h"
#include "rules/PieceKinds.h"

namespace {

// The authored blast strength of a blast shape, looked up when a piece is made.
int PowerOf(const GameAssets& assets, const std::string& templateName) {
    // Zero stands both for a catalogue not yet loaded and for a name no shape carries; the first
    // match wins.
    if (!assets.loaded()) return 0;
    for (const auto& shape : assets.catalogue().progression.availableShapes)
        if (shape && shape->shapeTemplate == templateName) return shape->power;
    return 0;
}

engine::Collider& AddBody(engine::Node& root, const PieceOutline& outline) {
    // A round outline has no corners and BodyPoints returns nothing for it, so its rounding, 23.5
    // for the round piece, becomes the radius.
    if (outline.round()) {
        auto& disc = root.AddComponent<engine::CircleCollider>();
        disc.SetRadius(outline.rounding());
        return disc;
    }
    auto& polygon = root.AddComponent<engine::PolygonCollider>();
    // The points follow the convex hull, so a star also collides across the notches between its
    // tips.
    polygon.SetPoints(outline.BodyPoints(engine::PolygonCollider::kMaxPoints));
    return polygon;
}

void BuildPiece(engine::Node& root, const PieceKindNames& kind, const GameAssets& assets) {
    const std::string name = kind.templateName;
    root.SetLayer(Bubble::kLayer);
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = root.app().sprites().Find(kind.picture);
    renderer.size = {PieceTemplates::kPieceSize, PieceTemplates::kPieceSize};
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetDensity(0.0012f);
    body.SetLinearDamping(2.0f);
    body.SetAngularDamping(4.0f);
    engine::Collider& collider = AddBody(root, PieceOutline::Of(kind.kind));
    collider.SetFriction(0.5f);
    collider.SetRestitution(0.0f);
    auto& piece = root.AddComponent<Bubble>();
    piece.mr = &renderer;
    piece.rigi = &body;
    piece.isSelectable = !BoardRules::IsObstacleTemplate(name);
    piece.IsBlast = kind.kind == PieceKind::Blast;
    if (piece.IsBlast) piece.power = PowerOf(assets, name);
}

} // namespace

const std::vector<std::string>& PieceTemplates::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PieceKindNames& kind : PieceKinds::All()) all.emplace_back(kind.templateName);
        return all;
    }();
    return names;
}

void PieceTemplates::Register(engine::Application& app, const GameAssets& assets) {
    // The builders keep references to the kind's entry and to the assets, so both must outlive the
    // registered templates.
    for (const PieceKindNames& kind : PieceKinds::All())
        app.templates().Register(
            {kind.templateName, [&kind, &assets](engine::Node& root) { BuildPiece(root, kind, assets); }});
}
