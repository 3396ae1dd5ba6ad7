/*
 * Checks the easing curves as plain functions, then tweens and sequences on nodes of a headless
 * application. A tween begins in the frame after it is made, so the timed tests run one frame
 * first and measure from there. Positions are compared loosely in mid-flight, where frame steps
 * matter, and tightly once the motion has ended.
 */
#include "platform/Ease.h"
#include "platform/Tweens.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop counts from 0 to OutElastic, so it relies on the eases being numbered without gaps,
    // and one added after OutElastic would not be covered.
    for (int e = 0; e <= static_cast<int>(engine::Ease::OutElastic); ++e) {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0), 0) << e;
        EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1), 1) << e;
    }
}

TEST(Ease, MidpointValues) {
    struct Case {
        engine::Ease ease;
        float t, expected;
    };
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75. InBack dips below zero before it rises: 0.25 * (2.70158
    // * 0.5 - 1.70158) = -0.0876975.
    for (auto c : {Case{engine::Ease::OutQuad, 0.5f, 0.75f}, Case{engine::Ease::InQuad, 0.5f, 0.25f},
                   Case{engine::Ease::InBack, 0.5f, -0.0876975f}, Case{engine::Ease::InOutBounce, 0.5f, 0.5f},
                   Case{engine::Ease::Linear, 0.3f, 0.3f}}) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    }
}

TEST(Tween, DefaultEaseIsOutQuadAndCompletionFiresOnce) {
    TestApp t;
    auto& node = t.Root("n");
    int completions = 0;
    engine::tween::LocalMove(node, {100, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    t.Frames(1); // a tween starts running in the frame after it is made
    t.RunFor(0.25);
    // Half of the 0.5 seconds has passed, and OutQuad at 0.5 is 0.75, hence 75 of 100; a linear
    // move would be at 50.
    EXPECT_NEAR(node.localPosition().x, 75, 1.0);
    t.RunFor(0.5);
    EXPECT_FLOAT_EQ(node.localPosition().x, 100);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, DiesQuietlyWithItsNode) {
    TestApp t;
    auto& node = t.Root("n");
    bool completed = false;
    engine::Ref<engine::Tween> ref(engine::tween::Scale(node, {}, 1).OnComplete([&] { completed = true; }));
    node.Destroy();
    t.Frames(3);
    // The reference turns false once the tween is gone, and a tween that dies with its node does
    // not count as completed.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(completed);
}

TEST(Sequence, AppendInsertJoinAndCallbacksKeepTheirTimes) {
    TestApp t;
    auto& a = t.Root("a");
    auto& b = t.Root("b");
    std::vector<std::pair<std::string, double>> calls;
    auto stamp = [&](std::string what) { calls.emplace_back(std::move(what), t.app().clock().time()); };
    auto& seq = engine::tween::CreateSequence(t.app().tweens());
    // The sequence's time zero is one step from now, as it starts in the next frame.
    const double start = t.app().clock().time() + engine::Clock::kFixedStep;
    // The first move fills 0 to 0.2 and Join starts the second with it at 0. The callback goes to
    // the end so far, 0.2. The scale runs from 0.5 to 0.6, which sets the duration and leaves a
    // gap before it.
    seq.Append(engine::tween::LocalMove(a, {10, 0, 0}, 0.2f).SetEase(engine::Ease::Linear))
        .Join(engine::tween::LocalMove(b, {0, 10, 0}, 0.1f).SetEase(engine::Ease::Linear))
        .AppendCallback([&] { stamp("after move"); })
        .Insert(0.5f, engine::tween::Scale(a, {3, 3, 3}, 0.1f))
        .InsertCallback(0.05f, [&] { stamp("early"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);
    t.Frames(1);
    t.RunFor(0.1);
    // Halfway through its 0.2 seconds the move is at 5. One frame is worth about 0.83 units, so
    // 0.9 allows for being a frame off.
    EXPECT_NEAR(a.localPosition().x, 5, 0.9);
    EXPECT_FLOAT_EQ(b.localPosition().y, 10);
    t.RunFor(0.6);
    ASSERT_EQ(calls.size(), 2u);
    // Added last but due at 0.05, so calls follow their times and not the order of building.
    EXPECT_EQ(calls[0].first, "early");
    EXPECT_NEAR(calls[0].second - start, 0.05, 0.02);
    EXPECT_EQ(calls[1].first, "after move");
    EXPECT_NEAR(calls[1].second - start, 0.2, 0.02);
    EXPECT_FLOAT_EQ(a.localScale().x, 3);
}

TEST(Tween, PathEndsAtItsLastPointAndPassesTheMiddleOne) {
    TestApp t;
    auto& n = t.Root("n");
    engine::tween::Path(n, {{50, 50, 0}, {100, 0, 0}}, 1.0f).SetEase(engine::Ease::Linear);
    t.Frames(1);
    double maxY = 0;
    // Seventy frames are about 1.17 seconds, enough to finish the path. The highest y seen on the
    // way stands for the pass through the middle point, which need not fall exactly on a frame.
    for (int i = 0; i < 70; ++i) {
        t.Frames(1);
        maxY = std::max<double>(maxY, n.position().y);
    }
    EXPECT_FLOAT_EQ(n.position().x, 100);
    EXPECT_NEAR(maxY, 50, 2.0);
}
