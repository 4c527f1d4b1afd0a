// Font mapping: each face of the window to the nearest Debian-packaged face, falling back to Noto CJK.
#include "qtview/fonts.h"

#include <cmath>

namespace porumea {

QStringList fontFamiliesFor(const std::u16string& windowFace) {
  const QString face = QString::fromStdU16String(windowFace);
  if (face == QStringLiteral(u"ＭＳ Ｐゴシック")) return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  if (face == QStringLiteral(u"ＭＳ 明朝")) return {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")};
  if (face == QStringLiteral(u"有澤楷書")) return {QStringLiteral("KouzanBrushFont"), QStringLiteral("Noto Serif CJK JP")};
  if (face == QStringLiteral(u"富士ポップ")) return {QStringLiteral("RocknRoll One"), QStringLiteral("Noto Sans CJK JP")};
  return {face, QStringLiteral("Noto Sans CJK JP")};
}

QFont qtFont(const Font& font) {
  QFont f;
  f.setFamilies(fontFamiliesFor(font.name));
  f.setPixelSize(static_cast<int>(std::lround(font.points * 4.0 / 3.0)));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

double ideographicSpaceWidth(const Font& font) {
  // The window's proportional Gothic draws the ideographic space narrower than a full em, and its captions are
  // spaced for that: "第 　　　問" and "お手つき回数　　　　回" frame the number boxes laid over their gaps. The
  // substitute face draws it a full em wide, which would push 問 and 回 off their lines; three quarters of an em
  // puts them back beside their boxes.
  return font.name == u"ＭＳ Ｐゴシック" ? 0.75 : 1.0;
}

}  // namespace porumea
