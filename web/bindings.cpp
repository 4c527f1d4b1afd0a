// The game for the page: one Form1 behind a small embind API, its controls named by their place in drawing order
// and described whole, in pixels and CSS, so that the page draws what it is given and tells no control by its name.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/faces.h"
#include "app/form1.h"
#include "app/spoken_texts.h"
#include "app/texts.h"
#include "app/worksheet.h"
#include "controls/control.h"
#include "controls/units.h"
#include "events/dispatch.h"
#include "events/pointer.h"
#include "events/keyboard.h"
#include "events/links.h"
#include "text/line_layout.h"

namespace porumea {
namespace {

using emscripten::val;

std::u16string fromJs(const val& text) {
  const auto length = text["length"].as<std::size_t>();
  std::u16string units(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>(text.call<int>("charCodeAt", i));
  return units;
}

// The start-up table goes to the page as one JSON text: a few hundred controls of a dozen properties each would
// otherwise cost thousands of crossings between WebAssembly and JavaScript before the first frame. A control's kind,
// role, alignment and fitting go in it as numbers, each the `value` of its member of the enums bound below, which is
// what the page compares them with (core.ControlKind.Label.value).
class JsonWriter {
 public:
  JsonWriter() { out_.reserve(1 << 14); }
  void text(std::u16string_view value) {
    out_ += u'"';
    // Runs that need no escape go in whole: most texts are one run.
    std::size_t from = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const char16_t c = value[i];
      const bool quoted = c == u'"' || c == u'\\';
      // Control characters must be escaped, and escaping every surrogate keeps a lone one intact through parsing.
      const bool coded = c < 0x20 || (c >= 0xD800 && c <= 0xDFFF);
      if (!quoted && !coded) continue;
      out_.append(value.substr(from, i - from));
      from = i + 1;
      if (quoted) {
        out_ += u'\\';
        out_ += c;
      } else {
        static constexpr char16_t hex[] = u"0123456789abcdef";
        out_ += u"\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out_ += hex[(c >> shift) & 0xF];
      }
    }
    out_.append(value.substr(from));
    out_ += u'"';
  }
  // A text of plain ASCII: the keys, names and CSS of the table (a family list holds quotes).
  void text(std::string_view ascii) {
    out_ += u'"';
    for (const char c : ascii) {
      if (c == '"' || c == '\\') out_ += u'\\';
      out_ += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    out_ += u'"';
  }
  void number(double value) {
    char digits[32];
    // Nearly every number is a whole one: written without the general formatter, which is slow in WebAssembly.
    int length = 0;
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
      length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr - digits);
    } else {
      length = std::snprintf(digits, sizeof digits, "%.17g", value);
    }
    out_.append(digits, digits + length);
  }
  void boolean(bool value) { out_ += value ? u"true" : u"false"; }
  void null() { out_ += u"null"; }
  // A member of one of the enums bound below, as its number.
  template <typename Enum>
  void member(Enum value) {
    number(static_cast<double>(static_cast<int>(value)));
  }
  // A colour as CSS writes it back ("rgb(192, 192, 192)"), so that an element's colour can be read off it.
  void colour(const std::optional<Colour>& value) {
    if (!value) return null();
    const Rgb c = rgbOf(*value);
    text("rgb(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")");
  }
  void place(const Rect& twips) { pixels(pixelsOf(twips)); }
  void pixels(const PixelRect& p) {
    raw(u"{");
    key("left"), number(p.left);
    key("top"), number(p.top);
    key("width"), number(p.width);
    key("height"), number(p.height);
    raw(u"}");
  }
  void raw(std::u16string_view punctuation) { out_ += punctuation; }
  void key(std::string_view name) {
    if (!out_.empty() && out_.back() != u'{' && out_.back() != u'[') out_ += u',';
    text(name);
    out_ += u':';
  }
  // What a screen reader is given of a control, the same words the desktop window gives.
  void spoken(const Form1& form, const Control& c) {
    const SpokenWords words = spokenWords(form, c);
    raw(u"{");
    key("name"), text(words.name);
    key("description"), text(words.description);
    key("content"), text(words.content);
    key("text"), text(words.text);
    key("chosen"), boolean(words.chosen);
    key("covered"), boolean(words.covered);
    raw(u"}");
  }
  // A face as CSS names it: the page's subset, the face the desktop draws with, its fallback, the generic family.
  // The window has a few hundred controls in a dozen fonts: each font's text is written once and then copied (its
  // reach is no whole number, which the general formatter writes slowly).
  void font(const Font& f) {
    static std::vector<std::pair<Font, std::u16string>> written;
    auto known = std::find_if(written.begin(), written.end(), [&](const auto& entry) { return entry.first == f; });
    if (known == written.end()) {
      JsonWriter json;
      json.fontText(f);
      known = written.insert(written.end(), {f, json.result()});
    }
    raw(known->second);
  }
  const std::u16string& result() const { return out_; }

