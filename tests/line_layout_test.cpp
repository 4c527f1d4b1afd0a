// The core's layout of a caption from measured characters: the Japanese breaking rule with its hanging marks, the
// plain break, the tighter setting and the cut, the condensed box, and what makes two views' measures agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/line_layout.h"

namespace porumea {
namespace {

// A face 10 pixels to the em, reaching 8 above the baseline and 2 below, so a label 10 × n pixels tall has room for
// n lines: full-width characters one em wide, half-width ones half, marks whose ink takes the left 4 pixels.
constexpr double em = 10;
const FaceMetrics face{em, 8, 2};

bool isMark(char32_t c) { return std::u32string_view(U"。、」").find(c) != std::u32string_view::npos; }

std::vector<MeasuredCharacter> measured(std::u32string_view text) {
  std::vector<MeasuredCharacter> all;
  for (const char32_t c : text) {
    MeasuredCharacter m{c, c < 0x80 ? em / 2 : em};
    if (isMark(c)) m.inkLeft = 1, m.inkRight = 4, m.inkTop = -2, m.inkBottom = 1;
    else if (c != U' ' && c != U'\u3000') m.inkLeft = 0.5, m.inkRight = m.advance - 0.5, m.inkTop = -7, m.inkBottom = 1;
    all.push_back(m);
  }
  return all;
}

std::u32string linesOf(std::u32string_view text, const CaptionLayout& laid) {
  std::u32string joined;
  for (const CaptionLine& line : laid.lines) {
    if (!joined.empty()) joined += U'|';
    joined += text.substr(static_cast<std::size_t>(line.start), static_cast<std::size_t>(line.end - line.start));
  }
  return joined;
}

struct LineCase {
  const char* name;
  const char32_t* text;
  double width;
  int lineRoom;
  Fitting fitting;
  const char32_t* lines;  // joined by "|"
  int shown;
  double tightening;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

constexpr auto tighten = Fitting::Tighten;

const LineCase lineCases[] = {
    {"TextThatFitsIsOneLine", U"あいうえお", 50, 3, tighten, U"あいうえお", 1, 0},
    {"FullStopHangsWhereItsInkFits", U"あいうえお。かき", 54, 3, tighten, U"あいうえお。|かき", 2, 0},
    {"FullStopTakesACharacterAlongWhereItsInkDoesNotFit", U"あいうえお。かき", 53, 3, tighten, U"あいうえ|お。かき", 2, 0},
    {"OpeningMarkGoesDownWithWhatItOpens", U"あいうえ「おか", 50, 3, tighten, U"あいうえ|「おか", 2, 0},
    {"SpacesStayAtTheEndOfALine", U"あいうえお\u3000\u3000かき", 50, 3, tighten, U"あいうえお\u3000\u3000|かき", 2, 0},
    {"RuleYieldsToAPlainBreakToStayWhole", U"あいうえお。かきくけ", 50, 2, tighten, U"あいうえお|。かきくけ", 2, 0},
    {"TooLongByALittleIsSetTighter", U"あいうえおかきくけこさ", 100, 1, tighten, U"あいうえおかきくけこさ", 1, -1},
    {"ACaptionThatMayNotTightenIsCut", U"あいうえおかきくけこさ", 100, 1, Fitting::Cut, U"あいうえおかきくけこ|さ", 1, 0},
    {"TooLongToTightenIsCutAtItsOwnSpacing", U"あいうえおかきくけこさしす", 100, 1, tighten,
     U"あいうえおかきくけこ|さしす", 1, 0},
    {"NarrowIdeographicSpaceLeavesRoomForMore", U"あ\u3000\u3000\u3000\u3000い", 50, 1, tighten,
     U"あ\u3000\u3000\u3000\u3000い", 1, 0},
};

class LineLayoutTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineLayoutTest, LinesAsTheCoreSetsThem) {
  const LineCase& c = GetParam();
  const std::u32string_view text(c.text);
  CaptionRoom room{c.width, em * c.lineRoom, Alignment::Left, c.fitting, 0.5};
  const CaptionLayout laid = layOutCaption(measured(text), face, room);
  EXPECT_EQ(linesOf(text, laid), std::u32string(c.lines));
  EXPECT_EQ(laid.shown, c.shown);
  EXPECT_EQ(laid.tightening, c.tightening);
  // Baselines fall on whole pixels, one em apart.
  for (std::size_t k = 0; k < laid.lines.size(); ++k) EXPECT_EQ(laid.lines[k].baseline, 8 + em * static_cast<double>(k));
}

INSTANTIATE_TEST_SUITE_P(Captions, LineLayoutTest, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LineLayout, LinesAreAlignedWithoutTheirTrailingSpaces) {
  const std::u32string text = U"あいう\u3000";
  const auto characters = measured(text);
  const auto x = [&](Alignment alignment) {
    return layOutCaption(characters, face, {60, 10, alignment, Fitting::Tighten, 1}).lines.front().x;
  };
  EXPECT_EQ(x(Alignment::Left), 0);
  EXPECT_EQ(x(Alignment::Centre), 15);
  EXPECT_EQ(x(Alignment::Right), 30);
}

// Two views measure the same face to different fractions of a pixel; counted in whole 64ths they add up alike, and
// a line that just fits in one fits in the other.
TEST(LineLayout, MeasuresThatAgreeToA64thGiveTheSameLines) {
  const std::u32string text = U"あいうえおかきくけこ";
  auto coarse = measured(text);
  auto fine = measured(text);
  for (auto& c : coarse) c.advance = 640.0 / 64;
  for (auto& c : fine) c.advance = 640.9 / 64;
  const CaptionRoom room{100, 20, Alignment::Left, Fitting::Cut, 1};
  EXPECT_EQ(linesOf(text, layOutCaption(coarse, face, room)), U"あいうえおかきくけこ");
  EXPECT_EQ(linesOf(text, layOutCaption(fine, face, room)), U"あいうえおかきくけこ");
}

TEST(LineLayout, TheFaceDrawingTheIdeographicSpaceNarrowNeedsNoNarrowing) {
  const std::u32string text = U"第\u3000問";
  auto wide = measured(text);
  auto narrow = measured(text);
  narrow[1].advance = 7.5;
  const CaptionRoom room{100, 10, Alignment::Right, Fitting::Tighten, 0.75};
  const CaptionLayout fromWide = layOutCaption(wide, face, room);
  const CaptionLayout fromNarrow = layOutCaption(narrow, face, room);
  EXPECT_EQ(fromWide.ideographicNarrowing, -2.5);
  EXPECT_EQ(fromNarrow.ideographicNarrowing, 0);
  EXPECT_EQ(fromWide.lines.front().x, 100 - 27.5);
  EXPECT_EQ(fromNarrow.lines.front().x, 100 - 27.5);
}

struct CondenseCase {
  const char* name;
  const char32_t* text;
  double room;
  double condensing;
};

std::ostream& operator<<(std::ostream& os, const CondenseCase& c) { return os << c.name; }

// Half-width digits of 5 pixels: a box's number is condensed in whole percent, just enough, never below a quarter.
const CondenseCase condenseCases[] = {
    {"NumberThatFitsKeepsItsWidth", U"99", 10, 1},
    {"WiderNumberIsCondensedJustEnough", U"100", 10, 0.66},
    {"NeverBelowAQuarter", U"1234567890", 10, 0.25},
};

class CondenseTest : public ::testing::TestWithParam<CondenseCase> {};

TEST_P(CondenseTest, BoxNumberIsCondensedToFit) {
  const CondenseCase& c = GetParam();
  const CaptionLayout laid = layOutCaption(measured(c.text), face, {c.room, 0, Alignment::Centre, Fitting::Condense, 1});
  ASSERT_EQ(laid.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(laid.condensing, c.condensing);
  EXPECT_EQ(laid.tightening, 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CondenseTest, ::testing::ValuesIn(condenseCases),
                         [](const ::testing::TestParamInfo<CondenseCase>& info) { return std::string(info.param.name); });

// Ink past the seen part: a line reaching past the right edge moves in; a block a little too tall is flattened
// into the height, and one that fits but hangs below is moved up.
TEST(LineLayout, InkIsBroughtIntoTheSeenPart) {
  auto wide = measured(U"あい");
  wide[0].inkLeft = 3;
  wide[1].inkRight = 12;
  const CaptionLayout movedIn = layOutCaption(wide, face, {20, 10, Alignment::Left, Fitting::Tighten, 1});
  EXPECT_EQ(movedIn.lines.front().x, -2);

  auto deep = measured(U"あ");
  deep[0].inkTop = -8, deep[0].inkBottom = 3;  // 11 pixels of ink in a label 10 tall, its baseline at 8
  const CaptionLayout flattened = layOutCaption(deep, face, {10, 10, Alignment::Left, Fitting::Tighten, 1});
  EXPECT_DOUBLE_EQ(flattened.scale, 10.0 / 11);
  EXPECT_EQ(flattened.shift, 0);

  deep[0].inkTop = -6, deep[0].inkBottom = 3;
  const CaptionLayout moved = layOutCaption(deep, face, {10, 10, Alignment::Left, Fitting::Tighten, 1});
  EXPECT_EQ(moved.scale, 1);
  EXPECT_EQ(moved.shift, -1);
}

}  // namespace
}  // namespace porumea
