// The chess board painter: geometry both ways round and maximised, the promotion chooser,
// and the pixels it paints on the host's controls from a small generated picture set.
#include "chess/chess_painter.h"
#include "chess/chess_game.h"
#include "chess/chess_settings.h"
#include "tests/chess/chess_pictures.h"
#include "tests/platform/test_window.h"

#include "platform/compositor.h"
#include "platform/files.h"
#include "platform/host_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using namespace wintest;
using namespace chesstest;
using chess::ChessLayout;
using chess::Square;
using chess::TGame;

// ---- Geometry ----

TEST(ChessLayoutTest, SquaresFromTheImageBothWaysRoundAndMaximised) {
  struct Case {
    int width, height;
    bool max, flipped;
    int file, rank;
    Rect expected;
  };
  const Case cases[] = {
      {400, 400, false, false, 1, 1, Rect::Sized(40, 320, 40, 40)},
      {400, 400, true, false, 1, 1, Rect::Sized(0, 350, 50, 50)},
      {400, 400, false, true, 8, 8, Rect::Sized(40, 320, 40, 40)},   // h8 bottom left
      {400, 400, false, true, 1, 1, Rect::Sized(320, 40, 40, 40)},   // a1 top right
      {400, 400, false, false, 9, 8, Rect::Sized(360, 40, 40, 40)},  // White's chooser column
      {400, 400, false, false, 0, 1, Rect::Sized(0, 320, 40, 40)},   // Black's chooser column
      // Without a margin the chooser columns move half a square over the edge files.
      {400, 400, true, false, 9, 8, Rect::Sized(375, 0, 50, 50)},
      {400, 400, true, false, 0, 1, Rect::Sized(-25, 350, 50, 50)},
      {400, 400, true, true, 0, 1, Rect::Sized(375, 0, 50, 50)},
      // The smaller side decides and the board is centred in the longer one.
      {900, 500, false, false, 1, 8, Rect::Sized(250, 50, 50, 50)},
      {333, 250, false, false, 5, 4, Rect::Sized(166, 125, 25, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.max ? " max" : "") +
                 (c.flipped ? " flipped " : " ") + std::to_string(c.file) + "," +
                 std::to_string(c.rank));
    const ChessLayout layout = chess::LayoutFor(c.width, c.height, c.max);
    EXPECT_EQ(layout.CentreX, c.width / 2);
    EXPECT_EQ(layout.CentreY, c.height / 2);
    EXPECT_EQ(chess::SquareRect(layout, c.file, c.rank, c.flipped), c.expected);
  }
}

TEST(ChessLayoutTest, PointToSquareBothWaysRoundWithAndWithoutTheChooser) {
  struct Case {
    bool max, flipped, promotion;
    int x, y;
    Square expected;
  };
  const Case cases[] = {
      {false, false, false, 45, 325, {1, 1}},
      {false, false, false, 359, 79, {8, 8}},
      {false, true, false, 45, 45, {8, 1}},  // the top-left square with Black at the bottom
      {true, false, false, 1, 399, {1, 1}},
      {false, false, false, 20, 200, {0, 4}},  // the margin is file 0, which holds nothing
      {false, false, true, 50, 100, {0, 7}},   // the edge file answers for the chooser
      {false, false, true, 350, 60, {9, 8}},   // beside it
      {false, false, true, 370, 60, {9, 8}},
      {false, true, true, 50, 100, {9, 2}},    // turned: the left edge is White's side
      {false, false, true, 200, 200, {5, 4}},  // inner files stay themselves
      // The margin's outer half-square: division truncates toward zero.
      {false, false, false, -20, 200, {0, 4}},
      // Far outside the board: no square at all, never a file or rank beyond 0..9.
      {false, false, false, -5000, 200, {}},
      {false, false, false, 200, 99999, {}},
      {false, false, false, 200, -4000, {}},
      {false, true, true, 100000, -100000, {}},
      {false, false, false, 440, 200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.max ? " max" : "") +
                 (c.flipped ? " flipped" : "") + (c.promotion ? " chooser" : ""));
    TGame game;
    game.Flipped = c.flipped;
    game.PromotionPending = c.promotion;
    const Square square = chess::PointToSquare(chess::LayoutFor(400, 400, c.max), game, c.x, c.y);
    EXPECT_EQ(square, c.expected);
    EXPECT_TRUE(square.file >= 0 && square.file <= 9 && square.rank >= 0 && square.rank <= 9);
  }
}

