// What the opponent's messages do to a seat: queued while the local player acts, applied
// in order, checked against the sender's position; the dance, the server's dice and a
// game resumed from the server's position.
#include "tests/backgammon/flow_table.h"

#include "backgammon/cube_rules.h"
#include "backgammon/move_rules.h"

#include "platform/message_queue.h"

#include <gtest/gtest.h>

namespace {

using namespace bgtest;

using OpponentMessagesTest = FlowTable;

// The backgammon starting position seen from Ann.
const std::vector<std::pair<int, int>> kStart = {{24, 2}, {13, 5},  {8, 3},   {6, 5},
                                                 {1, -2}, {12, -5}, {17, -3}, {19, -5}};

// The position text of a message "Play:id:black:white:payload:position".
std::string PayloadOf(const std::string& message) { return channel::GetField(message, 5); }
bool IsMove(const std::string& message) {
  return channel::GetField(message, 1) == "Play" &&
         PayloadOf(message).find('/') != std::string::npos;
}

// A message whose position names another board than the sender's.
std::string Tampered(const std::string& message) {
  std::string board = channel::GetField(channel::GetField(message, 6), 1, '/');
  board[3] = board[3] == '-' ? 'A' : '-';
  return channel::GetFields(message, 5) + ":" + board + "/" +
         channel::GetFieldRest(channel::GetField(message, 6), 2, '/');
}

// Ann cannot enter from the bar: her roll is shown, the host hears "Dance" at once, the
// turn passes after half a second of the platform clock during which queued messages wait,
// and nothing but the roll's "0" is sent.
TEST_F(OpponentMessagesTest, DanceAnnouncedNotSent) {
  Resumed position;
  position.Board = {{25, 1},  {6, 14},  {19, -2}, {20, -2}, {21, -2},
                    {22, -2}, {23, -2}, {24, -2}, {12, -3}};
  Resume(7, position.Text());
  bool pausing = false;
  platform::Post([&] { pausing = Shared().Pausing; });
  const std::uint32_t before = platform::TickCount();
  Click(Ann, TargetDie1);
  EXPECT_TRUE(pausing);
  EXPECT_GE(platform::TickCount() - before, 500u);
  EXPECT_TRUE(HasSent(Ann, "Event:Dance"));
  EXPECT_EQ(CountSent(Ann, "Send:Play:"), 1);
  EXPECT_EQ(CountSent(Ann, "Send:Play:77:bob:ann:0:"), 1);
  Deliver();
  for (int slot : {Ann, Bob}) {
    EXPECT_EQ(GameAt(slot)->State, StateRollOrDouble);
    EXPECT_EQ(GameAt(slot)->Turn, slot == Ann ? SideBlack : SideWhite) << "Bob's turn";
  }
  EXPECT_TRUE(HasSent(Bob, "Event:Dance")) << "the other seat sees the same dance";
  EXPECT_EQ(CountSent(Bob, "Send:Play:"), 0);
}

// The opponent's payload that arrives while the local player must still roll waits in the
// inbox and is applied as soon as the local turn has been sent.
TEST_F(OpponentMessagesTest, PayloadQueuedWhileTheLocalPlayerMustRoll) {
  Resumed position;
  position.Board = kStart;
  Resume(7, position.Text());
  TGame& ann = *GameAt(Ann);
  ASSERT_EQ(ann.State, StateRollOrDouble);
  ASSERT_TRUE(IsLocalToAct(ann));
  Message(Ann, "Play:77:bob:ann:0:" + PositionText(ann, false));
  EXPECT_EQ(ann.State, StateRollOrDouble);
  EXPECT_EQ(ann.Inbox[0].substr(0, 2), "0:");

  Click(Ann, TargetDie1);
  for (int step = 0; step < 10 && ann.State == StateCheckerMove && ann.Turn == SideWhite; ++step)
    Click(Ann, players_.at(Ann).ChooseClick(ann));
  ASSERT_EQ(ann.State, StateMoveDone);
  EXPECT_EQ(ann.Inbox[0].substr(0, 2), "0:") << "still waiting";
  Click(Ann, TargetDie1);  // the move is sent; Bob's "0" rolls his dice at once
  EXPECT_EQ(ann.State, StateCheckerMove);
  EXPECT_EQ(ann.Turn, SideBlack);
  EXPECT_TRUE(ann.Inbox[0].empty());
}

// The inbox keeps a hundred payloads, each cut to eighty characters; a message with an
// empty payload is not kept, and the hundred-and-first is lost.
TEST_F(OpponentMessagesTest, InboxHoldsAHundredPayloads) {
  Resumed position;
  position.Board = kStart;
  Resume(7, position.Text());
  const TGame& ann = *GameAt(Ann);
  ASSERT_TRUE(IsLocalToAct(ann));
  Message(Ann, "Play:77:bob:ann::" + PositionText(ann, false));
  EXPECT_TRUE(ann.Inbox[0].empty());
  for (int i = 0; i <= InboxSize; ++i)
    Message(Ann, "Play:77:bob:ann:" + std::to_string(i) + "/" + std::string(100, '9') + ":x");
  EXPECT_EQ(ann.Inbox[0], "0/" + std::string(InboxEntryLength - 2, '9'));
  EXPECT_EQ(ann.Inbox[InboxSize - 1].substr(0, 3), "99/");
  EXPECT_EQ(ann.State, StateRollOrDouble);
}

// A move whose final board differs from the position the sender reported stops the game
// with a message for a player and another for an observer.
TEST_F(OpponentMessagesTest, TamperedPositionIsASynchronisationError) {
  struct Case {
    int Victim;
    const char* Text;
  };
  for (const Case& c :
       {Case{Ann,
             "Message:There as been an synchronization error with your opponent , please "
             "resume the game."},
        Case{Watcher, "Message:There as been an synchronization error with one of the players."}}) {
    SCOPED_TRACE(c.Victim);
    bool done = false;
    intercept = [&](int to, const std::string& message) -> std::optional<std::string> {
      if (to != c.Victim || done || !IsMove(message)) return message;
      done = true;
      return Tampered(message);
    };
    Start(5, 606, 0, 0, /*watcher*/ true);
    PlayUntil([&] { return GameAt(c.Victim)->Turn == 0; }, 400);
    EXPECT_TRUE(HasSent(c.Victim, "Send:ErrorGame:77"));
    EXPECT_TRUE(HasSent(c.Victim, c.Text));
    EXPECT_EQ(GameAt(c.Victim)->Turn, 0);
    // The game stands still: nothing more is applied.
    const std::string standing = PositionText(*GameAt(c.Victim), false);
    Deliver();
    for (const char* late : {"ActionDelay:1", "PlayG:77:server:ServerOk"}) Message(c.Victim, late);
    EXPECT_EQ(PositionText(*GameAt(c.Victim), false), standing);
  }
}

// A move list naming dice or points out of range moves nothing there; the board comparison
// decides, as for any move.
TEST_F(OpponentMessagesTest, MovesOutOfRangeAreSkipped) {
  for (bool samePosition : {true, false}) {
    SCOPED_TRACE(samePosition);
    Start(5, 606);
    PlayUntil([] { return GameAt(Ann)->State == StateCheckerMove && !IsLocalToAct(*GameAt(Ann)); });
    TGame& ann = *GameAt(Ann);
    const BoardArray board = ann.Board;
    std::string message = "Play:77:bob:ann:7/30-0/99-4/-1-3/2147483647-99999999999/26-6/0-:" +
                          PositionText(ann, false);
    if (!samePosition) message = Tampered(message);
    Message(Ann, message);
    EXPECT_EQ(ann.Board, board);
    EXPECT_EQ(HasSent(Ann, "Send:ErrorGame:77"), !samePosition);
  }
}

// A move from a point the mover does not hold makes a board no game can reach: it is a
// synchronisation error even when the sender reports that very board.
TEST_F(OpponentMessagesTest, UnreachableBoardIsASynchronisationError) {
  Start(5, 606);
  PlayUntil([] { return GameAt(Ann)->State == StateCheckerMove && !IsLocalToAct(*GameAt(Ann)); });
  TGame& ann = *GameAt(Ann);
  const BoardArray board = ann.Board;
  TGame claimed = ann;
  // Black's point 1 is White's 24 point, where White's back checkers stand.
  ApplyMove(claimed.Board, SideBlack, BoardSize - 1 - 1, 1);
  Message(Ann, "Play:77:bob:ann:1/1-:" + PositionText(claimed, false));
  EXPECT_TRUE(HasSent(Ann, "Send:ErrorGame:77"));
  EXPECT_EQ(ann.Board, board);
  EXPECT_EQ(ann.Turn, 0);
}

// A beaver without the Beaver option is no answer the game knows: the double is refused.
TEST_F(OpponentMessagesTest, BeaverWithoutTheOptionIsARefusal) {
  Resumed position;
  position.Board = kStart;
  // Ann doubles; the answer "2" comes back in a match, where beavers are not played.
  Resume(7, position.Text());
  Click(Ann, TargetCube);
  ASSERT_EQ(GameAt(Ann)->State, StateDoubleOffered);
  queue_.clear();
  Message(Ann, "Play:77:bob:ann:2:" + PositionText(*GameAt(Ann), false));
  EXPECT_EQ(GameAt(Ann)->WhiteScore, 1) << "Ann won the game the beaver refused";
  EXPECT_EQ(prompter.CountAsked("Your opponent Beaver"), 0);
}

// With the server confirming rolls, the local roll waits in StateRoll for "ServerOk"; the
// server's other word, the new log format, is passed on.
TEST_F(OpponentMessagesTest, ServerDiceHandshake) {
  Message(Ann, "PlayG:77:server:ServerOkActif:257");
  EXPECT_EQ(Shared().ServerDiceMode, 1);
  Resumed position;
  position.Board = kStart;
  Resume(7, position.Text());
  Click(Ann, TargetDie1);
  EXPECT_EQ(GameAt(Ann)->State, StateRoll);
  EXPECT_TRUE(HasSent(Ann, "Send:ServerOk"));
  Message(Ann, "PlayG:77:server:ServerOk");
  EXPECT_EQ(GameAt(Ann)->State, StateCheckerMove);

  // The host's word that it speaks the new match-log format reaches the plug-in.
  int told = 0;
  SetNewFormatHandler([&] { ++told; });
  Message(Ann, "PlayG:77:server:NewFormat");
  SetNewFormatHandler(nullptr);
  EXPECT_EQ(told, 1);
}

// A match resumed from the position the server stored with a move, and from the seats'
// transcript mirrors, goes on exactly as the match that was never interrupted.
TEST_F(OpponentMessagesTest, ResumedMidMatchContinuesIdentically) {
  struct Outcome {
    std::string AnnTranscript, BobTranscript, Position;
    int AnnScore, BobScore, Games;
  };
  auto play = [&](bool interrupt) {
    players_ = {{Ann, RandomPlayer(11)}, {Bob, RandomPlayer(23)}};
    std::string stored;
    int moves = 0;
    intercept = [&](int to, const std::string& message) -> std::optional<std::string> {
      if (to == Ann && IsMove(message) && ++moves == 40) stored = channel::GetField(message, 6);
      return message;
    };
    Start(3, 4242);
    PlayUntil([&] { return !stored.empty(); });
    EXPECT_FALSE(stored.empty());
    if (interrupt) {
      const TGame& ann = *GameAt(Ann);
      Resume(3,
             std::to_string(ann.WhiteScore) + "/" + std::to_string(ann.BlackScore) + "/" + stored);
    }
    PlayMatch();
    const TGame& ann = *GameAt(Ann);
    return Outcome{ann.Transcript, GameAt(Bob)->Transcript, PositionText(ann, false),
                   ann.WhiteScore, ann.BlackScore,          ann.GameNumber};
  };
  const Outcome straight = play(false);
  const Outcome resumed = play(true);
  ASSERT_GE(std::max(straight.AnnScore, straight.BobScore), 3);
  ASSERT_NE(straight.AnnTranscript.find("and the match"), std::string::npos);
  EXPECT_EQ(resumed.AnnScore, straight.AnnScore);
  EXPECT_EQ(resumed.BobScore, straight.BobScore);
  EXPECT_EQ(resumed.Games, straight.Games);
  EXPECT_EQ(resumed.Position, straight.Position);
  EXPECT_EQ(resumed.AnnTranscript, straight.AnnTranscript);
  EXPECT_EQ(resumed.BobTranscript, straight.BobTranscript);
}

}  // namespace
