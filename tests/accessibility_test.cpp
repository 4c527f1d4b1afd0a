// What a screen reader gets from the offscreen window: names and values through Qt's accessibility interfaces.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <memory>
#include <random>
#include <vector>

#include "app/form1.h"
#include "qtview/accessibility.h"
#include "qtview/form_view.h"
#include "window_fixture.h"

namespace porumea {
namespace {

const QString digits = QStringLiteral(u"１２３４５６７８９");

class AccessibilityTest : public WindowTest {
 protected:
  QAccessibleInterface* iface(const Control& c) const {
    QWidget* w = view->widgetOf(c);
    return w == nullptr ? nullptr : QAccessible::queryAccessibleInterface(w);
  }
  QString name(const Control& c) const { return iface(c)->text(QAccessible::Name); }
  QString value(const Control& c) const { return iface(c)->text(QAccessible::Value); }

  // 数字, then 問題セット with problem 1, as a user sets a problem.
  void setDigitsProblemOne() {
    clickAt(form.Command13);
    clickAt(form.Command1);
    ASSERT_FALSE(form.ProblemGivens.empty());
  }
  int firstOpenCell() const {
    for (int i = 0; i < 81; ++i) {
      if (form.ProblemGivens[0][i] == 0) return i;
    }
    return -1;
  }
  int answerTile(int cell) const { return form.ProblemAnswers[0][cell] - 1; }

