// Prints the window's faces and named texts as JSON, for what reads them outside C++: the page's build cuts and
// names its fonts from the faces, names and colours the installed app from the window and sets the window's own
// colours in the page's style sheet, and the tests in Python and JavaScript expect the game's words from the texts
// and the window's size.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/faces.h"
#include "app/form1.h"
#include "app/spoken_texts.h"
#include "app/texts.h"
#include "app/window_colours.h"
#include "controls/units.h"
#include "events/dispatch.h"
#include "text/json_text.h"

namespace {

std::string quoted(std::u16string_view text) { return porumea::jsonString(text); }

std::string quoted(std::string_view ascii) { return quoted(std::u16string(ascii.begin(), ascii.end())); }

// A colour as CSS writes it, "#c0ffc0".
std::string cssColour(porumea::Colour colour) {
  const porumea::Rgb c = porumea::rgbOf(colour);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return quoted(std::string_view(text));
}

// Whether a control can show characters the game's texts do not hold: a box the player types into, and the places a
// typed word's symbols go.
bool showsTypedText(const porumea::Control& control) {
  using porumea::ControlRole;
  switch (control.role()) {
    case ControlRole::TextBox:
    case ControlRole::Tile:
    case ControlRole::PlayCell:
    case ControlRole::AnswerCell:
    case ControlRole::ChosenSymbol: return true;
    default: return false;
  }
}

// The weights a face is drawn in by the window's controls, as CSS numbers; those of them that the window's first
// frame shows (a visible caption, or a visible text box, which the Load event may fill), with the characters it shows
// in each; and those that may show typed characters.
struct Weights {
  std::set<int> shown;
  std::map<int, std::set<char16_t>> firstFrame;
  std::set<int> typed;
};

std::string numbers(const std::set<int>& values) {
  std::string out = "[";
  for (const int value : values) out += (out.size() > 1 ? ", " : "") + std::to_string(value);
  return out + "]";
}

std::string numbers(const std::map<int, std::set<char16_t>>& values) {
  std::set<int> keys;
  for (const auto& [key, _] : values) keys.insert(key);
  return numbers(keys);
}

// {"400": "...", "700": "..."}: the characters of each weight, in code point order.
std::string texts(const std::map<int, std::set<char16_t>>& values) {
  std::string out = "{";
  for (const auto& [weight, characters] : values) {
    out += (out.size() > 1 ? ", \"" : "\"") + std::to_string(weight) + "\": ";
    out += quoted(std::u16string(characters.begin(), characters.end()));
  }
  return out + "}";
}

}  // namespace

int main() {
  // The window as its first frame shows it: after its Load event, which fills the clock's box.
  porumea::Form1 form;
  porumea::dispatch(form, porumea::Event::Load);
  std::string json = "{\"faces\": [";
  const char* separator = "\n  ";
  for (const porumea::Face& face : porumea::windowFaces()) {
    Weights weights;
    for (const porumea::Control* control : form.controls()) {
      const porumea::Font& font = control->font().name.empty() ? form.WindowFont : control->font();
      if (font.name != face.windowName) continue;
      const int weight = font.bold ? 700 : 400;
      weights.shown.insert(weight);
      if (control->visible() && (!control->caption().empty() || control->kind() == porumea::ControlKind::TextBox)) {
        weights.firstFrame[weight].insert(control->caption().begin(), control->caption().end());
      }
      if (showsTypedText(*control)) weights.typed.insert(weight);
    }
    json += separator;
    json += "{\"windowName\": " + quoted(face.windowName) + ", \"desktopFamily\": " + quoted(face.desktopFamily) +
            ", \"pageFamily\": " + quoted(face.pageFamily) + ", \"pageFile\": " + quoted(face.pageFile) +
            ", \"fallbackFamily\": " + quoted(face.fallbackFamily) +
            ", \"genericFamily\": " + quoted(face.genericFamily) +
            ", \"ideographicSpace\": " + std::to_string(face.ideographicSpace) +
            ", \"weights\": " + numbers(weights.shown) + ", \"firstFrameWeights\": " + numbers(weights.firstFrame) +
            ", \"firstFrameText\": " + texts(weights.firstFrame) +
            ", \"typedWeights\": " + numbers(weights.typed) + "}";
    separator = ",\n  ";
  }
  json += "],\n\"texts\": {";
  separator = "\n  ";
  for (const auto& [name, text] : porumea::texts::namedTexts) {
    json += separator + quoted(name) + ": " + quoted(text);
    separator = ",\n  ";
  }
  // What a screen reader is told, for the tests that listen to one: each control's name at start-up by its window
  // name, each cell's place, the words for an open and a blank cell and for no chosen symbol, and each announcement's
  // phrase with "{}" where its word or number goes.
  json += "},\n\"spoken\": {\"names\": {";
  separator = "\n  ";
  for (const porumea::Control* control : form.controls()) {
    const std::u16string name = porumea::spokenName(form, *control);
    if (name.empty()) continue;
    json += separator + quoted(control->displayName()) + ": " + quoted(name);
    separator = ",\n  ";
  }
  json += "},\n\"places\": [";
  for (int cell = 0; cell < 81; ++cell) json += (cell > 0 ? ", " : "") + quoted(porumea::spokenPlace(cell));
  json += "],\n\"openCell\": " + quoted(porumea::openCellWord) +
          ", \"blankCell\": " + quoted(porumea::spokenContent(form, form.Label19[0])) +
          ", \"noSymbol\": " + quoted(porumea::spokenContent(form, form.Label17)) +
          ",\n\"phrases\": {\"chosenSymbol\": " + quoted(porumea::chosenSymbolAnnouncement(u"{}")) +
          ", \"miss\": " + quoted(porumea::missAnnouncement(std::u16string_view(u"{}"))) +
          ", \"problemNumber\": " + quoted(porumea::problemNumberAnnouncement(u"{}")) +
          ", \"closedPanel\": " + quoted(porumea::closedPanelAnnouncement(u"{}")) + "}";
  // The installed app is named by the window's title and takes the colours of its title band; the window's client
  // area is its size in CSS pixels, the viewport that shows it whole at one to one.
  const porumea::Colour band = form.Label9.backColour().value_or(porumea::colourWhite);
  const porumea::PixelRect client = porumea::pixelsOf(form.Place);
  json += "},\n\"window\": {\"name\": " + quoted(form.Label9.caption()) + ", \"themeColour\": " + cssColour(band) +
          ", \"backgroundColour\": " + cssColour(band) + ", \"width\": " + std::to_string(client.width) +
          ", \"height\": " + std::to_string(client.height);
  // The window's own colours by the names the page's style sheet knows them by, which the page's build sets on it.
  json += ", \"colours\": {";
  separator = "";
  for (const porumea::NamedColour& named : porumea::windowColours) {
    json += separator + quoted(named.name) + ": " + cssColour(named.colour);
    separator = ", ";
  }
  json += "}}}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
