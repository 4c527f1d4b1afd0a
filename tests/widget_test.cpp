// The real widgets on the offscreen platform: the model reaches them, their events reach the handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/form1.h"
#include "app/window_colours.h"
#include "board/clock.h"
#include "events/keyboard.h"
#include "events/pointer.h"
#include "key_moves.h"
#include "press_pairs.h"
#include "qtview/caption_label.h"
#include "qtview/form_view.h"
#include "qtview/system_beep.h"
#include "window_fixture.h"

namespace porumea {
namespace {

class WidgetTest : public WindowTest {
 protected:
  QString captionOf(const Control& c) const { return static_cast<CaptionLabel*>(widget(c))->caption(); }
};

TEST_F(WidgetTest, EveryWidgetStandsAtItsPlaceWithItsVisibility) {
  for (const Control* c : form.controls()) {
    SCOPED_TRACE(c->displayName());
    QWidget* w = widget(*c);
    if (c->kind() == ControlKind::Timer) {
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), pixelPlaceOf(*c));
    EXPECT_EQ(w->isVisibleTo(view.get()), c->visible());
  }
  EXPECT_EQ(view->size(), windowSizeOf(form));
  EXPECT_EQ(view->windowTitle(), qtext(texts::windowCaption));
}

TEST_F(WidgetTest, StackingFollowsTheDrawingOrder) {
  QList<QWidget*> expected;
  for (const Control* c : form.controls()) {
    if (QWidget* w = widget(*c)) expected.push_back(w);
  }
  QList<QWidget*> actual;
  for (QObject* child : view->children()) {
    if (auto* w = qobject_cast<QWidget*>(child)) actual.push_back(w);
  }
  EXPECT_EQ(actual, expected);
  // Spot checks of what lies on top where controls overlap.
  EXPECT_EQ(view->childAt(widget(form.Label19[40])->geometry().center()), widget(form.Label19[40]));
  EXPECT_EQ(view->childAt(QPoint(pixelsOf(6360) + 5, pixelsOf(2590))), widget(form.Command7));
  EXPECT_EQ(view->childAt(widget(form.Text1)->geometry().center()), widget(form.Text1));
}

TEST_F(WidgetTest, TabWalksFromCommand1ThroughTheBoardAndTheTilesAsOneStopEach) {
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Command1));

  // The core's tab order, each group entered at its first member; hidden controls (Text5 at start-up) are passed
  // over, and the separators take no focus at all. Round to the start again.
  std::vector<const Control*> order;
  for (const auto& stop : form.tabStops()) {
    if (stop.front()->visible()) order.push_back(stop.front());
  }
  order.push_back(order.front());
  order.erase(order.begin());
  for (const Control* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget(*next)) << next->displayName();
  }
}

TEST_F(WidgetTest, ArrowKeysMoveOverTheBoardAndTabComesBackToTheCellLeft) {
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  widget(form.Label19[0])->setFocus();
  const std::pair<int, int> moves[] = {{Qt::Key_Left, 0}, {Qt::Key_Up, 0},     {Qt::Key_Right, 1}, {Qt::Key_Down, 10},
                                       {Qt::Key_End, 17}, {Qt::Key_Right, 17}, {Qt::Key_Home, 9},  {Qt::Key_Down, 18}};
  for (const auto& [key, cell] : moves) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    EXPECT_EQ(QApplication::focusWidget(), widget(form.Label19[cell])) << "after key " << key;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label19[80]));
  // Tab leaves the board for the tiles and Shift+Tab comes back to the cell it left.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label16[0]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label19[80]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label19[0]));
}

