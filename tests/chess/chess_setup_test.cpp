// Setting a slot up from the host's game text, new or resumed, and the status commands.
#include "tests/chess/chess_test_support.h"

#include "chess/chess_setup.h"
#include "platform/clock.h"

#include <limits>

namespace chess_test {
namespace {

// The column header commands every set-up reply carries after the status and timer commands and
// before the two button states.
const std::string Headers =
    "MoveHeader:0:Move Number::3:20:::1|MoveHeader:1:White:White:10:50:::1|"
    "MoveHeader:2:Black:Black:10:50:::1|MoveHeader:End|";

class SetupTest : public ChessTest {
 protected:
  void SetUp() override {
    ChessTest::SetUp();
    // The virtual clock reads 5000, so a resumed game's TurnStart of 5000 shows its clock was
    // started at set-up, while a new game keeps 0.
    platform::UseVirtualClock(true, 5000);
  }
  void TearDown() override {
    // Back to the real clock so later tests do not see the fixed time.
    platform::UseVirtualClock(false);
    ChessTest::TearDown();
  }
  // Runs SetUpGame on the slot and returns the command text it replied with; by default there is
  // no move history and slot 1 is used.
  std::string SetUpSlot(std::string_view gameText, std::string_view history = "",
                        std::int32_t slot = 1) {
    plugin::CommandList reply;
    SetUpGame(slot, gameText, history, reply);
    return reply.Text();
  }
};

TEST_F(SetupTest, TheOfflineTestGameLetsOneUserPlayBothSides) {
  // The text has no own-name field, so both sides are local: 3 minutes become 180000 ms on both
  // timers, and the 5 becomes a 5000 ms increment.
  EXPECT_EQ(SetUpSlot("White:black:3:5"),
            "SetTimer:1:180000|SetTimer:2:180000|Display:Your turn|Turn:on|TimerON:0|" + Headers +
                "RTTI:MainForm:GameB3:Enabled:1|RTTI:MainForm:GameB6:Enabled:1|");
  EXPECT_TRUE(G().WhiteLocal && G().BlackLocal);
  EXPECT_EQ(G().Increment, 5000);
  EXPECT_EQ(G().BaseMinutes, 3);
  EXPECT_EQ(G().TurnStart, 0u);
  EXPECT_FALSE(G().Flipped);
  // For slot 1 the drag picture is dropped first, then the board is oriented and repainted.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"forget drag", "orient 1", "repaint 1"}));
}

TEST_F(SetupTest, ANewGameReadsPlayersTimeNumberAndLocalUser) {
  // Each case holds the new-game fields: names, minutes, increment in seconds, "-", an unrated
  // flag, the game id and the own name.
  struct Case {
    const char* text;
    std::int32_t clock, increment, gameId;
    bool whiteLocal, blackLocal, unrated;
    const char* status;
  } cases[] = {
      {"Alice:Bob:5:3:-:0:77:alice", 300000, 3000, 77, true, false, false,
       "Display:Your turn|Turn:on|"},
      {"Alice:Bob:5:3:-:1:77:bob", 300000, 3000, 77, false, true, true,
       "Display:White's turn|Turn:off|"},
      {"Alice:Bob:0:30:-:0:78:BOB", 30000, 30000, 78, false, true, false,
       "Display:White's turn|Turn:off|"},
      {"Alice:Bob:5:3:-:0:79:carol", 300000, 3000, 79, false, false, false,
       "Display:White's turn|Turn:off|"},
      // An empty own name is a game at one screen, both sides local, not one watched by "80".
      {"Alice:Bob:5:3:-:0:80:", 300000, 3000, 80, true, true, false, "Display:Your turn|Turn:on|"},
  };
  for (const Case& c : cases) {
    TGame& game = G();
    const std::string reply = SetUpSlot(c.text);
    EXPECT_EQ(game.WhiteName, "Alice");
    EXPECT_EQ(game.BlackName, "Bob");
    // With 0 minutes the clocks start at the increment: 30 s gives 30000 ms.
    EXPECT_EQ(game.WhiteClock, c.clock) << c.text;
    EXPECT_EQ(game.BlackClock, c.clock) << c.text;
    EXPECT_EQ(game.Increment, c.increment) << c.text;
    EXPECT_EQ(game.GameId, c.gameId) << c.text;
    // The own name matches a player regardless of case ("BOB" is Bob); a name matching neither,
    // like "carol", makes the slot watched with neither side local.
    EXPECT_EQ(game.WhiteLocal, c.whiteLocal) << c.text;
    EXPECT_EQ(game.BlackLocal, c.blackLocal) << c.text;
    EXPECT_EQ(game.Unrated, c.unrated) << c.text;
    // The board is turned only when Black alone is local.
    EXPECT_EQ(game.Flipped, c.blackLocal && !c.whiteLocal) << c.text;
    // GameB3 and GameB6 are enabled only when the user plays at least one side.
    const std::string buttons = c.whiteLocal || c.blackLocal ? "1" : "0";
    EXPECT_EQ(reply, "SetTimer:1:" + std::to_string(c.clock) +
                         "|SetTimer:2:" + std::to_string(c.clock) + "|" + c.status + "TimerON:0|" +
                         Headers + "RTTI:MainForm:GameB3:Enabled:" + buttons +
                         "|RTTI:MainForm:GameB6:Enabled:" + buttons + "|")
        << c.text;
  }
}

TEST_F(SetupTest, ANewGameStartsFromTheInitialPositionWhateverWasThere) {
  // A first set-up, then stale state in every field a new game must reset.
  SetUpSlot("White:black:3:5");
  G().Board[5][4] = Queen;
  G().PgnMoves = "1. e4 ";
  G().PgnResult = "1-0";
  G().PromotionPending = G().ConfirmPending = true;
  G().PromotionPiece = Rook;
  G().Winner = Black;
  StoreMoveCode(G(), 1, "E2E4");
  SetUpSlot("White:black:3:5");
  // Slot 0 is reset to the start position to serve as the reference board.
  SetStartPosition(0);
  EXPECT_EQ(G().Board, Game(0).Board);
  EXPECT_EQ(G().Turn, White);
  EXPECT_EQ(G().PgnMoves, "");
  EXPECT_EQ(G().PgnResult, "*");
  EXPECT_FALSE(G().PromotionPending || G().ConfirmPending);
  EXPECT_EQ(G().PromotionPiece, 0);
  EXPECT_EQ(G().Winner, 0);  // the last game's winner is no longer this slot's
  EXPECT_EQ(StoredMoveCode(G(), 1), "");
}

TEST_F(SetupTest, AResumedGameReplaysItsHistoryAndRunsTheClockAtOnce) {
  // A stale winner, to show that set-up clears it.
  G().Winner = Black;  // the slot's last game
  const std::string reply = SetUpSlot("Alice:Bob:170000:160000:3:0:5:99:x:alice", "E2E4E7E5");
  // In a resumed game TimerON:1 comes before Turn:on, and the history "E2E4E7E5" is replayed as
  // two plies, e4 and e5.
  EXPECT_EQ(reply, "SetTimer:1:170000|SetTimer:2:160000|Display:Your turn|TimerON:1|Turn:on|" +
                       Headers +
                       "RTTI:MainForm:GameB3:Enabled:1|RTTI:MainForm:GameB6:Enabled:1|"
                       "StartHistory|NewHistory:1:e4|AddHistory:e5|EndHistory|");
  EXPECT_EQ(G().WhiteClock, 170000);
  EXPECT_EQ(G().BlackClock, 160000);
  // The increment field 3 becomes 3000 ms, and the 5 after the unrated flag becomes BaseMinutes.
  EXPECT_EQ(G().Increment, 3000);
  EXPECT_EQ(G().BaseMinutes, 5);
  EXPECT_EQ(G().GameId, 99);
  EXPECT_EQ(G().PlyCount, 2);
  EXPECT_EQ(G().TurnStart, 5000u);
  EXPECT_EQ(G().PgnMoves, "1. e4 e5 ");
  EXPECT_EQ(G().Winner, 0);
}

TEST_F(SetupTest, AResumedGameWithAnEmptyOwnNameIsPlayedAtOneScreen) {
  // An empty last field means both sides are played at this screen, as in a new game.
  SetUpSlot("Ann:Ben:170000:160000:3:0:5:99:x:", "E2E4");
  EXPECT_EQ(G().GameId, 99);
  EXPECT_TRUE(G().WhiteLocal && G().BlackLocal);
  EXPECT_EQ(G().OwnName, "");
}

TEST_F(SetupTest, TheScratchSlotIsSetUpWithoutStatusOrOrientation) {
  // Slot 0 gets no SetTimer, Display or Turn commands, and the view is not oriented.
  EXPECT_EQ(
      SetUpSlot("White:black:3:5", "", 0),
      "TimerON:0|" + Headers + "RTTI:MainForm:GameB3:Enabled:1|RTTI:MainForm:GameB6:Enabled:1|");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"forget drag", "repaint 0"}));
}