// A release on the chooser, found through PointToSquare: White's column (or the h-file
// beside it) chooses by rank, ranks 1 to 4 there and everything else choose nothing.
TEST(ChessChooserTest, ReleaseChoosesByRankInTheSideColumn) {
  struct Case {
    int turn;
    bool flipped;
    int x, y;
    int chosen;
  };
  const Case cases[] = {
      {chess::White, false, 380, 60, chess::Queen},
      {chess::White, false, 340, 100, chess::Rook},
      {chess::White, false, 380, 140, chess::Bishop},
      {chess::White, false, 340, 180, chess::Knight},
      {chess::White, false, 380, 220, 0},
      {chess::White, false, 380, 330, 0},
      {chess::White, false, 300, 60, 0},
      {chess::White, false, 20, 60, 0},
      {chess::White, true, 20, 330, chess::Queen},
      {chess::White, true, 60, 220, chess::Knight},
      {chess::Black, false, 20, 330, chess::Queen},
      {chess::Black, false, 60, 220, chess::Knight},
      {chess::Black, false, 20, 180, 0},
      {chess::Black, false, 380, 60, 0},
      {chess::Black, true, 380, 60, chess::Queen},
      {chess::Black, true, 340, 180, chess::Knight},
      {chess::Black, false, -9000, 330, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.turn) + (c.flipped ? " flipped " : " ") + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    TGame game;
    game.Turn = c.turn;
    game.Flipped = c.flipped;
    game.PromotionPending = true;
    const Square at = chess::PointToSquare(chess::LayoutFor(400, 400, false), game, c.x, c.y);
    EXPECT_EQ(std::abs(chess::ChooserCode(game, at.file, at.rank)), c.chosen);
    game.PromotionPending = false;
    EXPECT_EQ(chess::ChooserCode(game, at.file, at.rank), 0);
  }
}

// ---- Pixels ----

class ChessPainterTest : public WindowTest {
 protected:
  static constexpr int kSize = 200;  // squares of 20 pixels, 25 maximised

  void SetUp() override {
    WindowTest::SetUp();
    chess::Settings() = chess::ChessSettings{};
    form_ = &Make("MainForm", Rect::Sized(0, 0, kSize, kSize), kRed);
    image_ = CreateImageControl({"BoardImage", form_->Id, Rect::Sized(0, 0, kSize, kSize)});
    box_ = CreatePaintBox({"BoardPaintBox", form_->Id, Rect::Sized(0, 0, kSize, kSize)});
    painter_.Attach(image_, box_);
    Load(false);
    TGame& game = chess::Game(1);
    game = TGame{};
    game.Board[5][1] = chess::King;
    game.Board[4][2] = chess::Queen;
    game.Board[5][8] = -chess::King;
    game.Board[1][7] = -chess::Pawn;
    game.Turn = chess::White;
    game.WhiteLocal = game.BlackLocal = true;
  }
  void TearDown() override {
    chess::Settings() = chess::ChessSettings{};
    WindowTest::TearDown();
  }

  void Load(bool max) {
    layout_ = chess::LayoutFor(kSize, kSize, max);
    assets_.LoadAssets(pictures_.Folder(), "Green", max, layout_.SquareSize);
    painter_.SetAssets(&assets_);
    painter_.SetLayout(layout_);
  }
  Bitmap Window() {
    Bitmap picture;
    RenderWindow(form_->Id, picture);
    return picture;
  }
  Bitmap& Image() { return *ImagePicture(image_); }
  Rect SquareAt(int file, int rank) {
    return chess::SquareRect(layout_, file, rank, chess::Game(1).Flipped);
  }
  Rgb Centre(const Bitmap& picture, int file, int rank) {
    const Rect r = SquareAt(file, rank);
    return picture.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  ChessPictures pictures_;
  TestWindow* form_ = nullptr;
  WindowId image_ = 0, box_ = 0;
  ChessLayout layout_;
  chess::TGameDLg assets_;
  chess::ChessPainter painter_;
};

TEST_F(ChessPainterTest, FullPaintPutsPiecesAndChooserOnTheirSquaresBothWaysRound) {
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "White at the bottom");
    TGame& game = chess::Game(1);
    game.Flipped = flipped;
    game.PromotionPending = true;
    game.Turn = flipped ? chess::Black : chess::White;
    painter_.OrientBoard(1);
    painter_.RepaintBoard(1);
    const Bitmap& picture = Image();
    ASSERT_EQ(picture.Width(), kSize);
    EXPECT_TRUE(Near(Centre(picture, 5, 1), PieceColour(chess::King)));
    EXPECT_TRUE(Near(Centre(picture, 4, 2), PieceColour(chess::Queen)));
    EXPECT_TRUE(Near(Centre(picture, 1, 7), PieceColour(-chess::Pawn)));
    EXPECT_TRUE(Near(Centre(picture, 1, 1), kDark, 12));
    EXPECT_TRUE(Near(Centre(picture, 2, 1), kLight, 12));
    // The chooser of the side to move, queen to knight, in its own column.
    for (int kind = chess::Queen; kind <= chess::Knight; ++kind) {
      const int rank = flipped ? kind - 1 : 10 - kind;
      EXPECT_TRUE(Near(Centre(picture, flipped ? 0 : 9, rank), PieceColour(game.Turn * kind)))
          << kind;
    }
    // The board picture's a1 corner of the margin follows the orientation.
    const Rgb corner = picture.Pixel(flipped ? kSize - 5 : 5, flipped ? 5 : kSize - 5);
    EXPECT_GT(corner.R, 150);
    EXPECT_LT(corner.G, 60);
  }
}

