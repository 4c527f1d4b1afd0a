// The ink of the symbol tiles as the desktop window draws them, for the page test that holds the page's bold faces
// to the desktop's: sets each proverb named on the command line, saves the tiles as PNGs and prints their ink.
//   tile_ink OUT_DIR PROVERB...   prints {"PROVERB": {"SYMBOL": ink of its tile, ...}, ...}
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "controls/units.h"
#include "counting_beep.h"
#include "qtview/form_view.h"

namespace porumea {
namespace {

// How much darker than its background a tile's inside is, in whole pixels of full ink: a border's two pixels left
// out, the background taken from the inside's corner. A hollow stroke inks its outline only and counts far less.
// The page test measures its screenshots the same way.
double inkOf(const QImage& image) {
  constexpr int border = 2;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const auto luminance = [&rgb](int x, int y) {
    const QRgb p = rgb.pixel(x, y);
    return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
  };
  const double background = luminance(border, border);
  double ink = 0;
  for (int y = border; y < rgb.height() - border; ++y) {
    for (int x = border; x < rgb.width() - border; ++x) ink += std::max(0.0, background - luminance(x, y)) / background;
  }
  return ink;
}

void clickAt(FormView& view, const Control& c) {
  const Rect& r = c.place();
  QTest::mouseClick(view.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(pixelsOf(r.left + r.width / 2), pixelsOf(r.top + r.height / 2)));
}

}  // namespace
}  // namespace porumea

int main(int argc, char** argv) {
  using namespace porumea;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (argc < 3) {
    std::fputs("usage: tile_ink OUT_DIR PROVERB...\n", stderr);
    return 2;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  Form1 form;
  CountingBeep beep;
  FormView view(form, beep);
  view.driveClockByHand();
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return 1;

  // Each proverb by its number as a player opens it: typed into the number box, then ことわざ百選.
  std::string json = "{";
  for (int a = 2; a < argc; ++a) {
    auto* box = static_cast<QLineEdit*>(view.widgetOf(form.Text1));
    box->selectAll();
    QTest::keyClicks(box, QString::fromLocal8Bit(argv[a]));
    clickAt(view, form.Command14);
    json += (a > 2 ? ", \"" : "\"") + std::string(argv[a]) + "\": {";
    for (int k = 0; k < 9; ++k) {
      const QImage tile = view.widgetOf(form.Label16[k])->grab().toImage();
      tile.save(
          QStringLiteral("%1/desktop-proverb%2-tile%3.png").arg(outDir, QString::fromLocal8Bit(argv[a])).arg(k + 1));
      json += (k ? ", \"" : "\"") + QString::fromStdU16String(form.Label16[k].caption()).toStdString() +
              "\": " + std::to_string(inkOf(tile));
    }
    json += "}";
  }
  std::puts((json + "}").c_str());
  return 0;
}
