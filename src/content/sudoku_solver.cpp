// Bitmask backtracking solver: row, column and block masks, always branching on the cell with the fewest options.
#include "content/sudoku_solver.h"

#include <bit>
#include <cstdint>

namespace porumea {
namespace {

constexpr std::uint16_t allValues = 0x1FF;  // bit v-1 stands for value v

constexpr int boxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

class Search {
 public:
  Search(int limit, Grid* firstSolution) : limit(limit), firstSolution(firstSolution) {}

  // Loads the givens; false when two givens clash or a value is out of range.
  bool load(const Grid& givens) {
    for (int cell = 0; cell < cellCount; ++cell) {
      const int value = givens[cell];
      cells[cell] = static_cast<std::uint8_t>(value);
      if (value == 0) {
        empties[emptyCount++] = static_cast<std::uint8_t>(cell);
        continue;
      }
      if (value > 9) return false;
      const std::uint16_t bit = static_cast<std::uint16_t>(1u << (value - 1));
      const int row = cell / 9, col = cell % 9, box = boxOf(cell);
      if ((rows[row] | cols[col] | boxes[box]) & bit) return false;
      rows[row] |= bit;
      cols[col] |= bit;
      boxes[box] |= bit;
    }
    return true;
  }

  // One cell may be barred from one value; used to ask "is there a solution other than this one?".
  void forbid(int cell, std::uint16_t mask) {
    forbiddenCell = cell;
    forbiddenMask = mask;
  }

  void run() { descend(); }
  int solutionsFound() const { return found; }

 private:
  std::uint16_t options(int cell) const {
    std::uint16_t free = allValues & ~(rows[cell / 9] | cols[cell % 9] | boxes[boxOf(cell)]);
    if (cell == forbiddenCell) free &= ~forbiddenMask;
    return free;
  }

  void descend() {
    if (emptyCount == 0) {
      if (found == 0 && firstSolution != nullptr) {
        for (int cell = 0; cell < cellCount; ++cell) (*firstSolution)[cell] = cells[cell];
      }
      ++found;
      return;
    }
    // The most constrained cell keeps the tree narrow; a dead cell ends this branch at once.
    int bestIndex = 0;
    std::uint16_t bestOptions = 0;
    int bestCount = 10;
    for (int i = 0; i < emptyCount; ++i) {
      const std::uint16_t free = options(empties[i]);
      const int count = std::popcount(free);
      if (count < bestCount) {
        bestCount = count;
        bestIndex = i;
        bestOptions = free;
        if (count <= 1) break;
      }
    }
    if (bestCount == 0) return;

    const int cell = empties[bestIndex];
    empties[bestIndex] = empties[--emptyCount];
    empties[emptyCount] = static_cast<std::uint8_t>(cell);
    const int row = cell / 9, col = cell % 9, box = boxOf(cell);
    for (std::uint16_t rest = bestOptions; rest != 0 && found < limit; rest &= rest - 1) {
      const std::uint16_t bit = rest & static_cast<std::uint16_t>(-rest);
      rows[row] |= bit;
      cols[col] |= bit;
      boxes[box] |= bit;
      cells[cell] = static_cast<std::uint8_t>(std::countr_zero(bit) + 1);
      descend();
      rows[row] &= ~bit;
      cols[col] &= ~bit;
      boxes[box] &= ~bit;
    }
    cells[cell] = 0;
    // Restoring the slot keeps the empty list identical for the caller's remaining siblings.
    empties[emptyCount] = empties[bestIndex];
    empties[bestIndex] = static_cast<std::uint8_t>(cell);
    ++emptyCount;
  }

  int limit;
  Grid* firstSolution;
  int found = 0;
  std::uint16_t rows[9] = {};
  std::uint16_t cols[9] = {};
  std::uint16_t boxes[9] = {};
  std::uint8_t cells[cellCount] = {};
  std::uint8_t empties[cellCount] = {};
  int emptyCount = 0;
  int forbiddenCell = -1;
  std::uint16_t forbiddenMask = 0;
};

}  // namespace

int countSolutions(const Grid& givens, int limit, Grid* firstSolution) {
  if (limit <= 0) return 0;
  Search search(limit, firstSolution);
  if (!search.load(givens)) return 0;
  search.run();
  return search.solutionsFound();
}

bool isGivenDroppable(const Grid& givens, int cell) {
  const int value = givens[cell];
  if (value == 0 || value > 9) return false;
  Grid reduced = givens;
  reduced[cell] = 0;
  Search search(1, nullptr);
  if (!search.load(reduced)) return false;
  search.forbid(cell, static_cast<std::uint16_t>(1u << (value - 1)));
  search.run();
  return search.solutionsFound() == 0;
}

int countDroppableGivens(const Grid& givens) {
  int droppable = 0;
  for (int cell = 0; cell < cellCount; ++cell) {
    if (givens[cell] != 0 && isGivenDroppable(givens, cell)) ++droppable;
  }
  return droppable;
}

bool isCompleteGrid(const Grid& grid) {
  std::uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int cell = 0; cell < cellCount; ++cell) {
    const int value = grid[cell];
    if (value < 1 || value > 9) return false;
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (value - 1));
    const int row = cell / 9, col = cell % 9, box = boxOf(cell);
    if ((rows[row] | cols[col] | boxes[box]) & bit) return false;
    rows[row] |= bit;
    cols[col] |= bit;
    boxes[box] |= bit;
  }
  return true;
}

}  // namespace porumea
