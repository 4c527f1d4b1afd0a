// The window Form1: every control with its start-up state, the window-wide variables and the content tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/random_draw.h"
#include "content/content_tables.h"
#include "controls/control.h"
#include "controls/units.h"

namespace porumea {

// The parts of the window that a narrow screen shows one under another, in this order, each at its own scale: the
// board with its tiles and the proverb panel (the left column); the band of the right column that tells how the play
// goes (the miss count and the message panel), right under the board, so that a player who plays on the board sees a
// miss, the tenth and the solved message without scrolling away from it; the rest of the right column (the title,
// the buttons, the other boxes and the panels); and the banners along the bottom, which span both columns.
enum class WindowRegion : std::uint8_t { Board, Verdict, Controls, Banners };
inline constexpr WindowRegion windowRegions[] = {WindowRegion::Board, WindowRegion::Verdict, WindowRegion::Controls,
                                                 WindowRegion::Banners};

// The window's place on the screen and the size of its client area, in twips: Form1::Place at start-up, and the
// size a bare window of as many widgets takes to be compared with it (bench/bare_window.cpp).
inline constexpr Rect windowPlace{1140, 435, 10335, 10620};

// The window owns the content tables for the whole run. They are a base rather than a member so that they keep
// their window names: form.ProblemGivens, form.ProverbTexts.
class Form1 : public ContentTables {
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

  // The generator of the random button, from the same state at every start.
  RandomDraw Random;

  // System beeps the handlers have sounded that a view has not played yet: the handlers only ask for the sound,
  // the view makes it and sets this back to 0.
  int PendingBeeps = 0;

  // Every control, in drawing order from the bottom up; the pointers stay valid for the life of this window.
  std::vector<Control*> controls();
  std::vector<const Control*> controls() const;

  // Which tile, play cell or answer cell a control is, told by its place in this window; nullopt for any other.
  std::optional<int> tileIndex(const Control& control) const;
  std::optional<int> playCellIndex(const Control& control) const;
  std::optional<int> answerCellIndex(const Control& control) const;

  // Controls the rules show or hide together, by the table of symbol-set modes (app/symbol_set_modes.h).
  // The symbol-set modes' controls: the caption of the entry box, the set button and each symbol-set mode's button.
  // The proverb set hides them; a solved board brings them back.
  std::vector<Control*> symbolSetControls();
  // Every mode button, the proverbs' last; a symbol-set mode's button hides the others.
  std::vector<Control*> modeButtons();

  // The controls drawn above `control` that take in its whole place, as the play layer does the answer layer and
  // the explanation the how-to panel. Places never change, so neither does this list.
  std::vector<const Control*> coverersOf(const Control& control) const;
  // Whether one of its coverers is shown: then a player cannot see the control, and no screen reader is offered it.
  bool isCovered(const Control& control) const;

  // Which part of the window a control belongs to, told by its place: below the top of the banners it is a banner,
  // else left of the right column's left edge it is the board's, else within the rows from the miss count's top to
  // the message panel's bottom it is the verdict's; nullopt for the timer, which has no place.
  std::optional<WindowRegion> regionOf(const Control& control) const;
  // The smallest rectangle that holds every control of a region, shown or hidden: what a view shows of the region
  // when it lays the regions out apart.
  Rect extentOf(WindowRegion region) const;

  // What a player sees of a label's caption area, in pixels from the label's top left: inside its border, less a
  // narrow strip along one edge that a control drawn above takes, so that no stroke of the caption goes under it.
  // A control laid over the middle or the whole label is part of the design (a number box in a caption's gap, the
  // explanation over the how-to panel) and takes nothing. Places never change, so neither does this.
  PixelRect seenPart(const Control& control) const;

  // Where the focus rests when the window first shows: the first control in the tab order.
  const Control& firstInTabOrder() const;

  // The tab order, one stop after another: a stop is one control, or a group that the arrow keys move within and
  // Tab passes as one (the 81 play cells, the nine tiles), in the order of the group's members.
  std::vector<std::vector<const Control*>> tabStops() const;

  // By window name, for tests and messages; nullptr when the window has no such control.
  Control* find(std::string_view name, int index = -1);

  // Equal when every control, every variable and every table is equal.
  bool operator==(const Form1&) const = default;
};

// Asks the view for one system beep.
void soundBeep(Form1& form);

}  // namespace porumea