 private:
  std::u16string out_;

  void fontText(const Font& f) {
    const Face& face = faceNamed(f.name);
    std::string family;
    for (const std::string_view name : {face.pageFamily, face.desktopFamily, face.fallbackFamily}) {
      family += "\"" + std::string(name) + "\", ";
    }
    family += face.genericFamily;
    raw(u"{");
    key("family"), text(family);
    key("pixels"), number(fontPixelsOf(f.points));
    key("bold"), boolean(f.bold);
    key("italic"), boolean(f.italic);
    // The face's reach above and below the baseline, in em, as the desktop reads it, for the captions' lines.
    key("ascent"), number(face.ascent);
    key("descent"), number(face.descent);
    raw(u"}");
  }
};

// The JSON text holds no surrogate unescaped, so the fast UTF-16 decoder may read it straight from memory.
val parsed(const JsonWriter& json) {
  static const val decoder = val::global("TextDecoder").new_(std::string("utf-16le"));
  const std::u16string& text = json.result();
  const auto units = emscripten::typed_memory_view(text.size() * 2, reinterpret_cast<const std::uint8_t*>(text.data()));
  return val::global("JSON").call<val>("parse", decoder.call<val>("decode", val(units)));
}

class Game {
 public:
  Game() : controls_(form_.controls()), tabStops_(controls_.size(), -1) {
    for (const Control* c : controls_) seen_.push_back(form_.seenPart(*c));
    const auto stops = form_.tabStops();
    for (std::size_t stop = 0; stop < stops.size(); ++stop) {
      for (const Control* c : stops[stop]) tabStops_[positionOf(*c)] = static_cast<int>(stop);
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The window itself: its caption, its client area in pixels, the font of controls that name none and the control
  // where the focus rests at start-up.
  val window() const {
    JsonWriter json;
    json.raw(u"{");
    json.key("caption"), json.text(form_.Caption);
    json.key("width"), json.number(pixelsOf(form_.Place.width));
    json.key("height"), json.number(pixelsOf(form_.Place.height));
    json.key("font"), json.font(form_.WindowFont);
    json.key("firstFocus"), json.number(static_cast<double>(positionOf(form_.firstInTabOrder())));
    // What a screen reader says of the keys as the board first takes the focus.
    json.key("keysHelp"), json.text(texts::keysHelp);
    // The parts a narrow screen shows one under another, in that order, each as the rectangle that holds its
    // controls; each control names its part by its index here.
    json.key("regions"), json.raw(u"[");
    for (const WindowRegion region : windowRegions) {
      if (region != windowRegions[0]) json.raw(u",");
      json.place(form_.extentOf(region));
    }
    json.raw(u"]");
    json.raw(u"}");
    return parsed(json);
  }

  // Every control as it stands, bottom first; a control's position in this list is its name in the API.
  val controls() const { return controlsFrom(0, static_cast<int>(controls_.size())); }

  int controlCount() const { return static_cast<int>(controls_.size()); }

  // The controls from position `first`, at most `count` of them: the page takes the table in parts, a part a turn,
  // so that no turn of its start-up is long.
  val controlsFrom(int first, int count) const {
    JsonWriter json;
    json.raw(u"[");
    const std::size_t from = static_cast<std::size_t>(std::clamp(first, 0, controlCount()));
    const std::size_t to = from + static_cast<std::size_t>(std::clamp(count, 0, controlCount() - static_cast<int>(from)));
    for (std::size_t i = from; i < to; ++i) {
      const Control& c = *controls_[i];
      if (i > from) json.raw(u",");
      json.raw(u"{");
      json.key("position"), json.number(static_cast<double>(i));
      json.key("kind"), json.member(c.kind());
      json.key("role"), json.member(c.role());
      // The element's id, for people and tests reading the page; the view never looks at it.
      json.key("id"), json.text(c.index() < 0 ? c.name() : c.name() + "-" + std::to_string(c.index()));
      json.key("place"), json.place(c.place());
      const auto region = form_.regionOf(c);
      json.key("region"), json.number(region ? static_cast<int>(*region) : -1);
      json.key("caption"), json.text(c.caption());
      json.key("visible"), json.boolean(c.visible());
      json.key("backColour"), json.colour(c.backColour());
      json.key("foreColour"), json.colour(c.foreColour());
      json.key("border"), json.boolean(c.border());
      json.key("alignment"), json.member(c.alignment());
      json.key("fitting"), json.member(c.fitting());
      // Where its caption is laid out: the part of a label a player sees, from the label's top left.
      if (c.kind() == ControlKind::Label) json.key("seen"), json.pixels(seen_[i]);
      json.key("font"), json.font(c.font().name.empty() ? form_.WindowFont : c.font());
      json.key("tabIndex"), json.number(c.tabIndex());
      // Its stop in the window's tab order (-1 for none): the page lays its elements out in this order. The play
      // cells share one stop, as do the tiles; each member says which cell or tile it is, for the keyboard's moves.
      json.key("tabStop"), json.number(tabStops_[i]);
      if (const auto cell = form_.playCellIndex(c)) {
        json.key("cell"), json.number(*cell);
        json.key("row"), json.number(*cell / 9);
      }
      // The answer cells stand in the board's rows too, in the play cells' places when the answers show.
      if (const auto cell = form_.answerCellIndex(c)) {
        json.key("answerCell"), json.number(*cell);
        json.key("row"), json.number(*cell / 9);
      }
      if (const auto tile = form_.tileIndex(c)) json.key("tile"), json.number(*tile);
      json.key("interval"), json.number(c.interval());
      // Whether a printed sheet keeps it: the board, the tiles and the proverb's texts.
      json.key("worksheet"), json.boolean(isOnWorksheet(form_, c));
      json.key("spoken"), json.spoken(form_, c);
      json.raw(u"}");
    }
    json.raw(u"]");
    return parsed(json);
  }

  // The lines of a caption of the control at `position`, laid out by the core from what the page measured with its
  // own faces, so that they are the desktop's lines. `measured` holds the face's em, ascent and descent, the room a
  // box gives its text (a label's room is what is seen of it), then six numbers for each character: its first code
  // point, its advance, and its ink's left, right, top and bottom from the pen on the baseline. The answer holds
  // the number of lines that fit, the tightening, the narrowing of the ideographic space, the condensing, the
  // vertical shift and scale, then four numbers for each line: its first character, the one after its last, its
  // pen's start and its baseline, in the seen part's coordinates.
  val layOutCaption(int position, const val& measured) const {
    if (position < 0 || static_cast<std::size_t>(position) >= controls_.size()) return val::null();
    const Control& c = *controls_[static_cast<std::size_t>(position)];
    const std::vector<double> numbers = emscripten::convertJSArrayToNumberVector<double>(measured);
    if (numbers.size() < 4) return val::null();
    const FaceMetrics face{numbers[0], numbers[1], numbers[2]};
    std::vector<MeasuredCharacter> characters;
    for (std::size_t i = 4; i + 6 <= numbers.size(); i += 6) {
      characters.push_back({static_cast<char32_t>(numbers[i]), numbers[i + 1], numbers[i + 2], numbers[i + 3],
                            numbers[i + 4], numbers[i + 5]});
    }
    CaptionRoom room;
    room.alignment = c.alignment();
    room.fitting = c.fitting();
    room.ideographicSpace = faceNamed(c.font().name.empty() ? form_.WindowFont.name : c.font().name).ideographicSpace;
    if (c.kind() == ControlKind::Label) {
      room.width = seen_[static_cast<std::size_t>(position)].width;
      room.height = seen_[static_cast<std::size_t>(position)].height;
    } else {
      room.width = numbers[3];
    }
    const CaptionLayout laid = porumea::layOutCaption(characters, face, room);
    std::vector<double> out = {static_cast<double>(laid.shown), laid.tightening, laid.ideographicNarrowing,
                               laid.condensing, laid.shift, laid.scale};
    for (const CaptionLine& line : laid.lines) {
      out.insert(out.end(), {static_cast<double>(line.start), static_cast<double>(line.end), line.x, line.baseline});
    }
    return val::global("Float64Array").new_(emscripten::typed_memory_view(out.size(), out.data()));
  }

  // Runs the handler of an event, if there is one; returns whether one ran. The window's Load and the timer's Tick
  // need no control (-1).
  bool send(Event event, int position) {
    if (position >= 0 && static_cast<std::size_t>(position) >= controls_.size()) return false;
    if (position < 0) {
      hear(nullptr);
      return dispatch(form_, event);
    }
    Control* control = controls_[static_cast<std::size_t>(position)];
    hear(control);
    return dispatch(form_, event, control);
  }

  // A key's press of a play cell (0 to 80) or a tile (0 to 8), sent as the click it stands for: the cell's Click, the
  // tile's MouseDown then its Click, heard as one event.
  bool pressPlayCell(int cell) {
    if (cell < 0 || cell >= 81) return false;
    hear(&form_.Label19[static_cast<std::size_t>(cell)]);
    return porumea::pressPlayCell(form_, cell);
  }
  bool pressTile(int tile) {
    if (tile < 0 || tile >= 9) return false;
    hear(&form_.Label16[static_cast<std::size_t>(tile)]);
    return porumea::pressTile(form_, tile);
  }

  // The user's typing reaches the model's text and nothing else: no handler runs on it, and the box already
  // shows it, so it is no change to report.
  bool type(int position, const val& text) {
    if (position < 0 || static_cast<std::size_t>(position) >= controls_.size()) return false;
    Control& control = *controls_[static_cast<std::size_t>(position)];
    if (control.kind() != ControlKind::TextBox) return false;
    control.setCaption(fromJs(text));
    control.clearChanges();
    return true;
  }

  // Follows a link to a problem (the address's fragment) with the player's own clicks and typing, heard as one
  // event: "none" for a fragment that is no link, "stopped" when a step's control is hidden in the window as it
  // stands (a player could not take it), "done" otherwise. The page reads the changes after it.
  std::string followLink(const val& fragment) {
    const auto steps = linkSteps(form_, fromJs(fragment));
    if (!steps) return "none";
    hear(nullptr);
    for (const LinkStep& step : *steps) {
      if (!takeLinkStep(form_, step)) return "stopped";
    }
    return "done";
  }

  // The controls whose properties changed since the last read, each with only what changed and what a screen
  // reader now says of it, with the others whose spoken words follow from those changes (controlsToTell), and the
  // beeps the handlers have asked for since then, which the page sounds; reading clears both.
  val changes() {
    const std::vector<bool> toTell = controlsToTell(form_);
    // What the window says of the events since the last read, the desktop's words; empty when nothing.
    const std::u16string announcement = heard_ ? announcementAfter(*heard_, form_) : std::u16string();
    JsonWriter json;
    json.raw(u"{");
    json.key("controls"), json.raw(u"[");
    bool first = true;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      Control& c = *controls_[i];
      const std::uint8_t flags = c.changes();
      if (!toTell[i]) continue;
      json.raw(first ? u"{" : u",{");
      first = false;
      json.key("position"), json.number(static_cast<double>(i));
      if (flags & changedCaption) json.key("caption"), json.text(c.caption());
      if (flags & changedVisible) json.key("visible"), json.boolean(c.visible());
      if (flags & changedBackColour) json.key("backColour"), json.colour(c.backColour());
      if (flags & changedInterval) json.key("interval"), json.number(c.interval());
      json.key("spoken"), json.spoken(form_, c);
      json.raw(u"}");
      c.clearChanges();
    }
    json.raw(u"]");
    json.key("beeps"), json.number(form_.PendingBeeps);
    json.key("announcement"), json.text(announcement);
    json.raw(u"}");
    form_.PendingBeeps = 0;
    heard_.reset();
    return parsed(json);
  }

 private:
  Form1 form_;
  std::vector<Control*> controls_;  // drawing order; the pointers stay valid for the life of form_
  std::vector<PixelRect> seen_;     // by position: what is seen of a label, where its caption is laid out
  std::vector<int> tabStops_;       // by position: its stop in the tab order, -1 for none
  // What the player had heard before the first event since the last read of the changes, and what the last of
  // those events came to.
  std::optional<HeardState> heard_;

  void hear(const Control* pressed) {
    if (!heard_) heard_ = heardState(form_, pressed);
    heard_->pressed = pressed;
  }

  std::size_t positionOf(const Control& control) const {
    return static_cast<std::size_t>(std::find(controls_.begin(), controls_.end(), &control) - controls_.begin());
  }
};

}  // namespace
}  // namespace porumea