// The toolkit's double-click defaults are the rule the page counts presses by.
TEST_F(WidgetTest, RapidClicksOnAFilledCellCountMissesByTheDoubleClickRuleBothViewsShare) {
  EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), doubleClickMilliseconds);
  EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickDistance(), doubleClickDistance);
  QTest::mouseClick(widget(form.Command13), Qt::LeftButton);
  QTest::mouseClick(widget(form.Command1), Qt::LeftButton);
  int given = 0;
  while (form.ProblemGivens[0][given] == 0) ++given;
  // QTest keeps its clicks from ever making a double click, so the presses go to the window with time stamps of
  // the test's own, as the windowing system would deliver them.
  QWindow* window = view->windowHandle();
  const QPoint at = widget(form.Label19[given])->mapTo(view.get(), widget(form.Label19[given])->rect().center());
  int clock = QTest::lastMouseTimestamp + 10000;
  for (const auto& [gap, misses] : {std::pair{200, 5}, std::pair{350, 5}, std::pair{450, 10}}) {
    SCOPED_TRACE(gap);
    QTest::mouseClick(widget(form.Command1), Qt::LeftButton);
    clock = std::max(clock, QTest::lastMouseTimestamp) + 1000;
    // Ten clicks on a given cell, each a miss when it is a press of its own.
    for (int n = 0; n < 10; ++n, clock += gap) {
      qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                          Qt::NoModifier, clock);
      qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                          Qt::NoModifier, clock + 40);
    }
    QTest::lastMouseTimestamp = clock + 1000;
    EXPECT_EQ(form.MissCount, misses);
  }
}

// The keys of the core's table pressed on the widgets: from each corner and edge of the board and each end of the
// tiles, the focus lands where the table says.
TEST_F(WidgetTest, EveryMovingKeyAtEveryEdgeLeavesTheFocusWhereTheCoresTableSays) {
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  const auto qtKey = [](MoveKey key) -> std::pair<Qt::Key, Qt::KeyboardModifiers> {
    switch (key) {
      case MoveKey::Left: return {Qt::Key_Left, Qt::NoModifier};
      case MoveKey::Right: return {Qt::Key_Right, Qt::NoModifier};
      case MoveKey::Up: return {Qt::Key_Up, Qt::NoModifier};
      case MoveKey::Down: return {Qt::Key_Down, Qt::NoModifier};
      case MoveKey::RowStart: return {Qt::Key_Home, Qt::NoModifier};
      case MoveKey::RowEnd: return {Qt::Key_End, Qt::NoModifier};
      case MoveKey::FirstCell: return {Qt::Key_Home, Qt::ControlModifier};
      case MoveKey::LastCell: return {Qt::Key_End, Qt::ControlModifier};
    }
    return {Qt::Key_unknown, Qt::NoModifier};
  };
  for (const KeyMoves& moves : keyMovesTable) {
    const auto member = [&](int k) -> const Control& { return moves.tile ? form.Label16[k] : form.Label19[k]; };
    for (std::size_t k = 0; k < moveKeys.size(); ++k) {
      SCOPED_TRACE(std::string(moves.what) + " " + moveKeyName(moveKeys[k]));
      widget(member(moves.from))->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), widget(member(moves.from)));
      const auto [key, modifiers] = qtKey(moveKeys[k]);
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
      EXPECT_EQ(QApplication::focusWidget(), widget(member(moves.to[k])));
    }
  }
}

// Two presses on the board at the timings and distances of the core's table: the second is a press of its own, and a
// click on a given cell a miss, exactly where the core's rule says so. So a quick press on a neighbouring cell is
// never lost as the second half of a double click on the first.
TEST_F(WidgetTest, TwoPressesOnTheBoardAreADoubleClickWhereTheCoresRuleSays) {
  clickAt(form.Command13);
  clickAt(form.Command1);
  ASSERT_EQ(pixelsOf(form.Label19[1].place().left - form.Label19[0].place().left), cellPitch);
  ASSERT_EQ(pixelsOf(form.Label19[9].place().top - form.Label19[0].place().top), cellPitch);
  QWindow* window = view->windowHandle();
  const auto cellAt = [&](QPoint at) -> std::optional<int> {
    for (int i = 0; i < 81; ++i) {
      if (view->childAt(at) == widget(form.Label19[i])) return i;
    }
    return std::nullopt;
  };
  const auto given = [&](std::optional<int> i) { return i && form.ProblemGivens[0][*i] != 0; };
  // A press and its release 20 ms later, delivered to the window with the test's own time stamps as the windowing
  // system would deliver them (QTest keeps its own clicks from ever making a double click).
  const auto press = [&](QPoint at, int time) {
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, time);
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, time + 20);
  };
  int clock = QTest::lastMouseTimestamp + 10000;
  for (const PressPair& pair : pressPairs) {
    SCOPED_TRACE(pair.what);
    // Two given cells, or one, at the pair's distance: each press of its own there is a miss.
    std::optional<QPoint> first;
    for (int i = 0; i < 81 && !first; ++i) {
      const QPoint at = centreOf(form.Label19[i]);
      if (given(i) && given(cellAt(at + QPoint(pair.dx, pair.dy)))) first = at;
    }
    ASSERT_TRUE(first.has_value());
    clock = std::max(clock, QTest::lastMouseTimestamp) + 1000;
    QTest::lastMouseTimestamp = clock;
    QTest::mouseClick(widget(form.Command1), Qt::LeftButton);  // no misses yet, and a press far from the board
    clock = std::max(clock, QTest::lastMouseTimestamp) + 1000;
    ASSERT_EQ(form.MissCount, 0);
    press(*first, clock);
    press(*first + QPoint(pair.dx, pair.dy), clock + static_cast<int>(pair.gap));
    EXPECT_EQ(form.MissCount, pair.secondOfADoubleClick ? 1 : 2);
    clock += 2000;
    QTest::lastMouseTimestamp = clock;
  }
}

