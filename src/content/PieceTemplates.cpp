/*
 * Turns each piece name into a template that assembles a board piece on a node: picture, rigid
 * body, collider and Bubble component. The name is the one key: it picks the sprite, the outline
 * the collider is made from, and whether the piece can be selected or is a blast. Register only
 * stores the recipes; the work is done when a template is run.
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

#include <cctype>

namespace {

// The authored blast strength of a blast shape, looked up when a piece is made.
int PowerOf(const GameAssets& assets, const std::string& templateName) {
    // A piece made before the catalogue is loaded gets a power of 0, as does a name that no shape
    // uses. If several shapes share the name, the first one counts.
    if (!assets.loaded()) return 0;
    for (const auto& shape : assets.catalogue().progression.availableShapes)
        if (shape && shape->shapeTemplate == templateName) return shape->power;
    return 0;
}

// A round outline has no corners and BodyPoints returns nothing for it, so it becomes a disc. The
// others become convex bodies, which makes the notches between a star's tips solid.
engine::Collider& AddBody(engine::Node& root, const PieceOutline& outline) {
    if (outline.round()) {
        auto& disc = root.AddComponent<engine::CircleCollider>();
        disc.SetRadius(outline.rounding());
        return disc;
    }
    auto& polygon = root.AddComponent<engine::PolygonCollider>();
    polygon.SetPoints(outline.BodyPoints(engine::PolygonCollider::kMaxPoints));
    return polygon;
}

void BuildPiece(engine::Node& root, const std::string& name, const GameAssets& assets) {
    root.SetLayer(Bubble::kLayer);
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = root.app().sprites().Find(PieceTemplates::SpriteFor(name));
    // A round piece is 47 units across, so the 50-unit picture leaves 1.5 units clear on each
    // side.
    renderer.size = {PieceTemplates::kPieceSize, PieceTemplates::kPieceSize};
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetDensity(0.0012f);
    body.SetLinearDamping(2.0f);
    body.SetAngularDamping(4.0f);
    engine::Collider& collider = AddBody(root, PieceOutline::Of(name));
    collider.SetFriction(0.5f);
    collider.SetRestitution(0.0f);
    auto& piece = root.AddComponent<Bubble>();
    piece.mr = &renderer;
    piece.rigi = &body;
    piece.isSelectable = !ShapeDefinition::IsObstacleTemplate(name);
    piece.IsBlast = name == PieceTemplates::kBlast;
    if (piece.IsBlast) piece.power = PowerOf(assets, name);
}

} // namespace

const std::vector<std::string>& PieceTemplates::Names() {
    static const std::vector<std::string> names{"PieceCircle",   "PieceSquare", "PieceTriangle",
                                                "PieceDiamond",  "PieceStar",   "PieceHexagon",
                                                "PieceObstacle", kBlast};
    return names;
}

std::string PieceTemplates::SpriteFor(const std::string& templateName) {
    std::string rest = templateName.starts_with("Piece") ? templateName.substr(5) : templateName;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned first.
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "piece_" + rest;
}

void PieceTemplates::Register(engine::Application& app, const GameAssets& assets) {
    // The name is copied into the lambda but the assets are only referred to, so they must outlive
    // the registered templates.
    for (const std::string& name : Names())
        app.templates().Register(
            {name, [name, &assets](engine::Node& root) { BuildPiece(root, name, assets); }});
}
