// Maps the faces the window names onto installed Japanese faces of the same kind, and measures captions in them for
// the core's line layout.
#pragma once

#include <QFont>
#include <QStringList>
#include <vector>

class QLineEdit;

#include "controls/control.h"
#include "text/line_layout.h"

namespace porumea {

// The installed face for a face name of the window (Gothic, Mincho, brush or pop), then its fallback.
QStringList fontFamiliesFor(const std::u16string& windowFace);
// Sizes go in pixels at 96 dpi (points × 4/3), so text keeps its size against places given in twips.
QFont qtFont(const Font& font);
// The width of the ideographic space in the window's face, as a share of the em (1 where the substitute matches).
double ideographicSpaceWidth(const Font& font);

// The room a one-line box gives its text, in pixels: inside its frame and its own margins.
qreal textRoom(const QLineEdit& box);
// A caption as Qt's faces set it, for the core's line layout: its characters, the text's offsets of their
// boundaries (0 to its length), and the face's size.
struct CaptionMeasure {
  std::vector<MeasuredCharacter> characters;
  std::vector<int> stops;
  FaceMetrics face;
};
CaptionMeasure measureCaption(const QString& text, const QFont& font);

// `font` condensed just enough that `text` fits `room` (never below a quarter of its width); `font` itself when the
// text fits already.
QFont condensedToFit(const QFont& font, const QString& text, qreal room);

}  // namespace porumea
