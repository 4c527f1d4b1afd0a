// The window's own colours, where its control table names none: what both views fill, write and frame the window and
// its controls with, so that neither takes them from a desktop theme or a browser's defaults.
#pragma once

#include <string_view>

#include "controls/control.h"

namespace porumea {

// The window's client area, and every label and picture that names no back colour.
inline constexpr Colour colourWindowFace = 0x00EFEFEF;
// A command button that names no back colour; the desktop's style shades it lighter at the top and darker at the
// foot, and the page draws the same shading over it.
inline constexpr Colour colourButtonFace = 0x00EFEFEF;
// A text box's field.
inline constexpr Colour colourBoxFace = 0x00FFFFFF;
// Every text whose control names no fore colour.
inline constexpr Colour colourText = 0x00000000;
// The line round a bordered label: the board's cells and the tiles.
inline constexpr Colour colourLabelBorder = 0x00000000;
// The page's frame round a button and a text box; the desktop's style draws its frames itself, a shade of the face.
inline constexpr Colour colourControlFrame = 0x008E8E8E;
// What the page shows around the window, where the desktop shows its own background.
inline constexpr Colour colourAroundWindow = 0x00C8C8C8;

struct NamedColour {
  std::string_view name;
  Colour colour;
};

// Every colour above by the name the page's style sheet knows it by (var(--window-face) …), for porumea_describe.
inline constexpr NamedColour windowColours[] = {
    {"window-face", colourWindowFace}, {"button-face", colourButtonFace},   {"box-face", colourBoxFace},
    {"text", colourText},              {"label-border", colourLabelBorder}, {"control-frame", colourControlFrame},
    {"around-window", colourAroundWindow},
};

}  // namespace porumea
