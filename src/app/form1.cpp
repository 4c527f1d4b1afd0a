// The control table of Form1: every control at its place with its start-up look, in drawing order.
#include "app/form1.h"

#include "app/texts.h"

namespace porumea {
namespace {

Control label(std::string name, int index = -1) { return Control(ControlKind::Label, std::move(name), index); }
Control button(std::string name) { return Control(ControlKind::Button, std::move(name), -1); }
Control textBox(std::string name) { return Control(ControlKind::TextBox, std::move(name), -1); }

// Left or top edge of board column or row c: cells are 600 apart with a 120 gap after every third.
int cellEdge(int c) { return 360 + 600 * c + 120 * (c / 3); }

Control cell(const char* name, int i, bool border) {
  Control c = label(name, i);
  c.withPlace(cellEdge(i % 9), cellEdge(i / 9), 615, 615)
      .withBackColour(colourWhite)
      .withBorder(border)
      .withAlignment(Alignment::Centre)
      .withFont(texts::fontBrush, 24, true);
  return c;
}

Control commandButton(const char* name, std::u16string_view caption, Rect r, std::u16string_view font, double points,
                      int tabIndex) {
  Control c = button(name);
  c.withCaption(caption).withPlace(r.left, r.top, r.width, r.height).withFont(font, points).withTabIndex(tabIndex);
  return c;
}

Control picture(const char* name, int index, Rect r, int tabIndex) {
  Control c(ControlKind::Picture, name, index);
  c.withPlace(r.left, r.top, r.width, r.height).withTabIndex(tabIndex);
  return c;
}

}  // namespace

Form1::Form1() {
  using namespace texts;
  Caption = std::u16string(windowCaption);
  Place = {1140, 435, 10335, 10620};
  WindowFont = {std::u16string(fontBrush), 14.25, false, false, 128};

  // Buttons: the tab order starts at Command1, where the focus rests at start-up.
  Command11 = commandButton("Command11", u"ことば学習", {6360, 840, 1815, 375}, fontMincho, 11.25, 22);
  Command14 = commandButton("Command14", u"ことわざ百選", {8160, 840, 1935, 375}, fontMincho, 11.25, 25);
  Command13 = commandButton("Command13", u"数  字", {6360, 1200, 1815, 375}, fontMincho, 11.25, 24);
  Command12 = commandButton("Command12", u"記   号", {8160, 1200, 1935, 375}, fontMincho, 11.25, 23);
  Command1 = commandButton("Command1", u"問題セット", {8760, 1920, 1335, 615}, fontGothic, 11.25, 0);
  Command1.withBackColour(0x00008080);
  Command5 = commandButton("Command5", u"△", {7800, 2040, 375, 375}, fontGothic, 11.25, 15);
  Command3 = commandButton("Command3", u"▲", {8160, 2040, 375, 375}, fontGothic, 11.25, 2);
  Command7 = commandButton("Command7", u"乱  数", {6360, 2520, 1215, 375}, fontGothic, 11.25, 17);
  Command6 = commandButton("Command6", u"▽", {7800, 2520, 375, 375}, fontGothic, 11.25, 16);
  Command4 = commandButton("Command4", u"▼", {8160, 2520, 375, 375}, fontGothic, 11.25, 3);
  Command2 = commandButton("Command2", u"解答を見る", {8760, 2520, 1335, 375}, fontGothic, 11.25, 1);
  Command8 = commandButton("Command8", howToShow, {7680, 4920, 1935, 375}, fontGothic, 9, 18);
  Command9 = commandButton("Command9", readingShow, {2880, 6480, 1335, 375}, fontGothic, 11.25, 19);
  Command10 = commandButton("Command10", explanationShow, {4320, 6480, 1335, 375}, fontGothic, 11.25, 20);

  // Text boxes.
  Text1 = textBox("Text1");
  Text1.withPlace(6675, 2040, 735, 420).withCaption(u"1").withAlignment(Alignment::Centre).withFont(fontGothic, 14.25)
      .withTabIndex(4);
  Text2 = textBox("Text2");
  Text2.withPlace(8400, 3000, 375, 375).withAlignment(Alignment::Centre).withFont(fontGothic, 11.25).withTabIndex(5);
  Text3 = textBox("Text3");
  Text3.withPlace(7320, 4320, 2775, 495).withAlignment(Alignment::Centre).withFont(fontGothic, 18, true)
      .withTabIndex(6);
  Text5 = textBox("Text5");
  Text5.withPlace(7800, 1560, 2295, 330).withAlignment(Alignment::Left).withFont(fontMincho, 11.25).withVisible(false)
      .withTabIndex(21);

  // Labels outside the board.
  Label9 = label("Label9");
  Label9.withPlace(6360, 240, 3735, 495).withCaption(u"ポルメア").withBackColour(0x00C0FFC0).withForeColour(0x00FF00FF)
      .withAlignment(Alignment::Centre).withFont(fontPop, 18, false, true);
  Label10 = label("Label10");
  Label10.withPlace(6360, 1600, 1455, 375).withCaption(u"ことば入力").withAlignment(Alignment::Right)
      .withFont(fontMincho, 11.25).withVisible(false);
  Label1 = label("Label1");
  Label1.withPlace(6360, 2100, 1455, 495).withCaption(u"第 　　　問").withFont(fontGothic, 15.75);
  Label4 = label("Label4");
  Label4.withPlace(6960, 3120, 2295, 270).withCaption(u"お手つき回数　　　　回").withFont(fontGothic, 11.25);
  Label3 = label("Label3");
  Label3.withPlace(6360, 3480, 3735, 735).withBackColour(0x00C0FFFF).withForeColour(0x000000C0).withBorder(true)
      .withAlignment(Alignment::Centre).withFont(fontGothic, 11.25, true);
  Label7 = label("Label7");
  Label7.withPlace(6360, 4440, 855, 495).withCaption(u"時間").withAlignment(Alignment::Centre)
      .withFont(fontGothic, 15.75);
  Label11 = label("Label11");
  Label11.withPlace(6840, 5400, 3255, 3135).withCaption(howToText).withBackColour(colourWhite)
      .withForeColour(0x00008000).withBorder(true).withFont(fontGothic, 11.25);
  Label21 = label("Label21");
  Label21.withPlace(6840, 5400, 3255, 3135).withBackColour(colourWhite).withForeColour(0x00008000).withBorder(true)
      .withFont(fontMincho, 14.25).withVisible(false);
  Label2 = label("Label2");
  Label2.withPlace(240, 6480, 2295, 255).withCaption(u"ことわざ").withAlignment(Alignment::Centre)
      .withFont(fontGothic, 12);
  Label20 = label("Label20");
  Label20.withPlace(240, 7560, 5415, 375).withBackColour(colourWhite).withBorder(true)
      .withAlignment(Alignment::Centre).withFont(fontBrush, 14.25);
  Label8 = label("Label8");
  Label8.withPlace(240, 8400, 6015, 375).withCaption(u"Velquinギャラリー　パズルコーナー").withBackColour(0x00E0E0E0)
      .withForeColour(0x0000C000).withAlignment(Alignment::Centre).withFont(fontGothic, 18);
  Label12 = label("Label12");
  Label12.withPlace(240, 8760, 3495, 315).withCaption(webAddress).withForeColour(0x00008000).withFont(fontGothic, 11.25);
  Label15 = label("Label15");
  Label15.withPlace(4080, 8760, 3495, 255).withCaption(mailAddress).withForeColour(0x00008000)
      .withFont(fontGothic, 11.25);
  Label6 = label("Label6");
  Label6.withPlace(240, 9120, 9855, 975).withCaption(bannerText).withBackColour(0x00C0FFC0).withForeColour(0x00FF8080)
      .withFont(fontGothic, 14.25, true);
  Label13 = label("Label13");
  Label13.withPlace(8280, 10200, 1695, 255).withCaption(productionDate).withForeColour(0x00008080)
      .withFont(fontGothic, 11.25);

  // The board.
  for (int i = 0; i < 81; ++i) {
    Label18[i] = cell("Label18", i, false);
    Label19[i] = cell("Label19", i, true);
  }
  for (int k = 0; k < 9; ++k) {
    Label16[k] = label("Label16", k);
    Label16[k].withPlace(240 + 600 * k, 6960, 615, 615).withBackColour(colourWhite).withBorder(true)
        .withAlignment(Alignment::Centre).withFont(fontBrush, 24, true);
  }
  Label17 = label("Label17");
  Label17.withPlace(6000, 6960, 615, 615).withBackColour(0x00C0FFFF).withBorder(true).withAlignment(Alignment::Centre)
      .withFont(fontBrush, 24, true);
  Label5 = label("Label5");
  Label5.withPlace(5640, 6600, 1215, 375).withCaption(u"　選択文字").withFont(fontGothic, 11.25);

  // Block separators; Picture5's index order is not left to right.
  Picture5[1] = picture("Picture5", 1, {240, 240, 135, 5895}, 7 + 1);
  Picture5[0] = picture("Picture5", 0, {2160, 240, 135, 5895}, 7 + 0);
  Picture5[2] = picture("Picture5", 2, {4080, 240, 135, 5895}, 7 + 2);
  Picture5[3] = picture("Picture5", 3, {6000, 240, 135, 5895}, 7 + 3);
  for (int k = 0; k < 4; ++k) {
    Picture6[k] = picture("Picture6", k, {360, 240 + 1920 * k, 5655, 135}, 11 + k);
  }

  // Created running at 100 ms; the Load handler stops it before its first tick.
  Timer1 = Control(ControlKind::Timer, "Timer1", -1);
  Timer1.withInterval(100);
}

std::vector<Control*> Form1::controls() {
  std::vector<Control*> all;
  all.reserve(230);
  // Labels first: buttons, text boxes and separators are drawn above every label.
  for (auto& c : Label18) all.push_back(&c);
  for (auto& c : Label19) all.push_back(&c);
  for (auto& c : Label16) all.push_back(&c);
  for (Control* c : {&Label5, &Label17, &Label20, &Label2, &Label1, &Label4, &Label3, &Label7, &Label9, &Label10,
                     &Label11, &Label21, &Label8, &Label12, &Label15, &Label6, &Label13}) {
    all.push_back(c);
  }
  for (auto& c : Picture5) all.push_back(&c);
  for (auto& c : Picture6) all.push_back(&c);
  for (Control* c : {&Text1, &Text2, &Text3, &Text5, &Command1, &Command2, &Command3, &Command4, &Command5, &Command6,
                     &Command7, &Command8, &Command9, &Command10, &Command11, &Command12, &Command13, &Command14,
                     &Timer1}) {
    all.push_back(c);
  }
  return all;
}

std::vector<const Control*> Form1::controls() const {
  auto all = const_cast<Form1*>(this)->controls();
  return {all.begin(), all.end()};
}

Control* Form1::find(std::string_view name, int index) {
  for (Control* c : controls()) {
    if (c->name() == name && c->index() == index) return c;
  }
  return nullptr;
}

bool Form1::operator==(const Form1& other) const {
  auto mine = controls();
  auto theirs = other.controls();
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (!(*mine[i] == *theirs[i])) return false;
  }
  return Caption == other.Caption && SelectedTile == other.SelectedTile && MissCount == other.MissCount &&
         OpenCellCount == other.OpenCellCount && ElapsedSeconds == other.ElapsedSeconds &&
         ClockText == other.ClockText && ProblemGivens == other.ProblemGivens &&
         ProblemAnswers == other.ProblemAnswers && ProverbTexts == other.ProverbTexts &&
         ProverbReadings == other.ProverbReadings && ProverbExplanations == other.ProverbExplanations &&
         Random == other.Random;
}

void soundBeep(Form1& form) {
  if (form.SystemBeep != nullptr) form.SystemBeep->sound();
}

}  // namespace porumea
