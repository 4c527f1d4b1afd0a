// The window at start-up: every control against the layout tables, then the Load event.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/faces.h"
#include "app/form1.h"
#include "events/dispatch.h"

namespace porumea {
namespace {

constexpr std::u16string_view gothic = gothicFace;
constexpr std::u16string_view mincho = minchoFace;
constexpr std::u16string_view brush = brushFace;
constexpr std::u16string_view pop = popFace;
constexpr auto none = std::nullopt;
constexpr auto L = Alignment::Left;
constexpr auto R = Alignment::Right;
constexpr auto C = Alignment::Centre;

struct Row {
  std::string name;
  int index;
  ControlKind kind;
  Rect place;
  std::u16string caption;
  bool visible;
  std::optional<Colour> back;
  std::optional<Colour> fore;
  bool border;
  Alignment alignment;
  std::u16string_view font;
  double points;
  bool bold;
  bool italic;
  int tabIndex;
};

std::vector<Row> expectedTable() {
  const auto B = ControlKind::Button;
  const auto T = ControlKind::TextBox;
  const auto Lb = ControlKind::Label;
  // One row per control, as the layout tables give them: kept one to a line so they read as a table.
  // clang-format off
  std::vector<Row> rows = {
      {"Command11", -1, B, {6360, 840, 1815, 375}, u"ことば学習", true, none, none, false, L, mincho, 11.25, false, false, 16},
      {"Command14", -1, B, {8160, 840, 1935, 375}, u"ことわざ百選", true, none, none, false, L, mincho, 11.25, false, false, 19},
      {"Command13", -1, B, {6360, 1200, 1815, 375}, u"数  字", true, none, none, false, L, mincho, 11.25, false, false, 18},
      {"Command12", -1, B, {8160, 1200, 1935, 375}, u"記   号", true, none, none, false, L, mincho, 11.25, false, false, 17},
      {"Command1", -1, B, {8760, 1920, 1335, 615}, u"問題セット", true, 0x00008080, none, false, L, gothic, 11.25, false, false, 0},
      {"Command5", -1, B, {7800, 2040, 375, 375}, u"△", true, none, none, false, L, gothic, 11.25, false, false, 9},
      {"Command3", -1, B, {8160, 2040, 375, 375}, u"▲", true, none, none, false, L, gothic, 11.25, false, false, 4},
      {"Command7", -1, B, {6360, 2520, 1215, 375}, u"乱  数", true, none, none, false, L, gothic, 11.25, false, false, 11},
      {"Command6", -1, B, {7800, 2520, 375, 375}, u"▽", true, none, none, false, L, gothic, 11.25, false, false, 10},
      {"Command4", -1, B, {8160, 2520, 375, 375}, u"▼", true, none, none, false, L, gothic, 11.25, false, false, 5},
      {"Command2", -1, B, {8760, 2520, 1335, 375}, u"解答を見る", true, none, none, false, L, gothic, 11.25, false, false, 3},
      {"Command8", -1, B, {7680, 4920, 1935, 375}, u"遊び方", true, none, none, false, L, gothic, 9, false, false, 12},
      {"Command9", -1, B, {2880, 6480, 1335, 375}, u"読み", true, none, none, false, L, gothic, 11.25, false, false, 13},
      {"Command10", -1, B, {4320, 6480, 1335, 375}, u"解　説", true, none, none, false, L, gothic, 11.25, false, false, 14},
      {"Text1", -1, T, {6675, 2040, 735, 420}, u"1", true, none, none, false, C, gothic, 14.25, false, false, 6},
      {"Text2", -1, T, {8400, 3000, 375, 375}, u"", true, none, none, false, C, gothic, 11.25, false, false, 7},
      {"Text3", -1, T, {7320, 4320, 2775, 495}, u"", true, none, none, false, C, gothic, 18, true, false, 8},
      {"Text5", -1, T, {7800, 1560, 2295, 330}, u"", false, none, none, false, L, mincho, 11.25, false, false, 15},
      {"Label9", -1, Lb, {6360, 240, 3735, 495}, u"ポルメア", true, 0x00C0FFC0, 0x00FF00FF, false, C, pop, 18, false, true, -1},
      {"Label10", -1, Lb, {6360, 1600, 1455, 375}, u"ことば入力", false, none, none, false, R, mincho, 11.25, false, false, -1},
      {"Label1", -1, Lb, {6360, 2100, 1455, 495}, u"第 　　　問", true, none, none, false, L, gothic, 15.75, false, false, -1},
      {"Label4", -1, Lb, {6960, 3120, 2295, 270}, u"お手つき回数　　　　回", true, none, none, false, L, gothic, 11.25, false, false, -1},
      {"Label3", -1, Lb, {6360, 3480, 3735, 735}, u"", true, 0x00C0FFFF, 0x000000C0, true, C, gothic, 11.25, true, false, -1},
      {"Label7", -1, Lb, {6360, 4440, 855, 495}, u"時間", true, none, none, false, C, gothic, 15.75, false, false, -1},
      {"Label11", -1, Lb, {6840, 5400, 3255, 3135},
       u"  遊び方　　△▽や乱数で問題番号を選び問題をセットします。ルールに従って答えを見つけたら　ことわざの９文字の中から答えの文字をクリックし選択文字の窓に表示されたのを確認してから答えの場所をクリックします。その文字が表示されれば正解です。間違っている時は音で知らせお手つきになります。お手つきを１０回するとやり直しです。解答を見るとお手つきが２回加算されます。",
       true, 0x00FFFFFF, 0x00008000, true, L, gothic, 11.25, false, false, -1},
      {"Label21", -1, Lb, {6840, 5400, 3255, 3135}, u"", false, 0x00FFFFFF, 0x00008000, true, L, mincho, 14.25, false, false, -1},
      {"Label2", -1, Lb, {240, 6480, 2295, 255}, u"ことわざ", true, none, none, false, C, gothic, 12, false, false, -1},
      {"Label20", -1, Lb, {240, 7560, 5415, 375}, u"", true, 0x00FFFFFF, none, true, C, brush, 14.25, false, false, -1},
      {"Label8", -1, Lb, {240, 8400, 6015, 375}, u"Velquinギャラリー　パズルコーナー", true, 0x00E0E0E0, 0x0000C000, false, C, gothic, 18, false, false, -1},
      {"Label6", -1, Lb, {240, 9120, 9855, 975},
       u"ポルメア（全３００問）" + std::u16string(37, u' ') + u"　　　" + std::u16string(10, u' ') + u"　" +
           u"ルール　　９Ｘ９のワクの空欄に９文字が縦９列・横９列のおよび太線で囲まれた３Ｘ３の各ブロックに重複しないように１文字ずつ入ります。",
       true, 0x00C0FFC0, 0x00FF8080, false, L, gothic, 14.25, true, false, -1},
      {"Label17", -1, Lb, {6000, 6960, 615, 615}, u"", true, 0x00C0FFFF, none, true, C, brush, 24, true, false, -1},
      {"Label5", -1, Lb, {5640, 6600, 1215, 375}, u"　選択文字", true, none, none, false, L, gothic, 11.25, false, false, -1},
  };
  // clang-format on
  const int edges[] = {360, 960, 1560, 2280, 2880, 3480, 4200, 4800, 5400};
  for (int i = 0; i < 81; ++i) {
    const Rect place{edges[i % 9], edges[i / 9], 615, 615};
    // The board is one tab stop, right after 問題セット, and the tiles the next.
    rows.push_back({"Label19", i, Lb, place, u"", true, 0x00FFFFFF, none, true, C, brush, 24, true, false, 1});
    rows.push_back({"Label18", i, Lb, place, u"", true, 0x00FFFFFF, none, false, C, brush, 24, true, false, -1});
  }
  for (int k = 0; k < 9; ++k) {
    rows.push_back({"Label16",
                    k,
                    Lb,
                    {240 + 600 * k, 6960, 615, 615},
                    u"",
                    true,
                    0x00FFFFFF,
                    none,
                    true,
                    C,
                    brush,
                    24,
                    true,
                    false,
                    2});
  }
  const auto P = ControlKind::Picture;
  const Rect vertical[] = {
      {2160, 240, 135, 5895}, {240, 240, 135, 5895}, {4080, 240, 135, 5895}, {6000, 240, 135, 5895}};
  const Rect horizontal[] = {
      {360, 240, 5655, 135}, {360, 2160, 5655, 135}, {360, 4080, 5655, 135}, {360, 6000, 5655, 135}};
  for (int k = 0; k < 4; ++k) {
    // Decoration: no tab stop.
    rows.push_back({"Picture5", k, P, vertical[k], u"", true, none, none, false, L, u"", 0, false, false, -1});
    rows.push_back({"Picture6", k, P, horizontal[k], u"", true, none, none, false, L, u"", 0, false, false, -1});
  }
  return rows;
}

TEST(ControlTable, EveryControlStartsAsTheLayoutTablesGiveIt) {
  Form1 form;
  std::set<const Control*> checked;
  for (const Row& row : expectedTable()) {
    SCOPED_TRACE(row.name + "(" + std::to_string(row.index) + ")");
    Control* c = form.find(row.name, row.index);
    ASSERT_NE(c, nullptr);
    checked.insert(c);
    EXPECT_EQ(c->kind(), row.kind);
    EXPECT_EQ(c->place(), row.place);
    EXPECT_TRUE(c->caption() == row.caption);
    EXPECT_EQ(c->visible(), row.visible);
    EXPECT_EQ(c->backColour(), row.back);
    EXPECT_EQ(c->foreColour(), row.fore);
    EXPECT_EQ(c->border(), row.border);
    if (row.kind != ControlKind::Button && row.kind != ControlKind::Picture) {
      EXPECT_EQ(c->alignment(), row.alignment);
    }
    if (row.kind != ControlKind::Picture) {
      EXPECT_TRUE(c->font().name == row.font);
      EXPECT_EQ(c->font().points, row.points);
      EXPECT_EQ(c->font().bold, row.bold);
      EXPECT_EQ(c->font().italic, row.italic);
      EXPECT_EQ(c->font().charset, 128);
    }
    EXPECT_EQ(c->tabIndex(), row.tabIndex);
  }
  // The three labels the game leaves to the maker: a web address, a mail address, a date.
  EXPECT_EQ(form.Label15.caption().substr(0, 4), u"メール　");
  EXPECT_EQ(form.Label13.caption().substr(0, 1), u"　");
  EXPECT_EQ(form.Label13.caption().substr(form.Label13.caption().size() - 2), u"制作");
  EXPECT_FALSE(form.Label12.caption().empty());
  for (const Control* c : {&form.Label12, &form.Label13, &form.Label15, &form.Timer1}) checked.insert(c);
  EXPECT_EQ(checked.size(), form.controls().size()) << "a control of the window is missing from the table";

  EXPECT_TRUE(form.Caption == u"Velquinギャラリー　ポルメア");
  EXPECT_EQ(form.Place, (Rect{1140, 435, 10335, 10620}));
  EXPECT_TRUE(form.WindowFont.name == brush);
  EXPECT_EQ(form.WindowFont.points, 14.25);
  EXPECT_EQ(form.Timer1.interval(), 100);
  EXPECT_EQ(form.SelectedTile, 0);
  EXPECT_EQ(form.MissCount, 0);
  EXPECT_EQ(form.OpenCellCount, 0);
  EXPECT_TRUE(form.ProblemGivens.empty());
  EXPECT_TRUE(form.ProverbTexts.empty());
}

// How a caption too long for its control is fitted is the window's, for every view: a label's is set tighter before
// it is cut, a box's number is condensed.
TEST(ControlTable, LabelsTightenAndBoxesCondenseTheirCaptions) {
  Form1 form;
  for (const Control* c : form.controls()) {
    SCOPED_TRACE(c->displayName());
    if (c->kind() == ControlKind::Label) {
      EXPECT_EQ(c->fitting(), Fitting::Tighten);
    } else if (c->kind() == ControlKind::TextBox) {
      EXPECT_EQ(c->fitting(), Fitting::Condense);
    }
  }
}

// What is seen of a label, where every view lays its caption out: inside its border, less a narrow strip along an
// edge that a control drawn above takes; a control over the middle or the whole of it takes nothing.
TEST(ControlTable, SeenPartLosesOnlyAStripAlongAnEdge) {
  Form1 form;
  // 乱数 covers the bottom 5 pixels of 第 問 and △ its last column; the problem number's box lies in its gap and
  // takes nothing.
  EXPECT_EQ(form.seenPart(form.Label1), (PixelRect{0, 0, 96, 28}));
  // The explanation panel lies over the whole how-to panel: only the border is taken.
  EXPECT_EQ(form.seenPart(form.Label11), (PixelRect{1, 1, 215, 207}));
  // The miss count's box stands in the gap of its caption, over its top edge but taller than a strip.
  EXPECT_EQ(form.seenPart(form.Label4), (PixelRect{0, 0, 153, 18}));
}

TEST(ControlTable, EveryControlLiesInsideTheClientArea) {
  Form1 form;
  for (const Control* c : form.controls()) {
    if (c->kind() == ControlKind::Timer) continue;
    SCOPED_TRACE(c->displayName());
    const Rect& r = c->place();
    EXPECT_GE(r.left, 240);
    EXPECT_GE(r.top, 240);
    EXPECT_LE(r.left + r.width, 10335 - 240);
    EXPECT_LE(r.top + r.height, 10620);
  }
}

TEST(ControlTable, DrawingOrderPutsPlayLayerOverAnswerLayerAndControlsOverLabels) {
  Form1 form;
  const auto all = form.controls();
  const auto position = [&](const Control& c) { return std::find(all.begin(), all.end(), &c) - all.begin(); };
  for (int i = 0; i < 81; ++i) EXPECT_LT(position(form.Label18[i]), position(form.Label19[i]));
  EXPECT_LT(position(form.Label11), position(form.Label21));
  std::ptrdiff_t lastLabel = 0;
  std::ptrdiff_t firstOther = static_cast<std::ptrdiff_t>(all.size());
  for (const Control* c : all) {
    if (c->kind() == ControlKind::Label)
      lastLabel = std::max(lastLabel, position(*c));
    else
      firstOther = std::min(firstOther, position(*c));
  }
  EXPECT_LT(lastLabel, firstOther);
}

TEST(ControlTable, LoadStopsTheTimerAndShowsTheStartUpClock) {
  Form1 form;
  ASSERT_TRUE(dispatch(form, Event::Load));
  EXPECT_EQ(form.Timer1.interval(), 0);
  EXPECT_EQ(form.ElapsedSeconds, -1);
  EXPECT_TRUE(form.ClockText == u"-1:-1:-1");
  EXPECT_TRUE(form.Text3.caption() == u"-1:-1:-1");
  EXPECT_TRUE(form.Text2.caption().empty());
  EXPECT_TRUE(form.Label3.caption().empty());
}

}  // namespace
}  // namespace porumea
