#pragma once

// Boards laid out by hand, as the screen would show them to a player.
#include "autoplay/BoardView.h"
#include "platform/render/Sprite.h"
#include "rules/PieceKinds.h"

#include <string>
#include <string_view>

namespace hand {

constexpr float kSize = 50;

inline engine::Sprite Look(std::string_view name) {
    engine::Sprite s;
    s.name = std::string(name);
    return s;
}

// Only the pictures' identity matters to the player: which goal a piece counts for.
inline const engine::Sprite kCircle = Look("piece_circle");
inline const engine::Sprite kSquare = Look("piece_square");
inline const engine::Sprite kBlock = Look("piece_obstacle");
inline const engine::Sprite kBlastPiece = Look(PieceKinds::Of(PieceKind::Blast).picture);
constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr engine::Color kBlue{0.1f, 0.2f, 0.9f, 1};

struct HandBoard {
    BoardView view;

    // At a column and row in piece sizes.
    HandBoard& Piece(float col, float row, const engine::Sprite& look, engine::Color colour) {
        BoardView::Piece p;
        p.screen = {col * kSize, row * kSize};
        p.diameter = kSize;
        p.look = &look;
        p.colour = colour;
        p.obstacle = &look == &kBlock;
        p.blast = &look == &kBlastPiece;
        view.pieces.push_back(p);
        return *this;
    }
    HandBoard& Goal(const engine::Sprite& look, engine::Color colour, int left) {
        view.goals.push_back({&look, colour, left, &look == &kBlock});
        return *this;
    }
};

} // namespace hand
