// Qt fonts for the window's faces as the face table describes them, and the fitting of numbers into their boxes.
#include "qtview/fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

#include "app/faces.h"
#include "controls/units.h"

namespace porumea {

QStringList fontFamiliesFor(const std::u16string& windowFace) {
  const Face& face = faceNamed(windowFace);
  return {QString::fromUtf8(face.desktopFamily.data(), qsizetype(face.desktopFamily.size())),
          QString::fromUtf8(face.fallbackFamily.data(), qsizetype(face.fallbackFamily.size()))};
}

QFont qtFont(const Font& font) {
  QFont f;
  f.setFamilies(fontFamiliesFor(font.name));
  f.setPixelSize(fontPixelsOf(font.points));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

double ideographicSpaceWidth(const Font& font) { return faceNamed(font.name).ideographicSpace; }

qreal textRoom(const QLineEdit& box) {
  // The box's panel as the line edit describes it to the style, and the two pixels it keeps on each side of its
  // text. Beyond this the line edit scrolls, and the start of a number would be cut.
  constexpr int sideMargin = 2;
  QStyleOptionFrame panel;
  panel.initFrom(&box);
  panel.rect = box.rect();
  panel.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  panel.features = QStyleOptionFrame::None;
  const QRect contents =
      box.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &box).marginsRemoved(box.textMargins());
  return contents.width() - 2 * sideMargin;
}

namespace {

// The ink of the character [from, from + length) of a laid-out line, from its pen position on the baseline. Across,
// the glyphs' outlines as designed, which is what a browser reports of the same face; up and down, Qt's glyph boxes,
// which hold the pixels a hinted glyph is drawn in.
QRectF inkOf(const QTextLine& line, int from, int length, QChar single, const QFontMetricsF& metrics) {
  const QPointF pen(line.cursorToX(from), line.ascent());
  QRectF outline, boxes;
  for (const QGlyphRun& glyphs : line.glyphRuns(from, length)) {
    const QRawFont raw = glyphs.rawFont();
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    for (qsizetype g = 0; g < indexes.size(); ++g) {
      const QRectF drawn = raw.pathForGlyph(indexes[g]).boundingRect().translated(positions[g] - pen);
      if (!drawn.isEmpty()) outline |= drawn;
      const QRectF box = raw.boundingRect(indexes[g]).translated(positions[g] - pen);
      if (!box.isEmpty()) boxes |= box;
    }
  }
  if (outline.isEmpty()) return {};
  if (length == 1) boxes = metrics.boundingRect(single);
  return QRectF(QPointF(outline.left(), boxes.top()), QPointF(outline.right(), boxes.bottom()));
}

}  // namespace

CaptionMeasure measureCaption(const QString& text, const QFont& font) {
  // The caption as one unbroken line at the face's own spacing: its characters' boundaries and pen positions.
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  CaptionMeasure measured;
  const QFontMetricsF metrics(font);
  qreal previous = 0;
  for (int i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !layout.isValidCursorPosition(i)) continue;
    const qreal x = line.cursorToX(i);
    if (!measured.stops.empty()) {
      const int start = measured.stops.back();
      const QString character = text.mid(start, i - start);
      const QRectF ink = inkOf(line, start, i - start, character.front(), metrics);
      MeasuredCharacter c;
      c.first = character.front().isHighSurrogate() && character.size() > 1
                    ? QChar::surrogateToUcs4(character[0], character[1])
                    : character.front().unicode();
      c.advance = x - previous;
      if (!ink.isEmpty()) c.inkLeft = ink.left(), c.inkRight = ink.right(), c.inkTop = ink.top(), c.inkBottom = ink.bottom();
      measured.characters.push_back(c);
    }
    measured.stops.push_back(i);
    previous = x;
  }
  const qreal em = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  measured.face = {em, metrics.ascent(), metrics.descent()};
  return measured;
}

QFont condensedToFit(const QFont& font, const QString& text, qreal room) {
  const CaptionMeasure measured = measureCaption(text, font);
  CaptionRoom box;
  box.width = room;
  box.fitting = Fitting::Condense;
  const CaptionLayout laid = layOutCaption(measured.characters, measured.face, box);
  if (laid.condensing == 1) return font;
  QFont condensed = font;
  condensed.setStretch(static_cast<int>(std::lround(laid.condensing * 100)));
  return condensed;
}

}  // namespace porumea
