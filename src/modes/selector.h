// The problem number selector: step by one or ten, turning over at 1 and 300, or draw at random.
#pragma once

namespace porumea {

class Form1;

void onCommand3Click(Form1& form);  // ▲
void onCommand4Click(Form1& form);  // ▼
void onCommand5Click(Form1& form);  // △
void onCommand6Click(Form1& form);  // ▽
void onCommand7Click(Form1& form);  // 乱数

}  // namespace porumea