TEST_F(WidgetTest, AClickedCellOrTileIsWhereTabComesBack) {
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  QTest::mouseClick(widget(form.Label19[50]), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label19[50]));
  QTest::mouseClick(widget(form.Label16[4]), Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label19[50]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label16[4]));
}

TEST_F(WidgetTest, KeysPressTilesAndCellsAsClicksDoWithoutRepeating) {
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  QTest::mouseClick(widget(form.Command13), Qt::LeftButton);
  QTest::mouseClick(widget(form.Command1), Qt::LeftButton);
  const CellValues givens = form.ProblemGivens[0];
  const CellValues answers = form.ProblemAnswers[0];
  int open = 0;
  while (givens[open] != 0) ++open;

  // A digit presses the tile in its place from a button; the text box keeps its digits.
  widget(form.Command2)->setFocus();
  QTest::keyClick(widget(form.Command2), Qt::Key(Qt::Key_0 + answers[open]), Qt::NoModifier);
  EXPECT_TRUE(form.Label17.caption() == form.Label16[answers[open] - 1].caption());
  // With Ctrl held a digit is another key, and presses no tile.
  QTest::keyClick(widget(form.Command2), Qt::Key(Qt::Key_0 + answers[open] % 9 + 1), Qt::ControlModifier);
  EXPECT_TRUE(form.Label17.caption() == form.Label16[answers[open] - 1].caption());
  widget(form.Text1)->setFocus();
  QTest::keyClick(widget(form.Text1), Qt::Key_5);
  EXPECT_TRUE(form.Label17.caption() == form.Label16[answers[open] - 1].caption());
  EXPECT_TRUE(form.Text1.caption() == u"15");

  // Space on the focused open cell places the chosen symbol, exactly as a left click does.
  widget(form.Label19[open])->setFocus();
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(widget(form.Label19[open]), &held);
  EXPECT_EQ(form.Label19[open].backColour(), colourOpenCell) << "a key held down must not press";
  QTest::keyClick(widget(form.Label19[open]), Qt::Key_Space);
  EXPECT_TRUE(form.Label19[open].caption() == form.Label16[answers[open] - 1].caption());
  EXPECT_EQ(form.MissCount, 0);
  // Enter on the cell just filled is a click on a filled cell, which counts a miss as the mouse's does.
  QTest::keyClick(widget(form.Label19[open]), Qt::Key_Return);
  EXPECT_EQ(form.MissCount, 1);

  // Enter on a tile chooses it: its MouseDown and its Click.
  widget(form.Label16[0])->setFocus();
  QTest::keyClick(widget(form.Label16[0]), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), widget(form.Label16[1]));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(form.Label17.caption() == form.Label16[1].caption());
  EXPECT_EQ(form.SelectedTile, 1);
}

