// The printed worksheet: which controls a sheet of paper keeps of the window.
#pragma once

namespace porumea {

class Control;
class Form1;

// Whether a control belongs on the worksheet: the board's cells of both layers and its block lines, the nine
// tiles, and the proverb's caption, reading and explanation. The rest (buttons, boxes, clock, messages, the how-to
// and the window's decoration) are for play on the screen only. A control that is hidden stays off the sheet too.
bool isOnWorksheet(const Form1& form, const Control& control);

}  // namespace porumea
