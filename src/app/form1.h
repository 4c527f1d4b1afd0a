// The window Form1: every control with its start-up state, the window-wide variables and the content tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "modes/random_draw.h"

namespace porumea {

// The system beep; the program plays a real sound, tests count.
class Beep {
 public:
  virtual ~Beep() = default;
  virtual void sound() = 0;
};

using CellValues = std::array<std::int16_t, 81>;

class Form1 {
 public:
  Form1();

  // The window itself.
  std::u16string Caption;
  Rect Place;  // left and top on the screen, width and height of the client area
  Font WindowFont;

  Control Command1, Command2, Command3, Command4, Command5, Command6, Command7;
  Control Command8, Command9, Command10, Command11, Command12, Command13, Command14;
  Control Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10;
  Control Label11, Label12, Label13, Label15, Label17, Label20, Label21;
  std::array<Control, 9> Label16;   // symbol tiles
  std::array<Control, 81> Label18;  // answer layer
  std::array<Control, 81> Label19;  // play layer
  Control Text1, Text2, Text3, Text5;
  std::array<Control, 4> Picture5;  // vertical block separators
  std::array<Control, 4> Picture6;  // horizontal block separators
  Control Timer1;

  // Play state.
  std::int16_t SelectedTile = 0;
  std::int16_t MissCount = 0;
  std::int16_t OpenCellCount = 0;

  // Play clock.
  std::int64_t ElapsedSeconds = 0;
  std::u16string ClockText;

  // Content tables, empty until the first set command fills them; entry 0 is problem 1 or proverb index 0.
  std::vector<CellValues> ProblemGivens;
  std::vector<CellValues> ProblemAnswers;
  std::vector<std::u16string> ProverbTexts;
  std::vector<std::u16string> ProverbReadings;
  std::vector<std::u16string> ProverbExplanations;

  RandomDraw Random;
  Beep* SystemBeep = nullptr;

  // Every control, in drawing order from the bottom up; the pointers stay valid for the life of this window.
  std::vector<Control*> controls();
  std::vector<const Control*> controls() const;
  // nullptr when the window has no such control.
  Control* find(std::string_view name, int index = -1);

  // Equal when every control and every variable is equal (the beep is not state).
  bool operator==(const Form1& other) const;
};

void soundBeep(Form1& form);

}  // namespace porumea