// A single square is exactly the full paint's, and nothing else changes; the marks are
// drawn by full paints only.
TEST_F(ChessPainterTest, SingleSquareRepaintMatchesTheFullOne) {
  chess::Settings().lastMove = false;
  for (bool max : {false, true}) {
    Load(max);
    TGame& game = chess::Game(1);
    game.PromotionPending = true;
    painter_.RepaintBoard(1);
    const Bitmap full = Image();
    for (auto [file, rank] : {std::pair{5, 1}, {4, 2}, {1, 7}, {3, 3}, {9, 8}, {9, 5}, {1, 8}}) {
      SCOPED_TRACE(std::to_string(file) + "," + std::to_string(rank) + (max ? " max" : ""));
      // Spoil the picture, then restore one square.
      Canvas(Image()).FillRect(Image().Bounds(), Rgb{1, 2, 3});
      painter_.PaintChessBoard(1, file, rank, false);
      const Rect square = SquareAt(file, rank).Intersect(full.Bounds());
      int differing = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const bool inside =
              x >= square.Left && x < square.Right && y >= square.Top && y < square.Bottom;
          const Rgb seen = Image().Pixel(x, y);
          differing += inside ? seen != full.Pixel(x, y) : seen != Rgb{1, 2, 3};
        }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(ChessPainterTest, LastMoveMarkShowsOnBothSquaresWhenAsked) {
  TGame& game = chess::Game(1);
  game.PlyCount = 1;
  chess::StoreMoveCode(game, 1, "D1D2");
  for (bool lastMove : {true, false}) {
    chess::Settings().lastMove = lastMove;
    painter_.RepaintBoard(1);
    for (auto [file, rank] : {std::pair{4, 1}, {4, 2}}) {
      const Rgb seen = Centre(Image(), file, rank);
      EXPECT_EQ(seen.B > 140, lastMove) << file << rank;  // half the mark's blue
    }
    EXPECT_LT(Centre(Image(), 4, 3).B, 140);
  }
  // A promotion code names the eighth rank for a pawn leaving the seventh, else the first.
  chess::Settings().lastMove = true;
  chess::StoreMoveCode(game, 1, "A2B<");
  painter_.RepaintBoard(1);
  EXPECT_GT(Centre(Image(), 2, 1).B, 140);
  EXPECT_LT(Centre(Image(), 2, 8).B, 140);
}

// Picking up empties the square and draws the piece over it on the paint box; dragging and
// putting back never change the board image; the move help shows on the image.
TEST_F(ChessPainterTest, DragLeavesNoTraceOnTheBoardImage) {
  painter_.RepaintBoard(1);
  const Bitmap before = Image();
  ASSERT_TRUE(painter_.PickUp(1, {4, 2}, false));
  EXPECT_TRUE(painter_.Lifted());
  EXPECT_FALSE(Near(Centre(Image(), 4, 2), PieceColour(chess::Queen)));
  EXPECT_TRUE(Near(Centre(Window(), 4, 2), PieceColour(chess::Queen)));
  const Bitmap lifted = Image();
  for (auto [x, y] : {std::pair{100, 100}, {104, 98}, {30, 170}, {5, 5}, {150, 40}}) {
    painter_.DragTo(x, y);
    EXPECT_FALSE(painter_.Lifted());
    const Bitmap window = Window();
    EXPECT_TRUE(Near(window.Pixel(std::clamp(x, 0, kSize - 1), std::clamp(y, 0, kSize - 1)),
                     PieceColour(chess::Queen)));
    for (int py = 0; py < kSize; ++py)
      for (int px = 0; px < kSize; ++px) {
        ASSERT_EQ(Image().Pixel(px, py), lifted.Pixel(px, py));
        if (std::abs(px - x) > 10 || std::abs(py - y) > 10) {
          ASSERT_EQ(window.Pixel(px, py), lifted.Pixel(px, py)) << px << "," << py;
        }
      }
  }
  painter_.TakeOff();
  EXPECT_FALSE(painter_.Dragging());
  const Bitmap window = Window();
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) ASSERT_EQ(window.Pixel(px, py), lifted.Pixel(px, py));
  painter_.RepaintBoard(1);
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) ASSERT_EQ(Image().Pixel(px, py), before.Pixel(px, py));
}

