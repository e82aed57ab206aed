// The pointer on a painted board: the move-help mark, the click, the double click and the
// right button, in-process over the painter on the generated picture set.
#include "tests/backgammon/board_fixture.h"
#include "tests/backgammon/picture_set.h"
#include "tests/backgammon/point_middle.h"

#include "backgammon/backgammon_settings.h"
#include "backgammon/board_painter.h"
#include "backgammon/board_pointer.h"
#include "backgammon/checker_play.h"
#include "backgammon/game_dlg.h"

#include "plugin/frame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using namespace backgammon;
using bgtest::MakeBoard;
using bgtest::PrepareSlot;

class BoardPointerTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    Settings() = BackgammonSettings{};
    Shared() = SharedState{};
    plugin::Frame().modalActive = false;
    layout_ = LayoutFor(kWidth, kHeight);
    assets_.LoadAssets(set_.Folder(), AssetNames{}, layout_.Zoom);
    painter_.SetLayout(layout_);
    painter_.SetAssets(&assets_);
  }

  // A slot where `turn` moves with the dice (both sides local unless said), painted so the
  // dice have their places.
  TGame& Prepare(std::initializer_list<std::pair<int, int>> points, int turn, int die1, int die2) {
    TGame& game = PrepareSlot(1, MakeBoard(points), turn, die1, die2);
    platform::Bitmap picture(kWidth, kHeight);
    painter_.PaintBoard(1, -1, &picture);
    painter_.MarkTarget = kNoMark;
    return game;
  }
  std::pair<int, int> At(int point) const { return bgtest::PointMiddle(painter_, layout_, point); }
  void Hover(int point) {
    auto [x, y] = At(point);
    PointerMove(painter_, 1, x, y);
  }
  plugin::CommandList Right(int point) {
    auto [x, y] = At(point);
    return PointerDown(painter_, 1, x, y, 1);
  }
  plugin::CommandList Left(int point) {
    auto [x, y] = At(point);
    return PointerUp(painter_, 1, x, y, 0);
  }

  bgtest::PictureSet set_;
  BoardLayout layout_;
  TGameDLg assets_;
  BoardPainter painter_;
};

// The mark shows where the hovered checker lands with Die1, in the bear-off column when it
// leaves the board, and whether the move is allowed; over an empty point it offers to make
// the point with both dice, never with doubles.
TEST_F(BoardPointerTest, MoveHelpMark) {
  struct Case {
    const char* Name;
    std::initializer_list<std::pair<int, int>> Board;
    int Turn, Die1, Die2, Hover;
    int Mark;
    bool Legal;
  };
  const Case cases[] = {
      {"bear off with a 5 from 3", {{3, 1}, {2, 1}, {20, -15}}, 1, 5, 1, 3, kLowerTray, true},
      {"not while 6 is farther", {{3, 1}, {6, 1}, {20, -15}}, 1, 5, 1, 3, kLowerTray, false},
      {"Black bears off upward", {{22, -1}, {3, 15}}, -1, 5, 1, 22, kUpperTray, true},
      {"either bar means the mover's", {{25, 1}, {6, 14}, {3, -15}}, 1, 4, 2, 0, 21, true},
      {"the own bar too", {{25, 1}, {6, 14}, {3, -15}}, 1, 4, 2, 25, 21, true},
      {"a 6 that leaves no 1",
       {{20, 1}, {10, 1}, {1, 13}, {19, -2}, {13, -2}, {9, -2}, {23, -9}},
       1,
       6,
       1,
       20,
       14,
       false},
      {"a 6 that keeps the 1",
       {{20, 1}, {10, 1}, {1, 13}, {19, -2}, {13, -2}, {9, -2}, {23, -9}},
       1,
       6,
       1,
       10,
       4,
       true},
      {"make a point with 6 and 4", {{24, 1}, {22, 1}, {3, -15}}, 1, 6, 4, 18, 18, true},
      {"no point made with doubles", {{24, 1}, {22, 1}, {3, -15}}, 1, 3, 3, 18, kNoMark, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Board, c.Turn, c.Die1, c.Die2);
    Hover(c.Hover);
    EXPECT_EQ(painter_.MarkTarget, c.Mark);
    if (c.Mark != kNoMark) {
      EXPECT_EQ(painter_.MarkLegal, c.Legal);
    }
  }
  // Off the points the mark goes; with the help turned off nothing is marked.
  Prepare({{24, 1}, {22, 1}, {3, -15}}, 1, 6, 4);
  Hover(24);
  EXPECT_EQ(painter_.MarkTarget, 18);
  PointerMove(painter_, 1, 0, 0);
  EXPECT_EQ(painter_.MarkTarget, kNoMark);
  Settings().move = false;
  Hover(24);
  EXPECT_EQ(painter_.MarkTarget, kNoMark);
}

