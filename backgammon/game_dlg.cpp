/*
 * Works out the board's scale from the window size and loads the picture set drawn at that scale.
 * LayoutFor narrows the board to the widest allowed shape and derives Zoom, CheckerSize and Unit
 * from that width. LoadAssets fills a separate TGameDLg, cuts the die and cube strips into faces
 * with CutFace, and only then move-assigns it over the held set. If any load throws first, the set
 * already held stays as it was. Release resets to a default object, whose Zoom of 0 makes Loaded()
 * false.
 */
#include "backgammon/game_dlg.h"

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "ui/image_x.h"

#include <algorithm>
#include <utility>

namespace backgammon {

BoardLayout LayoutFor(int width, int height) {
  BoardLayout layout;
  double boardWidth = width;
  // Example: a 1600 by 600 window has a ratio of about 2.67, above kWidestBoard (about 1.35), so
  // the width becomes 600/586*793, about 811.9, before rounding. A zero height skips the narrowing
  // and keeps the full width.
  if (height > 0 && !(static_cast<double>(width) / height <= kWidestBoard))
    boardWidth = ui::Rounded(height / 586.0 * 793.0);
  // Zoom is a sixteenth of the board width, about 50.75 in the example above. CheckerSize is 0.95
  // of Zoom and Unit is 0.945 of it, left unrounded.
  layout.Zoom = ui::Rounded(boardWidth / 16.0);
  layout.CheckerSize = ui::Rounded(layout.Zoom * 0.95);
  layout.Unit = layout.Zoom * 0.945;
  layout.CentreX = width / 2;
  layout.CentreY = height / 2;
  return layout;
}

platform::Bitmap CutFace(const platform::Bitmap& strip, int index, int side) {
  const int top = index * side;
  // Example: a strip 230 high with 50-pixel faces gives face 4 rows 200 to 229, only 30 high. Face
  // 5 starts at 250 and gets 0 rows, so nothing is drawn into it.
  const int rows = std::clamp(strip.Height() - top, 0, side);
  platform::Bitmap face(strip.Width(), rows);
  if (rows > 0)
    platform::Canvas(face).DrawPart(0, 0, strip,
                                    platform::Rect::Sized(0, top, strip.Width(), rows));
  return face;
}

void TGameDLg::LoadAssets(const std::string& hostFolder, const AssetNames& names, int zoom) {
  const std::uint32_t start = platform::TickCount();
  // The file names keep the separator the host folder already ends with: the file system
  // takes the doubled one.
  const std::string common = hostFolder + "\\Common\\";
  const std::string game = hostFolder + "\\Backgammon\\";

  // Every picture goes into `fresh`, so a throw part-way through never leaves a mix of old and new
  // pictures in *this.
  TGameDLg fresh;
  fresh.Names = names;
  if (!platform::FileExists(game + "board" + names.Board + ".jpg")) fresh.Names.Board = "Green";
  const std::string whiteDice = common + "Dice" + names.White + ".Bmp";
  const std::string blackDice = common + "Dice" + names.Black + ".bmp";

  ui::LoadScaled(game + "board" + fresh.Names.Board + ".jpg", fresh.Board, 16 * zoom, false);
  ui::LoadScaled(common + "Checker" + names.Black + ".bmp", fresh.CheckerBlack, 2 * zoom, false);
  ui::LoadScaled(common + "Checker" + names.White + ".bmp", fresh.CheckerWhite, 2 * zoom, false);
  ui::LoadScaled(game + "Mark.bmp", fresh.Mark, 2 * zoom, false);
  ui::LoadScaled(game + "Markok.bmp", fresh.MarkOk, 2 * zoom, false);
  ui::LoadScaled(platform::FileExists(whiteDice) ? whiteDice : common + "diceWhite.bmp",
                 fresh.DiceWhite, 3 * zoom, false);
  ui::LoadScaled(platform::FileExists(blackDice) ? blackDice : common + "diceblack.bmp",
                 fresh.DiceBlack, 3 * zoom, false);
  ui::LoadScaled(game + "cube.bmp", fresh.Cube, 2 * zoom, false);
  ui::LoadScaled(common + "VChecker" + names.Black + ".bmp", fresh.VCheckerBlack, zoom / 2, false);
  ui::LoadScaled(common + "VChecker" + names.White + ".bmp", fresh.VCheckerWhite, zoom / 2, false);

  // Faces are as high as they are wide (half the strip's width).
  for (int f = 0; f < kFaces; ++f) {
    fresh.DiceWhiteFaces[f] = CutFace(fresh.DiceWhite, f, fresh.DiceBlack.Width() / 2);
    fresh.DiceBlackFaces[f] = CutFace(fresh.DiceBlack, f, fresh.DiceBlack.Width() / 2);
    fresh.CubeFaces[f] = CutFace(fresh.Cube, f, fresh.Cube.Width() / 2);
  }
  // Zoom is set only after every picture has loaded, so Loaded() turns true together with a full
  // set.
  fresh.Zoom = zoom;
  fresh.LoadMs = platform::TickCount() - start;
  *this = std::move(fresh);
}

void TGameDLg::Release() { *this = TGameDLg{}; }

}  // namespace backgammon