// The host's own repaint of its area wipes the paint box; Repaint draws a piece that was
// lifted and not moved yet again, and nothing once the piece is being dragged (the drag
// draws it) or has been put down.
TEST_F(ChessPainterTest, RepaintRedrawsOnlyALiftedPiece) {
  painter_.RepaintBoard(1);
  ASSERT_TRUE(painter_.PickUp(1, {4, 2}, false));
  RefreshWindow(box_);
  EXPECT_FALSE(Near(Centre(Window(), 4, 2), PieceColour(chess::Queen)));
  painter_.Repaint();
  EXPECT_TRUE(Near(Centre(Window(), 4, 2), PieceColour(chess::Queen)));
  painter_.DragTo(30, 30);
  RefreshWindow(box_);
  painter_.Repaint();
  EXPECT_FALSE(Near(Window().Pixel(30, 30), PieceColour(chess::Queen)));
  painter_.TakeOff();
  painter_.Repaint();
  EXPECT_FALSE(Near(Centre(Window(), 4, 2), PieceColour(chess::Queen)));
}

TEST_F(ChessPainterTest, MoveHelpShowsHalfPiecesOnLegalTargetsOnly) {
  painter_.RepaintBoard(1);
  ASSERT_TRUE(painter_.PickUp(1, {5, 1}, true));  // the king: d1, e2, f1, f2 (d2 is its queen)
  for (auto [file, rank] : {std::pair{4, 1}, {5, 2}, {6, 1}, {6, 2}}) {
    const Rgb seen = Centre(Image(), file, rank);
    EXPECT_GT(seen.G, 150) << file << rank;  // between the square and the king's bright green
    EXPECT_FALSE(Near(seen, PieceColour(chess::King))) << file << rank;
  }
  EXPECT_TRUE(Near(Centre(Image(), 5, 3), kLight, 12) || Near(Centre(Image(), 5, 3), kDark, 12));
}

// Presses that select nothing: off the board (the far ones once indexed past the board),
// an empty square, the other side's piece, the chooser columns.
TEST_F(ChessPainterTest, PressesThatSelectNothing) {
  painter_.RepaintBoard(1);
  const Bitmap before = Image();
  TGame& game = chess::Game(1);
  for (auto [x, y] :
       {std::pair{-100000, 50}, {50, 100000}, {100000, -100000}, {2, 100}, {110, 110}, {30, 50}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_FALSE(painter_.PickUp(1, chess::PointToSquare(layout_, game, x, y), true));
    EXPECT_TRUE(painter_.Selection.IsNone());
    EXPECT_FALSE(painter_.Dragging());
  }
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) ASSERT_EQ(Image().Pixel(px, py), before.Pixel(px, py));
}

TEST_F(ChessPainterTest, MissingBoardFallsBackToGreenAndLoadTurnsTheBoardBack) {
  assets_.LoadAssets(pictures_.Folder(), "Nowhere", false, 20);
  EXPECT_EQ(assets_.BoardName, "Green");
  EXPECT_EQ(assets_.Board.Width(), 200);
  assets_.Orient(true);
  EXPECT_TRUE(assets_.Turned);
  assets_.LoadAssets(pictures_.Folder(), "Green", true, 25);
  EXPECT_FALSE(assets_.Turned);
  EXPECT_EQ(assets_.Board.Width(), 200);  // the margin cut away: eight squares of 25
}

// The thumbnail shows White at the bottom and marks the last move whatever the option says.
TEST_F(ChessPainterTest, ThumbnailAfterE4MarksE2AndE4) {
  chess::Settings().lastMove = false;
  TGame& game = chess::Game(1);
  game.Flipped = true;
  game.Board = {};
  game.Board[5][4] = chess::Pawn;
  game.PlyCount = 1;
  chess::StoreMoveCode(game, 1, "E2E4");
  const Bitmap thumb = painter_.Thumbnail(1);
  ASSERT_EQ(thumb.Width(), 200);
  auto at = [&](int file, int rank) { return thumb.Pixel(20 * file + 10, 20 * (9 - rank) + 10); };
  EXPECT_GT(at(5, 2).B, 140);
  EXPECT_GT(at(5, 4).B, 140);
  EXPECT_GT(at(5, 4).G, 120);  // the pawn under the mark
  EXPECT_LT(at(5, 3).B, 140);
  EXPECT_LT(at(4, 4).B, 140);
}

}  // namespace
