/*
 * Checks the polyline a ChainLine builds as members are added, each with the index of the member
 * it joined from. One test compares points and stroke starts with hand-written tables; the other
 * feeds in seeded random trees, rebuilds the drawn segments and compares them with the edges it
 * added. Both rest on one reading of the data: two neighbouring points make a segment unless the
 * later one's index is listed as a stroke start.
 */
#include "board/ChainLine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

using Segment = std::pair<float, float>;

// The segments the line draws, as the x of their ends.
std::vector<Segment> Drawn(const ChainLine& line) {
    const auto& points = line.points();
    const auto& starts = line.strokeStarts();
    std::vector<Segment> segments;
    // Index 0 has no point before it, and a listed index opens a new stroke, so the pair ending
    // there is skipped. Points {0, 10, 20, 0, 30} with a start at 3 give 0-10, 10-20 and 0-30.
    for (size_t i = 1; i < points.size(); ++i)
        if (std::find(starts.begin(), starts.end(), static_cast<int>(i)) == starts.end())
            segments.emplace_back(points[i - 1].x, points[i].x);
    return segments;
}

} // namespace

TEST(ChainLine, EachMemberIsDrawnFromTheMemberItJoinedFrom) {
    struct Case {
        const char* what;
        std::vector<std::optional<size_t>> from;
        std::vector<float> points;
        std::vector<int> strokeStarts;
    };
    // Member i stands at x = 10 i.
    const std::vector<Case> cases{
        {"one member", {std::nullopt}, {0}, {}},
        {"a row", {std::nullopt, 0, 1}, {0, 10, 20}, {}},
        {"a branch from the first", {std::nullopt, 0, 1, 0}, {0, 10, 20, 0, 30}, {3}},
        {"the branch goes on", {std::nullopt, 0, 1, 0, 3}, {0, 10, 20, 0, 30, 40}, {3}},
        {"back to the row's end", {std::nullopt, 0, 1, 0, 2}, {0, 10, 20, 0, 30, 20, 40}, {3, 5}},
        {"two branches from one member", {std::nullopt, 0, 0, 0}, {0, 10, 0, 20, 0, 30}, {2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChainLine line;
        // The z of 7 goes in and DEPTH is expected back, so the line has to set its own depth
        // while it keeps x and y.
        for (size_t i = 0; i < c.from.size(); ++i) line.Add({10.0f * static_cast<float>(i), 5, 7}, c.from[i]);
        std::vector<engine::Vec3> expected;
        for (float x : c.points) expected.push_back({x, 5, ChainLine::DEPTH});
        EXPECT_EQ(line.points(), expected);
        EXPECT_EQ(line.strokeStarts(), c.strokeStarts);
    }
}

TEST(ChainLine, ARandomTreeIsDrawnEdgeByEdgeOnceWithAPointCopiedPerBranchOnly) {
    std::mt19937 random(7);
    for (int tree = 0; tree < 50; ++tree) {
        ChainLine line;
        std::vector<Segment> edges;
        size_t branches = 0;
        const size_t members = 1 + random() % 60;
        line.Add({0, 0, 0}, std::nullopt);
        for (size_t i = 1; i < members; ++i) {
            // Mostly the newest member, as a drag goes; sometimes any earlier one.
            const size_t from = random() % 3 ? i - 1 : random() % i;
            line.Add({static_cast<float>(i), 0, 0}, from);
            edges.emplace_back(static_cast<float>(from), static_cast<float>(i));
            // The random pick above can also land on i - 1, so a branch is told by the index and
            // not by which arm was taken.
            if (from + 1 != i) ++branches;
        }
        // A stroke of its own, and one copied point, for each join away from the newest member only.
        EXPECT_EQ(line.strokeStarts().size(), branches);
        EXPECT_EQ(line.points().size(), members + branches);
        EXPECT_EQ(Drawn(line), edges) << "every join drawn once, in pick order, and nothing else";
        line.Clear();
        EXPECT_TRUE(line.points().empty());
        EXPECT_TRUE(line.strokeStarts().empty());
    }
}
