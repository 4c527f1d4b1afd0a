// A text as a JSON string for the tools and tests that print the window's texts for Python and JavaScript.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace porumea {

// ASCII as it is, everything else as \u escapes of its UTF-16 units, so the output is plain ASCII whatever the
// reader's idea of the console's encoding.
inline std::string jsonString(std::u16string_view text) {
  std::string out = "\"";
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + "\"";
}

}  // namespace porumea
