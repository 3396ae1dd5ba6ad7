/*
 * Checks the game's table of piece kinds against a second table written out by hand, then builds
 * pieces from the registered templates and compares them with the same rows. The plain tests only
 * ask PieceKinds for names and lookups, while the fixture tests first define the pictures and
 * register the templates. Three of the four tests walk kKinds, so one row drives the name checks,
 * the outline, the collider and the rising variant of its kind.
 */
#include "rules/PieceKinds.h"

#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/PieceOutline.h"
#include "content/PieceTemplates.h"
#include "content/ShooterTemplates.h"
#include "platform/DebugCheck.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/DeathTests.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Spelled out again here on purpose: the catalogue files name the templates and pictures, so a name that
// drifts in the game's table must fail here rather than turn a shape into another one on the board.
struct Kind {
    PieceKind kind;
    const char* templateName;
    const char* picture;
    const char* catalogueImage;
    // Null for a kind with no rising template; the rising test skips such rows.
    const char* risingTemplate;
    // Zero means the built piece is expected to carry no PolygonCollider at all.
    size_t corners;
};

const Kind kKinds[] = {
    {PieceKind::Circle, "PieceCircle", "piece_circle", "ShapeCircle", "RisingCircle", 0},
    {PieceKind::Square, "PieceSquare", "piece_square", "ShapeSquare", "RisingSquare", 4},
    {PieceKind::Triangle, "PieceTriangle", "piece_triangle", "ShapeTriangle", "RisingTriangle", 3},
    {PieceKind::Diamond, "PieceDiamond", "piece_diamond", "ShapeDiamond", "RisingDiamond", 4},
    {PieceKind::Star, "PieceStar", "piece_star", "ShapeStar", nullptr, 10},
    {PieceKind::Hexagon, "PieceHexagon", "piece_hexagon", "ShapeHexagon", nullptr, 6},
    {PieceKind::Obstacle, "PieceObstacle", "piece_obstacle", "ShapeObstacle", nullptr, 4},
    {PieceKind::Blast, "PieceBlast", "piece_blast", "ShapeBlast", nullptr, 0},
};

// Returning std::string makes EXPECT_EQ compare text, not the addresses of two const char
// pointers, and lets two absent names count as equal.
std::string OrNone(const char* name) {
    return name ? name : "(none)";
}

class PieceKindsBuilt : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so pieces made by one test are never
    // present in the next.
    PieceKindsBuilt() {
        GameArt::DefineAll(t.app().sprites());
        PieceTemplates::Register(t.app(), assets);
        ShooterTemplates::Register(t.app(), assets);
    }

    // The name must already be registered, because the result of Find is dereferenced straight
    // away.
    engine::Node& Make(const char* templateName) {
        return t.app().sceneGraph().Instantiate(*t.app().templates().Find(templateName),
                                                &t.Root(templateName));
    }

    TestApp t;
    // Declared after the app, so it is built after it and destroyed before it.
    GameAssets assets;
};

} // namespace

TEST(PieceKinds, EveryKindGoesByTheNamesTheCatalogueAndThePicturesUse) {
    // The loop below walks the expected rows only, so a kind added to the game's table alone would
    // go unnoticed without this count.
    ASSERT_EQ(PieceKinds::All().size(), std::size(kKinds));
    for (const Kind& expected : kKinds) {
        const PieceKindNames& names = PieceKinds::Of(expected.kind);
        SCOPED_TRACE(expected.templateName);
        EXPECT_EQ(names.kind, expected.kind);
        EXPECT_STREQ(names.templateName, expected.templateName);
        EXPECT_STREQ(names.picture, expected.picture);
        EXPECT_STREQ(names.catalogueImage, expected.catalogueImage);
        EXPECT_EQ(OrNone(names.risingTemplate), OrNone(expected.risingTemplate));
        EXPECT_EQ(PieceKinds::OfTemplate(expected.templateName), expected.kind);
        if (expected.risingTemplate) {
            // Both templates of a kind lead back to it: PieceSquare and RisingSquare both give
            // Square.
            EXPECT_EQ(PieceKinds::OfTemplate(expected.risingTemplate), expected.kind);
        }
        // Compares addresses: the lookup by picture must return the very entry that Of returned,
        // not an equal one.
        EXPECT_EQ(PieceKinds::FindPicture(expected.picture), &names);
    }
}

TEST(PieceKinds, ANameOfNoKindIsFoundQuietlyFromDataAndStopsADebugBuildFromCode) {
    // A misspelling, a wrong capital, a bare prefix, an empty name, and names from the picture and
    // catalogue columns: a template is matched whole, by exact case and in its own column.
    for (const char* name : {"PieceHexagn", "pieceCircle", "Piece", "", "piece_circle", "ShapeCircle"}) {
        EXPECT_EQ(PieceKinds::FindTemplate(name), nullptr) << name;
    }
    EXPECT_EQ(PieceKinds::FindPicture("piece_hexagn"), nullptr);
    // GTEST_SKIP returns from the test here, so the quiet lookups above are checked in both kinds
    // of build and the death checks only where DebugCheck is enabled.
    if constexpr (!engine::DebugCheck::kEnabled) GTEST_SKIP() << "release builds do not check";
    // The second argument is a pattern looked for in what the dying child process writes to
    // stderr, so the message has to name the bad template.
    EXPECT_DEATH(PieceKinds::OfTemplate("PieceHexagn"), "no piece kind has the template 'PieceHexagn'");
    EXPECT_DEATH(PieceOutline::Of("PieceHexagn"), "PieceHexagn");
}

TEST_F(PieceKindsBuilt, EachTemplateBuildsAPieceOfItsOwnOutlineDrawnByItsOwnPicture) {
    for (const Kind& expected : kKinds) {
        SCOPED_TRACE(expected.templateName);
        EXPECT_EQ(PieceOutline::Of(expected.kind).cornerCount(), expected.corners);
        engine::Node& piece = Make(expected.templateName);
        const auto* renderer = piece.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->name, expected.picture);
        // The catalogue's image name and the picture name must lead to one sprite object:
        // ShapeCircle finds the sprite named piece_circle.
        EXPECT_EQ(t.app().sprites().Find(expected.catalogueImage), renderer->sprite);
        // Comparing two booleans checks both directions: a circle with 0 corners must have no
        // polygon, and a star with 10 must have one.
        EXPECT_EQ(piece.GetComponent<engine::PolygonCollider>() != nullptr, expected.corners > 0);
    }
}

TEST_F(PieceKindsBuilt, EachRisingTemplateBuildsItsFallingKindThatRises) {
    for (const Kind& expected : kKinds) {
        // Leaves four rows: circle, square, triangle and diamond.
        if (!expected.risingTemplate) continue;
        SCOPED_TRACE(expected.risingTemplate);
        engine::Node& piece = Make(expected.risingTemplate);
        const auto* renderer = piece.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite->name, expected.picture);
        ASSERT_NE(piece.GetComponent<engine::Rigidbody>(), nullptr);
        // A negative scale turns gravity round for this body, so it accelerates upwards.
        EXPECT_LT(piece.GetComponent<engine::Rigidbody>()->gravityScale(), 0);
    }
}