TEST_F(WidgetTest, StartUpWindowShowsTheModelAndIsSavedAsAScreenshot) {
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.Text3))->text(), QStringLiteral("-1:-1:-1"));
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.Text1))->text(), QStringLiteral("1"));
  EXPECT_FALSE(view->timer().isActive());
  EXPECT_EQ(static_cast<QPushButton*>(widget(form.Command12))->text(), qtext(texts::signsButton));
  EXPECT_EQ(captionOf(form.Label11), qtext(texts::howToText));

  const QImage shot = view->grab().toImage();
  ASSERT_TRUE(shot.save(QStringLiteral(SCREENSHOT_DIR "/startup.png")));
  const auto pixelInside = [&](const Control& c) { return shot.pixelColor(pixelPlaceOf(c).topLeft() + QPoint(3, 3)); };
  EXPECT_EQ(pixelInside(form.Label3), rgb(0x00C0FFFF));      // the message panel's light yellow
  EXPECT_EQ(pixelInside(form.Label19[0]), rgb(0x00FFFFFF));  // a blank cell's white
  EXPECT_EQ(pixelInside(form.Label9), rgb(0x00C0FFC0));      // the title's light green
}

// The window's greys are the core's, as the page's are, whatever palette the desktop's theme gives the application.
TEST(WindowColourTest, WhatNamesNoColourIsDrawnInTheWindowsOwnWhateverTheDesktopsTheme) {
  const QPalette before = QApplication::palette();
  QPalette theme(QColor(40, 40, 90), QColor(30, 60, 30));  // a dark theme's button and window colours
  theme.setColor(QPalette::Base, QColor(20, 20, 20));
  theme.setColor(QPalette::Text, QColor(250, 250, 0));
  QApplication::setPalette(theme);
  Form1 form;
  CountingBeep beep;
  {
    FormView view(form, beep);
    view.driveClockByHand();
    const QImage shot = view.grab().toImage();
    const auto inside = [&](const Control& c, int by) { return shot.pixelColor(pixelPlaceOf(c).topLeft() + QPoint(by, by)); };
    int labels = 0;
    for (const Control* c : form.controls()) {
      if (!c->visible() || form.isCovered(*c)) continue;
      SCOPED_TRACE(c->displayName());
      if (c->kind() == ControlKind::Label && !c->backColour()) {
        EXPECT_EQ(inside(*c, 1), rgb(colourWindowFace));
        ++labels;
      } else if (c->kind() == ControlKind::TextBox && !c->backColour()) {
        EXPECT_EQ(inside(*c, 3), rgb(colourBoxFace));
        EXPECT_EQ(view.widgetOf(*c)->palette().color(QPalette::Text), rgb(colourText));
      } else if (c->kind() == ControlKind::Button && !c->backColour()) {
        EXPECT_EQ(view.widgetOf(*c)->palette().color(QPalette::Button), rgb(colourButtonFace));
        EXPECT_EQ(view.widgetOf(*c)->palette().color(QPalette::ButtonText), rgb(colourText));
      }
    }
    EXPECT_GT(labels, 0);
  }
  QApplication::setPalette(before);
}

TEST_F(WidgetTest, TheFramesOfTheNumberBoxesCloseBesideTheirBoxes) {
  // "第 　　　問" and "お手つき回数　　　　回" are spaced so that 問 and 回 stand right of the boxes laid over
  // their gaps; drawn with full-width ideographic spaces they would wrap under the boxes instead.
  const QImage shot = view->grab().toImage();
  const auto inkRightOf = [&](const Control& box, const Control& frame) {
    const QRect b = widget(box)->geometry();
    const QRect f = widget(frame)->geometry();
    int ink = 0;
    for (int x = b.right() + 1; x <= f.right(); ++x) {
      for (int y = f.top(); y < b.bottom(); ++y) ink += shot.pixelColor(x, y).value() < 100 ? 1 : 0;
    }
    return ink;
  };
  EXPECT_GT(inkRightOf(form.Text1, form.Label1), 20) << "問 is not beside the problem number";
  EXPECT_GT(inkRightOf(form.Text2, form.Label4), 20) << "回 is not beside the miss count";
}

