// A label as the window draws it: opaque, optional single border, its caption in the lines the core lays out
// (broken between characters as Japanese is set, fitted into what is seen of the label) and clipped.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "controls/control.h"
#include "events/keyboard.h"
#include "text/line_layout.h"

class QPainter;
class QTextLayout;

namespace porumea {

class CaptionLabel : public QWidget {
  Q_OBJECT

 public:
  explicit CaptionLabel(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setBorder(bool border);
  void setHorizontalAlignment(Qt::Alignment alignment);
  // The width of the ideographic space (U+3000) as a share of the em; 1 draws it as the face has it.
  void setIdeographicSpaceWidth(qreal ems);
  // How a caption too long for the label is fitted into it before it is cut.
  void setFitting(Fitting fitting);
  // The part of the label a player sees, which the caption is laid out in; the inside of the border when not set.
  void setSeenPart(const QRect& seen);

  // One line of the caption as laid out: a range of the caption's characters, and whether it fits the label (the
  // lines after the last that fits are cut).
  struct Line {
    int start = 0;
    int length = 0;
    bool shown = true;
  };
  // Every line the caption is laid out in, whether or not it falls inside the label.
  std::vector<Line> captionLines() const;
  // Draws the caption's text in the label's coordinates exactly as a paint does, but without the clip, so what a
  // paint would cut off can be seen.
  void drawCaption(QPainter& painter) const;

 signals:
  void mouseDown();
  void clicked();
  // With the focus: an arrow, Home or End (with Ctrl, the board's corners), and Space or Enter pressed once.
  void keyMoved(porumea::MoveKey key);
  void keyPressed();
  // The label takes the focus; sent before a screen reader hears of it.
  void focused();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Laid;
  Laid layOutCaption() const;
  QRect innerRect() const;
  QRect seenRect() const;

  QString caption_;
  bool border_ = false;
  bool pressed_ = false;  // a click is a press and a release on the same label
  bool focusShown_ = true;  // whether the focus, when the label has it, is drawn
  Qt::Alignment alignment_ = Qt::AlignLeft;
  qreal ideographicSpaceWidth_ = 1;
  Fitting fitting_ = Fitting::Tighten;
  std::optional<QRect> seen_;
};

}  // namespace porumea
