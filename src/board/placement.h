// Placing symbols: the tile press and click and the cell click, with misses and the solved board.
#pragma once

namespace porumea {

class Form1;

inline constexpr int missLimit = 10;

void onLabel16MouseDown(Form1& form, int tile);
void onLabel16Click(Form1& form);
void onLabel19Click(Form1& form, int cell);

// Counts one more miss and, at the limit, ends the attempt; the answer view shares it.
void countMiss(Form1& form);

}  // namespace porumea
