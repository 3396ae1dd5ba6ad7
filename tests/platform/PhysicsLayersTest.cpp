/*
 * Checks the two-way mapping between layer names and numbers, and the bit masks built from layers,
 * including how unknown names and out-of-range numbers are answered.
 */
#include "platform/physics/Layers.h"

#include <gtest/gtest.h>

using engine::Layers;

TEST(PhysicsLayers, NamesAndNumbersMatch) {
    struct Case {
        const char* name;
        int layer;
    };
    for (auto c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}}) {
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::LayerToName(c.layer), c.name) << c.layer;
    }
    EXPECT_EQ(Layers::NameToLayer("default"), -1) << "names are case-sensitive";
    // An unnamed layer and a number beyond the range both give an empty string.
    EXPECT_EQ(Layers::LayerToName(5), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
}

TEST(PhysicsLayers, MasksSelectLayers) {
    EXPECT_EQ(Layers::GetMask({"Ignore Raycast"}), 1u << 2);
    // An unknown name adds no bit, so the result is 4 | 1 = 5.
    EXPECT_EQ(Layers::GetMask({"Ignore Raycast", "Default", "Nowhere"}), (1u << 2) | 1u);
    EXPECT_FALSE(Layers::Contains(Layers::kDefaultRaycastLayers, Layers::kIgnoreRaycast));
    EXPECT_TRUE(Layers::Contains(Layers::kDefaultRaycastLayers, 8));
    EXPECT_TRUE(Layers::Contains(Layers::kDefaultRaycastLayers, 31));
    EXPECT_FALSE(Layers::Contains(Layers::kEverything, 32)) << "no layer past 31";
}
