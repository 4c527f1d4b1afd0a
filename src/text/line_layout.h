// The lines of a caption: broken between characters as Japanese is set, fitted into the room it has and cut, from
// the advances a view measured with its own faces, so that every view draws the same lines.
#pragma once

#include <string>
#include <vector>

#include "controls/control.h"

namespace porumea {

// One character of a caption (a code point with whatever combines with it) as a view's face sets it.
struct MeasuredCharacter {
  char32_t first = 0;    // its first code point, which the line-breaking rule reads
  double advance = 0;    // how far the pen moves over it at the face's own spacing, in pixels
  // Its ink from the pen position on the baseline, y downwards; a character without ink has left == right.
  double inkLeft = 0;
  double inkRight = 0;
  double inkTop = 0;
  double inkBottom = 0;
};

// The face's size as the view sets it, in pixels.
struct FaceMetrics {
  double em = 0;
  double ascent = 0;
  double descent = 0;
};

// Where a caption is drawn and how it may be fitted there.
struct CaptionRoom {
  double width = 0;   // the part of the control that is seen
  double height = 0;
  Alignment alignment = Alignment::Left;
  Fitting fitting = Fitting::Tighten;
  // The ideographic space's advance as a share of the em (see Face::ideographicSpace); 1 sets it as the face has it.
  double ideographicSpace = 1;
};

// One line: characters [start, end), its pen's start and its baseline, in the seen part's coordinates before the
// vertical placement.
struct CaptionLine {
  int start = 0;
  int end = 0;
  double x = 0;
  double baseline = 0;
};

struct CaptionLayout {
  std::vector<CaptionLine> lines;  // every character is on one, whether or not the line is seen
  int shown = 0;                   // the lines that fit; what follows them is cut
  double tightening = 0;           // letter spacing added after every character, in pixels (0 or less)
  // The spacing added after each ideographic space on top of `tightening`, so that it takes its share of the em.
  double ideographicNarrowing = 0;
  double condensing = 1;  // the glyphs' horizontal scale, below 1 where a one-line text is narrowed into its room
  // The vertical placement of the whole block: a point at y is drawn at scale × (y + shift).
  double shift = 0;
  double scale = 1;
};

// Lays out `characters` in `room`. Labels are broken into lines one em apart on whole-pixel baselines; a caption
// that would not fit its lines is set with plain breaks, then a little tighter, and what still does not fit is cut.
// A one-line box is never broken: its text is condensed just enough to fit.
CaptionLayout layOutCaption(const std::vector<MeasuredCharacter>& characters, const FaceMetrics& face,
                            const CaptionRoom& room);

// Whether a Japanese line may not start with `c` (closing marks, small kana, the prolonged sound mark), or end with it
// (opening marks).
bool mayNotStartLine(char32_t c);
bool mayNotEndLine(char32_t c);

}  // namespace porumea
