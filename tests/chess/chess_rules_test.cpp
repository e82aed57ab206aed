// The move rules: legality, the texts performed moves leave, and move codes.
#include "tests/chess/chess_test_support.h"

#include "chess/chess_movegen.h"

namespace chess_test {
namespace {

// Each test starts from the standard start in record 1; Fen replaces that position where a test
// needs another.
class RulesTest : public ChessTest {
 protected:
  void SetUp() override {
    ChessTest::SetUp();
    SetStartPosition(1);
  }
};

// ---- The starting position ----

TEST_F(RulesTest, TheStartingPositionHasTwentyLegalMovesAndNoneForAnEmptySquareOrOffTheBoard) {
  // Twenty moves: sixteen pawn steps and four knight moves.
  EXPECT_EQ(LegalMoves(1).size(), 20u);
  EXPECT_FALSE(HasNoLegalMove(1));
  EXPECT_FALSE(SideInCheck(1));
  EXPECT_FALSE(Legal("e3e4"));                        // nothing there
  // The arguments are the record, the from file and rank, the to file and rank, then two flags.
  // With the first flag set, as TestingAMoveChangesNothing shows, the move is only tested.
  EXPECT_FALSE(TryMove(1, 5, 2, 5, 2, true, false));  // from equals to
  EXPECT_FALSE(TryMove(1, 5, 2, 5, 9, true, false));  // off the board
  // File 0 is off the board, like rank 9 above.
  EXPECT_FALSE(TryMove(1, 0, 2, 5, 4, true, false));
  // Record 11 lies outside the records, so the move is refused before any square is read.
  EXPECT_FALSE(TryMove(11, 5, 2, 5, 4, false, false));  // no such record
}

TEST_F(RulesTest, LegalMoveCountsThroughTryMoveFromTheStart) {
  // These are the standard counts for depths 1 to 3 from the start.
  EXPECT_EQ(Perft(1, 1), 20u);
  EXPECT_EQ(Perft(1, 2), 400u);
  EXPECT_EQ(Perft(1, 3), 8902u);
}

// Positions chosen because they are full of castling, en passant, promotion and pins; the
// counts are the published ones.
TEST_F(RulesTest, LegalMoveCountsOfTrickyPositions) {
  struct Case {
    const char* fen;
    std::uint64_t depth1, depth2;
  } cases[] = {
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 48, 2039},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 14, 191},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 6, 264},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 44, 1486},
  };
  // Depth 2 also counts the replies, so a wrong castling right, en passant square or pin left
  // behind by the first move changes the total.
  for (const Case& c : cases) {
    Fen(c.fen);
    EXPECT_EQ(Perft(1, 1), c.depth1) << c.fen;
    EXPECT_EQ(Perft(1, 2), c.depth2) << c.fen;
  }
}

// ---- Pawns ----

TEST_F(RulesTest, ADoubleStepLeavesItsTextAndTheSkippedSquare) {
  ASSERT_TRUE(Play("e2e4"));
  EXPECT_EQ(LastMoveText(), "e4");
  // Square{5, 3} is e3, the square the pawn skipped: file 5, rank 3.
  EXPECT_EQ(G().EnPassantSquare, (Square{5, 3}));
  // A pawn move records the ply count before it as the last irreversible ply, which is 0 here.
  EXPECT_EQ(G().IrreversiblePly, 0);
  ASSERT_TRUE(Play("g8f6"));
  // Square{} is no square at all.
  EXPECT_EQ(G().EnPassantSquare, (Square{}));  // gone with the next move
}