TEST_F(WidgetTest, DigitsProblemOnePlayedToTheSolvedMessageThroughWidgetEvents) {
  clickAt(form.Command13);
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.Text5))->text(), qtext(texts::digits));
  clickAt(form.Command1);
  EXPECT_TRUE(view->timer().isActive());
  EXPECT_EQ(view->timer().interval(), clockPeriodMilliseconds);
  EXPECT_EQ(beep.count, 0);

  std::vector<int> open;
  for (int i = 0; i < 81; ++i) {
    if (form.ProblemGivens[0][i] == 0) open.push_back(i);
  }
  ASSERT_FALSE(open.empty());
  for (int step = 0; step < 3; ++step) view->tick();
  for (int i : open) {
    clickAt(form.Label16[form.ProblemAnswers[0][i] - 1]);
    clickAt(form.Label19[i]);
    ASSERT_EQ(captionOf(form.Label19[i]), QString::fromStdU16String(form.Label18[i].caption()));
  }
  EXPECT_EQ(captionOf(form.Label3), qtext(texts::solvedMessage(u" 0: 0: 3")));
  EXPECT_EQ(beep.count, 1);
  EXPECT_FALSE(view->timer().isActive());
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.Text3))->text(), QString());
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.Text2))->text(), QStringLiteral("0"));
  ASSERT_TRUE(view->grab().save(QStringLiteral(SCREENSHOT_DIR "/solved.png")));
}

TEST_F(WidgetTest, ProverbOneWithReadingAndExplanationPlayedToTheSolvedMessage) {
  clickAt(form.Command14);
  EXPECT_EQ(captionOf(form.Label16[0]), QStringLiteral(u"暑"));
  EXPECT_EQ(captionOf(form.Label2),
            qtext(texts::proverbCaptionBefore) + QStringLiteral(" 1") + qtext(texts::proverbCaptionAfter));
  EXPECT_FALSE(widget(form.Label20)->isVisible());

  clickAt(form.Command9);
  EXPECT_TRUE(widget(form.Label20)->isVisible());
  EXPECT_EQ(captionOf(form.Label20), QStringLiteral(u"あつささむさもひがんまで"));
  EXPECT_EQ(static_cast<QPushButton*>(widget(form.Command9))->text(), qtext(texts::readingHide));

  clickAt(form.Command10);
  EXPECT_TRUE(widget(form.Label21)->isVisible());
  EXPECT_FALSE(widget(form.Command8)->isVisible());
  EXPECT_TRUE(captionOf(form.Label21).startsWith(qtext(texts::explanationHeading) + QStringLiteral(u"　春分の日、")));
  // The explanation covers the how-to panel, which stays visible underneath.
  EXPECT_TRUE(widget(form.Label11)->isVisible());
  EXPECT_EQ(view->childAt(widget(form.Label11)->geometry().center()), widget(form.Label21));
  ASSERT_TRUE(view->grab().save(QStringLiteral(SCREENSHOT_DIR "/proverb.png")));

  clickAt(form.Command10);
  clickAt(form.Command9);
  EXPECT_FALSE(widget(form.Label21)->isVisible());
  EXPECT_FALSE(widget(form.Label20)->isVisible());
  EXPECT_TRUE(widget(form.Command8)->isVisible());

  for (int i = 0; i < 81; ++i) {
    if (form.ProblemGivens[0][i] != 0) continue;
    clickAt(form.Label16[form.ProblemAnswers[0][i] - 1]);
    clickAt(form.Label19[i]);
  }
  view->tick();
  EXPECT_EQ(captionOf(form.Label3), qtext(texts::solvedMessage(u" 0: 0: 0")));
  EXPECT_EQ(beep.count, 1);
  EXPECT_TRUE(widget(form.Command1)->isVisible());
}

TEST_F(WidgetTest, ADoubleClickFillsACellOnceAndOnlyTheLeftButtonClicks) {
  clickAt(form.Command13);
  clickAt(form.Command1);
  int cell = 0;
  while (form.ProblemGivens[0][cell] != 0) ++cell;
  clickAt(form.Label16[form.ProblemAnswers[0][cell] - 1]);
  QTest::mouseDClick(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, centreOf(form.Label19[cell]));
  EXPECT_EQ(form.Label19[cell].backColour(), colourWhite);
  EXPECT_EQ(form.MissCount, 0);
  EXPECT_EQ(beep.count, 0);

  // A right press chooses the tile for the next click but is no click itself.
  const std::u16string chosen = form.Label17.caption();
  clickAt(form.Label16[4], Qt::RightButton);
  EXPECT_EQ(form.SelectedTile, 4);
  EXPECT_EQ(form.Label17.caption(), chosen);
}

TEST(SystemBeepTest, NoSoundDeviceIsNoError) {
  // Test machines have no sound server: the beep must fall back quietly and keep working.
  SystemBeep beep;
  beep.sound();
  beep.sound();
  SUCCEED();
}

}  // namespace
}  // namespace porumea
