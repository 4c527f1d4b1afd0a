// Qt fonts for the window's faces as the face table describes them, and the fitting of numbers into their boxes.
#include "qtview/fonts.h"

#include <QFontInfo>
#include <QGlyphRun>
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

// The ink of a character that takes more than one unit of the text (above U+FFFF, or with marks): the union of its
// glyphs' outlines as Qt shapes it.
QRectF inkOf(const QString& character, const QFont& font) {
  QTextLayout layout(character, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QRectF ink;
  for (const QGlyphRun& glyphs : layout.glyphRuns()) {
    const QRawFont raw = glyphs.rawFont();
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    for (qsizetype g = 0; g < indexes.size(); ++g) {
      // Positions are from the line's top; the ink is wanted from the baseline.
      const QRectF box = raw.boundingRect(indexes[g]).translated(positions[g] - QPointF(0, layout.lineAt(0).ascent()));
      if (!box.isEmpty()) ink |= box;
    }
  }
  return ink;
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
      const QRectF ink = character.size() == 1 ? metrics.boundingRect(character.front()) : inkOf(character, font);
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
