// Picks 298 candidates for the free problem numbers so that every count the bank promises comes out exact.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "candidates.h"
#include "content/puzzle_data.h"

namespace porumea::bankgen {

// How many problems of each given count a range of 100 problems holds (index = number of givens).
using GivenMix = std::array<int, cellCount + 1>;

// Per-range mixes chosen so they add up to the bank's histogram while each range's average rounds to,
// and its extremes equal, the promised figures. Problems 1 and 300 are counted in them.
std::array<GivenMix, 3> rangeGivenMixes();

// Empty when the mixes disagree with the bank's targets; otherwise a description of the mismatch.
std::optional<std::string> checkGivenMixes(const std::array<GivenMix, 3>& mixes);

// Chooses a candidate for each of problems 2..299 (index 0 = problem 2), every one from a different grid,
// or nothing when the search could not meet every count with this pool.
std::optional<std::vector<int>> selectProblems(const std::vector<Candidate>& pool, std::uint64_t seed);

// The bank made from a selection: problems 1 and 300 as fixed, the chosen candidates in between, with
// problem 3's missing value renamed to 3.
std::vector<PuzzleRecord> assembleBank(const std::vector<Candidate>& pool, const std::vector<int>& chosen);

}  // namespace porumea::bankgen
