// The play clock: the start-up step, the tick and the clock text.
#pragma once

#include <cstdint>
#include <string>

namespace porumea {

class Form1;

// A whole number with a sign place: " 7" for 7, "-1" for -1.
std::u16string SignPlaceText(std::int64_t value);
// Hours, minutes and seconds of a number of seconds, each with a sign place, joined by ":".
std::u16string FormatClock(std::int64_t seconds);
// Plain decimal digits, as the miss count and the problem number are shown.
std::u16string plainDigits(std::int64_t value);

void onFormLoad(Form1& form);
void onTimer1Tick(Form1& form);

// Stops the clock and empties its box, as every end of an attempt does.
void stopClock(Form1& form);

}  // namespace porumea
