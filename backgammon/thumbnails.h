// Pictures the host shows outside the board: a game's position with a caption, and one item
// of the host's list of backgammon variants.
#pragma once

#include "backgammon/board_painter.h"

#include "platform/bitmap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backgammon {

// ---- Position thumbnail ----

// "White:" name score[/length] CR LF "Black:" ...; a match above 999 reads " (unlimited)".
std::string SmallPosCaption(const TGame& game);
// Paints the slot's position into a picture as large as the board picture, at the layout of
// the last Init3D, and writes it to HostFolder "backgammon\smallBoard.bmp"; `path` gets the
// file name and `caption` the plain caption. Without a picture set nothing is written; a
// file that cannot be written raises PictureError (the export's guard ends the call).
void SmallPos(BoardPainter& painter, const TGameDLg& assets, std::int32_t slot, std::string& path,
              std::string& caption, const std::string& hostFolder);

// ---- Variant list item ----

// The largest list item drawn; a host asking for more gets this much, never a huge picture.
inline constexpr int kMaxCombWidth = 2048;
inline constexpr int kMaxCombHeight = 256;

// One variant list item (right - left) by (bottom - top), held within the limits above
// (empty for an inverted rectangle): selected items filled with skin colour 5 and written in
// colour 6, others the skin's list texture continued from row `top` and written in colour 7;
// the caption at (30, 0) and the variant's icon (variants 1 to 4) at (5, 0).
platform::Bitmap CombPicture(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, std::string_view caption, bool selected,
                             std::int32_t variant, const std::string& hostFolder);

}  // namespace backgammon
