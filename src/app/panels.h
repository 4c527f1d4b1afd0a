// The information panels: how-to, reading and explanation, each with its own toggle button.
#pragma once

namespace porumea {

class Form1;

void onCommand8Click(Form1& form);   // 遊び方
void onCommand9Click(Form1& form);   // 読み
void onCommand10Click(Form1& form);  // 解説

}  // namespace porumea
