#pragma once

// The kinds of board piece: the six shapes a chain is made of, the crate that never joins one and the
// blast piece a long chain leaves behind.
enum class PieceKind { Circle, Square, Triangle, Diamond, Star, Hexagon, Obstacle, Blast };
