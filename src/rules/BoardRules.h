#pragma once

#include "platform/Math.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

// The rules of the board in one place, as plain functions over plain numbers: the board plays by them,
// the catalogue's check and the level analysis count by them, and the built-in player plans by them.
// Distances are in world units; a piece is 50 across.
class BoardRules {
public:
    // Two pieces join a chain when they are of one colour and their centres are closer than the square
    // root of this.
    static constexpr float kJoinDistanceSq = 2400.0f;
    static bool Joins(int colourA, engine::Vec3 a, int colourB, engine::Vec3 b) {
        return colourA == colourB && engine::Vec3::SqrDistance(a, b) < kJoinDistanceSq;
    }

    // A released chain is a move from this many pieces on; fewer pop nothing.
    static constexpr int kShortestChain = 2;

    // The only test that tells obstacles from ordinary pieces: its template's name holds "Obstacle",
    // case-sensitive, anywhere.
    static bool IsObstacleTemplate(std::string_view templateName) {
        return templateName.find("Obstacle") != std::string_view::npos;
    }
    // The obstacles a level with `percentage` places among a board's `places`: in 32-bit floats,
    // truncated toward zero (so 5 % of 19 places is none).
    static int32_t ObstacleCount(float percentage, int64_t places) {
        return static_cast<int32_t>(percentage / 100.0f * static_cast<float>(places));
    }

    // The blast a chain arms from its length on: the squared distance its area reaches from the newest
    // piece, and the scale its indicator is given.
    struct BlastSize {
        int chainLength;
        float radiusSq;
        float indicatorScale;
    };
    static constexpr BlastSize kBlast{5, 4000.0f, 100.0f};
    static constexpr BlastSize kMegaBlast{9, 6750.0f, 144.0f};
    // The blast a chain of `length` pieces arms: the mega blast from nine, the blast from five, else
    // none.
    static constexpr const BlastSize* BlastFor(int length) {
        return length >= kMegaBlast.chainLength ? &kMegaBlast
               : length >= kBlast.chainLength   ? &kBlast
                                                : nullptr;
    }

    // A blast of `power` (a chain's, or a blast piece's) pushes the pieces near it away with this force.
    static constexpr float BlastPush(int power) { return static_cast<float>(power) * 500.0f; }
    // A blast piece of `power` takes the pieces whose centres lie closer than the square root of this
    // (twice as far from power 9 on).
    static constexpr float kExplosionRadius = 500.0f;
    static constexpr float BlastPieceReachSq(int power) {
        return static_cast<float>(power) * kExplosionRadius * (power < 9 ? 1.0f : 2.0f);
    }

    // Stars for a won level: three with a third of the limit's moves left, two with a sixth, else one;
    // a level without a limit earns three.
    static constexpr int kMaxStars = 3;
    static constexpr int StarsFor(int movesLeft, int maxMoves) {
        if (maxMoves <= 0) return kMaxStars;
        // Whole numbers: a third and a sixth of the limit without rounding surprises.
        if (movesLeft * 3 >= maxMoves) return 3;
        if (movesLeft * 6 >= maxMoves) return 2;
        return 1;
    }
    // Ten a piece collected toward the goals and fifty a move left.
    static constexpr int kPiecePoints = 10;
    static constexpr int kMovePoints = 50;
    static constexpr int ScoreFor(int piecesCollected, int movesLeft) {
        return kPiecePoints * (piecesCollected > 0 ? piecesCollected : 0) +
               kMovePoints * (movesLeft > 0 ? movesLeft : 0);
    }
    // The pieces that count for the score: each goal's up to its number, so that a won level scores
    // its goals and its moves left, and the stars fall exactly where StarScore puts them.
    static constexpr int GoalPieces(std::span<const int> required, std::span<const int> collected) {
        int pieces = 0;
        for (size_t i = 0; i < required.size() && i < collected.size(); ++i)
            pieces += std::clamp(collected[i], 0, std::max(required[i], 0));
        return pieces;
    }
    // The least score a win earns `stars` with on a level whose goals hold `goalPieces` pieces: the
    // goals met with the fewest moves left that StarsFor gives that many stars for.
    static constexpr int StarScore(int stars, int goalPieces, int maxMoves) {
        int movesLeft = 0;
        while (movesLeft < maxMoves && StarsFor(movesLeft, maxMoves) < stars) ++movesLeft;
        return ScoreFor(goalPieces, movesLeft);
    }
};
