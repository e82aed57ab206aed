// The board painter: layout, geometry, hit tests and the pixels it paints, on a small
// generated picture set.
#include "backgammon/board_painter.h"
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/game_dlg.h"
#include "tests/backgammon/picture_set.h"
#include "tests/backgammon/point_middle.h"

#include "platform/files.h"
#include "platform/picture_error.h"
#include "toolkit/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using backgammon::BoardLayout;
using backgammon::BoardPainter;
using backgammon::TGame;
using platform::Bitmap;
using platform::Rect;
using platform::Rgb;
using toolkit::Rounded;

// ---- Layout ----

TEST(BoardLayoutTest, ScalesFromTheImageAndLimitsItsWidth) {
  struct Case {
    int width, height, zoom, checkerSize;
    double unit;
    int centreX, centreY;
  };
  const Case cases[] = {
      {1000, 600, 51, 48, 48.195, 500, 300},  // wider than 793:586: board 812 wide
      {800, 700, 50, 48, 47.25, 400, 350},    // 47.5 rounds to the even 48
      {793, 586, 50, 48, 47.25, 396, 293},    // exactly the widest shape: not limited
      {320, 240, 20, 19, 18.9, 160, 120},
  };
  for (const Case& c : cases) {
    const BoardLayout layout = backgammon::LayoutFor(c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(layout.Zoom, c.zoom);
    EXPECT_EQ(layout.CheckerSize, c.checkerSize);
    EXPECT_DOUBLE_EQ(layout.Unit, c.unit);
    EXPECT_EQ(layout.CentreX, c.centreX);
    EXPECT_EQ(layout.CentreY, c.centreY);
  }
}

// ---- A painter on the generated set ----

class BoardPainterTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    backgammon::Settings().invertBoard = 1;
    layout_ = backgammon::LayoutFor(kWidth, kHeight);
    assets_.LoadAssets(set_.Folder(), backgammon::AssetNames{}, layout_.Zoom);
    painter_.SetLayout(layout_);
    painter_.SetAssets(&assets_);
  }
  void TearDown() override { backgammon::Settings().invertBoard = 1; }

  TGame& Slot(const backgammon::BoardArray& board, int turn = 1,
              int state = backgammon::StateRollOrDouble) {
    TGame& game = *backgammon::GameAt(1);
    game = TGame{};
    game.Board = board;
    game.Turn = turn;
    game.State = state;
    return game;
  }
  Bitmap Paint(int full = -1) {
    Bitmap picture(kWidth, kHeight);
    painter_.PaintBoard(1, full, &picture);
    return picture;
  }

  bgtest::PictureSet set_;
  BoardLayout layout_;
  backgammon::TGameDLg assets_;
  BoardPainter painter_;
};

// The column of every point in units (s = 1), the bars and the two bear-off columns.
double Column(int point) {
  if (point == 0 || point == 25) return -0.5;
  if (point == 50 || point == -50) return 6.8;
  const int p = point > 12 ? 25 - point : point;
  return p <= 6 ? 6.5 - p : -1.5 - (p - 7);
}

TEST_F(BoardPainterTest, PointXForEveryPointInBothOrientations) {
  for (int invert : {1, -1}) {
    backgammon::Settings().invertBoard = invert;
    for (int point : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 50, -50}) {
      // Inverted, every column but the bars' lies mirrored about the bar column (-0.5).
      const bool bar = point == 0 || point == 25;
      const double c = invert == 1 || bar ? Column(point) : -1.0 - Column(point);
      EXPECT_EQ(painter_.PointX(point), Rounded(layout_.Unit * c))
          << "point " << point << " invert " << invert;
      EXPECT_EQ(painter_.PointX(point, true), Rounded(layout_.Unit * Column(point))) << point;
    }
  }
}

