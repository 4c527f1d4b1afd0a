// The window's four faces: the name the window gives each, the installed face each view draws it with, and how the
// face sets the ideographic space.
#pragma once

#include <span>
#include <string_view>

namespace porumea {

struct Face {
  std::u16string_view windowName;  // as the control table names it
  std::string_view desktopFamily;  // the Debian-packaged face nearest to it, which the desktop window draws with
  std::string_view pageFamily;     // the page's subset of that face, under a name of its own (its licence asks)
  std::string_view pageFile;       // the subset's file in the page's fonts/ folder, without ".woff2"
  std::string_view fallbackFamily;  // for the characters the face lacks
  std::string_view genericFamily;   // the last resort of a browser: "serif" or "sans-serif"
  // The advance of the ideographic space in em. The window's proportional Gothic draws it narrower than a full em,
  // and its captions are spaced for that: "第 　　　問" and "お手つき回数　　　　回" frame the number boxes laid
  // over their gaps. The substitute face draws it a full em wide, which would push 問 and 回 off their lines.
  double ideographicSpace = 1.0;
  // How far the face reaches above and below the baseline, in em, as the desktop's font engine reads the installed
  // face (its Windows metrics): a caption's lines get the same room in every view. A browser tells a page only the
  // face's other metrics, whose descent is shorter.
  double ascent = 0.88;
  double descent = 0.12;
};

inline constexpr std::u16string_view gothicFace = u"ＭＳ Ｐゴシック";
inline constexpr std::u16string_view minchoFace = u"ＭＳ 明朝";
inline constexpr std::u16string_view brushFace = u"有澤楷書";
inline constexpr std::u16string_view popFace = u"富士ポップ";

// Every face the window names, each once.
std::span<const Face> windowFaces();

// The face the window names `windowName`; a name the window never uses gets the Gothic's fallbacks.
const Face& faceNamed(std::u16string_view windowName);

}  // namespace porumea
