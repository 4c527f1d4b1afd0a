// Setters of the control model; each records what changed so the view can update only that.
#include "controls/control.h"

namespace porumea {

std::string Control::displayName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::setCaption(std::u16string_view text) {
  if (caption_ != text) {
    caption_.assign(text);
    changes_ |= changedCaption;
  }
}

void Control::setVisible(bool visible) {
  if (visible_ != visible) {
    visible_ = visible;
    changes_ |= changedVisible;
  }
}

void Control::setBackColour(Colour colour) {
  if (backColour_ != colour) {
    backColour_ = colour;
    changes_ |= changedBackColour;
  }
}

void Control::setInterval(int milliseconds) {
  // Setting the interval restarts a timer even when the value is the same, so always report it.
  interval_ = milliseconds;
  changes_ |= changedInterval;
}

Control& Control::withPlace(int left, int top, int width, int height) {
  place_ = {left, top, width, height};
  return *this;
}
Control& Control::withCaption(std::u16string_view text) {
  caption_.assign(text);
  return *this;
}
Control& Control::withVisible(bool visible) {
  visible_ = visible;
  return *this;
}
Control& Control::withBackColour(Colour colour) {
  backColour_ = colour;
  return *this;
}
Control& Control::withForeColour(Colour colour) {
  foreColour_ = colour;
  return *this;
}
Control& Control::withBorder(bool border) {
  border_ = border;
  return *this;
}
Control& Control::withAlignment(Alignment alignment) {
  alignment_ = alignment;
  return *this;
}
Control& Control::withFont(std::u16string_view name, double points, bool bold, bool italic) {
  font_ = {std::u16string(name), points, bold, italic, 128};
  return *this;
}
Control& Control::withTabIndex(int tabIndex) {
  tabIndex_ = tabIndex;
  return *this;
}
Control& Control::withInterval(int milliseconds) {
  interval_ = milliseconds;
  return *this;
}

bool Control::operator==(const Control& other) const {
  return kind_ == other.kind_ && name_ == other.name_ && index_ == other.index_ && caption_ == other.caption_ &&
         visible_ == other.visible_ && backColour_ == other.backColour_ && foreColour_ == other.foreColour_ &&
         border_ == other.border_ && alignment_ == other.alignment_ && font_ == other.font_ &&
         place_ == other.place_ && tabIndex_ == other.tabIndex_ && interval_ == other.interval_;
}

}  // namespace porumea
