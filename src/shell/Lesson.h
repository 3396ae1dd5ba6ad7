#pragma once

// What the game teaches, each once, as it first comes up: drawing a chain (level 1), the blast of a
// chain of five and of nine (the first board that has one), crates (the first level with any) and the
// stars (the first win).
enum class Lesson { Chain, Blast, MegaBlast, Obstacles, Stars };
