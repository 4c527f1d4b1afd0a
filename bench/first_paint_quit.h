// Ends a program right after its window's first paint: both start-up probes of the benchmarks use this same filter.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace porumea {

class QuitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // Through a zero timer: the children are painted and the frame flushed to the display in this same update
      // before the loop comes round to the quit.
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

// The window's own paint event comes first in a frame: Qt paints a parent before its children.
inline void quitAfterFirstPaint(QWidget& window) { window.installEventFilter(new QuitAfterFirstPaint(&window)); }

}  // namespace porumea
