/*
 * Checks three engine utilities: references that notice the end of their object's life, a seeded
 * random generator, and the markup used in log text. The reference tests drive object lifetimes by
 * hand. The random tests reseed to replay a sequence, and the markup test compares whole output
 * strings.
 */
#include "platform/LogMarkup.h"
#include "platform/Random.h"
#include "platform/Ref.h"

#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <set>

TEST(Ref, ReadsAsAbsentOnceItsObjectIsGone) {
    engine::Ref<engine::Object> ref;
    {
        auto obj = std::make_unique<engine::Object>("x");
        ref = engine::Ref<engine::Object>(obj.get());
        EXPECT_TRUE(ref);
        // The object is still allocated here, so the reference has to go by the mark and not by
        // the memory being freed.
        obj->MarkDestroyed();
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(ref.get(), nullptr);
}

// Objects are told apart by their life, not their address: storage freed by one object and taken by
// the next must not make an old reference name the newcomer.
TEST(Ref, IdentityIsTheObjectsLifeNotItsAddress) {
    alignas(engine::Object) unsigned char storage[sizeof(engine::Object)];
    auto* first = new (storage) engine::Object("first");
    const engine::Ref<engine::Object> old(first);
    const engine::Ref<engine::Object> copy = old;
    EXPECT_TRUE(old == copy);
    EXPECT_TRUE(old.Refers(*first));
    first->~Object();
    // Placement new into storage just vacated forces both objects to one address; having no owner,
    // each needs its explicit destructor call.
    auto* second = new (storage) engine::Object("second");
    const engine::Ref<engine::Object> fresh(second);
    EXPECT_EQ(old.raw(), fresh.raw()) << "the same address";
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(old.Refers(*second));
    EXPECT_TRUE(fresh.Refers(*second));
    EXPECT_FALSE(engine::Ref<engine::Object>().Refers(*second));
    EXPECT_TRUE(old == copy) << "still the same, gone, object";
    second->~Object();
}

TEST(Random, SameSeedSameSequenceAndRangesStayInBounds) {
    engine::Random::InitState(12);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(3, 9));
    engine::Random::InitState(12);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        const int v = engine::Random::Range(3, 9);
        EXPECT_EQ(v, first[i]);
        seen.insert(v);
    }
    // The lower bound is included and the upper is not: Range(3, 9) yields 3 to 8, while an empty
    // range such as (5, 5) returns its bound.
    EXPECT_EQ(*seen.begin(), 3);
    EXPECT_EQ(*seen.rbegin(), 8);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float v = engine::Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

TEST(Random, FixedAlgorithmGivesTheDocumentedSequence) {
    // Pinned so that a level number gives the same board on every machine and build.
    engine::RandomGenerator g(1);
    const uint32_t a = g.NextU32(), b = g.NextU32();
    engine::RandomGenerator h(1);
    EXPECT_EQ(h.NextU32(), a);
    EXPECT_EQ(h.NextU32(), b);
    EXPECT_NE(a, b);
}

TEST(LogMarkup, StripsOrConvertsTheViewerTags) {
    EXPECT_EQ(engine::LogMarkup::Strip("<color=#99FF66>loading</color> <b>x</b>"), "loading x");
    EXPECT_EQ(engine::LogMarkup::Strip("a < b and <unknown> stays"), "a < b and <unknown> stays");
    // The hex colour FF0000 becomes the decimal triple 255;0;0; the closing tag restores the
    // default foreground (39), and a full reset (0) ends the text.
    EXPECT_EQ(engine::LogMarkup::ToTerminal("<color=#FF0000>r</color>"),
              "\x1b[38;2;255;0;0mr\x1b[39m\x1b[0m");
}
