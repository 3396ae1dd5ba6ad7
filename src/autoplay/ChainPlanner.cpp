/*
 * Turns a view of the board into the next chain to play. Same-coloured touching pieces are linked
 * into a graph and split into connected groups; Choose then either judges whole groups and keeps
 * the most valuable order, or grows a chain at random. A chain is only an order of picks in which
 * each piece touches some earlier one, so RouteFor adds the pieces the finger must cross again in
 * between. Look, Orders, Judge and PlanFor give callers these steps singly. Indices in graphs,
 * groups, chains and routes point into view.pieces and hold for that view alone.
 */
#include "autoplay/ChainPlanner.h"

#include "content/GameArt.h"
#include "rules/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace {

// The blast areas in piece sizes, as the preview ring shows them around the last piece of a chain of
// five and of nine; and the reach of the shipped blast piece's own blast, whose power is not shown, so
// the player knows the catalogue's, and judges it to a thousandth of a piece, just inside.
constexpr int kShippedBlastPower = 4;
// The rules give squared radii in world units; the root divided by a piece's world size turns them
// into piece sizes, the unit AddAround expects.
const float kBlastReach = std::sqrt(BoardRules::kBlast.radiusSq) / GameArt::kPieceWorldSize;
const float kMegaBlastReach = std::sqrt(BoardRules::kMegaBlast.radiusSq) / GameArt::kPieceWorldSize;
constexpr int kBlastLength = BoardRules::kBlast.chainLength;
constexpr int kMegaBlastLength = BoardRules::kMegaBlast.chainLength;

// Goal pieces are what wins a level; any other piece cleared still makes room for new ones.
constexpr float kGoalPieceValue = 100;
// A goal piece is counted as cleared too, so it brings 103 and just outweighs 34 other pieces at
// 102.
constexpr float kClearedPieceValue = 3;
// Even 97 goal pieces, worth 9991 together, stay below the finish alone.
constexpr float kFinishValue = 10000;

bool Selectable(const BoardView::Piece& p) {
    return !p.obstacle && !p.leaving;
}

// Compares squared distances between centres, which saves the root; a piece exactly at the reach
// counts as inside.
bool Within(const BoardView::Piece& a, const BoardView::Piece& b, float reach) {
    const engine::Vec2 d = a.screen - b.screen;
    return d.x * d.x + d.y * d.y <= reach * reach;
}

// The reach is in piece sizes and is scaled by the centre piece's drawn diameter: a reach of 2
// around a 40-pixel piece takes centres up to 80 pixels away. Obstacles are taken as well. Pieces
// already marked are left alone, so that Judge's mark 2 is never set back to 1.
void AddAround(const BoardView& view, int centre, float reach, std::vector<char>& destroyed) {
    const BoardView::Piece& c = view.pieces[centre];
    for (size_t j = 0; j < view.pieces.size(); ++j)
        if (!destroyed[j] && !view.pieces[j].leaving && Within(c, view.pieces[j], reach * c.diameter))
            destroyed[j] = 1;
}

} // namespace

const float ChainPlanner::kBlastPieceReach =
    std::floor(std::sqrt(BoardRules::BlastPieceReachSq(kShippedBlastPower)) / GameArt::kPieceWorldSize *
               1000) /
    1000;
// Has to stay below kBlastReach in the same file: constants set at start-up are initialised in the
// order they are written.
const float ChainPlanner::kGuessedBlastPieceReach = kBlastReach;

// Builds a symmetric graph with one entry per piece of the view. Obstacles and leaving pieces keep
// an empty list instead of being dropped, so that graph indices still match view.pieces.
ChainPlanner::Graph ChainPlanner::Links(const BoardView& view, float share) {
    const auto& pieces = view.pieces;
    Graph links(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Selectable(pieces[i])) continue;
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (!Selectable(pieces[j]) || !BoardView::SameColour(pieces[i].colour, pieces[j].colour))
                continue;
            if (!BoardView::Touching(pieces[i], pieces[j], share)) continue;
            links[i].push_back(static_cast<int>(j));
            links[j].push_back(static_cast<int>(i));
        }
    }
    return links;
}

