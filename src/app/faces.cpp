// The table of the window's faces, which both views and the page's font subsetting read.
#include "app/faces.h"

#include <array>

namespace porumea {
namespace {

constexpr std::array<Face, 4> faces{{
    {gothicFace, "IPAPGothic", "Porumea Gothic", "porumea-gothic", "Noto Sans CJK JP", "sans-serif", 0.75,
     1802.0 / 2048, 401.0 / 2048},
    {minchoFace, "IPAMincho", "Porumea Mincho", "porumea-mincho", "Noto Serif CJK JP", "serif", 1.0, 1802.0 / 2048,
     455.0 / 2048},
    {brushFace, "KouzanBrushFont", "Porumea Brush", "porumea-brush", "Noto Serif CJK JP", "serif", 1.0, 880.0 / 1024,
     144.0 / 1024},
    {popFace, "RocknRoll One", "Porumea Pop", "porumea-pop", "Noto Sans CJK JP", "sans-serif", 1.0, 1160.0 / 1000,
     288.0 / 1000},
}};

}  // namespace

std::span<const Face> windowFaces() { return faces; }

const Face& faceNamed(std::u16string_view windowName) {
  for (const Face& face : faces) {
    if (face.windowName == windowName) return face;
  }
  return faces.front();
}

}  // namespace porumea
