// The backgammon pictures of the host installation.
#pragma once

#include "tools/art.h"

#include "platform/bitmap.h"

#include <string>

namespace art {

// ---- Backgammon pictures ----

// The board picture of a style ("Granite", "Green", "Walnut"), 1586 by 1172 (793 to 586),
// with points, bar and trays where the board painter puts the checkers.
platform::Bitmap BackgammonBoard(const std::string& style);

// Checker pictures of a colour ("White", "Red", "Black"): the masked checker (128 wide),
// the masked checker seen edge-on for the trays, and the small keyed picture the host shows
// beside a player's name.
platform::Bitmap Checker(const std::string& colour);
platform::Bitmap VerticalChecker(const std::string& colour);
platform::Bitmap SmallChecker(const std::string& colour);

// A masked strip of six die faces (1 to 6) stacked, each face 144 pixels square.
platform::Bitmap DiceStrip(const std::string& colour);

// The masked cube strip: faces 64, 2, 4, 8, 16, 32 stacked, each 128 pixels square.
platform::Bitmap CubeStrip();

// The masked move-help marks: a target that may not be reached, and one that may.
platform::Bitmap Mark(bool legal);

// The masked 20 by 20 icon of a variant: "nack", "hyper", "long", "tapa".
platform::Bitmap VariantIcon(const std::string& variant);

}  // namespace art