TEST_F(SetupTest, HostNumbersTooLargeForTheClockStopAtItsLimit) {
  // 99999999 minutes or seconds overflow int32 milliseconds, so both values are clamped to the
  // maximum.
  SetUpSlot("A:B:99999999:99999999:-:0:1:a");
  EXPECT_EQ(G().WhiteClock, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(G().Increment, std::numeric_limits<std::int32_t>::max());
  // With 0 minutes the clock takes the increment, so a huge negative increment clamps the clock to
  // the minimum.
  SetUpSlot("A:B:0:-99999999:-:0:1:a");
  EXPECT_EQ(G().WhiteClock, std::numeric_limits<std::int32_t>::min());
}

TEST_F(SetupTest, AnyGameTextIsReadSafely) {
  for (std::string_view text : {"", ":", ":::::::::::", "White", "a:b", "\xFF\x00\x01:\xBD"}) {
    SetUpSlot(text);
    SetUpSlot(text, "E2E4");
    // One replayed history move always leaves Black to move, however broken the text is.
    EXPECT_EQ(G().Turn, Black) << text;
  }
}

// ---- Status ----

TEST_F(SetupTest, StatusTellsWhoseTurnItIsAndHowTheGameEnded) {
  struct Case {
    std::int32_t turn;
    bool whiteLocal, blackLocal;
    std::uint32_t turnStart;
    std::int32_t whiteClock, blackClock, winner;
    // Turn 0 marks a finished game; a clock at or below zero then names the loser on time, and
    // otherwise Winner 1, -1 or 0 gives the result.
    const char* expected;
  } cases[] = {
      {White, true, false, 0, 1000, 2000, 0, "Display:Your turn|Turn:on|"},
      {White, false, true, 7, 1000, 2000, 0, "Display:White's turn|TimerON:1|Turn:off|"},
      {Black, false, true, 7, 1000, 2000, 0, "Display:Your turn|TimerON:2|Turn:on|"},
      {Black, true, false, 0, 1000, 2000, 0, "Display:Black's turn|Turn:off|"},
      {0, true, false, 0, 0, 2000, 1, "Display:White loses on time|Turn:off|TimerON:0|"},
      {0, true, false, 0, 1000, -5, 1, "Display:Black loses on time|Turn:off|TimerON:0|"},
      {0, true, false, 0, 1000, 2000, 1, "Display:White wins|Turn:off|TimerON:0|"},
      {0, true, false, 0, 1000, 2000, -1, "Display:Black wins|Turn:off|TimerON:0|"},
      {0, true, false, 0, 1000, 2000, 0, "Display:Draw|Turn:off|TimerON:0|"},
  };
  for (const Case& c : cases) {
    TGame& game = G();
    game.Turn = c.turn;
    game.WhiteLocal = c.whiteLocal;
    game.BlackLocal = c.blackLocal;
    game.TurnStart = c.turnStart;
    game.WhiteClock = c.whiteClock;
    game.BlackClock = c.blackClock;
    game.Winner = c.winner;
    plugin::CommandList without, with;
    StatusCommands(1, false, without);
    // Passing true puts both clock values in front as SetTimer commands.
    StatusCommands(1, true, with);
    EXPECT_EQ(without.Text(), c.expected);
    EXPECT_EQ(with.Text(), "SetTimer:1:" + std::to_string(c.whiteClock) +
                               "|SetTimer:2:" + std::to_string(c.blackClock) + "|" + c.expected);
  }
}

}  // namespace
}  // namespace chess_test
