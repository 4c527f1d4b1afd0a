// Line breaking, fitting and cutting of captions, from the advances a view measures: one rule for every view.
#include "text/line_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace porumea {
namespace {

// Closing brackets and marks, small kana, the prolonged sound mark and the iteration marks: a Japanese line does
// not start with one.
constexpr std::u16string_view noLineStart =
    u"、。，．・：；？！‼⁇⁈⁉゛゜ヽヾゝゞ々〻ー‐゠–〜～）〕］｝〉》」』】〙〗〟’”｠»"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    u"｡｣､･ｰｧｨｩｪｫｬｭｮｯ)]},.:;!?";
// Opening brackets: a Japanese line does not end with one.
constexpr std::u16string_view noLineEnd = u"（〔［｛〈《「『【〘〖〝‘“｟«｢([{";

bool isIn(std::u16string_view set, char32_t c) {
  return c <= 0xFFFF && set.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

// The separators a line may end with and keep past its measure: the Unicode space separators and the line and
// paragraph separators, the tab and the other layout controls.
bool isSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr char32_t ideographicSpace = 0x3000;

// Advances are fractions of a pixel; a line that overshoots by less than this still fits.
constexpr double tolerance = 1.0 / 64;
// How far a caption that does not fit may be tightened (per character, in ems) and flattened before it is cut.
constexpr double maxTightening = 0.15;
constexpr double tighteningStep = 0.25;  // pixels
constexpr double minFlattening = 0.85;
// A box's text is condensed in whole percent, never below a quarter of its width.
constexpr int narrowestStretch = 25;

// A character's ink in the whole pixels it touches, as it is drawn: views that take glyph boxes from different
// rasterisers agree on them.
MeasuredCharacter wholePixelsOut(MeasuredCharacter c) {
  c.inkLeft = std::floor(c.inkLeft + tolerance);
  c.inkTop = std::floor(c.inkTop + tolerance);
  c.inkRight = std::ceil(c.inkRight - tolerance);
  c.inkBottom = std::ceil(c.inkBottom - tolerance);
  return c;
}

// The caption as one unbroken line at one spacing: where each character starts.
struct Run {
  const std::vector<MeasuredCharacter>* characters;
  std::vector<double> x;  // the pen position at each boundary, 0 to the count

  int count() const { return static_cast<int>(characters->size()); }
  char32_t at(int k) const { return (*characters)[static_cast<std::size_t>(k)].first; }
  bool isSpaceAt(int k) const { return isSpace(at(k)); }
  double inkRight(int k) const { return wholePixelsOut((*characters)[static_cast<std::size_t>(k)]).inkRight; }
  double pen(int k) const { return x[static_cast<std::size_t>(k)]; }
};

// Advances are counted in whole 64ths of a pixel, cut down as FreeType hands them over, so that two views measuring
// the same face at the same size add up the same lengths however finely each measures.
double inSixtyFourths(double pixels) { return std::floor(pixels * 64 + 1e-6) / 64; }

// The ideographic space's spacing on top of its advance, so that it is set `share` of the em wide. A view whose face
// draws it at that width already needs none.
double ideographicNarrowing(const MeasuredCharacter& c, double share, double em) {
  return c.first == ideographicSpace && share != 1 ? share * em - inSixtyFourths(c.advance) : 0;
}

Run measure(const std::vector<MeasuredCharacter>& characters, double tightening, double ideographicShare, double em) {
  Run run{&characters, {0.0}};
  run.x.reserve(characters.size() + 1);
  for (const MeasuredCharacter& c : characters) {
    run.x.push_back(run.x.back() + inSixtyFourths(c.advance) + tightening + ideographicNarrowing(c, ideographicShare, em));
  }
  return run;
}

// One planned line: characters [start, end); alignment measures [start, measured), without trailing spaces or a
// hanging mark.
struct PlannedLine {
  int start;
  int end;
  int measured;
};

// Greedy lines of at most `width`: spaces stay at the end of a line. With `japanese`, a break that would start a
// line with a closing mark or small kana, or end one with an opening mark, is moved: the mark hangs past the measure
// when its ink still fits the width, otherwise characters go down to the next line. A break that cannot be moved
// stays between characters.
std::vector<PlannedLine> planLines(const Run& run, double width, bool japanese) {
  std::vector<PlannedLine> lines;
  const int n = run.count();
  int s = 0;
  while (s < n) {
    int e = s + 1;
    while (e < n && (run.isSpaceAt(e) || run.pen(e + 1) - run.pen(s) <= width + tolerance)) ++e;
    if (japanese && e < n && (mayNotStartLine(run.at(e)) || mayNotEndLine(run.at(e - 1)))) {
      if (!mayNotEndLine(run.at(e - 1)) && run.pen(e) - run.pen(s) + run.inkRight(e) <= width + tolerance) {
        int after = e + 1;
        while (after < n && run.isSpaceAt(after)) ++after;
        if (after == n || !mayNotStartLine(run.at(after))) {
          lines.push_back({s, after, e});
          s = after;
          continue;
        }
      }
      int b = e - 1;
      while (b > s && (run.isSpaceAt(b) || mayNotStartLine(run.at(b)) || mayNotEndLine(run.at(b - 1)))) --b;
      if (b > s) e = b;
    }
    int measured = e;
    while (measured > s + 1 && run.isSpaceAt(measured - 1)) --measured;
    lines.push_back({s, e, measured});
    s = e;
  }
  return lines;
}

double alignedX(Alignment alignment, double width, double used) {
  switch (alignment) {
    case Alignment::Right: return width - used;
    case Alignment::Centre: return (width - used) / 2;
    case Alignment::Left: break;
  }
  return 0;
}

// A box of ink: empty until a character with ink is added.
struct Ink {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;

  void add(double l, double t, double r, double b) {
    if (r <= l || b <= t) return;
    if (empty) {
      *this = {l, t, r, b, false};
      return;
    }
    left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
  }
};

CaptionLayout condensed(const std::vector<MeasuredCharacter>& characters, const FaceMetrics& face,
                        const CaptionRoom& room) {
  CaptionLayout laid;
  // A box draws every character at the face's own spacing.
  const Run run = measure(characters, 0, 1, face.em);
  const double natural = run.x.back();
  // Condensed rather than smaller: the digits keep their height, the one thing that keeps a narrow number legible.
  if (natural > room.width + tolerance) {
    const int stretch = std::max(narrowestStretch, static_cast<int>(std::floor(100 * room.width / natural)));
    laid.condensing = stretch / 100.0;
  }
  laid.lines.push_back(
      {0, run.count(), alignedX(room.alignment, room.width, natural * laid.condensing), std::ceil(face.ascent - tolerance)});
  laid.shown = 1;
  return laid;
}

}  // namespace

bool mayNotStartLine(char32_t c) { return isIn(noLineStart, c); }
bool mayNotEndLine(char32_t c) { return isIn(noLineEnd, c); }

CaptionLayout layOutCaption(const std::vector<MeasuredCharacter>& characters, const FaceMetrics& face,
                            const CaptionRoom& room) {
  if (characters.empty()) return {};
  if (room.fitting == Fitting::Condense) return condensed(characters, face, room);
  const double width = room.width, height = room.height, em = face.em;
  // Lines are one em apart, as the classic toolkits set them, and every baseline falls on a whole pixel.
  const double firstBaseline = std::ceil(face.ascent - tolerance);
  const double descent = std::ceil(face.descent - tolerance);
  const int lineRoom = std::max(1, 1 + static_cast<int>(std::floor((height - firstBaseline - descent) / em)));

  // The caption as the rule sets it if it fits; else with plain breaks between characters; else a little tighter.
  CaptionLayout laid;
  Run run = measure(characters, 0, room.ideographicSpace, em);
  std::vector<PlannedLine> plan;
  bool whole = false;
  const double loosest = room.fitting == Fitting::Tighten ? -maxTightening * em : 0;
  for (double tightening = 0; !whole && tightening >= loosest; tightening -= tighteningStep) {
    run = measure(characters, tightening, room.ideographicSpace, em);
    laid.tightening = tightening;
    for (bool japanese : {true, false}) {
      plan = planLines(run, width, japanese);
      whole = static_cast<int>(plan.size()) <= lineRoom;
      if (whole) break;
    }
  }
  if (!whole) {
    // Too long to keep whole: broken between characters at its own spacing, and cut where the label ends.
    laid.tightening = 0;
    run = measure(characters, 0, room.ideographicSpace, em);
    plan = planLines(run, width, false);
  }
  for (const MeasuredCharacter& c : characters) {
    if (c.first == ideographicSpace) {
      laid.ideographicNarrowing = ideographicNarrowing(c, room.ideographicSpace, em);
      break;
    }
  }

  for (std::size_t k = 0; k < plan.size(); ++k) {
    const PlannedLine& p = plan[k];
    const double used = run.pen(p.measured) - run.pen(p.start);
    laid.lines.push_back(
        {p.start, p.end, alignedX(room.alignment, width, used), firstBaseline + static_cast<double>(k) * em});
  }
  laid.shown = std::min(lineRoom, static_cast<int>(laid.lines.size()));

  // Within the lines that fit: a line whose ink reaches past a side moves in, and the block's ink moves up or
  // down into the seen part, or is flattened into it when it is a little too tall (a descender under a neighbour).
  Ink block;
  for (int k = 0; k < laid.shown; ++k) {
    CaptionLine& line = laid.lines[static_cast<std::size_t>(k)];
    Ink ink;
    for (int i = line.start; i < line.end; ++i) {
      const MeasuredCharacter c = wholePixelsOut(characters[static_cast<std::size_t>(i)]);
      const double pen = line.x + run.pen(i) - run.pen(line.start);
      ink.add(pen + c.inkLeft, line.baseline + c.inkTop, pen + c.inkRight, line.baseline + c.inkBottom);
    }
    if (ink.empty) continue;
    double dx = 0;
    if (ink.right > width) dx = width - ink.right;
    if (ink.left + dx < 0) dx = -ink.left;
    line.x += dx;
    block.add(ink.left + dx, ink.top, ink.right + dx, ink.bottom);
  }
  if (!block.empty) {
    const double tall = block.bottom - block.top;
    if (tall <= height) {
      if (block.top < 0)
        laid.shift = -block.top;
      else if (block.bottom > height)
        laid.shift = height - block.bottom;
    } else if (height / tall >= minFlattening) {
      laid.scale = height / tall;
      laid.shift = -block.top;
    } else if (block.top < 0) {
      laid.shift = -block.top;
    }
  }
  return laid;
}

}  // namespace porumea