// Gathers connected pieces breadth-first. Pieces without a link are passed over, so every group
// has at least two members, which OrderEndingAt relies on.
std::vector<std::vector<int>> ChainPlanner::Groups(const Graph& links) {
    std::vector<std::vector<int>> groups;
    std::vector<char> seen(links.size(), 0);
    for (size_t start = 0; start < links.size(); ++start) {
        if (seen[start] || links[start].empty()) continue;
        std::vector<int> group{static_cast<int>(start)};
        seen[start] = 1;
        // The group serves as its own queue and grows during the loop, hence the index: push_back
        // may move the storage and would invalidate iterators.
        for (size_t k = 0; k < group.size(); ++k)
            for (int next : links[group[k]])
                if (!seen[next]) {
                    seen[next] = 1;
                    group.push_back(next);
                }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Reckons a chain without playing it: marks the picks, adds the chain's own blast around the last
// pick, lets blast pieces spread the area, then counts what is marked. In `destroyed`, 0 is
// untouched, 1 is taken, and 2 is a blast piece whose own area has been added. The chain must not
// hold an index outside the view.
ChainPlanner::Outcome ChainPlanner::Judge(const BoardView& view, const std::vector<int>& chain,
                                          float blastPieceReach) {
    std::vector<char> destroyed(view.pieces.size(), 0);
    for (int i : chain) destroyed[i] = 1;
    const int length = static_cast<int>(chain.size());
    if (length >= kBlastLength)
        AddAround(view, chain.back(), length >= kMegaBlastLength ? kMegaBlastReach : kBlastReach, destroyed);
    Outcome outcome;
    // Blast pieces set each other off: each one found widens the area once.
    for (bool grew = true; grew;) {
        // Another sweep is needed because a blast may mark a piece the loop has already passed. If
        // piece 7 sets off piece 3, the first sweep spreads 7, the second spreads 3 and the third
        // finds nothing and ends the loop.
        grew = false;
        for (size_t j = 0; j < view.pieces.size(); ++j)
            if (destroyed[j] == 1 && view.pieces[j].blast) {
                destroyed[j] = 2;
                ++outcome.blastPiecesSetOff;
                AddAround(view, static_cast<int>(j), blastPieceReach, destroyed);
                grew = true;
            }
    }
    std::map<const BoardView::Goal*, int> taken;
    for (size_t j = 0; j < view.pieces.size(); ++j) {
        if (!destroyed[j]) continue;
        ++outcome.cleared;
        if (const BoardView::Goal* goal = view.GoalOf(view.pieces[j])) ++taken[goal];
    }
    int stillNeeded = 0;
    for (const auto& goal : view.goals) stillNeeded += goal.left;
    for (const auto& [goal, count] : taken) {
        // Surplus pieces don't help: with 3 left and 5 taken, only 3 count. This cap also keeps
        // one goal's surplus from hiding another goal's shortfall in the `finishes` test below.
        const int counted = std::min(count, goal->left);
        outcome.goalPieces += counted;
        outcome.goalPiecesByLook[goal->look] += counted;
    }
    // A view without open goals can't be finished by a chain, although 0 would equal 0.
    outcome.finishes = stillNeeded > 0 && outcome.goalPieces == stillNeeded;
    return outcome;
}

float ChainPlanner::Value(const Outcome& outcome) {
    return kGoalPieceValue * static_cast<float>(outcome.goalPieces) +
           kClearedPieceValue * static_cast<float>(outcome.cleared) + (outcome.finishes ? kFinishValue : 0);
}

float ChainPlanner::Value(const BoardView& view, const std::vector<int>& chain) const {
    return Value(Judge(view, chain));
}

// Falls back to the wider reach only when the clear one shows no group at all. If neither does,
// the groups are empty and `reach` holds the wider one.
ChainPlanner::Sight ChainPlanner::Look(const BoardView& view) {
    Sight sight;
    for (const float share : {BoardView::kClearlyTouching, BoardView::kJustTouching}) {
        sight.links = Links(view, share);
        sight.groups = Groups(sight.links);
        sight.reach = share;
        if (!sight.groups.empty()) break;
    }
    return sight;
}

// Every order uses the whole group. Ends that would cut the group in two are skipped, but a
// connected group has at least two ends that don't, so a group from Groups yields at least one
// order.
std::vector<std::vector<int>> ChainPlanner::Orders(const BoardView& view, const Sight& sight,
                                                   const std::vector<int>& group) {
    std::vector<std::vector<int>> orders;
    const bool endMatters = static_cast<int>(group.size()) >= kBlastLength;
    for (int end : group) {
        std::vector<int> chain = OrderEndingAt(view, sight.links, group, end);
        if (chain.empty()) continue;
        orders.push_back(std::move(chain));
        if (!endMatters) break;
    }
    return orders;
}

ChainPlanner::Plan ChainPlanner::PlanFor(const Sight& sight, std::vector<int> chain, float value) {
    Plan plan{std::move(chain), {}, value, sight.reach};
    // Reads plan.chain because `chain` has been moved from by now. The chain must not be empty, as
    // RouteFor starts at its first piece.
    plan.route = RouteFor(sight.links, plan.chain);
    return plan;
}

// Orders a whole group by a depth-first walk that keeps away from `end` and adds it last. After a
// dead end the next pick touches an earlier piece, not always the one just before it. Needs a
// group of at least two, or there is no piece to start from.
std::vector<int> ChainPlanner::OrderEndingAt(const BoardView& view, const Graph& links,
                                             const std::vector<int>& group, int end) {
    std::vector<char> member(links.size(), 0);
    for (int i : group) member[i] = 1;
    member[end] = 0;
    // Starting far from the end piece lets the walk sweep towards it instead of doubling back.
    int start = -1;
    float farthest = -1;
    for (int i : group) {
        if (i == end) continue;
        const engine::Vec2 d = view.pieces[i].screen - view.pieces[end].screen;
        if (const float dist = d.x * d.x + d.y * d.y; dist > farthest) {
            farthest = dist;
            start = i;
        }
    }
    std::vector<int> order{start};
    member[start] = 0;
    std::vector<std::pair<int, size_t>> path{{start, 0}};
    while (!path.empty()) {
        auto& [at, next] = path.back();
        if (next == links[at].size()) {
            path.pop_back();
            continue;
        }
        // `at` and `next` refer into `path`, so `next` must be advanced before the push_back
        // below, which may move the storage.
        const int neighbour = links[at][next++];
        if (!member[neighbour]) continue;
        member[neighbour] = 0;
        order.push_back(neighbour);
        path.push_back({neighbour, 0});
    }
    // Pieces the walk could not reach without passing the end piece make this end unusable.
    if (order.size() + 1 != group.size()) return {};
    order.push_back(end);
    return order;
}

// Finds the shortest way from each pick to the next by breadth-first search over pieces already
// picked. For a centre C touching A, B and D, the chain A, C, B, D becomes the route A, C, B, C,
// D. Each pick must be linked to an earlier one; otherwise the search never reaches it and the
// walk back has no trail to follow.
std::vector<int> ChainPlanner::RouteFor(const Graph& links, const std::vector<int>& chain) {
    std::vector<int> route{chain.front()};
    std::vector<char> open(links.size(), 0);
    open[chain.front()] = 1;
    for (size_t k = 1; k < chain.size(); ++k) {
        const int target = chain[k];
        open[target] = 1;
        std::vector<int> from(links.size(), -1);
        std::deque<int> queue{route.back()};
        // `from` also marks visited pieces, so the starting piece points to itself to count as
        // seen.
        from[route.back()] = route.back();
        while (!queue.empty() && from[target] < 0) {
            const int at = queue.front();
            queue.pop_front();
            for (int next : links[at])
                if (open[next] && from[next] < 0) {
                    from[next] = at;
                    queue.push_back(next);
                }
        }
        std::vector<int> path;
        // The trail runs backwards from the target and leaves out the current piece, which the
        // route already ends with.
        for (int at = target; at != route.back(); at = from[at]) path.push_back(at);
        route.insert(route.end(), path.rbegin(), path.rend());
    }
    return route;
}

std::optional<ChainPlanner::Plan> ChainPlanner::Best(const BoardView& view, const Graph& links) const {
    std::optional<Plan> best;
    for (const auto& group : Groups(links)) {
        // Below blast length the last piece changes nothing, so one order serves.
        const bool endMatters = static_cast<int>(group.size()) >= kBlastLength;
        for (int end : group) {
            std::vector<int> chain = OrderEndingAt(view, links, group, end);
            if (chain.empty()) continue;
            const float value = Value(view, chain);
            // Strictly greater, so the first of equal chains stays and the choice is repeatable.
            // The route is left empty here and worked out once, for the winner.
            if (!best || value > best->value) best = Plan{chain, {}, value};
            if (!endMatters) break;
        }
    }
    if (best) best->route = RouteFor(links, best->chain);
    return best;
}

// Looks at the clear reach only and, unlike Best, lists every usable end of short groups too: the
// pair 3 and 7 gives 7, 3 and then 3, 7, equal in value and kept in that order by the stable sort.
std::vector<ChainPlanner::Plan> ChainPlanner::Candidates(const BoardView& view) const {
    const Graph links = Links(view, BoardView::kClearlyTouching);
    std::vector<Plan> plans;
    for (const auto& group : Groups(links)) {
        for (int end : group) {
            std::vector<int> chain = OrderEndingAt(view, links, group, end);
            if (chain.empty()) continue;
            const float value = Value(view, chain);
            std::vector<int> route = RouteFor(links, chain);
            plans.push_back({std::move(chain), std::move(route), value});
        }
    }
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Plan& a, const Plan& b) { return a.value > b.value; });
    return plans;
}

