// Mirrors Form1 into Qt widgets, in the units and colours the core gives, and keeps no state of its own.
#include "qtview/form_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "app/window_colours.h"
#include "qtview/accessibility.h"
#include "qtview/caption_label.h"
#include "controls/units.h"
#include "qtview/fonts.h"

namespace porumea {
namespace {

// A text box as the window's toolkit has it: the focus puts the caret at the end of the text and selects nothing,
// whichever way the focus came. (Qt selects all on Tab, which a screen reader then reads as a selection, one
// character short.)
class TextBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (hasSelectedText()) {
      deselect();
      end(false);
    }
  }
};

QRect pixels(const Rect& r) {
  const PixelRect p = pixelsOf(r);
  return {p.left, p.top, p.width, p.height};
}

QColor qtColour(Colour c) {
  const Rgb rgb = rgbOf(c);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

Qt::Alignment qtAlignment(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

QString qtText(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

FormView::FormView(Form1& form, Beep& beep, QWidget* parent) : QWidget(parent), form_(form), beep_(beep) {
  makeAccessibleWindow(this);
  setWindowTitle(qtText(form_.Caption));
  const PixelRect place = pixelsOf(form_.Place);
  setFixedSize(place.width, place.height);
  move(place.left, place.top);
  setFont(qtFont(form_.WindowFont));
  // The window is laid out left to right in every locale, and under -reverse too; its children inherit this.
  setLayoutDirection(Qt::LeftToRight);
  // The window's own colours, which the page draws too, whatever the desktop's theme; the children inherit them.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, qtColour(colourWindowFace));
  colours.setColor(QPalette::Button, qtColour(colourButtonFace));
  colours.setColor(QPalette::Base, qtColour(colourBoxFace));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    colours.setColor(role, qtColour(colourText));
  }
  setPalette(colours);

  // Created bottom first: Qt stacks later siblings above earlier ones, which is the drawing order.
  for (Control* control : form_.controls()) {
    QWidget* widget = createWidget(*control);
    widgets_.emplace_back(control, widget);
    if (widget != nullptr) apply(*control, widget, true);
    updateAccessibility(form_, *control, widget);
    control->clearChanges();
  }
  // The focus chain in the window's tab order. A group (the board, the tiles) is one stop: only its current
  // member takes the focus from Tab, the first at start-up; the arrow keys and the mouse make another current.
  // Qt chains only widgets that take the focus, so every member does while the chain is made.
  const auto stops = form_.tabStops();
  QWidget* previous = nullptr;
  for (const auto& stop : stops) {
    for (const Control* member : stop) {
      QWidget* widget = widgetOf(*member);
      if (stop.size() > 1) widget->setFocusPolicy(Qt::TabFocus);
      if (previous != nullptr) setTabOrder(previous, widget);
      previous = widget;
    }
  }
  for (const auto& stop : stops) {
    for (std::size_t i = 1; i < stop.size(); ++i) widgetOf(*stop[i])->setFocusPolicy(Qt::ClickFocus);
  }

  connect(&timer_, &QTimer::timeout, this, &FormView::tick);

  // The Load event runs before the window is first shown; it stops the timer before any tick.
  send(Event::Load);
}

QWidget* FormView::createWidget(Control& control) {
  switch (control.kind()) {
    case ControlKind::Label: {
      auto* label = new CaptionLabel(this);
      label->setBorder(control.border());
      label->setHorizontalAlignment(qtAlignment(control.alignment()));
      label->setIdeographicSpaceWidth(
          ideographicSpaceWidth(control.font().name.empty() ? form_.WindowFont : control.font()));
      label->setFitting(control.fitting());
      const PixelRect seen = form_.seenPart(control);
      label->setSeenPart(QRect(seen.left, seen.top, seen.width, seen.height));
      const Control* target = &control;
      // Only the tiles and the play cells handle mouse events; dispatch ignores the rest.
      connect(label, &CaptionLabel::mouseDown, this, [this, target] { send(Event::MouseDown, target); });
      connect(label, &CaptionLabel::clicked, this, [this, target] { send(Event::Click, target); });
      // The keyboard: the same presses a left click sends, and moves of the focus within the board or the tiles.
      if (const auto cell = form_.playCellIndex(control)) {
        connect(label, &CaptionLabel::focused, this, [this, target, label] {
          makeCurrent(form_.Label19, *target);
          // The keys are told once, as the board first takes the focus.
          describeFocusedCell(form_, *target, label, !keysTold_);
          keysTold_ = true;
        });
        connect(label, &CaptionLabel::keyPressed, this, [this, target] { pressByKey(*target); });
        connect(label, &CaptionLabel::keyMoved, this,
                [this, cell](MoveKey key) { moveFocus(form_.Label19[*cell], form_.Label19[cellAfter(*cell, key)]); });
      } else if (const auto tile = form_.tileIndex(control)) {
        connect(label, &CaptionLabel::focused, this, [this, target] { makeCurrent(form_.Label16, *target); });
        connect(label, &CaptionLabel::keyPressed, this, [this, target] { pressByKey(*target); });
        connect(label, &CaptionLabel::keyMoved, this,
                [this, tile](MoveKey key) { moveFocus(form_.Label16[*tile], form_.Label16[tileAfter(*tile, key)]); });
      }
      return label;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(this);
      button->setAutoDefault(false);
      const Control* target = &control;
      connect(button, &QPushButton::clicked, this, [this, target] { send(Event::Click, target); });
      return button;
    }
    case ControlKind::TextBox: {
      auto* edit = new TextBox(this);
      edit->setMaxLength(std::numeric_limits<int>::max());  // the boxes have no length limit
      edit->setAlignment(qtAlignment(control.alignment()) | Qt::AlignVCenter);
      Control* target = &control;
      // Typing changes only the model's text; no handler runs on it.
      connect(edit, &QLineEdit::textEdited, this, [target](const QString& text) {
        target->setCaption(text.toStdU16String());
        target->clearChanges();
      });
      return edit;
    }
    case ControlKind::Picture: {
      // Decoration only: no focus.
      auto* bar = new QWidget(this);
      bar->setAutoFillBackground(true);
      return bar;
    }
    case ControlKind::Timer: return nullptr;
  }
  return nullptr;
}

void FormView::apply(Control& control, QWidget* widget, bool everything) {
  const std::uint8_t changes = everything ? 0xFF : control.changes();
  if (everything) {
    widget->setGeometry(pixels(control.place()));
    widget->setFont(control.font().name.empty() ? font() : qtFont(control.font()));
    QPalette palette = widget->palette();
    if (control.foreColour()) {
      palette.setColor(QPalette::WindowText, qtColour(*control.foreColour()));
      palette.setColor(QPalette::ButtonText, qtColour(*control.foreColour()));
    }
    widget->setPalette(palette);
  }
  if (changes & changedBackColour) {
    QPalette palette = widget->palette();
    const auto colour = control.backColour();
    const bool button = control.kind() == ControlKind::Button;
    const QColor qc = qtColour(colour.value_or(button ? colourButtonFace : colourWindowFace));
    palette.setColor(button ? QPalette::Button : QPalette::Window, qc);
    widget->setPalette(palette);
  }
  if (changes & changedCaption) {
    const QString text = qtText(control.caption());
    switch (control.kind()) {
      case ControlKind::Label: static_cast<CaptionLabel*>(widget)->setCaption(text); break;
      case ControlKind::Button: static_cast<QPushButton*>(widget)->setText(text); break;
      case ControlKind::TextBox: {
        auto* edit = static_cast<QLineEdit*>(widget);
        // A number wider than its box (a miss count past 99) is condensed into it rather than scrolled half out.
        const QFont face = qtFont(control.font());
        edit->setFont(control.fitting() == Fitting::Condense ? condensedToFit(face, text, textRoom(*edit)) : face);
        if (edit->text() != text) edit->setText(text);
        break;
      }
      default: break;
    }
  }
  if (changes & changedVisible) widget->setVisible(control.visible());
}

void FormView::sync() {
  // What a screen reader is told follows from what changed, so it is read before the changes are cleared, and told
  // once every widget is up to date.
  const std::vector<bool> toTell = controlsToTell(form_);
  const std::u16string announcement = announcementAfter(heard_, form_);
  for (auto& [control, widget] : widgets_) {
    if (control->changes() == 0) continue;
    if (widget != nullptr) {
      apply(*control, widget, false);
    } else if (control->changes() & changedInterval) {
      if (control->interval() == 0) {
        timer_.stop();
      } else {
        timer_.start(control->interval());
      }
    }
    control->clearChanges();
  }
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    if (toTell[i]) updateAccessibility(form_, *widgets_[i].first, widgets_[i].second);
  }
  announceChanges(this, announcement);
  for (; form_.PendingBeeps > 0; --form_.PendingBeeps) beep_.sound();
}

QWidget* FormView::widgetOf(const Control& control) const {
  for (const auto& [c, widget] : widgets_) {
    if (c == &control) return widget;
  }
  return nullptr;
}

const Control* FormView::controlOf(const QWidget* widget) const {
  for (const auto& [c, w] : widgets_) {
    if (w == widget) return c;
  }
  return nullptr;
}

void FormView::tick() { send(Event::Tick); }

void FormView::pressByKey(const Control& control) {
  heard_ = heardState(form_, &control);
  bool handled = false;
  if (const auto cell = form_.playCellIndex(control)) handled = pressPlayCell(form_, *cell);
  if (const auto tile = form_.tileIndex(control)) handled = pressTile(form_, *tile);
  if (handled) sync();
}

void FormView::moveFocus(const Control& from, const Control& to) {
  if (&from != &to) widgetOf(to)->setFocus(Qt::OtherFocusReason);
}

template <std::size_t N>
void FormView::makeCurrent(const std::array<Control, N>& group, const Control& member) {
  // The group stays one stop: the member that has the focus is the one Tab comes back to; a click gives any
  // member the focus, as it does any other control.
  for (const Control& c : group) widgetOf(c)->setFocusPolicy(&c == &member ? Qt::StrongFocus : Qt::ClickFocus);
}

void FormView::keyPressEvent(QKeyEvent* event) {
  // A digit presses the tile in its place from anywhere a key reaches the window: a text box keeps its digits for
  // itself, every other control passes them on. The keypad's digits are the same digits; with Ctrl, Alt or Meta
  // held a digit is another key, as in the page.
  const QString text = event->text();
  const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const auto tile = text.size() == 1 && !chord ? tileOfDigit(text.front().unicode()) : std::nullopt;
  if (!tile) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!event->isAutoRepeat()) pressByKey(form_.Label16[*tile]);
}

void FormView::driveClockByHand() { disconnect(&timer_, &QTimer::timeout, this, &FormView::tick); }

void FormView::send(Event event, const Control* source) {
  heard_ = heardState(form_, source);
  if (dispatch(form_, event, source)) sync();
}

void FormView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!focusGiven_) {
    focusGiven_ = true;
    if (QWidget* first = widgetOf(form_.firstInTabOrder())) first->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace porumea