namespace {

// The keyboard's moves and digits as the page asks for them: positions as numbers, -1 for a key that presses no tile.
int cellAfterKey(int cell, porumea::MoveKey key) { return porumea::cellAfter(cell, key); }
int tileAfterKey(int tile, porumea::MoveKey key) { return porumea::tileAfter(tile, key); }
int tileOfDigitKey(int codePoint) { return porumea::tileOfDigit(static_cast<char32_t>(codePoint)).value_or(-1); }

}  // namespace

EMSCRIPTEN_BINDINGS(porumea) {
  using porumea::Event;
  using porumea::Game;
  using porumea::MoveKey;
  emscripten::enum_<Event>("Event")
      .value("Load", Event::Load)
      .value("Click", Event::Click)
      .value("MouseDown", Event::MouseDown)
      .value("Tick", Event::Tick);
  // What a control is, as the control table gives it; a control's record carries each as its member's number.
  emscripten::enum_<porumea::ControlKind>("ControlKind")
      .value("Label", porumea::ControlKind::Label)
      .value("Button", porumea::ControlKind::Button)
      .value("TextBox", porumea::ControlKind::TextBox)
      .value("Picture", porumea::ControlKind::Picture)
      .value("Timer", porumea::ControlKind::Timer);
  emscripten::enum_<porumea::ControlRole>("ControlRole")
      .value("Button", porumea::ControlRole::Button)
      .value("TextBox", porumea::ControlRole::TextBox)
      .value("Tile", porumea::ControlRole::Tile)
      .value("PlayCell", porumea::ControlRole::PlayCell)
      .value("AnswerCell", porumea::ControlRole::AnswerCell)
      .value("ChosenSymbol", porumea::ControlRole::ChosenSymbol)
      .value("MessagePanel", porumea::ControlRole::MessagePanel)
      .value("NotePanel", porumea::ControlRole::NotePanel)
      .value("Caption", porumea::ControlRole::Caption)
      .value("Separator", porumea::ControlRole::Separator)
      .value("Timer", porumea::ControlRole::Timer);
  emscripten::enum_<porumea::Alignment>("Alignment")
      .value("Left", porumea::Alignment::Left)
      .value("Right", porumea::Alignment::Right)
      .value("Centre", porumea::Alignment::Centre);
  emscripten::enum_<porumea::Fitting>("Fitting")
      .value("Cut", porumea::Fitting::Cut)
      .value("Tighten", porumea::Fitting::Tighten)
      .value("Condense", porumea::Fitting::Condense);
  emscripten::enum_<MoveKey>("MoveKey")
      .value("Left", MoveKey::Left)
      .value("Right", MoveKey::Right)
      .value("Up", MoveKey::Up)
      .value("Down", MoveKey::Down)
      .value("RowStart", MoveKey::RowStart)
      .value("RowEnd", MoveKey::RowEnd)
      .value("FirstCell", MoveKey::FirstCell)
      .value("LastCell", MoveKey::LastCell);
  emscripten::function("cellAfter", &cellAfterKey);
  emscripten::function("tileAfter", &tileAfterKey);
  emscripten::function("tileOfDigit", &tileOfDigitKey);
  // The desktop toolkit's double-click rule, so that the page counts rapid presses as the desktop does.
  emscripten::class_<porumea::DoubleClicks>("DoubleClicks")
      .constructor<>()
      .function("isSecondPress", &porumea::DoubleClicks::isSecondPress);
  emscripten::class_<Game>("Game")
      .constructor<>()
      .function("window", &Game::window)
      .function("controls", &Game::controls)
      .function("controlCount", &Game::controlCount)
      .function("controlsFrom", &Game::controlsFrom)
      .function("send", &Game::send)
      .function("pressPlayCell", &Game::pressPlayCell)
      .function("pressTile", &Game::pressTile)
      .function("type", &Game::type)
      .function("followLink", &Game::followLink)
      .function("changes", &Game::changes)
      .function("layOutCaption", &Game::layOutCaption);
}
