// Prints the window's faces and named texts as JSON, for what reads them outside C++: the page's build cuts and
// names its fonts from the faces and names and colours the installed app from the window, and the tests in Python
// and JavaScript expect the game's words from the texts.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/faces.h"
#include "app/form1.h"
#include "app/texts.h"
#include "controls/units.h"

namespace {

// ASCII as it is, everything else as \u escapes of its UTF-16 units, so the output is plain ASCII.
std::string quoted(std::u16string_view text) {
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

std::string quoted(std::string_view ascii) { return quoted(std::u16string(ascii.begin(), ascii.end())); }

// A colour as CSS writes it, "#c0ffc0".
std::string cssColour(porumea::Colour colour) {
  const porumea::Rgb c = porumea::rgbOf(colour);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return quoted(std::string_view(text));
}

}  // namespace

int main() {
  std::string json = "{\"faces\": [";
  const char* separator = "\n  ";
  for (const porumea::Face& face : porumea::windowFaces()) {
    json += separator;
    json += "{\"windowName\": " + quoted(face.windowName) + ", \"desktopFamily\": " + quoted(face.desktopFamily) +
            ", \"pageFamily\": " + quoted(face.pageFamily) + ", \"pageFile\": " + quoted(face.pageFile) +
            ", \"fallbackFamily\": " + quoted(face.fallbackFamily) + ", \"genericFamily\": " +
            quoted(face.genericFamily) + ", \"ideographicSpace\": " + std::to_string(face.ideographicSpace) + "}";
    separator = ",\n  ";
  }
  json += "],\n\"texts\": {";
  separator = "\n  ";
  for (const auto& [name, text] : porumea::texts::namedTexts) {
    json += separator + quoted(name) + ": " + quoted(text);
    separator = ",\n  ";
  }
  // The installed app is named by the window's title and takes the colours of its title band.
  const porumea::Form1 form;
  const porumea::Colour band = form.Label9.backColour().value_or(porumea::colourWhite);
  json += "},\n\"window\": {\"name\": " + quoted(form.Label9.caption()) + ", \"themeColour\": " + cssColour(band) +
          ", \"backgroundColour\": " + cssColour(band) + "}}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
