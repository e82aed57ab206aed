// How games end: mate, stalemate, the draw rules, flag falls and the result texts.
#include "tests/chess/chess_test_support.h"

#include "chess/chess_game_end.h"
#include "chess/chess_movegen.h"

#include <cstdlib>
#include <set>

namespace chess_test {
namespace {

// One-byte string that the draw scores below use as the half point; ScoresUseTheSingleByteHalf
// checks that a draw score is three bytes long.
const std::string Half = "\xBD";

// Each test starts from slot 1 in the start position. Game id 42 shows up in every expected
// "Send:Win:42:..." text. PgnResult starts at "*" so a test can see whether a result was written.
class GameEndTest : public ChessTest {
 protected:
  void SetUp() override {
    ChessTest::SetUp();
    SetStartPosition(1);
    G().GameId = 42;
    G().PgnResult = "*";
  }

  // Plays `plies` moves that neither capture, move a pawn nor castle, and never come back to
  // a position (placement and side to move) that stood before: only the 50-move count can
  // end such a stretch.
  void WanderQuietly(int plies) {
    // The position before the first move counts as seen. seen_ keeps its keys across calls, so a
    // later call also avoids positions that earlier calls reached.
    seen_.insert(Key());
    for (int i = 0; i < plies; ++i) {
      bool moved = false;
      for (const LegalMove& move : LegalMoves(1)) {
        const std::int32_t piece = std::abs(G().At(move.from));
        // Captures, pawn moves and king steps of two files (castling) are skipped because they
        // restart the 50-move count.
        if (G().At(move.to) != 0 || piece == Pawn ||
            (piece == King && std::abs(move.to.file - move.from.file) == 2))
          continue;
        // Each candidate is tried and kept only if it reaches an unseen key; otherwise the
        // position is restored and the next legal move is tried.
        const PositionState before = SavePosition(1);
        PlayMove(1, move);
        if (seen_.insert(Key()).second) {
          moved = true;
          break;
        }
        RestorePosition(1, before);
      }
      // The test fails if every quiet move from here leads back to a seen position.
      ASSERT_TRUE(moved) << "no quiet move left after " << i << " plies";
    }
  }
  // The key is the side to move plus one character per square, file by file. A square value v
  // becomes 'a'+v+6, so castling and en passant rights are not part of the key.
  std::string Key() {
    std::string key(G().Turn == White ? "w" : "b");
    for (std::int32_t f = 1; f <= 8; ++f)
      for (std::int32_t r = 1; r <= 8; ++r) key += static_cast<char>('a' + G().Board[f][r] + 6);
    return key;
  }
  std::set<std::string> seen_;
};

// ---- Mate and stalemate ----

TEST_F(GameEndTest, FoolsMateEndsTheGameForBlack) {
  plugin::CommandList reply;
  for (const char* move : {"f2f3", "e7e5", "g2g4"}) {
    ASSERT_TRUE(Play(move));
    // Mating material is still on the board after each of the first three moves, but no move
    // mates.
    EXPECT_FALSE(MateTest(1, reply));
  }
  ASSERT_TRUE(Play("d8h4"));
  EXPECT_TRUE(MateTest(1, reply));
  // The reply has the form Send:Win:<game id>:<score>|.
  EXPECT_EQ(reply.Text(), "Send:Win:42:0-1|");
  EXPECT_EQ(G().PgnResult, "0-1");
  EXPECT_EQ(G().Winner, Black);
  // A Turn of 0 after a mate stops the game. Compare StalemateIsADrawThatStopsTheGame and the
  // repetition test, where play goes on.
  EXPECT_EQ(G().Turn, 0);
  // A mate plays "sound 2"; a plain check plays "sound 1" (see ACheckOnlySoundsTheCheck).
  EXPECT_EQ(view.calls, std::vector<std::string>{"sound 2"});
}

TEST_F(GameEndTest, ACheckOnlySoundsTheCheck) {
  PlayAll("e2e4 f7f6 d1h5");
  plugin::CommandList reply;
  EXPECT_FALSE(MateTest(1, reply));
  EXPECT_TRUE(reply.Empty());
  EXPECT_EQ(G().Turn, Black);
  EXPECT_EQ(view.calls, std::vector<std::string>{"sound 1"});
}

TEST_F(GameEndTest, StalemateIsADrawThatStopsTheGame) {
  Fen("7k/8/5Q2/6K1/8/8/8/8 w - - 0 1");
  // Winner is preset so the test can show that stalemate clears it back to 0.
  G().Winner = White;
  ASSERT_TRUE(Play("f6f7"));
  plugin::CommandList reply;
  EXPECT_TRUE(MateTest(1, reply));
  // Stalemate uses draw code 1; TerminationWordsOfTheMatchLogGiveScores maps "STALEMATE" to the
  // same score.
  EXPECT_EQ(reply.Text(), "Send:Win:42:" + Half + "-1|");
  EXPECT_EQ(G().PgnResult, "1/2-1/2");
  EXPECT_EQ(G().Winner, 0);
  EXPECT_EQ(G().Turn, 0);
  // A stalemate plays no sound.
  EXPECT_TRUE(view.calls.empty());
}

// ---- Repetition ----

TEST_F(GameEndTest, KnightsShuffledOutAndBackTwiceRepeatTheStartThreeTimes) {
  PlayAll("g1f3 g8f6 f3g1 f6g8");
  EXPECT_EQ(CheckDrawRules(1), NoDraw);  // the second time only
  PlayAll("g1f3 g8f6 f3g1");
  EXPECT_EQ(CheckDrawRules(1), NoDraw);
  ASSERT_TRUE(Play("f6g8"));
  plugin::CommandList reply;
  // Winner is preset so the test can show that ReportDrawRules clears it.
  G().Winner = Black;
  EXPECT_EQ(ReportDrawRules(1, reply), DrawRepetition);
  EXPECT_EQ(reply.Text(), "Send:Win:42:" + Half + "-2|");
  EXPECT_EQ(G().Winner, 0);
  EXPECT_EQ(G().Turn, White);  // a rule draw does not stop the game here
  EXPECT_EQ(G().PgnResult, "*");
  EXPECT_EQ(LastMoveText(), "@chess\\N;g8");  // the replay's text of the move just made
}

TEST_F(GameEndTest, APlacementThatRepeatsWithTheOtherSideToMoveDoesNotCount) {
  // The rook's triangle a1-a2-a3-a1 loses a tempo: the placement after 1...a5 comes back
  // with Black to move, then with White to move.
  PlayAll("a2a4 a7a5 a1a2 g8f6 a2a3 f6g8 a3a1");
  // The placement came back, but not with the same side to move both times, so this is no
  // repetition.
  EXPECT_EQ(CheckDrawRules(1), NoDraw);
  PlayAll("g8f6 a1a2 f6g8 a2a3 g8f6 a3a1 f6g8");
  EXPECT_EQ(CheckDrawRules(1), NoDraw);
}

TEST_F(GameEndTest, TheRepetitionTestOnTheScratchSlotKeepsItsGame) {
  SetStartPosition(0);
  PlayAll("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", 0);
  const TBoard board = Game(0).Board;
  EXPECT_EQ(CheckDrawRules(0), DrawRepetition);
  // CheckDrawRules leaves the slot's board and its 8 plies as they were.
  EXPECT_EQ(Game(0).Board, board);
  EXPECT_EQ(Game(0).PlyCount, 8);
}

// ---- The 50-move rule ----

TEST_F(GameEndTest, TheFiftyMoveDrawComesWithThe99thPlyAfterACapture) {
  PlayAll("e2e4 d7d5 e4d5");
  // The capture was the third ply and IrreversiblePly reads 2, so the count runs from PlyCount −
  // IrreversiblePly.
  EXPECT_EQ(G().IrreversiblePly, 2);
  WanderQuietly(98);
  // PlyCount is 101 here, and 101 − 2 = 99, so there is no draw yet.
  EXPECT_EQ(CheckDrawRules(1), NoDraw);
  WanderQuietly(1);
  EXPECT_EQ(G().PlyCount, 102);
  // 102 − 2 = 100 brings the draw.
  EXPECT_EQ(CheckDrawRules(1), DrawFiftyMoves);
}

TEST_F(GameEndTest, CastlingRestartsTheFiftyMoveCountLikeACapture) {
  PlayAll("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1");
  // Castling was ply 7 and is recorded as 6, the same as a capture.
  EXPECT_EQ(G().IrreversiblePly, 6);
  WanderQuietly(98);
  EXPECT_EQ(CheckDrawRules(1), NoDraw);
  WanderQuietly(1);
  EXPECT_EQ(CheckDrawRules(1), DrawFiftyMoves);
}

TEST_F(GameEndTest, AMateThatAlsoReachesThe99thPlySendsBothScores) {
  Fen("k2r4/8/8/8/8/8/5PPP/6K1 b - - 98 60");
  // Sets the game id the reply texts are checked against.
  G().GameId = 42;
  ASSERT_TRUE(Play("d8d1"));
  plugin::CommandList reply;
  // MateTest runs before ReportDrawRules, so the mate's score comes first in the reply.
  MateTest(1, reply);
  ReportDrawRules(1, reply);
  EXPECT_EQ(reply.Text(), "Send:Win:42:0-1|Send:Win:42:" + Half + "-3|");
  // ReportDrawRules clears Winner even after the mate, while PgnResult keeps the mate's "0-1".
  EXPECT_EQ(G().Winner, 0);
  EXPECT_EQ(G().Turn, 0);
  EXPECT_EQ(G().PgnResult, "0-1");
}

// ---- Material ----

TEST_F(GameEndTest, WhoCanMateWithWhatIsLeft) {
  struct Case {
    const char* material;
    const char* fen;
    // Each flag says whether that side cannot mate with what it has left.
    bool whiteCannot, blackCannot;
  } cases[] = {
      {"K v K", "8/8/8/4k3/8/8/8/4K3 w - - 0 1", true, true},
      {"KB v K", "8/8/8/4k3/8/8/8/4KB2 w - - 0 1", true, true},
      {"KN v K", "8/8/8/4k3/8/8/8/4KN2 w - - 0 1", true, true},
      {"KNN v K", "8/8/8/4k3/8/8/8/3NKN2 w - - 0 1", true, true},
      {"KNNN v K", "8/8/8/4k3/8/8/8/2NNKN2 w - - 0 1", false, true},
      {"KBB v K, bishops of one colour", "8/8/8/4k3/8/8/8/2B1KB2 w - - 0 1", false, true},
      {"KBN v K", "8/8/8/4k3/8/8/8/3NKB2 w - - 0 1", false, true},
      {"KB v KB", "8/8/8/4kb2/8/8/8/4KB2 w - - 0 1", false, false},
      {"KB v KN", "8/8/8/4kn2/8/8/8/4KB2 w - - 0 1", false, false},
      {"KN v KN", "8/8/8/4kn2/8/8/8/4KN2 w - - 0 1", false, false},
      {"KNN v KP", "8/8/8/4kp2/8/8/8/3NKN2 w - - 0 1", false, false},
      {"KQ v K", "8/8/8/4k3/8/8/8/4KQ2 w - - 0 1", false, true},
      {"KR v K", "8/8/8/4k3/8/8/8/4KR2 w - - 0 1", false, true},
      {"KP v K", "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", false, true},
  };
  for (const Case& c : cases) {
    Fen(c.fen);
    EXPECT_EQ(CannotMate(1, White), c.whiteCannot) << c.material;
    EXPECT_EQ(CannotMate(1, Black), c.blackCannot) << c.material;
    // A material draw needs both sides unable to mate. KNN v K is a draw, but KNN v KP is not,
    // because Black's pawn gives White mating chances.
    EXPECT_EQ(CheckDrawRules(1), c.whiteCannot && c.blackCannot ? DrawMaterial : NoDraw)
        << c.material;
  }
}

TEST_F(GameEndTest, TheCaptureThatLeavesTwoKnightsAgainstABareKingIsADraw) {
  Fen("8/8/8/4k3/8/4p3/8/2N1KN2 w - - 0 40");
  G().GameId = 42;
  // Before the capture, Black's pawn keeps the material rule from applying.
  EXPECT_EQ(CheckDrawRules(1), NoDraw);
  ASSERT_TRUE(Play("f1e3"));
  plugin::CommandList reply;
  EXPECT_EQ(ReportDrawRules(1, reply), DrawMaterial);
  EXPECT_EQ(reply.Text(), "Send:Win:42:" + Half + "-4|");
}

// ---- Loss on time ----

TEST_F(GameEndTest, AFlagFallAgainstASideThatCannotMateIsADraw) {
  struct Case {
    const char* fen;
    std::int32_t out;
    const char* score;
    const char* pgnResult;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4KQ2 w - - 0 1", White, "\xBD-4", "1/2-1/2:time forfeit"},
      {"r3k3/8/8/8/8/8/8/4KQ2 w - - 0 1", White, "0-100", "0-1:time forfeit"},
      {"r3k3/8/8/8/8/8/8/4KQ2 b - - 0 1", Black, "100-0", "1-0:time forfeit"},
      {"r3k3/8/8/8/8/8/8/4K3 b - - 0 1", Black, "\xBD-4", "1/2-1/2:time forfeit"},
  };
  for (const Case& c : cases) {
    Fen(c.fen);
    // out is the side whose flag fell. If the other side cannot mate, the result is the draw score
    // with code 4; otherwise it is 0-100 or 100-0.
    FlagFall result = FlagFallResult(1, c.out);
    EXPECT_EQ(result.score, c.score) << c.fen;
    EXPECT_EQ(result.pgnResult, c.pgnResult) << c.fen;
  }
}

// ---- Result texts ----

TEST_F(GameEndTest, ScoresUseTheSingleByteHalf) {
  EXPECT_EQ(DrawScore(DrawMaterial), std::string("\xBD-4"));
  EXPECT_EQ(DrawScore(DrawMaterial).size(), 3u);
}

TEST_F(GameEndTest, AResultNoticeGivesThePgnResult) {
  struct Case {
    std::string score, pgnResult;
  } cases[] = {
      {"1-0", "1-0"},
      {"0-1", "0-1"},
      {"99-0", "1-0:abandonned"},
      {"0-99", "0-1:abandonned"},
      {"100-0", "1-0:time forfeit"},
      {"0-100", "0-1:time forfeit"},
      {Half + "-0", "1/2-1/2"},
      {Half + "-2", "1/2-1/2"},
      {Half + "-3", "1/2-1/2"},
      {Half + "-4", "1/2-1/2:time forfeit"},
  };
  // A score of 99 marks abandonment, 100 a time forfeit, and the draw with code 4 a drawn time
  // forfeit. The other draw codes give a plain draw.
  for (const Case& c : cases) EXPECT_EQ(PgnResultForNotice(c.score), c.pgnResult) << c.score;
}

TEST_F(GameEndTest, TerminationWordsOfTheMatchLogGiveScores) {
  struct Case {
    const char* word;
    std::string score;
  } cases[] = {
      {"BLACK RESIGNS", "99-0"},   {"BLACK LOSES ON TIME", "100-0"},
      {"WHITE RESIGNS", "0-99"},   {"WHITE LOSES ON TIME", "0-100"},
      {"MUTUAL", Half + "-0"},     {"STALEMATE", Half + "-1"},
      {"REPETITION", Half + "-2"}, {"50 MOVES", Half + "-3"},
      {"30 MOVES", Half + "-3"},   {"NOT ENOUGH", Half + "-4"},
      {"CHECKMATE", ""},
  };
  // "30 MOVES" shares code 3 with "50 MOVES", and "CHECKMATE" gives an empty score.
  for (const Case& c : cases) EXPECT_EQ(ScoreForTerminationWord(c.word), c.score) << c.word;
}

}  // namespace
}  // namespace chess_test
