/*
 * Checks a material's default parameters and that each renderer owns the material it draws with.
 * Two renderers take the same shared material, one of them is altered, and both the objects and
 * the drawn vertices are compared. A frame has to run before the vertices show the change.
 */
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

TEST(RenderMaterial, ParametersStartNeutralAndHandlesAreStable) {
    const engine::Material m;
    EXPECT_EQ(m.color(), engine::Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_Contrast"), 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Brightness"), 1);
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    // The id found by name equals the constant, so either can be used to set a parameter, as the
    // next test does.
    EXPECT_EQ(engine::Material::PropertyToID("_Contrast"), engine::Material::kContrastId);
    EXPECT_NE(engine::Material::PropertyToID("_Contrast"), engine::Material::PropertyToID("_Brightness"));
    EXPECT_NE(engine::Material::PropertyToID("_Color"), engine::Material::PropertyToID("_Contrast"));
}

TEST(RenderMaterial, EveryRendererChangesOnlyItsOwnCopy) {
    TestApp t;
    t.Root("Camera").AddComponent<engine::Camera>();
    engine::Material shared("Piece");
    shared.SetColor({0, 0, 1, 1});
    auto& a = t.Root("A").AddComponent<engine::SpriteRenderer>();
    auto& b = t.Root("B").AddComponent<engine::SpriteRenderer>();
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    a.material().SetColor({1, 0, 0, 1});
    a.material().SetFloat(engine::Material::kContrastId, 0.5f);
    a.material().SetFloat("_Brightness", 2);
    EXPECT_EQ(b.material().color(), (engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(b.material().GetFloat("_Contrast"), 1);
    EXPECT_EQ(shared.color(), (engine::Color{0, 0, 1, 1})) << "the template's material is left alone too";

    t.Frames(1);
    const auto& v = t.app().renderer().batch().vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].b, 0);
    // Contrast travels in params[0] and brightness in params[1]. Vertices 0 to 3 belong to a and 4
    // to 7 to b, which still has the shared blue and neutral values.
    EXPECT_FLOAT_EQ(v[0].params[0], 0.5f);
    EXPECT_FLOAT_EQ(v[0].params[1], 2);
    EXPECT_EQ(v[4].r, 0);
    EXPECT_EQ(v[4].b, 255);
    EXPECT_FLOAT_EQ(v[4].params[0], 1);
    EXPECT_FLOAT_EQ(v[4].params[1], 1);
}
