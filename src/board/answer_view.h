// The answer view: switching between the play layer and the answer layer, one miss per switch.
#pragma once

namespace porumea {

class Form1;

void onCommand2Click(Form1& form);

}  // namespace porumea
