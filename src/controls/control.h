// A toolkit-neutral model of one control of the window: the properties the game reads and writes or the window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace porumea {

// Colours are kept as the window states them, &H00BBGGRR&; only the view turns them into RGB.
using Colour = std::uint32_t;

inline constexpr Colour colourWhite = 0x00FFFFFF;
inline constexpr Colour colourOpenCell = 0x00C0C0C0;
inline constexpr Colour colourSeparator = 0x00FFC0C0;

enum class ControlKind : std::uint8_t { Label, Button, TextBox, Picture, Timer };
enum class Alignment : std::uint8_t { Left, Right, Centre };

struct Font {
  std::u16string name;  // the face as the window names it; the view maps it to an installed face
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

// Which properties changed since the view last looked; the view touches only those widgets.
enum ChangeFlag : std::uint8_t {
  changedCaption = 1,
  changedVisible = 2,
  changedBackColour = 4,
  changedInterval = 8,
};

class Control {
 public:
  Control() = default;
  Control(ControlKind kind, std::string name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}

  ControlKind kind() const { return kind_; }
  // The window's own name ("Label19") and the index within a control array, or -1 for a single control.
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  std::string displayName() const;

  // Caption of a label or button, text of a text box.
  const std::u16string& caption() const { return caption_; }
  void setCaption(std::u16string_view text);
  const std::u16string& text() const { return caption_; }
  void setText(std::u16string_view text) { setCaption(text); }

  bool visible() const { return visible_; }
  void setVisible(bool visible);

  // nullopt: the toolkit's default colour.
  std::optional<Colour> backColour() const { return backColour_; }
  void setBackColour(Colour colour);
  std::optional<Colour> foreColour() const { return foreColour_; }

  bool border() const { return border_; }
  Alignment alignment() const { return alignment_; }
  const Font& font() const { return font_; }
  const Rect& place() const { return place_; }
  int tabIndex() const { return tabIndex_; }

  // The timer's interval in milliseconds; 0 stops it.
  int interval() const { return interval_; }
  void setInterval(int milliseconds);

  std::uint8_t changes() const { return changes_; }
  void clearChanges() { changes_ = 0; }

  // Start-up properties, set once while the window's control table is built.
  Control& withPlace(int left, int top, int width, int height);
  Control& withCaption(std::u16string_view text);
  Control& withVisible(bool visible);
  Control& withBackColour(Colour colour);
  Control& withForeColour(Colour colour);
  Control& withBorder(bool border);
  Control& withAlignment(Alignment alignment);
  Control& withFont(std::u16string_view name, double points, bool bold = false, bool italic = false);
  Control& withTabIndex(int tabIndex);
  Control& withInterval(int milliseconds);

  // Equal when everything the window shows is equal; the change flags are bookkeeping, not state.
  bool operator==(const Control& other) const;

 private:
  ControlKind kind_ = ControlKind::Label;
  std::string name_;
  int index_ = -1;
  std::u16string caption_;
  bool visible_ = true;
  std::optional<Colour> backColour_;
  std::optional<Colour> foreColour_;
  bool border_ = false;
  Alignment alignment_ = Alignment::Left;
  Font font_;
  Rect place_;
  int tabIndex_ = -1;  // -1: takes no focus
  int interval_ = 0;
  std::uint8_t changes_ = 0;
};

}  // namespace porumea
