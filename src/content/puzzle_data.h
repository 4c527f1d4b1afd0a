// The built-in puzzle bank as compiled from puzzles.txt: givens and answers of problems 1..300.
#pragma once

#include <array>
#include <cstdint>

namespace porumea {

inline constexpr int cellCount = 81;
inline constexpr int problemCount = 300;

using Grid = std::array<std::uint8_t, cellCount>;

struct PuzzleRecord {
  Grid givens;  // 0 marks an open cell, 1..9 a given symbol value
  Grid answer;  // 1..9 everywhere
};

// Index 0 holds problem 1.
extern const std::array<PuzzleRecord, problemCount> builtInPuzzles;

}  // namespace porumea
