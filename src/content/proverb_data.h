// The built-in proverb collection as compiled from proverbs.tsv: text, kana reading and explanation.
#pragma once

#include <array>
#include <string_view>

namespace porumea {

inline constexpr int proverbCount = 100;

struct ProverbRecord {
  std::u16string_view text;         // nine characters, the nine symbols of a puzzle
  std::u16string_view reading;      // hiragana only
  std::u16string_view explanation;  // plain Japanese
};

// Index 0 holds the proverb of problem 1.
extern const std::array<ProverbRecord, proverbCount> builtInProverbs;

}  // namespace porumea
