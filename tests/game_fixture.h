// A loaded window with a counting beep, and the user's actions on it as events through the dispatch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/form1.h"
#include "board/clock.h"
#include "counting_beep.h"

namespace porumea {

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    form.SystemBeep = &beep;
    onFormLoad(form);
  }

  void click(const Control& c) { dispatch(form, c, Event::Click); }
  void pressTile(int k) {
    dispatch(form, form.Label16[k], Event::MouseDown);
    dispatch(form, form.Label16[k], Event::Click);
  }
  void clickCell(int i) { click(form.Label19[i]); }
  void tick(int times = 1) {
    for (int t = 0; t < times; ++t) onTimer1Tick(form);
  }

  // Sets problem n in digits mode, as a user would: 数字, the number, 問題セット.
  void setDigits(int n) {
    click(form.Command13);
    form.Text1.setText(plainDigits(n));
    click(form.Command1);
  }
  // Sets problem n with an own word.
  void setWord(std::u16string_view word, int n) {
    click(form.Command11);
    form.Text5.setText(word);
    form.Text1.setText(plainDigits(n));
    click(form.Command1);
  }

  std::vector<int> openCells() const {
    std::vector<int> open;
    for (int i = 0; i < 81; ++i) {
      if (form.Label19[i].backColour() == colourOpenCell) open.push_back(i);
    }
    return open;
  }
  // The first tile whose caption is the answer of cell i.
  int tileFor(int i) const {
    for (int k = 0; k < 9; ++k) {
      if (form.Label16[k].caption() == form.Label18[i].caption()) return k;
    }
    return -1;
  }
  // The first tile whose caption is not the answer of cell i.
  int wrongTileFor(int i) const {
    for (int k = 0; k < 9; ++k) {
      if (form.Label16[k].caption() != form.Label18[i].caption()) return k;
    }
    return -1;
  }
  void fill(int i) {
    pressTile(tileFor(i));
    clickCell(i);
  }
  void miss(int i) {
    pressTile(wrongTileFor(i));
    clickCell(i);
  }
  int firstGiven() const {
    for (int i = 0; i < 81; ++i) {
      if (form.Label19[i].backColour() == colourWhite && !form.Label19[i].caption().empty()) return i;
    }
    return -1;
  }

  Form1 form;
  CountingBeep beep;
};

}  // namespace porumea
