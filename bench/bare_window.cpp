// The start-up baseline: a bare Qt Widgets window with as many controls of each kind as the game's, no game logic,
// ending after its first paint exactly as porumea_probe does.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>

#include "app/form1.h"
#include "controls/units.h"
#include "first_paint_quit.h"

namespace {

// The game's window at start-up: 188 labels (two 81-cell board layers, 9 tiles, 17 others), 14 buttons,
// 4 text boxes and 8 plain bars; 2 labels and 1 text box start hidden. Kept in step with Form1 by hand.
constexpr int boardCells = 81;
constexpr int tiles = 9;
constexpr int otherLabels = 17;
constexpr int hiddenLabels = 2;
constexpr int buttons = 14;
constexpr int lineEdits = 4;
constexpr int hiddenLineEdits = 1;
constexpr int bars = 8;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The game's style, so the baseline pays for the same style.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  // The game's window's size, from its control table.
  const porumea::PixelRect size = porumea::pixelsOf(porumea::windowPlace);
  window.setFixedSize(size.width, size.height);

  // A board of two layers, the lower one covered by the upper, both blank as the game's board is at start-up.
  for (int layer = 0; layer < 2; ++layer) {
    for (int i = 0; i < boardCells; ++i) {
      auto* cell = new QLabel(&window);
      cell->setGeometry(24 + 41 * (i % 9), 24 + 41 * (i / 9), 41, 41);
      cell->setAutoFillBackground(true);
      cell->setFrameShape(QFrame::Box);
    }
  }
  for (int k = 0; k < tiles; ++k) {
    auto* tile = new QLabel(&window);
    tile->setGeometry(16 + 40 * k, 464, 41, 41);
    tile->setFrameShape(QFrame::Box);
  }
  for (int k = 0; k < otherLabels; ++k) {
    auto* label = new QLabel(QStringLiteral("Label %1").arg(k), &window);
    label->setGeometry(16 + 225 * (k % 3), 530 + 26 * (k / 3), 215, 24);
    label->setVisible(k >= hiddenLabels);
  }
  for (int k = 0; k < bars; ++k) {
    auto* bar = new QWidget(&window);
    bar->setAutoFillBackground(true);
    bar->setGeometry(k < 4 ? QRect(16 + 128 * k, 16, 9, 393) : QRect(24, 16 + 128 * (k - 4), 377, 9));
  }
  for (int k = 0; k < lineEdits; ++k) {
    auto* edit = new QLineEdit(QStringLiteral("%1").arg(k + 1), &window);
    edit->setGeometry(424, 60 + 30 * k, 120, 25);
    edit->setVisible(k >= hiddenLineEdits);
  }
  for (int k = 0; k < buttons; ++k) {
    auto* button = new QPushButton(QStringLiteral("Button %1").arg(k + 1), &window);
    button->setGeometry(560, 40 + 28 * k, 120, 25);
  }

  porumea::quitAfterFirstPaint(window);
  window.show();
  return QApplication::exec();
}