TEST_F(BoardPainterTest, PointYStacksFiveAndShiftsEachLayerTowardTheCentreLine) {
  const double u = layout_.Unit;
  struct Case {
    int point, index, y;
  };
  const Case cases[] = {
      {1, 0, Rounded(u * 4.5)},    {1, 4, Rounded(u * 0.5)},   {1, 5, Rounded(u * 4.2)},
      {12, 10, Rounded(u * 3.9)},  {13, 0, -Rounded(u * 5.5)}, {24, 4, -Rounded(u * 1.5)},
      {24, 6, -Rounded(u * 4.2)},  {50, 0, -Rounded(u * 5.5)}, {-50, 0, Rounded(u * 4.5)},
      {0, 0, Rounded(u * 1)},      {0, 5, Rounded(u * 1.3)},   {25, 0, -Rounded(u * 1)},
      {25, 14, -Rounded(u * 5.6)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(painter_.PointY(c.index, c.point), c.y) << c.point << "/" << c.index;
}

TEST_F(BoardPainterTest, TraySlotsLieRightOfTheBoardAndIgnoreInversion) {
  const double u = layout_.Unit;
  const int step = Rounded(0.15 * u);
  for (int invert : {1, -1}) {
    backgammon::Settings().invertBoard = invert;
    for (int k : {1, 2, 5, 6, 15}) {
      const int left = layout_.CentreX + Rounded(step * ((k - 1) % 5) + 6.9 * u);
      const Rect white = painter_.TraySlotRect(k, 1);
      const Rect black = painter_.TraySlotRect(k, -1);
      EXPECT_EQ(white.Left, left) << k;
      EXPECT_EQ(black.Left, left) << k;
      EXPECT_EQ(white.Top, layout_.CentreY + Rounded(u * (4.3 - (k - 1) / 5))) << k;
      EXPECT_EQ(black.Top, layout_.CentreY - Rounded(u * (5.3 - (k - 1) / 5))) << k;
      EXPECT_EQ(white.Width(), assets_.VCheckerWhite.Width() / 2);
      EXPECT_EQ(white.Height(), assets_.VCheckerWhite.Height());
    }
  }
}

// The centre of every point's five-checker target hit-tests back to that point; the dice and
// the cube answer within a checker's reach of their centres; a tray is no target.
TEST_F(BoardPainterTest, HitTestRoundTrip) {
  for (int invert : {1, -1}) {
    backgammon::Settings().invertBoard = invert;
    Slot(backgammon::BoardArray{}, 1, backgammon::StateCheckerMove).Die1 = 3;
    backgammon::GameAt(1)->Die2 = 5;
    Paint();
    for (int p = 0; p <= 25; ++p) {
      const auto [x, y] = bgtest::PointMiddle(painter_, layout_, p);
      EXPECT_EQ(painter_.HitTest(1, x, y), p) << "point " << p << " invert " << invert;
    }
    struct Target {
      BoardPainter::Pair centre;
      int code;
    };
    for (const Target& t : {Target{painter_.DieCentre(1), 101}, Target{painter_.DieCentre(2), 102},
                            Target{painter_.CubeCentre(), 200}})
      EXPECT_EQ(painter_.HitTest(1, layout_.CentreX + t.centre.X, layout_.CentreY + t.centre.Y),
                t.code);
    for (int side : {1, -1}) {
      const Rect tray = painter_.TrayRect(side);
      EXPECT_EQ(painter_.HitTest(1, (tray.Left + tray.Right) / 2, (tray.Top + tray.Bottom) / 2),
                -1);
    }
  }
}

TEST_F(BoardPainterTest, RestingDiceHaveNoTarget) {
  Slot(backgammon::BoardArray{});
  Paint();
  EXPECT_EQ(painter_.DieCentre(1), (BoardPainter::Pair{-1000, -1000}));
  EXPECT_EQ(painter_.DieCentre(2), (BoardPainter::Pair{-1000, -1000}));
}

// ---- Pixels ----

bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
         std::abs(a.B - b.B) <= tolerance;
}

// Fifteen checkers on a point lie in three layers of five; at every pixel of the stack the
// checker seen is the one of the highest layer there, and within a layer the one nearer the
// edge of the board (lower on the lower half, higher on the upper half).
TEST_F(BoardPainterTest, FifteenCheckersDrawThreeLayersInCoveringOrder) {
  backgammon::BoardArray board{};
  board[3] = 15;
  board[14] = -15;  // not above point 3: the third layers reach past the centre line
  Slot(board);
  const Bitmap picture = Paint();
  const int size = layout_.CheckerSize;
  for (int point : {3, 14}) {
    const int x = layout_.CentreX + painter_.PointX(point) + size / 2;
    const bool lower = point <= 12;
    int checked = 0;
    for (int y = 0; y < kHeight; ++y) {
      int owner = -1;
      for (int index = 0; index < 15; ++index) {
        const int top = layout_.CentreY + painter_.PointY(index, point);
        if (y < top || y >= top + assets_.CheckerWhite.Height()) continue;
        auto key = [&](int i) { return (i / 5) * 100 + (lower ? -(i % 5) : i % 5); };
        if (owner < 0 || key(index) > key(owner)) owner = index;
      }
      if (owner < 0) continue;
      const int row = y - (layout_.CentreY + painter_.PointY(owner, point));
      // Rows at a checker's very edge blur with the neighbour's when scaled; the middle ones
      // name their checker.
      if (row < 2 || row > assets_.CheckerWhite.Height() - 3) continue;
      const Rgb seen = picture.Pixel(x, y);
      EXPECT_NEAR(seen.R, 10 * row, 12) << "point " << point << " y " << y << " owner " << owner;
      ++checked;
    }
    EXPECT_GT(checked, 60) << point;
  }
}

TEST_F(BoardPainterTest, PendingDoubleDrawsAFadedCubeOneLevelUpOnTheOtherSide) {
  TGame& game = Slot(backgammon::BoardArray{}, 1, backgammon::StateDoubleOffered);
  game.Cube = 0;
  const Bitmap picture = Paint();
  const int w = assets_.Cube.Width() / 2;
  const int ax = layout_.CentreX - Rounded(7.25 * layout_.Unit);
  auto faceCentre = [&](int ay) {
    return picture.Pixel(ax - Rounded(0.31 * w) + w / 2, ay - Rounded(0.31 * w) + w / 2);
  };
  EXPECT_TRUE(Near(faceCentre(layout_.CentreY), bgtest::FaceColour(0)));
  const Rgb faded = faceCentre(layout_.CentreY - Rounded(4.8 * layout_.Unit));
  const Rgb face1 = bgtest::FaceColour(1);
  const Rgb half{static_cast<std::uint8_t>((face1.R + bgtest::kBoardColour.R) / 2),
                 static_cast<std::uint8_t>((face1.G + bgtest::kBoardColour.G) / 2),
                 static_cast<std::uint8_t>((face1.B + bgtest::kBoardColour.B) / 2)};
  EXPECT_TRUE(Near(faded, half, 8)) << int(faded.R) << "," << int(faded.G) << "," << int(faded.B);
}

TEST_F(BoardPainterTest, CubeAboveSixtyFourStacksASecondFace) {
  for (int level : {7, -7}) {
    Slot(backgammon::BoardArray{}).Cube = level;
    const Bitmap picture = Paint();
    const int w = assets_.Cube.Width() / 2;
    const int left = layout_.CentreX - Rounded(7.25 * layout_.Unit) - Rounded(0.31 * w);
    const int top =
        layout_.CentreY + (level > 0 ? 1 : -1) * Rounded(4.8 * layout_.Unit) - Rounded(0.31 * w);
    const int second = level > 0 ? top - w : top + w;
    EXPECT_TRUE(Near(picture.Pixel(left + w / 2, top + w / 2), bgtest::FaceColour(0))) << level;
    EXPECT_TRUE(Near(picture.Pixel(left + w / 2, second + w / 2), bgtest::FaceColour(1))) << level;
  }
}

TEST_F(BoardPainterTest, HyperGammonWithOneCheckerLeftShowsTwoBorneOff) {
  backgammon::BoardArray board{};
  board[2] = 1;
  board[23] = -3;
  Slot(board).Variant = backgammon::VariantHyperGammon;
  const Bitmap picture = Paint();
  auto inSlot = [&](int k, int side) {
    const Rect r = painter_.TraySlotRect(k, side);
    return picture.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  EXPECT_TRUE(Near(inSlot(1, 1), bgtest::kWhiteTray));
  EXPECT_TRUE(Near(inSlot(2, 1), bgtest::kWhiteTray));
  EXPECT_FALSE(Near(inSlot(3, 1), bgtest::kWhiteTray));
  EXPECT_FALSE(Near(inSlot(1, -1), bgtest::kBlackTray));
}

// Rolled dice fade as the moves of the turn use them; once the move is done both are faint.
TEST_F(BoardPainterTest, RolledDiceOpacityFollowsTheMovesMade) {
  struct Case {
    int die1, die2, used, state;
    double first, second;
  };
  const int move = backgammon::StateCheckerMove, done = backgammon::StateMoveDone;
  const Case cases[] = {
      {3, 5, 0, move, 1, 1},       {3, 3, 1, move, 1, 0.5},       {5, -3, 1, move, 1, 0.25},
      {4, 4, 2, move, 1, 0.25},    {-3, -5, 2, move, 0.25, 0.25}, {2, 2, 3, move, 0.5, 0.25},
      {6, 6, 4, move, 0.25, 0.25}, {1, 2, 3, move, 1, 1},         {6, 1, 0, done, 0.25, 0.25},
  };
  auto blend = [](int face, double opacity) {
    const int e = Rounded(opacity * 256);
    return (e * bgtest::FaceColour(face).R + (256 - e) * bgtest::kBoardColour.R) >> 8;
  };
  for (const Case& c : cases) {
    TGame& game = Slot(backgammon::BoardArray{}, 1, c.state);
    game.Die1 = c.die1;
    game.Die2 = c.die2;
    game.DiceUsed = c.used;
    const Bitmap picture = Paint();
    const int reach = Rounded(layout_.CheckerSize / 1.28);
    const int w = assets_.DiceBlack.Width() / 2;
    for (int die : {1, 2}) {
      const BoardPainter::Pair centre = painter_.DieCentre(die);
      // The die's square starts `reach` before its click centre.
      const int x = layout_.CentreX + centre.X - reach + w / 2;
      const int y = layout_.CentreY + centre.Y - reach + w / 2;
      const int face = std::abs(die == 1 ? c.die1 : c.die2);
      EXPECT_NEAR(picture.Pixel(x, y).R, blend(face, die == 1 ? c.first : c.second), 3)
          << c.die1 << "," << c.die2 << " used " << c.used << " die " << die;
    }
  }
}

// A move's partial paint changes nothing outside the dirty rectangle and leaves exactly the
// pixels a full paint of the new position gives.
TEST_F(BoardPainterTest, PartialPaintMatchesFullPaintAndStaysInsideTheDirtyRectangle) {
  backgammon::BoardArray board{};
  board[6] = 5;
  board[8] = 3;
  board[13] = 5;
  board[19] = -5;
  board[12] = -5;
  TGame& game = Slot(board, 1, backgammon::StateCheckerMove);
  game.Die1 = 3;
  game.Die2 = 4;
  Bitmap picture = Paint();
  const Bitmap before = picture;

  game.Board[8] -= 1;
  game.Board[5] += 1;
  game.Die1 = -3;
  game.DiceUsed = 1;
  painter_.MarkDirty(1, 8);
  painter_.MarkDirty(1, 5);
  painter_.MarkDiceDirty(1, 1);
  painter_.MarkDiceDirty(1, 2);
  const Rect dirty = painter_.DirtyRect();
  ASSERT_FALSE(dirty.Empty());
  EXPECT_LT(dirty.Width() * dirty.Height(), kWidth * kHeight);
  painter_.PaintBoard(1, 0, &picture);
  EXPECT_TRUE(painter_.DirtyRect().Empty());

  const Bitmap full = Paint();
  int changed = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(picture.Pixel(x, y), full.Pixel(x, y)) << x << "," << y;
      if (!dirty.Contains(x, y)) {
        ASSERT_EQ(picture.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
      }
      changed += picture.Pixel(x, y) != before.Pixel(x, y);
    }
  EXPECT_GT(changed, 0);
}

// A dirty rectangle reaching past the right and bottom edges of the picture, or a picture
// larger than the board picture, paints only what lies inside and reads nothing beyond the
// board picture: the surround shows there.
TEST_F(BoardPainterTest, DirtyRectanglePastTheEdgesIsClipped) {
  backgammon::BoardArray board{};
  board[25] = 3;
  board[0] = -2;
  Slot(board);
  // A picture a quarter of the board's size, centred where the board is: both bars' columns
  // reach past its right edge and Black's past its bottom edge.
  Bitmap small(kWidth / 2, kHeight / 2);
  painter_.MarkDirty(1, 25);
  painter_.MarkDirty(1, 0);
  const Rect dirty = painter_.DirtyRect();
  ASSERT_GT(dirty.Right, small.Width());
  ASSERT_GT(dirty.Bottom, small.Height());
  ASSERT_LT(dirty.Left, small.Width());
  painter_.PaintBoard(1, 0, &small);
  EXPECT_EQ(small.Width(), kWidth / 2);
  EXPECT_TRUE(painter_.DirtyRect().Empty());
  Bitmap fullSmall(kWidth / 2, kHeight / 2);
  painter_.PaintBoard(1, -1, &fullSmall);
  int compared = 0;
  for (int y = dirty.Top; y < small.Height(); ++y)
    for (int x = dirty.Left; x < small.Width(); ++x, ++compared)
      ASSERT_EQ(small.Pixel(x, y), fullSmall.Pixel(x, y)) << x << "," << y;
  EXPECT_GT(compared, 0);

  Bitmap large(3 * kWidth, 3 * kHeight);
  painter_.PaintBoard(1, -1, &large);
  EXPECT_FALSE(Near(large.Pixel(10, 10), bgtest::kBoardColour));
  EXPECT_TRUE(Near(large.Pixel(large.Width() / 2 + 30, large.Height() / 2), bgtest::kBoardColour));
  EXPECT_EQ(large.Pixel(large.Width() - 1, large.Height() - 1), large.Pixel(large.Width() - 1, 0));
}

TEST_F(BoardPainterTest, SlotZeroWithoutATargetAndAPainterWithoutPicturesDrawNothing) {
  Slot(backgammon::BoardArray{});
  painter_.PaintBoard(0, -1);  // no controls handed over, no target: nothing to paint on
  BoardPainter bare;
  Bitmap picture(kWidth, kHeight);
  bare.PaintBoard(1, -1, &picture);
  EXPECT_EQ(picture.Pixel(kWidth / 2, kHeight / 2), (Rgb{0, 0, 0}));
  EXPECT_EQ(bare.HitTest(1, kWidth / 2, kHeight / 2), -1);
}

// ---- Loading ----

// Any picture missing from the set leaves the set held before untouched (here: none) and
// raises the loader's error; the board falls back to Green first.
TEST(GameDlgTest, AMissingPictureLoadsNothing) {
  for (const std::string& file : bgtest::PictureSet::Files()) {
    bgtest::PictureSet set;
    ASSERT_TRUE(platform::DeleteFileAt(set.Folder() + file));
    backgammon::TGameDLg assets;
    EXPECT_THROW(assets.LoadAssets(set.Folder(), backgammon::AssetNames{}, 20),
                 platform::PictureError)
        << file;
    EXPECT_FALSE(assets.Loaded()) << file;
    EXPECT_TRUE(assets.Board.Empty() && assets.CheckerWhite.Empty()) << file;
  }
}

TEST(GameDlgTest, AFailedReloadKeepsTheLastWholeSet) {
  bgtest::PictureSet set;
  backgammon::TGameDLg assets;
  assets.LoadAssets(set.Folder(), backgammon::AssetNames{}, 20);
  ASSERT_TRUE(platform::DeleteFileAt(set.Folder() + "Backgammon/cube.bmp"));
  EXPECT_THROW(assets.LoadAssets(set.Folder(), backgammon::AssetNames{}, 30),
               platform::PictureError);
  EXPECT_EQ(assets.Zoom, 20);
  EXPECT_EQ(assets.Board.Width(), 320);
  EXPECT_EQ(assets.Cube.Width(), 40);
}

TEST(GameDlgTest, FallsBackToGreenAndTheDefaultDice) {
  bgtest::PictureSet set;  // no "Granite" board and no colour-named dice
  backgammon::TGameDLg assets;
  assets.LoadAssets(set.Folder(), backgammon::AssetNames{"Granite", "White", "Red"}, 20);
  EXPECT_EQ(assets.Names.Board, "Green");
  EXPECT_EQ(assets.Board.Width(), 320);
  EXPECT_EQ(assets.CheckerWhite.Width(), 40);
  EXPECT_EQ(assets.DiceWhite.Width(), 60);
  EXPECT_EQ(assets.VCheckerWhite.Width(), 10);
  EXPECT_EQ(assets.DiceWhiteFaces[5].Height(), 30);
}

}  // namespace
