// How a caption is broken into lines: between characters, as Japanese is set; and the window's left-to-right layout
// whatever direction the application is given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QStringList>
#include <memory>
#include <string>

#include "app/faces.h"
#include "app/form1.h"
#include "app/texts.h"
#include "content/content_tables.h"
#include "events/dispatch.h"
#include "qtview/caption_label.h"
#include "qtview/fonts.h"
#include "qtview/form_view.h"
#include "window_fixture.h"

namespace porumea {
namespace {

QStringList linesOf(const CaptionLabel& label) {
  QStringList lines;
  for (const CaptionLabel::Line& line : label.captionLines()) lines << label.caption().mid(line.start, line.length);
  return lines;
}

// The marks a Japanese reader never expects at the start of a line, and the ones never at its end.
const QString closingMarks = QStringLiteral(u"、。，．）」』！？ーぁぃぅぇぉっゃゅょァィゥェォッャュョ");
const QString openingMarks = QStringLiteral(u"「『（");

// A line that breaks the rule, or empty.
QString ruleBreaker(const QStringList& lines) {
  for (qsizetype k = 0; k < lines.size(); ++k) {
    if (k > 0 && closingMarks.contains(lines[k].front())) return lines[k];
    const QString kept = lines[k].trimmed();
    if (k + 1 < lines.size() && !kept.isEmpty() && openingMarks.contains(kept.back())) return lines[k];
  }
  return {};
}

struct BreakCase {
  const char* name;
  const char16_t* text;
  int widthPixels;        // the measure: five ems of the 19-pixel Mincho, with or without room for a hanging mark
  int lineRoom;           // lines the label has room for
  const char16_t* lines;  // the expected lines, joined by "|"
};

std::ostream& operator<<(std::ostream& os, const BreakCase& c) { return os << c.name; }

constexpr int fiveEms = 5 * 19;
constexpr int fiveEmsAndAHang = fiveEms + 8;  // room for the ink of 。、」 (at most 7 pixels), not for a full glyph

const BreakCase breakCases[] = {
    {"FullStopHangsRatherThanStartALine", u"あいうえお。かきくけこ", fiveEmsAndAHang, 10, u"あいうえお。|かきくけこ"},
    {"CommaHangsRatherThanStartALine", u"あいうえお、かきくけこ", fiveEmsAndAHang, 10, u"あいうえお、|かきくけこ"},
    {"ClosingBracketHangsRatherThanStartALine", u"「あいうえ」かきくけ", fiveEmsAndAHang, 10, u"「あいうえ」|かきくけ"},
    {"FullStopWithoutRoomToHangTakesACharacterAlong", u"あいうえお。かきく", fiveEms, 10, u"あいうえ|お。かきく"},
    {"OpeningBracketGoesDownWithWhatItOpens", u"あいうえ「おか」き", fiveEms, 10, u"あいうえ|「おか」き"},
    {"SmallKanaTooWideToHangTakesACharacterAlong", u"あいうえおっかきくけ", fiveEmsAndAHang, 10,
     u"あいうえ|おっかきく|け"},
    {"ProlongedSoundMarkTakesACharacterAlong", u"あいうえおーかきく", fiveEms, 10, u"あいうえ|おーかきく"},
    {"TwoClosingMarksGoDownTogetherWithACharacter", u"あいうえお。」かき", fiveEmsAndAHang, 10, u"あいうえ|お。」かき"},
    {"RuleYieldsWhereTheTextWouldNotStayWhole", u"あいうえお。かきくけ", fiveEms, 2, u"あいうえお|。かきくけ"},
    {"MarksAloneBreakBetweenCharacters", u"。。。。。。。", fiveEms, 10, u"。。。。。|。。"},
    {"SpacesStayAtTheEndOfALine", u"あいうえお　かきくけ", fiveEms, 10, u"あいうえお　|かきくけ"},
    {"TextThatFitsIsOneLine", u"あいうえお", fiveEms, 10, u"あいうえお"},
    {"CharacterAboveFFFFIsNeverSplit", u"あいうえ𠮷かきくけ𠮷", fiveEms, 10, u"あいうえ𠮷|かきくけ𠮷"},
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, LinesAsJapaneseIsSet) {
  const BreakCase& c = GetParam();
  CaptionLabel label;
  label.setFont(qtFont({std::u16string(minchoFace), 14.25}));
  ASSERT_EQ(label.font().pixelSize(), 19);
  // A label with room for exactly `lineRoom` lines one em apart (the first line needs the face's full height).
  label.resize(c.widthPixels, 19 * (c.lineRoom - 1) + 22);
  label.setCaption(QString::fromUtf16(c.text));
  EXPECT_EQ(linesOf(label).join(u'|'), QString::fromUtf16(c.lines));
}

INSTANTIATE_TEST_SUITE_P(Captions, LineBreakTest, ::testing::ValuesIn(breakCases),
                         [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

class WindowCaptionTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LoadContentTables(form);
  }
  QStringList linesShown(Control& c, const std::u16string& text) {
    c.setCaption(text);
    view->sync();
    return linesOf(*static_cast<CaptionLabel*>(widget(c)));
  }
};

// Broken anywhere, these explanations put 、 or 。 at the start of a line of the explanation panel.
TEST_F(WindowCaptionTest, ExplanationsOnceBrokenBeforeAMarkKeepTheMarkOnItsLine) {
  for (int index : {1, 3, 8, 13, 28, 70, 90}) {
    SCOPED_TRACE(index);
    const std::u16string text = std::u16string(texts::explanationHeading) + form.ProverbExplanations[index];
    const QStringList lines = linesShown(form.Label21, text);
    EXPECT_EQ(ruleBreaker(lines), QString()) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.join(QString()), QString::fromStdU16String(text));
  }
}

TEST_F(WindowCaptionTest, EveryLongCaptionOfTheWindowFollowsTheRule) {
  std::vector<std::pair<Control*, std::u16string>> shown = {
      {&form.Label11, std::u16string(texts::howToText)},
      {&form.Label6, std::u16string(texts::bannerText)},
      {&form.Label3, std::u16string(texts::typeWordThenSet)},
      {&form.Label3, std::u16string(texts::sameCharacterTwice)},
      {&form.Label3, std::u16string(texts::chooseNumberThenSet)},
      {&form.Label3, std::u16string(texts::typeNineThenSet)},
      {&form.Label3, std::u16string(texts::tenMissesStartAgain)},
  };
  for (const std::u16string& e : form.ProverbExplanations) {
    shown.emplace_back(&form.Label21, std::u16string(texts::explanationHeading) + e);
  }
  for (auto& [control, text] : shown) {
    const QStringList lines = linesShown(*control, text);
    EXPECT_EQ(ruleBreaker(lines), QString()) << control->displayName() << ": " << lines.join(u'|').toStdString();
  }
}

// The page lays its captions out with the face table's reach above and below the baseline, which a browser does not
// tell; the desktop measures its installed faces. Were they to part, a caption would get a line more in one view.
TEST(FaceReach, TableMatchesTheInstalledFaces) {
  for (const Face& face : windowFaces()) {
    for (double points : {11.25, 14.25, 24.0}) {
      SCOPED_TRACE(QString::fromUtf16(face.windowName.data(), qsizetype(face.windowName.size())).toStdString() +
                   " " + std::to_string(points));
      const QFont font = qtFont({std::u16string(face.windowName), points});
      const QFontMetricsF metrics(font);
      EXPECT_NEAR(metrics.ascent(), face.ascent * font.pixelSize(), 1.0 / 32);
      EXPECT_NEAR(metrics.descent(), face.descent * font.pixelSize(), 1.0 / 32);
    }
  }
}

// An application set right to left (by its locale or by -reverse) lays every widget out right to left unless the
// window says otherwise. The game's window stays left to right and looks exactly as in a left-to-right application.
TEST(FixedDirection, WindowLooksTheSameUnderARightToLeftApplication) {
  const auto shoot = [](Qt::LayoutDirection direction) {
    QApplication::setLayoutDirection(direction);
    Form1 form;
    CountingBeep beep;
    FormView view(form, beep);
    // Digits mode shows the left-aligned entry box and the right-aligned caption beside it.
    view.send(Event::Click, &form.Command13);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    int mirrored = 0;
    for (const QWidget* child : view.findChildren<QWidget*>()) mirrored += child->layoutDirection() != Qt::LeftToRight;
    EXPECT_EQ(mirrored, 0) << "widgets laid out right to left";
    const QImage shot = view.grab().toImage();
    view.hide();
    return shot;
  };
  const QImage leftToRight = shoot(Qt::LeftToRight);
  const QImage rightToLeft = shoot(Qt::RightToLeft);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  ASSERT_EQ(leftToRight.size(), rightToLeft.size());
  int differing = 0;
  for (int y = 0; y < leftToRight.height(); ++y) {
    for (int x = 0; x < leftToRight.width(); ++x) differing += leftToRight.pixel(x, y) != rightToLeft.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace porumea