// The right button swaps unplayed dice, and once a checker has moved takes the turn back,
// the larger die first.
TEST_F(BoardPointerTest, RightButtonSwapsOrTakesBack) {
  TGame& game =
      Prepare({{24, 2}, {13, 5}, {8, 3}, {6, 5}, {1, -2}, {12, -5}, {17, -3}, {19, -5}}, 1, 6, 3);
  const BoardArray start = game.Board;
  const std::string swapped = Right(13).Text();
  EXPECT_EQ(game.Die1, 3);
  EXPECT_EQ(game.Die2, 6);
  EXPECT_EQ(swapped.rfind("TimerON:0|Turn:on|", 0), 0u);
  EXPECT_EQ(painter_.MarkTarget, 10) << "the mark follows the new Die1";

  Left(13);  // 13/10 with the 3
  ASSERT_EQ(game.DiceUsed, 1);
  const std::string undone = Right(13).Text();
  EXPECT_EQ(game.Board, start);
  EXPECT_EQ(game.Die1, 6);
  EXPECT_EQ(game.Die2, 3);
  EXPECT_EQ(game.DiceUsed, 0);
  EXPECT_TRUE(game.TurnMoves.empty());
  EXPECT_EQ(undone.substr(undone.size() - 32), "RTTI:MainForm:GameB13:Enabled:0|");
}

// A double click makes the point with both dice, one click each.
TEST_F(BoardPointerTest, DoubleClickMakesAPoint) {
  TGame& game = Prepare({{24, 1}, {22, 1}, {3, -15}}, 1, 6, 4);
  auto [x, y] = At(18);
  PointerDouble(painter_, 1, x, y);
  EXPECT_EQ(game.Board[18], 2);
  EXPECT_EQ(game.TurnMoves, "6/24-4/22-");
  EXPECT_EQ(game.State, StateMoveDone);
}

// Nothing happens while the opponent moves, while a question is open, or (for a click)
// while the local player's resignation offer waits.
TEST_F(BoardPointerTest, NothingWhenItIsNotTheLocalPlayersMove) {
  const std::initializer_list<std::pair<int, int>> board = {{24, 1}, {22, 1}, {3, -15}};
  struct Case {
    const char* Name;
    bool WhiteLocal, Modal, Waiting;
  };
  for (const Case& c :
       {Case{"opponent moves", false, false, false}, Case{"question open", true, true, false},
        Case{"offer waits", true, false, true}}) {
    SCOPED_TRACE(c.Name);
    TGame& game = Prepare(board, 1, 6, 4);
    game.WhiteLocal = c.WhiteLocal;
    game.BlackLocal = !c.WhiteLocal;
    game.WaitingReply = c.Waiting;
    plugin::Frame().modalActive = c.Modal;
    EXPECT_TRUE(Left(24).Empty());
    if (!c.Waiting) {
      auto [x, y] = At(18);
      EXPECT_TRUE(PointerDouble(painter_, 1, x, y).Empty());
      EXPECT_TRUE(Right(24).Empty());
      Hover(24);
      EXPECT_EQ(painter_.MarkTarget, kNoMark);
    }
    EXPECT_EQ(game.Board, MakeBoard(board));
    EXPECT_EQ(game.Die1, 6);
    plugin::Frame().modalActive = false;
  }
}

}  // namespace
