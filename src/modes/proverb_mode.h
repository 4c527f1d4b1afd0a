// Proverb mode: ことわざ百選 sets proverb n on puzzle n, with its caption, reading and explanation.
#pragma once

namespace porumea {

class Form1;

void onCommand14Click(Form1& form);

}  // namespace porumea