TEST_F(RulesTest, EnPassantIsLegalOnlyOnTheVeryNextMove) {
  PlayAll("e2e4 d7d5 e4e5 f7f5");
  EXPECT_TRUE(Legal("e5f6"));
  EXPECT_FALSE(Legal("e5d6"));  // d5 stepped one square at a time, long ago
  ASSERT_TRUE(Play("e5f6"));
  // The text of an en passant capture ends in "e.p".
  EXPECT_EQ(LastMoveText(), "exf6e.p");
  // The captured pawn leaves f5, not the arrival square.
  EXPECT_EQ(G().At(At("f5")), 0);
  EXPECT_EQ(G().At(At("f6")), Pawn);

  SetStartPosition(1);
  PlayAll("e2e4 d7d5 e4e5 f7f5 a2a3 a7a6");
  // After a2a3 and a7a6, the chance from f7f5 has passed.
  EXPECT_FALSE(Legal("e5f6"));
}

TEST_F(RulesTest, EnPassantThatWouldExposeTheKingAlongTheRankIsIllegal) {
  // The capture would take both pawns off the fifth rank and open it between the rook on h5 and
  // the king on a5.
  Fen("8/8/8/K2pP2r/8/8/8/7k w - d6 0 2");
  EXPECT_FALSE(Legal("e5d6"));
  EXPECT_TRUE(Legal("e5e6"));
  Fen("8/8/8/K2pP3/8/8/8/7k w - d6 0 2");  // no rook: the same capture is fine
  EXPECT_TRUE(Legal("e5d6"));
}

TEST_F(RulesTest, PromotionBecomesTheChosenPieceAndNamesIt) {
  struct Case {
    const char* fen;
    const char* move;
    std::int32_t piece;
    const char* text;
  } cases[] = {
      {"3r1k2/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8r", Rook, "e8=;@chess\\R;"},
      {"3r1k2/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", Queen, "exd8=;@chess\\Q;"},
      {"4k3/8/8/8/8/8/4p3/K7 b - - 0 1", "e2e1n", -Knight, "e1=;@chess\\N;"},
  };
  for (const Case& c : cases) {
    Fen(c.fen);
    ASSERT_TRUE(Play(c.move)) << c.move;
    // The arrival square is the third and fourth characters of the move; the fifth names the
    // chosen piece.
    Square to = At(std::string_view(c.move).substr(2, 2));
    EXPECT_EQ(G().At(to), c.piece) << c.move;
    // The text is the arrival square, "=", then the piece written as an "@chess\" glyph code.
    EXPECT_EQ(LastMoveText(), c.text);
  }
}

TEST_F(RulesTest, APawnReachingTheLastRankWithoutAChosenPieceIsRefused) {
  Fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(Legal("b7b8"));  // legal as such: the chooser is shown for it
  // None of 0, King, Pawn, 7 or -2 is accepted as the chosen piece: each is refused and the board
  // stays as it was.
  for (std::int32_t piece : std::initializer_list<std::int32_t>{0, King, Pawn, 7, -2}) {
    G().PromotionPiece = piece;
    EXPECT_FALSE(TryMove(1, 2, 7, 2, 8, false, false)) << piece;
    EXPECT_EQ(G().At(At("b7")), Pawn);
    EXPECT_EQ(G().At(At("b8")), 0);
  }
}

// ---- Castling ----

TEST_F(RulesTest, CastlingMovesKingAndRookAndNamesTheSide) {
  Fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // Setting PlyCount to 7 shows that castling, being irreversible, records the ply count before
  // it.
  G().PlyCount = 7;
  ASSERT_TRUE(Play("e1g1"));
  EXPECT_EQ(LastMoveText(), "0-0");
  EXPECT_EQ(G().At(At("g1")), King);
  EXPECT_EQ(G().At(At("f1")), Rook);
  EXPECT_EQ(G().At(At("h1")), 0);
  EXPECT_EQ(G().IrreversiblePly, 7);
  // Black answers by castling queen side, landing the rook on d8.
  ASSERT_TRUE(Play("e8c8"));
  EXPECT_EQ(LastMoveText(), "0-0-0");
  EXPECT_EQ(G().At(At("d8")), -Rook);
  EXPECT_EQ(G().At(At("a8")), 0);
  // Moving the king removes both of its side's rights, so White's queen side and Black's king side
  // are both gone.
  EXPECT_FALSE(G().CastleRight(White, QueenSide));
  EXPECT_FALSE(G().CastleRight(Black, KingSide));
}

