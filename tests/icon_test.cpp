// The icon as a desktop draws it from the SVG, at the sizes menus and docks ask for, with no font involved.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

TEST(IconTest, DrawsEverythingWithShapesSoNoFontIsNeeded) {
  QFile file(QStringLiteral(ICON_PATH));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int paths = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString element = xml.name().toString();
    SCOPED_TRACE(element.toStdString());
    // Text needs a font on the machine that draws it; an image or a link needs another file.
    EXPECT_FALSE(element == QLatin1String("text") || element == QLatin1String("tspan") ||
                 element == QLatin1String("textPath") || element == QLatin1String("font") ||
                 element == QLatin1String("image") || element == QLatin1String("use"));
    EXPECT_FALSE(xml.attributes().hasAttribute(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href")));
    paths += element == QLatin1String("path") ? 1 : 0;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GE(paths, 7) << "the kana and the kanji are drawn as paths";
}

class IconSizeTest : public ::testing::TestWithParam<int> {};

// Positions in the icon's own 128-unit grid.
QColor at(const QImage& image, double x, double y) {
  const double scale = image.width() / 128.0;
  return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

TEST_P(IconSizeTest, ShowsTheBlockWithItsCellsAndInk) {
  const int size = GetParam();
  QSvgRenderer renderer(QStringLiteral(ICON_PATH));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 128, 128));
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();

  // The rounded corner lets the panel show through; the paper and the cells are opaque.
  EXPECT_EQ(at(image, 0.5, 0.5).alpha(), 0);
  const auto near = [](QColor actual, QColor expected) {
    return std::abs(actual.red() - expected.red()) < 24 && std::abs(actual.green() - expected.green()) < 24 &&
           std::abs(actual.blue() - expected.blue()) < 24 && actual.alpha() == 255;
  };
  // At 16 pixels the paper's margin is narrower than a pixel and mixes with the board's frame.
  if (size >= 24) {
    EXPECT_TRUE(near(at(image, 64, 8), QColor(0xf4, 0xea, 0xd0))) << "paper";
  }
  EXPECT_TRUE(near(at(image, 97.5, 31.5), QColor(0xc0, 0xc0, 0xc0))) << "an open cell";
  EXPECT_TRUE(near(at(image, 64, 104), QColor(0xc0, 0xc0, 0xc0))) << "an open cell";
  EXPECT_TRUE(near(at(image, 64, 24), Qt::white)) << "a blank cell";

  // The kanji's cell holds dark strokes at every size.
  int darkest = 255;
  for (double y = 50; y < 80; y += 128.0 / size) {
    for (double x = 50; x < 80; x += 128.0 / size) darkest = std::min(darkest, at(image, x, y).lightness());
  }
  EXPECT_LT(darkest, size >= 32 ? 60 : 160);
}

INSTANTIATE_TEST_SUITE_P(MenuAndDockSizes, IconSizeTest, ::testing::Values(16, 24, 32, 48, 64, 128, 256));

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
