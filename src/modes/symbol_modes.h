// The symbol-set modes (digits, signs, own word) and their set command 問題セット.
#pragma once

#include <string_view>

namespace porumea {

class Form1;

void onCommand13Click(Form1& form);  // 数字
void onCommand12Click(Form1& form);  // 記号
void onCommand11Click(Form1& form);  // ことば学習
void onCommand1Click(Form1& form);   // 問題セット

// True when two of the nine positions of the text hold the same character; two empty positions are equal.
bool hasRepeatedSymbol(std::u16string_view text);

}  // namespace porumea
