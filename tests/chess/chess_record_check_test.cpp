// The record's own check: consistent games pass, and each kind of fault is named.
#include "tests/chess/chess_test_support.h"

#include "chess/chess_game_end.h"
#include "chess/chess_record_check.h"

#include <functional>

namespace chess_test {
namespace {

class RecordCheckTest : public ChessTest {
 protected:
  // Six plies in: White to move, every castling right kept.
  TGame OpenGame() {
    SetStartPosition(1);
    PlayAll("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6");
    return G();
  }
  // Black to move right after White's double step d2-d4.
  TGame DoubleStepJustMade() {
    SetStartPosition(1);
    PlayAll("e2e4 e7e5 g1f3 b8c6 d2d4");
    EXPECT_EQ(G().EnPassantSquare, At("d3"));
    return G();
  }
};

TEST_F(RecordCheckTest, ConsistentRecordsPass) {
  EXPECT_EQ(CheckRecord(G()), "") << "a record before any game";
  SetStartPosition(1);
  EXPECT_EQ(CheckRecord(G()), "") << "the start";
  EXPECT_EQ(CheckRecord(OpenGame()), "") << "an opening";
  EXPECT_EQ(CheckRecord(DoubleStepJustMade()), "") << "en passant pending";

  const std::pair<const char*, std::function<void()>> games[] = {
      {"both sides castled",
       [&] {
         OpenGame();
         PlayAll("e1g1 f8c5 a2a3 e8g8");
       }},
      {"en passant taken",
       [&] {
         SetStartPosition(1);
         PlayAll("e2e4 d7d5 e4e5 f7f5 e5f6");
       }},
      {"a pawn promoted",
       [&] {
         Fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
         PlayAll("b7b8q");
       }},
      {"a refused code replayed",
       [&] {
         SetStartPosition(1);
         EXPECT_FALSE(ReplayMoveCode(1, "A1A1"));
       }},
      // A history is the host's text: a code moving the other side's piece, or no move at
      // all, still passes the turn, and the double step before can no longer be taken.
      {"the other side's double step replayed",
       [&] {
         DoubleStepJustMade();
         EXPECT_FALSE(ReplayMoveCode(1, "H2H4"));
         EXPECT_EQ(G().At(At("h2")), Pawn);
       }},
      {"a code that is no move replayed right after a double step",
       [&] {
         DoubleStepJustMade();
         EXPECT_FALSE(ReplayMoveCode(1, "ay:7"));
         EXPECT_TRUE(G().EnPassantSquare.IsNone());
       }},
      {"mated",
       [&] {
         SetStartPosition(1);
         PlayAll("f2f3 e7e5 g2g4 d8h4");
         plugin::CommandList reply;
         EXPECT_TRUE(MateTest(1, reply));
       }},
  };
  for (const auto& [name, play] : games) {
    play();
    EXPECT_EQ(CheckRecord(G()), "") << name;
  }
}

TEST_F(RecordCheckTest, EachFaultIsNamed) {
  struct Case {
    const char* fault;  // a piece of the text that must name it
    bool doubleStepBase;
    std::function<void(TGame&)> change;
  };
  const Case cases[] = {
      // Squares and pieces
      {"Board[0][3] beside the board holds 5", false, [](TGame& g) { g.Board[0][3] = Knight; }},
      {"e4 holds 7, not a piece code", false, [](TGame& g) { g.At(At("e4")) = 7; }},
      {"a pawn on d1", false, [](TGame& g) { g.At(At("d1")) = -Pawn; }},
      {"White has 2 kings", false, [](TGame& g) { g.At(At("a3")) = King; }},
      {"Black has 0 kings", false, [](TGame& g) { g.At(At("e8")) = 0, g.CastleRights = {}; }},
      {"White has 9 pawns", false, [](TGame& g) { g.At(At("a3")) = Pawn; }},
      {"Black has 17 pieces", false, [](TGame& g) { g.At(At("a6")) = -Pawn; }},
      {"White has 1 promoted pieces but only 0 pawns gone", false,
       [](TGame& g) { g.At(At("a3")) = Queen; }},
      {"Turn 2 is not a side or 0", false, [](TGame& g) { g.Turn = 2; }},
      {"Winner 7 is not a side or 0", false, [](TGame& g) { g.Winner = 7; }},
      // Castling
      {"CastleRights[1][2] is set", false, [](TGame& g) { g.CastleRights[1][2] = true; }},
      {"White may castle king side without its king on e1", false,
       [](TGame& g) { g.At(At("e1")) = 0, g.At(At("f1")) = King; }},
      {"Black may castle queen side without its rook on a8", false,
       [](TGame& g) { g.At(At("a8")) = 0; }},
      // En passant
      {"en passant square e3 with White to move", false,
       [](TGame& g) { g.EnPassantSquare = At("e3"); }},
      {"en passant square a3 without the White pawn on a4 that skipped it", true,
       [](TGame& g) { g.EnPassantSquare = At("a3"); }},
      {"en passant square d5 is not on the third or sixth rank", true,
       [](TGame& g) { g.EnPassantSquare = At("d5"); }},
      {"en passant square d3 while the pawn's path is not empty", true,
       [](TGame& g) { g.At(At("d2")) = Queen, g.At(At("d1")) = 0; }},
      // Plies and the move list
      {"PlyCount -1 is negative", false, [](TGame& g) { g.PlyCount = -1, g.IrreversiblePly = 0; }},
      {"IrreversiblePly 7 is outside 0 to PlyCount 6", false,
       [](TGame& g) { g.IrreversiblePly = 7; }},
      {"Black to move after 6 plies", false, [](TGame& g) { g.Turn = Black; }},
      {"ply 3 of 6 has no move code", false, [](TGame& g) { g.MoveList[3].Clear(); }},
      {"MoveList[0] holds a code", false, [](TGame& g) { g.MoveList[0].Assign("E2E4"); }},
      {"PromotionPiece 6 is not a piece a pawn may become", false,
       [](TGame& g) { g.PromotionPiece = Pawn; }},
  };
  for (const Case& c : cases) {
    TGame game = c.doubleStepBase ? DoubleStepJustMade() : OpenGame();
    c.change(game);
    const std::string problems = CheckRecord(game);
    EXPECT_NE(problems.find(c.fault), std::string::npos) << c.fault << "\n  got: " << problems;
  }
}

// The watch blames a transition only for breaking a record that was consistent before it.
TEST_F(RecordCheckTest, TheWatchFailsOnlyTheTransitionThatBreaksTheRecord) {
  TGame game = OpenGame();
  EXPECT_DEATH(
      {
        const RecordWatch watch(game, "a test step");
        game.Turn = Black;
      },
      "chess record broken by a test step: Black to move after 6 plies");

  game.Winner = 7;  // already broken, as a test may leave it
  {
    const RecordWatch watch(game, "a later step");
    game.Turn = Black;
  }
  game = OpenGame();
  {
    const RecordWatch watch(game, "a step that keeps the record whole");
    game.Turn = 0;  // the game stops
  }
  SUCCEED();
}

}  // namespace
}  // namespace chess_test
