// A toolkit-neutral model of one control of the window: the properties the game reads and writes or the window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace porumea {

// Colours are kept as the window states them, &H00BBGGRR&: blue in the high byte, red in the low one. rgbOf()
// (controls/units.h) is the one place that reads that order.
using Colour = std::uint32_t;

inline constexpr Colour colourWhite = 0x00FFFFFF;
inline constexpr Colour colourOpenCell = 0x00C0C0C0;
inline constexpr Colour colourSeparator = 0x00FFC0C0;

// Which widget a view makes for a control.
enum class ControlKind : std::uint8_t { Label, Button, TextBox, Picture, Timer };

// What a control is to the player: what a view draws it as, how a screen reader presents it, and which events it
// answers. Given once, in the window's control table; no view tells controls apart by their names.
enum class ControlRole : std::uint8_t {
  Button,        // a command button
  TextBox,       // a text box the player may type into
  Tile,          // one of the nine symbol tiles, pressed to choose its symbol
  PlayCell,      // a board cell the player fills
  AnswerCell,    // a board cell of the answer layer under the play layer
  ChosenSymbol,  // the box that shows the chosen symbol
  MessagePanel,  // the panel of the game's messages, read out as they change
  NotePanel,     // a panel of text to read: the how-to, the reading, the explanation
  Caption,       // a label that names something beside it or decorates the window
  Separator,     // a block separator: decoration only
  Timer,         // the play clock's timer, never drawn
};
enum class Alignment : std::uint8_t { Left, Right, Centre };
// How a caption that does not fit its control is fitted into it before what is left over is cut: broken into lines
// and set a little tighter (a label's caption), or kept on one line and condensed (a box's number).
enum class Fitting : std::uint8_t { Cut, Tighten, Condense };

struct Font {
  std::u16string name;  // the face as the window names it; a view maps it to an installed face
  double points = 0;
  bool bold = false;
  bool italic = false;
  int charset = 128;

  bool operator==(const Font&) const = default;
};

// Place and size in twips from the top left of the client area.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

// Everything a control is, as plain values: what the window shows and what the game reads back.
struct ControlProperties {
  ControlKind kind = ControlKind::Label;
  ControlRole role = ControlRole::Caption;
  Rect place{};
  std::u16string caption{};  // caption of a label or button, text of a text box
  bool visible = true;
  std::optional<Colour> backColour{};  // nullopt: the toolkit's default colour
  std::optional<Colour> foreColour{};
  bool border = false;
  Alignment alignment = Alignment::Left;
  Fitting fitting = Fitting::Tighten;
  Font font{};        // an empty name: the window's font
  int tabIndex = -1;  // -1: takes no focus
  int interval = 0;   // a timer's interval in milliseconds; 0 stops it

  bool operator==(const ControlProperties&) const = default;
};

// Which properties changed since a view last looked; a view touches only those widgets.
enum ChangeFlag : std::uint8_t {
  changedCaption = 1,
  changedVisible = 2,
  changedBackColour = 4,
  changedInterval = 8,
};

// One control: its window name, its properties, and the record of which of them changed since a view last
// looked. The start-up properties are given whole when the window's control table is built; afterwards only the
// four properties the game changes at run time can be set, and every set is recorded.
class Control {
 public:
  Control() = default;
  Control(std::string name, int index, ControlProperties startUp)
      : name_(std::move(name)), index_(index), properties_(std::move(startUp)) {}

  // The window's own name ("Label19") and the index within a control array, or -1 for a single control. For
  // messages and tests only: the game tells controls apart by their place in Form1, never by name.
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  std::string displayName() const;

  const ControlProperties& properties() const { return properties_; }
  ControlKind kind() const { return properties_.kind; }
  ControlRole role() const { return properties_.role; }
  const std::u16string& caption() const { return properties_.caption; }
  bool visible() const { return properties_.visible; }
  std::optional<Colour> backColour() const { return properties_.backColour; }
  std::optional<Colour> foreColour() const { return properties_.foreColour; }
  bool border() const { return properties_.border; }
  Alignment alignment() const { return properties_.alignment; }
  Fitting fitting() const { return properties_.fitting; }
  const Font& font() const { return properties_.font; }
  const Rect& place() const { return properties_.place; }
  int tabIndex() const { return properties_.tabIndex; }
  int interval() const { return properties_.interval; }

  void setCaption(std::u16string_view text);
  void setVisible(bool visible);
  void setBackColour(Colour colour);
  // Setting a timer's interval restarts it even when the value is the same, so every set is recorded.
  void setInterval(int milliseconds);

  std::uint8_t changes() const { return changes_; }
  void clearChanges() { changes_ = 0; }

  // Equal when the controls are the same control with the same properties; the change record is a view's
  // bookkeeping, not part of what the control is.
  bool operator==(const Control& other) const {
    return index_ == other.index_ && name_ == other.name_ && properties_ == other.properties_;
  }

 private:
  std::string name_;
  int index_ = -1;
  ControlProperties properties_;
  std::uint8_t changes_ = 0;
};

}  // namespace porumea