std::optional<ChainPlanner::Plan> ChainPlanner::RandomChain(const BoardView& view, const Graph& links) {
    const auto groups = Groups(links);
    if (groups.empty()) return std::nullopt;
    const auto& group = groups[_random.Range(0, static_cast<int>(groups.size()))];
    // The upper bound is left out of the range, as the index draws show, so the extra 1 lets the
    // whole group be drawn; a pair always gives 2.
    const int length = _random.Range(2, static_cast<int>(group.size()) + 1);
    std::vector<int> chain{group[_random.Range(0, static_cast<int>(group.size()))]};
    std::vector<char> taken(links.size(), 0);
    taken[chain.front()] = 1;
    while (static_cast<int>(chain.size()) < length) {
        // Holds each untaken neighbour once, so that one touching several picks gets no better
        // odds. It can't run empty, since the group is connected and the length is at most its
        // size.
        std::vector<int> frontier;
        for (int at : chain)
            for (int next : links[at])
                if (!taken[next] && std::find(frontier.begin(), frontier.end(), next) == frontier.end())
                    frontier.push_back(next);
        const int next = frontier[_random.Range(0, static_cast<int>(frontier.size()))];
        taken[next] = 1;
        chain.push_back(next);
    }
    Plan plan{chain, RouteFor(links, chain), Value(view, chain)};
    return plan;
}

std::optional<ChainPlanner::Plan> ChainPlanner::Choose(const BoardView& view) {
    if (auto plan = ChooseAmong(view, Links(view, BoardView::kClearlyTouching))) return plan;
    auto plan = ChooseAmong(view, Links(view, BoardView::kJustTouching));
    if (plan) plan->reach = BoardView::kJustTouching;
    return plan;
}

// Tests for groups before drawing a number, so a look that finds nothing leaves the random
// sequence untouched for Choose's second try. With skill 0.7, a draw of 0.4 plays the best chain
// and 0.9 a random one.
std::optional<ChainPlanner::Plan> ChainPlanner::ChooseAmong(const BoardView& view, const Graph& links) {
    if (Groups(links).empty()) return std::nullopt;
    if (static_cast<double>(_random.Value()) < _skill) return Best(view, links);
    return RandomChain(view, links);
}
