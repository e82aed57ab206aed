// The host's own board layout against the board the plug-in paints: every place the host
// computes for a click is the target the painter's hit test finds there.
#include "host/board_layout.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/board_painter.h"
#include "backgammon/game_dlg.h"
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// For every board size, both orientations, both sides to move and three cube values, the plug-in's
// painter paints a board. The host layout then names a click spot for each point 0 to 25, both
// dice, the cube and an empty place, and the painter's HitTest must return that target: the point
// number, 101 or 102 for the dice, 200 for the cube and -1 for nothing.
TEST(HostBoardLayout, EveryClickLandsOnItsTargetForAnyBoardSizeAndOrientation) {
  // Assets load from the host subfolder of this folder, so the test stops at once when the
  // variable is unset.
  const char* bin = std::getenv("GAMEPLUGINS_BIN");
  ASSERT_NE(bin, nullptr);
  const std::string hostFolder = std::string(bin) + "/host/";
  struct Case {
    int width, height;
  };
  // Ordinary sizes, one wider than the board's shape, odd sizes that round both ways.
  for (const Case size :
       {Case{480, 360}, Case{640, 480}, Case{1000, 600}, Case{801, 599}, Case{357, 333}}) {
    const backgammon::BoardLayout painted = backgammon::LayoutFor(size.width, size.height);
    backgammon::TGameDLg assets;
    // Assets load at the painted layout's Zoom, so the images match the scale the painter uses for
    // this size.
    assets.LoadAssets(hostFolder, backgammon::AssetNames{}, painted.Zoom);
    backgammon::BoardPainter painter;
    painter.SetLayout(painted);
    painter.SetAssets(&assets);
    for (int invert : {1, -1}) {
      // The painter reads the global setting while the host layout gets invert as an argument, so
      // both are set from the same value.
      backgammon::Settings().invertBoard = invert;
      const host::BoardLayout layout = host::BoardLayout::ForImage(size.width, size.height, invert);
      for (int turn : {1, -1}) {
        for (int cube : {0, 2, -3}) {
          SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " invert " +
                       std::to_string(invert) + " turn " + std::to_string(turn) + " cube " +
                       std::to_string(cube));
          // Slot 1 is reset to a fresh game in every case, so the turn, cube or state of the
          // previous case cannot leak into this one.
          backgammon::TGame& game = *backgammon::GameAt(1);
          game = backgammon::TGame{};
          game.Turn = turn;
          game.Cube = cube;
          game.State = backgammon::StateCheckerMove;
          game.Die1 = 6;
          game.Die2 = 2;
          platform::Bitmap picture(size.width, size.height);
          // Only after this paint of slot 1 at the case's size does the hit test run.
          painter.PaintBoard(1, -1, &picture);
          auto hit = [&](host::BoardSpot spot) { return painter.HitTest(1, spot.X, spot.Y); };
          for (int point = 0; point <= 25; ++point)
            EXPECT_EQ(hit(layout.Point(point)), point) << "point " << point;
          // Die takes the side to move, so the dice's spot may change with turn.
          EXPECT_EQ(hit(layout.Die(1, turn)), 101);
          EXPECT_EQ(hit(layout.Die(2, turn)), 102);
          EXPECT_EQ(hit(layout.Cube(cube)), 200);
          EXPECT_EQ(hit(layout.Nowhere()), -1);
        }
      }
    }
  }
  // The global orientation goes back to its default so that later tests start from 1.
  backgammon::Settings().invertBoard = 1;
}

}  // namespace
