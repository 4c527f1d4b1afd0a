// The control table of Form1: every control at its place with its start-up look, in drawing order.
#include "app/form1.h"

#include <algorithm>

#include "app/faces.h"
#include "app/symbol_set_modes.h"
#include "app/texts.h"

namespace porumea {
namespace {

constexpr auto centred = Alignment::Centre;

Font face(std::u16string_view name, double points, bool bold = false, bool italic = false) {
  return {std::u16string(name), points, bold, italic, 128};
}

// Left or top edge of board column or row c: cells are 600 apart with a 120 gap after every third.
int cellEdge(int c) { return 360 + 600 * c + 120 * (c / 3); }

// The tab order: 問題セット, then the board and the tiles, each one stop that the arrow keys move within, then the
// rest of the buttons and boxes. The block separators are decoration and take no focus.
constexpr int boardTabStop = 1;
constexpr int tilesTabStop = 2;

Control cell(const char* name, int i, ControlRole role, bool border, int tabIndex) {
  return Control(name, i,
                 {.role = role,
                  .place = {cellEdge(i % 9), cellEdge(i / 9), 615, 615},
                  .backColour = colourWhite,
                  .border = border,
                  .alignment = centred,
                  .font = face(brushFace, 24, true),
                  .tabIndex = tabIndex});
}

Control button(const char* name, std::u16string_view caption, Rect place, std::u16string_view font, double points,
               int tabIndex) {
  return Control(name, -1,
                 {.kind = ControlKind::Button,
                  .role = ControlRole::Button,
                  .place = place,
                  .caption = std::u16string(caption),
                  .font = face(font, points),
                  .tabIndex = tabIndex});
}

Control picture(const char* name, int index, Rect place) {
  return Control(name, index, {.kind = ControlKind::Picture, .role = ControlRole::Separator, .place = place});
}

template <std::size_t N>
std::optional<int> indexIn(const std::array<Control, N>& array, const Control& control) {
  for (std::size_t i = 0; i < N; ++i) {
    if (&array[i] == &control) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

Form1::Form1() {
  using namespace texts;
  Caption = std::u16string(windowCaption);
  Place = windowPlace;
  WindowFont = face(brushFace, 14.25);

  // Buttons: the tab order starts at Command1, where the focus rests at start-up.
  Command11 = button("Command11", ownWordButton, {6360, 840, 1815, 375}, minchoFace, 11.25, 16);
  Command14 = button("Command14", proverbButton, {8160, 840, 1935, 375}, minchoFace, 11.25, 19);
  Command13 = button("Command13", digitsButton, {6360, 1200, 1815, 375}, minchoFace, 11.25, 18);
  Command12 = button("Command12", signsButton, {8160, 1200, 1935, 375}, minchoFace, 11.25, 17);
  Command1 = Control("Command1", -1,
                     {.kind = ControlKind::Button,
                      .role = ControlRole::Button,
                      .place = {8760, 1920, 1335, 615},
                      .caption = std::u16string(setButton),
                      .backColour = 0x00008080,
                      .font = face(gothicFace, 11.25),
                      .tabIndex = 0});
  Command5 = button("Command5", tenUpButton, {7800, 2040, 375, 375}, gothicFace, 11.25, 9);
  Command3 = button("Command3", oneUpButton, {8160, 2040, 375, 375}, gothicFace, 11.25, 4);
  Command7 = button("Command7", randomButton, {6360, 2520, 1215, 375}, gothicFace, 11.25, 11);
  Command6 = button("Command6", tenDownButton, {7800, 2520, 375, 375}, gothicFace, 11.25, 10);
  Command4 = button("Command4", oneDownButton, {8160, 2520, 375, 375}, gothicFace, 11.25, 5);
  Command2 = button("Command2", answerButton, {8760, 2520, 1335, 375}, gothicFace, 11.25, 3);
  Command8 = button("Command8", howToShow, {7680, 4920, 1935, 375}, gothicFace, 9, 12);
  Command9 = button("Command9", readingShow, {2880, 6480, 1335, 375}, gothicFace, 11.25, 13);
  Command10 = button("Command10", explanationShow, {4320, 6480, 1335, 375}, gothicFace, 11.25, 14);

  // Text boxes.
  const auto textBox = ControlKind::TextBox;
  Text1 = Control("Text1", -1,
                  {.kind = textBox,
                   .role = ControlRole::TextBox,
                   .place = {6675, 2040, 735, 420},
                   .caption = u"1",
                   .alignment = centred,
                   .fitting = Fitting::Condense,
                   .font = face(gothicFace, 14.25),
                   .tabIndex = 6});
  Text2 = Control("Text2", -1,
                  {.kind = textBox,
                   .role = ControlRole::TextBox,
                   .place = {8400, 3000, 375, 375},
                   .alignment = centred,
                   .fitting = Fitting::Condense,
                   .font = face(gothicFace, 11.25),
                   .tabIndex = 7});
  Text3 = Control("Text3", -1,
                  {.kind = textBox,
                   .role = ControlRole::TextBox,
                   .place = {7320, 4320, 2775, 495},
                   .alignment = centred,
                   .fitting = Fitting::Condense,
                   .font = face(gothicFace, 18, true),
                   .tabIndex = 8});
  Text5 = Control("Text5", -1,
                  {.kind = textBox,
                   .role = ControlRole::TextBox,
                   .place = {7800, 1560, 2295, 330},
                   .visible = false,
                   .alignment = Alignment::Left,
                   .fitting = Fitting::Condense,
                   .font = face(minchoFace, 11.25),
                   .tabIndex = 15});

  // Labels outside the board.
  Label9 = Control("Label9", -1,
                   {.place = {6360, 240, 3735, 495},
                    .caption = std::u16string(titleCaption),
                    .backColour = 0x00C0FFC0,
                    .foreColour = 0x00FF00FF,
                    .alignment = centred,
                    .font = face(popFace, 18, false, true)});
  Label10 = Control("Label10", -1,
                    {.place = {6360, 1600, 1455, 375},
                     .caption = std::u16string(ownWordCaption),
                     .visible = false,
                     .alignment = Alignment::Right,
                     .font = face(minchoFace, 11.25)});
  Label1 = Control("Label1", -1,
                   {.place = {6360, 2100, 1455, 495},
                    .caption = std::u16string(problemNumberCaption),
                    .font = face(gothicFace, 15.75)});
  Label4 = Control(
      "Label4", -1,
      {.place = {6960, 3120, 2295, 270}, .caption = std::u16string(missCountCaption), .font = face(gothicFace, 11.25)});
  Label3 = Control("Label3", -1,
                   {.role = ControlRole::MessagePanel,
                    .place = {6360, 3480, 3735, 735},
                    .backColour = 0x00C0FFFF,
                    .foreColour = 0x000000C0,
                    .border = true,
                    .alignment = centred,
                    .font = face(gothicFace, 11.25, true)});
  Label7 = Control("Label7", -1,
                   {.place = {6360, 4440, 855, 495},
                    .caption = std::u16string(clockCaption),
                    .alignment = centred,
                    .font = face(gothicFace, 15.75)});
  Label11 = Control("Label11", -1,
                    {.role = ControlRole::NotePanel,
                     .place = {6840, 5400, 3255, 3135},
                     .caption = std::u16string(howToText),
                     .backColour = colourWhite,
                     .foreColour = 0x00008000,
                     .border = true,
                     .font = face(gothicFace, 11.25)});
  Label21 = Control("Label21", -1,
                    {.role = ControlRole::NotePanel,
                     .place = {6840, 5400, 3255, 3135},
                     .visible = false,
                     .backColour = colourWhite,
                     .foreColour = 0x00008000,
                     .border = true,
                     .font = face(minchoFace, 14.25)});
  Label2 = Control("Label2", -1,
                   {.place = {240, 6480, 2295, 255},
                    .caption = std::u16string(proverbHeading),
                    .alignment = centred,
                    .font = face(gothicFace, 12)});
  Label20 = Control("Label20", -1,
                    {.role = ControlRole::NotePanel,
                     .place = {240, 7560, 5415, 375},
                     .backColour = colourWhite,
                     .border = true,
                     .alignment = centred,
                     .font = face(brushFace, 14.25)});
  Label8 = Control("Label8", -1,
                   {.place = {240, 8400, 6015, 375},
                    .caption = std::u16string(galleryCaption),
                    .backColour = 0x00E0E0E0,
                    .foreColour = 0x0000C000,
                    .alignment = centred,
                    .font = face(gothicFace, 18)});
  Label12 = Control("Label12", -1,
                    {.place = {240, 8760, 3495, 315},
                     .caption = std::u16string(webAddress),
                     .foreColour = 0x00008000,
                     .font = face(gothicFace, 11.25)});
  Label15 = Control("Label15", -1,
                    {.place = {4080, 8760, 3495, 255},
                     .caption = std::u16string(mailAddress),
                     .foreColour = 0x00008000,
                     .font = face(gothicFace, 11.25)});
  Label6 = Control("Label6", -1,
                   {.place = {240, 9120, 9855, 975},
                    .caption = std::u16string(bannerText),
                    .backColour = 0x00C0FFC0,
                    .foreColour = 0x00FF8080,
                    .font = face(gothicFace, 14.25, true)});
  Label13 = Control("Label13", -1,
                    {.place = {8280, 10200, 1695, 255},
                     .caption = std::u16string(productionDate),
                     .foreColour = 0x00008080,
                     .font = face(gothicFace, 11.25)});

  // The board.
  for (int i = 0; i < 81; ++i) {
    Label18[i] = cell("Label18", i, ControlRole::AnswerCell, false, -1);
    Label19[i] = cell("Label19", i, ControlRole::PlayCell, true, boardTabStop);
  }
  for (int k = 0; k < 9; ++k) {
    Label16[k] = Control("Label16", k,
                         {.role = ControlRole::Tile,
                          .place = {240 + 600 * k, 6960, 615, 615},
                          .backColour = colourWhite,
                          .border = true,
                          .alignment = centred,
                          .font = face(brushFace, 24, true),
                          .tabIndex = tilesTabStop});
  }
  Label17 = Control("Label17", -1,
                    {.role = ControlRole::ChosenSymbol,
                     .place = {6000, 6960, 615, 615},
                     .backColour = 0x00C0FFFF,
                     .border = true,
                     .alignment = centred,
                     .font = face(brushFace, 24, true)});
  Label5 = Control("Label5", -1,
                   {.place = {5640, 6600, 1215, 375},
                    .caption = std::u16string(chosenSymbolCaption),
                    .font = face(gothicFace, 11.25)});

  // Block separators; Picture5's index order is not left to right.
  Picture5[1] = picture("Picture5", 1, {240, 240, 135, 5895});
  Picture5[0] = picture("Picture5", 0, {2160, 240, 135, 5895});
  Picture5[2] = picture("Picture5", 2, {4080, 240, 135, 5895});
  Picture5[3] = picture("Picture5", 3, {6000, 240, 135, 5895});
  for (int k = 0; k < 4; ++k) {
    Picture6[k] = picture("Picture6", k, {360, 240 + 1920 * k, 5655, 135});
  }

  // Created running at 100 ms; the Load handler stops it before its first tick.
  Timer1 = Control("Timer1", -1, {.kind = ControlKind::Timer, .role = ControlRole::Timer, .interval = 100});
}

namespace {

// Every control of `form` in drawing order, bottom first, handed to `visit`, for the form as it is and for a form that
// may only be looked at alike; with no list made, since the covering rules go over all of them for each control.
template <typename Form, typename Visit>
void forEachControl(Form& form, Visit&& visit) {
  // Labels first: buttons, text boxes and separators are drawn above every label.
  for (auto& c : form.Label18) visit(&c);
  for (auto& c : form.Label19) visit(&c);
  for (auto& c : form.Label16) visit(&c);
  for (auto* c : {&form.Label5, &form.Label17, &form.Label20, &form.Label2, &form.Label1, &form.Label4, &form.Label3,
                  &form.Label7, &form.Label9, &form.Label10, &form.Label11, &form.Label21, &form.Label8, &form.Label12,
                  &form.Label15, &form.Label6, &form.Label13}) {
    visit(c);
  }
  for (auto& c : form.Picture5) visit(&c);
  for (auto& c : form.Picture6) visit(&c);
  for (auto* c : {&form.Text1, &form.Text2, &form.Text3, &form.Text5, &form.Command1, &form.Command2, &form.Command3,
                  &form.Command4, &form.Command5, &form.Command6, &form.Command7, &form.Command8, &form.Command9,
                  &form.Command10, &form.Command11, &form.Command12, &form.Command13, &form.Command14, &form.Timer1}) {
    visit(c);
  }
}

}  // namespace

std::vector<Control*> Form1::controls() {
  std::vector<Control*> all;
  all.reserve(230);
  forEachControl(*this, [&all](Control* c) { all.push_back(c); });
  return all;
}

std::vector<const Control*> Form1::controls() const {
  std::vector<const Control*> all;
  all.reserve(230);
  forEachControl(*this, [&all](const Control* c) { all.push_back(c); });
  return all;
}

std::optional<int> Form1::tileIndex(const Control& control) const { return indexIn(Label16, control); }
std::optional<int> Form1::playCellIndex(const Control& control) const { return indexIn(Label19, control); }
std::optional<int> Form1::answerCellIndex(const Control& control) const { return indexIn(Label18, control); }

std::vector<Control*> Form1::symbolSetControls() {
  std::vector<Control*> group{&Label10, &Command1};
  for (const SymbolSetMode& mode : symbolSetModes) group.push_back(&(this->*mode.button));
  return group;
}

std::vector<Control*> Form1::modeButtons() {
  std::vector<Control*> group;
  for (const SymbolSetMode& mode : symbolSetModes) group.push_back(&(this->*mode.button));
  group.push_back(&Command14);
  return group;
}

std::vector<const Control*> Form1::coverersOf(const Control& control) const {
  const auto contains = [](const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.left + outer.width >= inner.left + inner.width &&
           outer.top + outer.height >= inner.top + inner.height;
  };
  std::vector<const Control*> above;
  bool isAbove = false;
  forEachControl(*this, [&](const Control* c) {
    if (isAbove && c->kind() != ControlKind::Timer && contains(c->place(), control.place())) above.push_back(c);
    if (c == &control) isAbove = true;
  });
  return above;
}

bool Form1::isCovered(const Control& control) const {
  for (const Control* c : coverersOf(control)) {
    if (c->visible()) return true;
  }
  return false;
}

std::optional<WindowRegion> Form1::regionOf(const Control& control) const {
  if (control.kind() == ControlKind::Timer) return std::nullopt;
  // The gallery banner is the highest of the banners, and the title heads the right column at its left edge. The
  // chosen symbol and its caption stand out past the board into the columns' gap, but start left of it.
  if (control.place().top >= Label8.place().top) return WindowRegion::Banners;
  if (control.place().left < Label9.place().left) return WindowRegion::Board;
  // The miss count's row (its caption and 回 around the box) and the message panel under it.
  const Rect& r = control.place();
  const int verdictBottom = Label3.place().top + Label3.place().height;
  if (r.top >= Text2.place().top && r.top + r.height <= verdictBottom) return WindowRegion::Verdict;
  return WindowRegion::Controls;
}

Rect Form1::extentOf(WindowRegion region) const {
  int left = Place.width, top = Place.height, right = 0, bottom = 0;
  for (const Control* c : controls()) {
    if (regionOf(*c) != region) continue;
    const Rect& r = c->place();
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.left + r.width);
    bottom = std::max(bottom, r.top + r.height);
  }
  return {left, top, right - left, bottom - top};
}

PixelRect Form1::seenPart(const Control& control) const {
  // Edges are inclusive here, as pixels are counted: a rectangle's right is its left plus its width less one.
  struct Edges {
    int left, top, right, bottom;
    bool empty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
  };
  const PixelRect place = pixelsOf(control.place());
  const int inset = control.border() ? 1 : 0;
  const Edges inner{inset, inset, place.width - 1 - inset, place.height - 1 - inset};
  Edges seen = inner;
  bool isAbove = false;
  forEachControl(*this, [&](const Control* c) {
    if (c == &control) {
      isAbove = true;
      return;
    }
    if (!isAbove || c->kind() == ControlKind::Timer) return;
    const PixelRect other = pixelsOf(c->place());
    const Edges covered{std::max(inner.left, other.left - place.left), std::max(inner.top, other.top - place.top),
                        std::min(inner.right, other.left - place.left + other.width - 1),
                        std::min(inner.bottom, other.top - place.top + other.height - 1)};
    if (covered.empty()) return;
    const bool top = covered.top == inner.top, bottom = covered.bottom == inner.bottom;
    const bool left = covered.left == inner.left, right = covered.right == inner.right;
    if (bottom && !top && covered.height() * 4 <= inner.height()) {
      seen.bottom = std::min(seen.bottom, covered.top - 1);
    } else if (top && !bottom && covered.height() * 4 <= inner.height()) {
      seen.top = std::max(seen.top, covered.bottom + 1);
    } else if (right && !left && covered.width() * 4 <= inner.width()) {
      seen.right = std::min(seen.right, covered.left - 1);
    } else if (left && !right && covered.width() * 4 <= inner.width()) {
      seen.left = std::max(seen.left, covered.right + 1);
    }
  });
  return {seen.left, seen.top, seen.width(), seen.height()};
}

const Control& Form1::firstInTabOrder() const { return *tabStops().front().front(); }

std::vector<std::vector<const Control*>> Form1::tabStops() const {
  std::vector<const Control*> focusable;
  for (const Control* c : controls()) {
    if (c->tabIndex() >= 0) focusable.push_back(c);
  }
  // Stable: a group's members keep the window's order of them, cell 0 to 80 and tile 0 to 8.
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
  std::vector<std::vector<const Control*>> stops;
  for (const Control* c : focusable) {
    if (stops.empty() || stops.back().front()->tabIndex() != c->tabIndex()) stops.emplace_back();
    stops.back().push_back(c);
  }
  return stops;
}

Control* Form1::find(std::string_view name, int index) {
  for (Control* c : controls()) {
    if (c->name() == name && c->index() == index) return c;
  }
  return nullptr;
}

void soundBeep(Form1& form) { ++form.PendingBeeps; }

}  // namespace porumea
