// The real window: widgets made from Form1, widget events turned into handler calls, changes brought back.
#pragma once

#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

#include "app/form1.h"

namespace porumea {

class FormView : public QWidget {
  Q_OBJECT

 public:
  // The view shows `form` and runs its handlers; it keeps no state of the game of its own.
  explicit FormView(Form1& form, QWidget* parent = nullptr);

  // The widget that shows a control (nullptr for the timer).
  QWidget* widgetOf(const Control& control) const;
  QTimer& timer() { return timer_; }

  // Brings every changed property of the model to its widget.
  void sync();
  // One tick of Timer1, as the QTimer delivers it; tests call it directly instead of waiting.
  void tick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* createWidget(Control& control);
  void apply(Control& control, QWidget* widget, bool everything);
  void handle(const Control& control, int event);

  Form1& form_;
  QTimer timer_;
  std::vector<std::pair<Control*, QWidget*>> widgets_;  // in drawing order
  bool focusGiven_ = false;
};

}  // namespace porumea