  // Every widget's name and value as the model stands now, read back through Qt.
  void expectInStepWithTheModel() {
    for (const Control* c : form.controls()) {
      if (c->kind() == ControlKind::Timer) continue;
      SCOPED_TRACE(c->displayName());
      ASSERT_NE(iface(*c), nullptr);
      EXPECT_EQ(name(*c), accessibleNameOf(form, *c));
      EXPECT_EQ(value(*c), accessibleValueOf(form, *c));
    }
  }

};

TEST_F(AccessibilityTest, EveryControlIsNamedInJapaneseAtStartUp) {
  for (const Control* c : form.controls()) {
    if (c->kind() == ControlKind::Timer) continue;
    SCOPED_TRACE(c->displayName());
    ASSERT_NE(iface(*c), nullptr);
    const QString n = name(*c);
    EXPECT_FALSE(n.trimmed().isEmpty());
    EXPECT_EQ(n, n.simplified()) << "layout padding leaks into the spoken name";
  }

  struct Case {
    const Control* control;
    QString name;
    QString value;
  };
  const Case cases[] = {
      {&form.Label19[0], QStringLiteral(u"1行1列"), QStringLiteral(u"空白")},
      {&form.Label19[23], QStringLiteral(u"3行6列"), QStringLiteral(u"空白")},
      {&form.Label18[80], QStringLiteral(u"解答 9行9列"), QStringLiteral(u"空白")},
      {&form.Label16[0], QStringLiteral(u"文字 空白"), QString()},
      {&form.Label17, QStringLiteral(u"選択文字"), QStringLiteral(u"なし")},
      {&form.Text1, QStringLiteral(u"問題番号"), QStringLiteral("1")},
      {&form.Text2, QStringLiteral(u"お手つき回数"), QString()},
      {&form.Text3, QStringLiteral(u"時間"), QStringLiteral("-1:-1:-1")},
      {&form.Text5, QStringLiteral(u"ことば入力"), QString()},
      {&form.Label3, QStringLiteral(u"メッセージ"), QString()},
      {&form.Label20, QStringLiteral(u"読み"), QString()},
      {&form.Command13, QStringLiteral(u"数字"), QString()},
      {&form.Command12, QStringLiteral(u"記号"), QString()},
      {&form.Command10, QStringLiteral(u"解説"), QString()},
      {&form.Command3, QStringLiteral(u"▲"), QString()},
      {&form.Label9, QStringLiteral(u"ポルメア"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->displayName());
    EXPECT_EQ(name(*c.control), c.name);
    EXPECT_EQ(value(*c.control), c.value);
  }
  // The how-to panel's value is its text, spoken without the padding of the layout.
  EXPECT_TRUE(value(form.Label11).startsWith(QStringLiteral(u"遊び方 △▽や乱数で問題番号を選び")));
  EXPECT_EQ(iface(form.Command3)->text(QAccessible::Description), QStringLiteral(u"問題番号を1つ増やす"));
  EXPECT_EQ(iface(form.Label19[0])->role(), QAccessible::Button);
  EXPECT_EQ(iface(form.Label16[0])->role(), QAccessible::Button);
  EXPECT_EQ(iface(form.Label3)->role(), QAccessible::StaticText);
}

TEST_F(AccessibilityTest, CellsAndTilesFollowASetAndAPlacement) {
  setDigitsProblemOne();
  for (int i = 0; i < 81; ++i) {
    SCOPED_TRACE(i);
    const int given = form.ProblemGivens[0][i];
    EXPECT_EQ(value(form.Label19[i]), given == 0 ? QStringLiteral(u"空き") : QString(digits[given - 1]));
  }
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(name(form.Label16[k]), QStringLiteral(u"文字 ") + digits[k]);
    EXPECT_EQ(value(form.Label16[k]), QString());
  }

  const int cell = firstOpenCell();
  const int right = answerTile(cell);
  const int other = (right + 1) % 9;
  clickAt(form.Label16[other]);
  EXPECT_EQ(value(form.Label16[other]), QStringLiteral(u"選択中"));
  EXPECT_TRUE(iface(form.Label16[other])->state().checked);
  // Choosing another tile changes only Label17, yet the first tile must stop reading as selected.
  clickAt(form.Label16[right]);
  EXPECT_EQ(value(form.Label16[other]), QString());
  EXPECT_FALSE(iface(form.Label16[other])->state().checked);
  EXPECT_EQ(value(form.Label16[right]), QStringLiteral(u"選択中"));
  EXPECT_EQ(value(form.Label17), QString(digits[right]));

  clickAt(form.Label19[cell]);
  EXPECT_EQ(value(form.Label19[cell]), QString(digits[right]));
  EXPECT_EQ(value(form.Text2), QStringLiteral("0"));

  // A miss on a given cell shows in the count's value.
  int given = 0;
  while (form.ProblemGivens[0][given] == 0) ++given;
  clickAt(form.Label19[given]);
  EXPECT_EQ(beep.count, 1);
  EXPECT_EQ(value(form.Text2), QStringLiteral("1"));
  expectInStepWithTheModel();
}

TEST_F(AccessibilityTest, TheAnswerViewShowsEveryAnswerCellWithItsSymbol) {
  setDigitsProblemOne();
  clickAt(form.Command2);
  for (int i = 0; i < 81; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(name(form.Label18[i]), QStringLiteral(u"解答 ") + accessibleNameOf(form, form.Label19[i]));
    EXPECT_EQ(value(form.Label18[i]), QString(digits[form.ProblemAnswers[0][i] - 1]));
    EXPECT_FALSE(iface(form.Label18[i])->state().invisible);
    EXPECT_TRUE(iface(form.Label19[i])->state().invisible);
  }
  EXPECT_EQ(value(form.Text2), QStringLiteral("1"));

  clickAt(form.Command2);
  EXPECT_TRUE(iface(form.Label18[0])->state().invisible);
  EXPECT_FALSE(iface(form.Label19[0])->state().invisible);
  EXPECT_EQ(value(form.Text2), QStringLiteral("2"));
}

TEST_F(AccessibilityTest, ReadingAndExplanationPanelsCarryTheirTexts) {
  clickAt(form.Command14);
  clickAt(form.Command9);
  clickAt(form.Command10);
  EXPECT_EQ(name(form.Label20), QStringLiteral(u"読み"));
  EXPECT_EQ(value(form.Label20), QStringLiteral(u"あつささむさもひがんまで"));
  EXPECT_EQ(name(form.Label21), QStringLiteral(u"解説"));
  EXPECT_TRUE(value(form.Label21).startsWith(QStringLiteral(u"解 説 春分の日、"))) << value(form.Label21).toStdString();
  EXPECT_EQ(name(form.Command9), QStringLiteral(u"読みを消す"));
  EXPECT_EQ(name(form.Label16[0]), QStringLiteral(u"文字 暑"));
}

// A screen reader's press goes the way of a mouse click, so the game is playable without pointing.
TEST_F(AccessibilityTest, PressActionOnATileAndACellPlacesTheSymbol) {
  setDigitsProblemOne();
  const int cell = firstOpenCell();
  QAccessibleInterface* tile = iface(form.Label16[answerTile(cell)]);
  QAccessibleInterface* target = iface(form.Label19[cell]);
  ASSERT_TRUE(tile->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_FALSE(iface(form.Label3)->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::pressAction()));

  tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

  const QString symbol(digits[answerTile(cell)]);
  EXPECT_EQ(QString::fromStdU16String(form.Label19[cell].caption()), symbol);
  EXPECT_EQ(target->text(QAccessible::Value), symbol);
  EXPECT_EQ(iface(form.Label17)->text(QAccessible::Value), symbol);
  EXPECT_EQ(beep.count, 0);
}

// Whatever the user does, what Qt reports equals what the model says now: nothing is left stale.
TEST_F(AccessibilityTest, RandomPlayKeepsEveryNameAndValueInStep) {
  setDigitsProblemOne();
  std::vector<const Control*> targets;
  for (const Control* c : form.controls()) {
    if (c->kind() == ControlKind::Label || c->kind() == ControlKind::Button) targets.push_back(c);
  }
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
  for (int step = 0; step < 300; ++step) {
    const Control* c = targets[pick(random)];
    if (!c->visible()) continue;
    clickAt(*c);
    if (step % 50 == 49) {
      SCOPED_TRACE(step);
      expectInStepWithTheModel();
    }
  }
  expectInStepWithTheModel();
}

}  // namespace
}  // namespace porumea
