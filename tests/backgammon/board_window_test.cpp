// The painter on the host's controls: the board image it paints, and the move-help mark and
// the sliding checker it draws only on the paint box above.
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/board_painter.h"
#include "backgammon/game_dlg.h"
#include "tests/backgammon/picture_set.h"
#include "tests/platform/test_window.h"

#include "platform/compositor.h"
#include "platform/host_controls.h"

#include <cstdlib>

namespace {

using namespace wintest;
using backgammon::BoardPainter;

class BoardWindowTest : public WindowTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    WindowTest::SetUp();
    backgammon::Settings().invertBoard = 1;
    form_ = &Make("MainForm", Rect::Sized(0, 0, kWidth, kHeight), kRed);
    image_ = CreateImageControl({"BoardImage", form_->Id, Rect::Sized(0, 0, kWidth, kHeight)});
    box_ = CreatePaintBox({"BoardPaintBox", form_->Id, Rect::Sized(0, 0, kWidth, kHeight)});
    layout_ = backgammon::LayoutFor(kWidth, kHeight);
    assets_.LoadAssets(set_.Folder(), backgammon::AssetNames{}, layout_.Zoom);
    painter_.Attach(image_, box_);
    painter_.SetLayout(layout_);
    painter_.SetAssets(&assets_);
    backgammon::TGame& game = *backgammon::GameAt(1);
    game = backgammon::TGame{};
    game.Board[6] = 3;
    game.Board[8] = 1;
    game.Board[19] = -2;
    game.Turn = 1;
    game.State = backgammon::StateCheckerMove;
    game.Die1 = 2;
    game.Die2 = 5;
  }

  Bitmap Window() {
    Bitmap picture;
    RenderWindow(form_->Id, picture);
    return picture;
  }
  Bitmap& Image() { return *ImagePicture(image_); }

  TestWindow* form_ = nullptr;
  WindowId image_ = 0, box_ = 0;
  bgtest::PictureSet set_;
  backgammon::BoardLayout layout_;
  backgammon::TGameDLg assets_;
  BoardPainter painter_;
};

bool Near(Rgb a, Rgb b) {
  return std::abs(a.R - b.R) <= 6 && std::abs(a.G - b.G) <= 6 && std::abs(a.B - b.B) <= 6;
}

TEST_F(BoardWindowTest, FullPaintSizesTheImageToThePaintBoxAndShowsIt) {
  painter_.PaintBoard(1, -1);
  EXPECT_EQ(Image().Width(), kWidth);
  EXPECT_EQ(Image().Height(), kHeight);
  EXPECT_TRUE(Near(Window().Pixel(kWidth / 2 + 30, kHeight / 2), bgtest::kBoardColour));
  painter_.PaintBoard(0, -1);  // slot 0 is never shown on the board
}

// The mark shows the right picture on the paint box only; clearing it lets the image show.
TEST_F(BoardWindowTest, MarkIsDrawnOnThePaintBoxAndCleared) {
  painter_.PaintBoard(1, -1);
  const Bitmap image = Image();
  for (bool legal : {true, false}) {
    for (int target : {5, 20, -50, 50}) {
      painter_.MarkTarget = target;
      painter_.MarkLegal = legal;
      painter_.DrawMark(1);
      const int x = layout_.CentreX + painter_.PointX(target) + layout_.CheckerSize / 2;
      const int y = layout_.CentreY + painter_.PointY(0, target) + layout_.CheckerSize / 2;
      EXPECT_TRUE(Near(Window().Pixel(x, y), legal ? bgtest::kMarkOkColour : bgtest::kMarkColour))
          << target;
      painter_.ClearMark();
      EXPECT_EQ(painter_.MarkTarget, backgammon::kNoMark);
      EXPECT_EQ(Window().Pixel(x, y), image.Pixel(x, y)) << target;
    }
  }
  for (int nowhere : {-100, 0, 25, 30}) {
    painter_.MarkTarget = nowhere;
    painter_.DrawMark(1);
  }
  EXPECT_EQ(Image().Width(), image.Width());
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(Image().Pixel(x, y), image.Pixel(x, y));
}

// A slide is 21 sprite draws from the slot above the checkers left to the top checker of the
// target, and leaves the board image alone.
TEST_F(BoardWindowTest, AnimateCheckerSlidesInTwentyOneDraws) {
  backgammon::TGame& game = *backgammon::GameAt(1);
  game.Board[8] = 0;  // the move 8/6 already made
  game.Board[6] = 4;
  painter_.PaintBoard(1, -1);
  const Bitmap image = Image();
  std::vector<BoardPainter::Pair> path;
  painter_.SpriteDrawn = [&] { path.push_back(painter_.SpritePosition()); };
  painter_.AnimateChecker(1, 8, 6);
  ASSERT_EQ(path.size(), 21u);
  const int half = layout_.CheckerSize / 2;
  const BoardPainter::Pair start{layout_.CentreX + painter_.PointX(8) + half,
                                 layout_.CentreY + painter_.PointY(0, 8) + half};
  const BoardPainter::Pair end{layout_.CentreX + painter_.PointX(6) + half,
                               layout_.CentreY + painter_.PointY(3, 6) + half};
  EXPECT_EQ(path.front(), start);
  EXPECT_EQ(path.back(), end);
  EXPECT_EQ(path[10].X, start.X + (end.X - start.X) / 2);
  // The sprite shows the mover's colour where it stopped; the image never changed.
  EXPECT_EQ(Window().Pixel(end.X, end.Y).G, bgtest::CheckerRow(true, 0).G);
  for (int y = 0; y < kHeight; y += 5)
    for (int x = 0; x < kWidth; x += 5) ASSERT_EQ(Image().Pixel(x, y), image.Pixel(x, y));

  // A hit checker slides to its bar in the other colour; a borne-off one into the tray.
  path.clear();
  game.Board[0] = -1;
  painter_.AnimateChecker(1, 19, 0);
  EXPECT_EQ(Window().Pixel(path.back().X, path.back().Y).G, bgtest::CheckerRow(false, 0).G);
  path.clear();
  painter_.AnimateChecker(1, 6, backgammon::kBorneOff);
  const Rect slot = painter_.TraySlotRect(1, 1);
  EXPECT_EQ(path.back(), (BoardPainter::Pair{slot.Left, slot.Top}));
}

}  // namespace
