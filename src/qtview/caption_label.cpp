// Painting of a label: background, border, then the caption in the lines the core lays out from what Qt measures of
// it, in the part of the label that is seen.
#include "qtview/caption_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTransform>
#include <optional>

#include "app/window_colours.h"
#include "controls/units.h"
#include "qtview/fonts.h"

namespace porumea {
namespace {

// The line round a bordered label, the page's too.
QColor borderColour() {
  const Rgb c = rgbOf(colourLabelBorder);
  return QColor(c.red, c.green, c.blue);
}

// Letter spacing for every character: the narrower ideographic space, and any tightening of the whole caption.
QList<QTextLayout::FormatRange> spacing(const QString& text, qreal ideographicNarrowing, qreal tightening) {
  QList<QTextLayout::FormatRange> ranges;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qreal space = tightening + (text[i] == QChar(0x3000) ? ideographicNarrowing : 0);
    if (space == 0) continue;
    if (!ranges.isEmpty() && ranges.back().start + ranges.back().length == i &&
        ranges.back().format.fontLetterSpacing() == space) {
      ++ranges.back().length;
      continue;
    }
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(space);
    ranges.append({static_cast<int>(i), 1, format});
  }
  return ranges;
}

}  // namespace

struct CaptionLabel::Laid {
  std::unique_ptr<QTextLayout> layout;
  QTransform transform;  // from the layout's coordinates to the label's
  int shown = 0;
};

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CaptionLabel::setCaption(const QString& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  update();
}

void CaptionLabel::setBorder(bool border) {
  border_ = border;
  update();
}

void CaptionLabel::setHorizontalAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void CaptionLabel::setIdeographicSpaceWidth(qreal ems) {
  ideographicSpaceWidth_ = ems;
  update();
}

void CaptionLabel::setFitting(Fitting fitting) {
  fitting_ = fitting;
  update();
}

void CaptionLabel::setSeenPart(const QRect& seen) {
  seen_ = seen;
  update();
}

QRect CaptionLabel::innerRect() const {
  const int inset = border_ ? 1 : 0;
  return rect().adjusted(inset, inset, -inset, -inset);
}

QRect CaptionLabel::seenRect() const { return seen_ ? *seen_ : innerRect(); }

CaptionLabel::Laid CaptionLabel::layOutCaption() const {
  const QRect area = seenRect();
  const QFont face = font();
  const CaptionMeasure measured = measureCaption(caption_, face);
  CaptionRoom room;
  room.width = area.width();
  room.height = area.height();
  room.alignment = alignment_ & Qt::AlignRight     ? Alignment::Right
                   : alignment_ & Qt::AlignHCenter ? Alignment::Centre
                                                   : Alignment::Left;
  room.fitting = fitting_;
  room.ideographicSpace = ideographicSpaceWidth_;
  const CaptionLayout plan = porumea::layOutCaption(measured.characters, measured.face, room);

  Laid laid;
  laid.shown = plan.shown;
  laid.layout = std::make_unique<QTextLayout>(caption_, face);
  QTextLayout& layout = *laid.layout;
  layout.setFormats(spacing(caption_, plan.ideographicNarrowing, plan.tightening));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (const CaptionLine& p : plan.lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // Qt counts a line's columns in glyphs; a character above U+FFFF is two units of the text but one glyph.
    // Asked for the plan's characters, it ends the line where planned; where it does not, the count is corrected.
    const int end = measured.stops[static_cast<std::size_t>(p.end)];
    int columns = p.end - p.start;
    line.setNumColumns(columns);
    for (int tries = 0; tries < 8 && columns > 1 && line.textStart() + line.textLength() != end; ++tries) {
      columns += line.textStart() + line.textLength() < end ? 1 : -1;
      line.setNumColumns(columns);
    }
    line.setPosition(QPointF(p.x, p.baseline - line.ascent()));
  }
  // Anything Qt leaves over (it should leave nothing) goes on further lines, so that no character is dropped.
  const qreal em = measured.face.em;
  const qreal firstBaseline = plan.lines.empty() ? 0 : plan.lines.front().baseline;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room.width);
    line.setPosition(QPointF(0, firstBaseline + layout.lineCount() * em - em - line.ascent()));
  }
  layout.endLayout();

  laid.transform = QTransform::fromTranslate(area.left(), area.top());
  laid.transform.scale(1, plan.scale);
  laid.transform.translate(0, plan.shift);
  return laid;
}

std::vector<CaptionLabel::Line> CaptionLabel::captionLines() const {
  std::vector<Line> lines;
  if (caption_.isEmpty()) return lines;
  const Laid laid = layOutCaption();
  for (int i = 0; i < laid.layout->lineCount(); ++i) {
    const QTextLine line = laid.layout->lineAt(i);
    lines.push_back({line.textStart(), line.textLength(), i < laid.shown});
  }
  return lines;
}

void CaptionLabel::drawCaption(QPainter& painter) const {
  if (caption_.isEmpty()) return;
  const Laid laid = layOutCaption();
  painter.save();
  painter.setPen(palette().windowText().color());
  painter.setTransform(laid.transform, true);
  laid.layout->draw(&painter, QPointF(0, 0));
  painter.restore();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (border_) {
    painter.setPen(borderColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  painter.setClipRect(innerRect());
  drawCaption(painter);
  if (hasFocus() && focusShown_) {
    // The focus as an outline inside the label, in the text's colour, so it changes no layout and shows on every
    // fill the label can have.
    painter.setClipping(false);
    QPen pen(palette().color(QPalette::WindowText), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
  }
}

void CaptionLabel::keyPressEvent(QKeyEvent* event) {
  // A key used on a label the mouse focused shows the focus from then on.
  if (!focusShown_) {
    focusShown_ = true;
    update();
  }
  const bool control = event->modifiers() & Qt::ControlModifier;
  std::optional<MoveKey> move;
  switch (event->key()) {
    case Qt::Key_Left: move = MoveKey::Left; break;
    case Qt::Key_Right: move = MoveKey::Right; break;
    case Qt::Key_Up: move = MoveKey::Up; break;
    case Qt::Key_Down: move = MoveKey::Down; break;
    case Qt::Key_Home: move = control ? MoveKey::FirstCell : MoveKey::RowStart; break;
    case Qt::Key_End: move = control ? MoveKey::LastCell : MoveKey::RowEnd; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      // A key held down presses once, as a mouse button held down clicks once.
      if (!event->isAutoRepeat()) emit keyPressed();
      return;
    default:
      // Anything else goes on to the window, which presses a tile for a digit.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
  emit keyMoved(*move);
}

void CaptionLabel::focusInEvent(QFocusEvent* event) {
  // Shown when the keyboard brought the focus, not the mouse, which points at the label already (as browsers show
  // :focus-visible).
  focusShown_ = event->reason() != Qt::MouseFocusReason;
  emit focused();
  QWidget::focusInEvent(event);
  update();
}

void CaptionLabel::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void CaptionLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  emit mouseDown();
  event->accept();
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  const bool wasPressed = pressed_;
  pressed_ = false;
  event->accept();
  // A click is the left button's; any button's press counts as a mouse-down.
  if (wasPressed && inside && event->button() == Qt::LeftButton) emit clicked();
}

void CaptionLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a double click, not a second click: a player who double-clicks
  // a cell must not be charged a miss for clicking the cell just filled.
  pressed_ = false;
  event->accept();
}

}  // namespace porumea