// The king may not start on, cross or land on an attacked square. A square only the rook crosses
// (b1), or the rook's own square (h1), may be attacked. The piece paths must be empty, and a right
// is lost once the king or that rook moves, even if it comes back.
TEST_F(RulesTest, CastlingIsRefusedInEachCaseTheRulesForbid) {
  struct Case {
    const char* why;
    const char* fen;
    const char* history;  // moves played first
    const char* move;
    bool legal;
  } cases[] = {
      {"both sides free", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", "e1g1", true},
      {"queen side free", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", "e1c1", true},
      {"f1 occupied", "4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1", "", "e1g1", false},
      {"g1 occupied", "4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", "", "e1g1", false},
      {"king in check", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "", "e1g1", false},
      {"king in check, queen side", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "", "e1c1", false},
      {"f1 attacked", "5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "", "e1g1", false},
      {"g1 attacked", "6rk/8/8/8/8/8/8/R3K2R w KQ - 0 1", "", "e1g1", false},
      {"h1 attacked only", "k6r/8/8/8/8/8/8/4K2R w K - 0 1", "", "e1g1", true},
      {"king has moved", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f1 e8d8 f1e1 d8e8", "e1g1",
       false},
      {"h1 rook has moved", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h2 e8d8 h2h1 d8e8", "e1g1",
       false},
      {"a1 rook moved, king side kept", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       "a1a2 e8d8 a2a1 d8e8", "e1g1", true},
      {"a piece arrived on h1", "4k3/8/8/8/7R/8/6b1/4K2R b K - 0 1", "g2h1 h4h1 e8d8", "e1g1",
       false},
      {"b1 occupied", "4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", "", "e1c1", false},
      {"c1 occupied", "4k3/8/8/8/8/8/8/R1B1K3 w Q - 0 1", "", "e1c1", false},
      {"d1 occupied", "4k3/8/8/8/8/8/8/R2QK3 w Q - 0 1", "", "e1c1", false},
      {"b1 attacked only", "1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "", "e1c1", true},
      {"c1 attacked", "2r1k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "", "e1c1", false},
      {"d1 attacked", "3rk3/8/8/8/8/8/8/R3K3 w Q - 0 1", "", "e1c1", false},
      {"black, g8 attacked", "r3k2r/8/8/8/8/8/8/R3K1R1 b kq - 0 1", "", "e8g8", false},
      {"black, queen side free", "r3k2r/8/8/8/8/8/8/R3K1R1 b kq - 0 1", "", "e8c8", true},
  };
  for (const Case& c : cases) {
    Fen(c.fen);
    // The histories move a king or rook away and back, so the pieces stand where they started but
    // the rights are gone.
    PlayAll(c.history);
    EXPECT_EQ(Legal(c.move), c.legal) << c.why;
  }
}

// ---- Texts of piece moves ----

TEST_F(RulesTest, PieceMoveTextsNameTheTwinThatCouldAlsoGoThere) {
  struct Case {
    const char* why;
    const char* fen;
    const char* move;
    const char* text;
  } cases[] = {
      {"knights on b1 and f1", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1d2", "@chess\\N;bd2"},
      {"rooks on a1 and a5", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "@chess\\R;1a3"},
      {"pinned twin", "4k3/8/8/7b/8/5N2/4K3/1N6 w - - 0 1", "b1d2", "@chess\\N;d2"},
      {"the twin unpinned", "4k3/8/8/8/8/5N2/4K3/1N6 w - - 0 1", "b1d2", "@chess\\N;bd2"},
      {"capture", "4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", "@chess\\N;xe5"},
      // With twins on the file and elsewhere the file names two queens; the rank tells
      // them apart, whatever the order in which the twins are found.
      {"a twin on the file, another found after it", "4k3/8/8/Q7/8/7Q/8/Q3K3 w - - 0 1", "a1a3",
       "@chess\\Q;1a3"},
      {"three knights: c3 shares a file and a rank", "4k3/8/8/2N5/8/2N3N1/8/4K3 w - - 0 1", "c3e4",
       "@chess\\N;c3e4"},
      {"three knights: c5 shares only the file", "4k3/8/8/2N5/8/2N3N1/8/4K3 w - - 0 1", "c5e4",
       "@chess\\N;5e4"},
      {"three knights: g3 shares only the rank", "4k3/8/8/2N5/8/2N3N1/8/4K3 w - - 0 1", "g3e4",
       "@chess\\N;ge4"},
      {"three knights: the rank twin found first", "4k3/8/8/4N3/8/N3N3/8/4K3 w - - 0 1", "e3c4",
       "@chess\\N;e3c4"},
      {"a king has no twin", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1e2", "@chess\\K;e2"},
      {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
  };
  // Piece texts start with an "@chess\" glyph code. The file, rank or both are added only when
  // another piece of the same kind could legally reach the same square, so a pinned twin adds
  // nothing.
  for (const Case& c : cases) {
    Fen(c.fen);
    ASSERT_TRUE(Play(c.move)) << c.why;
    EXPECT_EQ(LastMoveText(), c.text) << c.why;
  }
}

// ---- Safety of the own king ----

TEST_F(RulesTest, AMoveThatLeavesTheOwnKingAttackedIsIllegalEvenWhenItGivesCheck) {
  Fen("1k2r3/8/8/8/8/8/4R3/4K3 w - - 0 1");
  EXPECT_FALSE(Legal("e2b2"));  // would check the black king, but opens the e-file
  EXPECT_TRUE(Legal("e2e5"));   // along the pin
}

// Every from and to pair is tried with both values of the last flag, and the full position is
// compared before and after. Setting LastMoveText to "before" also shows that testing writes no
// move text.
TEST_F(RulesTest, TestingAMoveChangesNothing) {
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
  };
  for (const char* fen : fens) {
    Fen(fen);
    LastMoveText() = "before";
    const PositionState before = SavePosition(1);
    // 4096 square pairs, each tried twice.
    for (std::int32_t f = 1; f <= 8; ++f)
      for (std::int32_t r = 1; r <= 8; ++r)
        for (std::int32_t tf = 1; tf <= 8; ++tf)
          for (std::int32_t tr = 1; tr <= 8; ++tr)
            for (bool skip : {false, true}) TryMove(1, f, r, tf, tr, true, skip);
    const PositionState after = SavePosition(1);
    EXPECT_EQ(after.board, before.board) << fen;
    EXPECT_EQ(after.enPassant, before.enPassant) << fen;
    EXPECT_EQ(after.castleRights, before.castleRights) << fen;
    EXPECT_EQ(after.irreversiblePly, before.irreversiblePly) << fen;
    EXPECT_EQ(LastMoveText(), "before") << fen;
  }
}

TEST_F(RulesTest, ARefusedMoveStillEndsTheEnPassantChance) {
  PlayAll("e2e4 a7a6 e4e5 d7d5");
  EXPECT_FALSE(TryMove(1, 5, 5, 5, 7, false, false));  // a refused move, really performed
  // The double step d7d5 is no longer open to capture.
  EXPECT_EQ(G().EnPassantSquare, (Square{}));
}

// A double step refused (its path blocked, or its pawn pinned) skipped no square, so it
// offers no en passant capture: a history or a peer's code may hold such a move.
TEST_F(RulesTest, ARefusedDoubleStepLeavesNoEnPassantSquare) {
  const char* fens[] = {
      "4k3/8/8/8/2p5/3p4/3P4/4K3 w - - 0 1",  // d3 taken by a pawn
      "4k3/8/8/b7/2p5/8/3P4/4K3 w - - 0 1",   // d2 pinned by the bishop on a5
  };
  for (const char* fen : fens) {
    Fen(fen);
    // The double step is refused in both positions: d3 is blocked, or the d2 pawn is pinned.
    EXPECT_FALSE(ReplayMoveCode(1, "D2D4")) << fen;
    EXPECT_EQ(G().EnPassantSquare, (Square{})) << fen;
    // If c4d3 were legal while d3 was empty, it would be an en passant capture of a pawn that
    // never passed there.
    EXPECT_FALSE(Legal("c4d3") && G().At(At("d3")) == 0) << fen << ": a capture of nothing";
  }
}

// ---- FEN positions ----

// A FEN may name any en passant square; only one a double step can just have skipped is
// kept, or the self-test would count captures of pawns that never passed there.
TEST_F(RulesTest, AFenKeepsOnlyAnEnPassantSquareADoubleStepCanHaveLeft) {
  struct Case {
    const char* fen;
    const char* square;  // "" for none
  } cases[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "d6"}, {"4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1", "e3"},
      {"4k3/8/8/8/8/8/3P4/4K3 w - e3 0 1", ""},     // White's own third rank
      {"4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 2", ""},    // Black to move after its own step
      {"4k3/8/8/4P3/8/8/8/4K3 w - e6 0 1", ""},     // no black pawn landed on e5
      {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 2", ""},  // d7 still taken
      {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 2", ""},  // d6 taken
      {"4k3/8/8/3pP3/8/8/8/4K3 w - z9 0 2", ""},   {"4k3/8/8/3pP3/8/8/8/4K3 w - d66 0 2", ""},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 2", ""},
  };
  for (const Case& c : cases) {
    Fen(c.fen);
    // An empty square text stands for no en passant square.
    const Square expected = *c.square ? At(c.square) : Square{};
    EXPECT_EQ(G().EnPassantSquare, expected) << c.fen;
    EXPECT_EQ(G().At(At("e1")), King) << c.fen;  // the position itself stays
  }
  Fen("4k3/8/8/8/8/8/3P4/4K3 w - e3 0 1");
  EXPECT_EQ(Perft(1, 1), 6u);  // four king moves and two pawn steps, no capture on e3
}

// ---- Move codes ----

TEST_F(RulesTest, MoveCodesAreDecodedWithTheirPromotionPieces) {
  // Letters minus 64 give files and digits minus 48 give ranks. A fourth character past '8' names
  // a piece as its code minus 58: '<' is Queen and '?' is Knight. The arrival rank then becomes
  // the side's last rank, 8 for White and 1 for Black. Only the four pieces from Queen to Knight,
  // or a plain digit, are well formed. A short code reads spaces, so "E2" gives a destination of '
  // ' - 64 and ' ' - 48.
  struct Case {
    std::string_view code;
    std::int32_t side;
    DecodedMove expected;
  } cases[] = {
      {"E2E4", White, {{5, 2}, {5, 4}, 0, true}},
      {"A7A<", White, {{1, 7}, {1, 8}, Queen, true}},
      {"B7A=", White, {{2, 7}, {1, 8}, Rook, true}},
      {"H2H>", Black, {{8, 2}, {8, 1}, Bishop, true}},
      {"H2G?", Black, {{8, 2}, {7, 1}, Knight, true}},
      {"E7E;", White, {{5, 7}, {5, 8}, King, false}},
      {"E7E:", White, {{5, 7}, {5, 8}, 0, false}},
      {"E7E@", White, {{5, 7}, {5, 8}, Pawn, false}},
      {"E7E9", White, {{5, 7}, {5, 8}, -1, false}},
      {"E7E\xFF", White, {{5, 7}, {5, 8}, 255 - 58, false}},
      {"E2", White, {{5, 2}, {' ' - 64, ' ' - 48}, 0, true}},
  };
  for (const Case& c : cases) {
    DecodedMove got = DecodeMoveCode(c.code, c.side);
    EXPECT_EQ(got.from, c.expected.from) << c.code;
    EXPECT_EQ(got.to, c.expected.to) << c.code;
    EXPECT_EQ(got.promotion, c.expected.promotion) << c.code;
    EXPECT_EQ(got.wellFormed, c.expected.wellFormed) << c.code;
  }
  // Encoding reverses decoding, so Queen on a8 gives "A7A<".
  EXPECT_EQ(EncodeMoveCode({5, 2}, {5, 4}), "E2E4");
  EXPECT_EQ(EncodeMoveCode({1, 7}, {1, 8}, Queen), "A7A<");
  EXPECT_EQ(EncodeMoveCode({8, 2}, {7, 1}, Knight), "H2G?");
}

TEST_F(RulesTest, AMoveCodeThatNamesNoPieceForAPromotionIsRefused) {
  // A missing digit, a King, an empty square, a Pawn and bytes past the piece range all leave the
  // pawn on b7.
  for (std::string_view code : {"B7B8", "B7B;", "B7B:", "B7B@", "B7B9", "B7BA", "B7B\x80"}) {
    Fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(PerformMoveCode(1, code)) << code;
    EXPECT_EQ(G().At(At("b7")), Pawn) << code;
    EXPECT_EQ(G().At(At("b8")), 0) << code;
    EXPECT_EQ(G().PromotionPiece, 0);
  }
  Fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(PerformMoveCode(1, "B7B>"));
  EXPECT_EQ(G().At(At("b8")), Bishop);
  // PromotionPiece is back to 0 after a promotion that succeeds, as it is after a refused one.
  EXPECT_EQ(G().PromotionPiece, 0);
}

TEST_F(RulesTest, MoveCodesOfAnyLengthAndAnyBytesAreReadSafely) {
  // Codes shorter than four characters, or with a NUL inside, are refused; characters after the
  // fourth are ignored.
  EXPECT_FALSE(PerformMoveCode(1, ""));
  EXPECT_FALSE(PerformMoveCode(1, "E"));
  EXPECT_FALSE(PerformMoveCode(1, "E2E"));
  EXPECT_FALSE(PerformMoveCode(1, std::string_view("E2\0E4", 5)));
  EXPECT_TRUE(PerformMoveCode(1, "E2E4 and more"));  // only four characters count
  EXPECT_EQ(G().At(At("e4")), Pawn);
  // Every byte value is tried in the last and first positions. Only surviving the reads is
  // checked, not the results.
  for (int b = 0; b < 256; ++b) {
    std::string code = "G1F" + std::string(1, static_cast<char>(b));
    PerformMoveCode(1, code);
    code = std::string(1, static_cast<char>(b)) + "1F3";
    PerformMoveCode(1, code);
  }
}

TEST_F(RulesTest, TheMoveListKeepsFiveHundredTwelvePliesAndNothingBeyond) {
  // Winner 7 and PgnMoves "kept" are seeded to show that replaying touches neither.
  G().Winner = 7;
  G().PgnMoves = "kept";
  const char* shuffle[] = {"G1F3", "G8F6", "F3G1", "F6G8"};
  for (int ply = 1; ply <= 600; ++ply) EXPECT_TRUE(ReplayMoveCode(1, shuffle[(ply - 1) % 4]));
  EXPECT_EQ(G().PlyCount, 600);
  // The list keeps plies 1 to 512 only. Ply 512 is shuffle[(512 - 1) % 4], which is "F6G8", and
  // ply 513 is empty.
  EXPECT_EQ(StoredMoveCode(G(), 512), "F6G8");
  EXPECT_EQ(StoredMoveCode(G(), 513), "");
  EXPECT_EQ(G().Winner, 7);
  EXPECT_EQ(G().PgnMoves, "kept");
  // After 600 plies, an even number, White is to move.
  EXPECT_EQ(G().Turn, White);
}

}  // namespace
}  // namespace chess_test
