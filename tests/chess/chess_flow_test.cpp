// The game's flow in one plug-in: the local move from the board (chooser, confirmation,
// clock, what is sent), the opponent's move, the clock's ticks, requests and answers, the
// result notice and the host's buttons.
#include "tests/chess/chess_test_support.h"

#include "chess/chess_clock.h"
#include "chess/chess_flow.h"
#include "chess/chess_prompter.h"
#include "chess/chess_requests.h"
#include "chess/chess_settings.h"
#include "chess/chess_setup.h"

#include "platform/clock.h"
#include "plugin/frame.h"

#include <deque>
#include <limits>

namespace chess_test {
namespace {

// ScriptedPrompter answers questions from a list (No when it runs out) and notes them.
class ScriptedPrompter : public Prompter {
 public:
  int Ask(std::string_view text, std::uint16_t buttons) override {
    asked.push_back(std::string(text) + " /" + std::to_string(buttons));
    if (answers.empty()) return AnswerNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ChangeOptions(plugin::CommandList& reply) override {
    ++optionsShown;
    reply.Add("Event", "options");
  }
  std::deque<int> answers;
  std::vector<std::string> asked;
  int optionsShown = 0;
};

// Alice (White) plays here against Bob, 5 minutes and 3 seconds a move, game 77.
constexpr std::string_view AliceWhite = "Alice:Bob:5:3:-:0:77:alice";
constexpr std::string_view BobBlack = "Alice:Bob:5:3:-:0:77:bob";

class FlowTest : public ChessTest {
 protected:
  void SetUp() override {
    ChessTest::SetUp();
    platform::UseVirtualClock(true, 10000);
    Settings() = ChessSettings{};
    Settings().confirm = false;
    Settings().move = false;
    Settings().lastMove = false;
    Pointer() = {};
    plugin::Frame().modalActive = false;
    SetPrompter(&prompter);
  }
  void TearDown() override {
    SetPrompter(nullptr);
    Settings() = ChessSettings{};
    Pointer() = {};
    platform::UseVirtualClock(false);
    ChessTest::TearDown();
  }
  void Start(std::string_view text, std::string_view history = "") {
    plugin::CommandList reply;
    SetUpGame(1, text, history, reply);
    view.calls.clear();
  }
  // The local user drags from one square and drops on another: the reply of the drop.
  std::string Drop(std::string_view from, Square to) {
    Pointer().Selection = At(from);
    return Release(to);
  }
  std::string Drop(std::string_view from, std::string_view to) { return Drop(from, At(to)); }
  std::string Release(Square to) {
    plugin::CommandList reply;
    CommitMove(1, to, reply);
    return reply.Text();
  }
  std::string Message(std::string_view message) {
    plugin::CommandList reply;
    GameProcess(1, message, reply);
    return reply.Text();
  }
  std::string Tick() {
    plugin::CommandList reply;
    CheckTimer(1, reply);
    return reply.Text();
  }
  std::string Act(std::int32_t code) {
    plugin::CommandList reply;
    Action(1, code, reply);
    return reply.Text();
  }
  ScriptedPrompter prompter;
};

// ---- The local move ----

TEST_F(FlowTest, TheFirstMoveIsSentWithTheFullClockAndStartsTheOpponentsClock) {
  Start(AliceWhite);
  EXPECT_EQ(Drop("e2", "e4"),
            "Send:Play:77:Bob:Alice:E2E4:300000|NewHistory:1:e4|"
            "SetTimer:1:300000|SetTimer:2:300000|Display:Black's turn|TimerON:2|Turn:off|");
  EXPECT_EQ(G().TurnStart, 10000u);
  EXPECT_EQ(G().PlyCount, 1);
  EXPECT_EQ(StoredMoveCode(G(), 1), "E2E4");
  EXPECT_EQ(G().PgnMoves, "1. e4 ");
  EXPECT_TRUE(Pointer().Selection.IsNone());
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"forget drag", "sound 0", "square 1 52", "square 1 54"}));
}

TEST_F(FlowTest, TheMoverIsChargedForItsTimeAndGainsTheIncrement) {
  Start(BobBlack);
  ASSERT_EQ(Message("Play:77:Bob:Alice:E2E4:300000"),
            "NewHistory:1:e4|SetTimer:1:300000|SetTimer:2:300000|Display:Your turn|TimerON:2|"
            "Turn:on|");
  platform::AdvanceVirtualClock(12500);
  EXPECT_EQ(Drop("e7", "e5"),
            "Send:Play:77:Alice:Bob:E7E5:290500|AddHistory:e5|"
            "SetTimer:1:300000|SetTimer:2:290500|Display:White's turn|TimerON:1|Turn:off|");
}

// A move made after the clock ran out is not sent: the flag fell, and the move is taken
// back so the board shows the game as it ended. A side that cannot mate does not win.
TEST_F(FlowTest, AMoveThatComesTooLateLosesOnTime) {
  struct Case {
    const char* fen;
    const char* from;
    const char* to;
    const char* score;
    const char* pgnResult;
    const char* display;
  } cases[] = {
      {"r3k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4", "0-100", "0-1:time forfeit",
       "White loses on time"},
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4", "\xBD-4", "1/2-1/2:time forfeit",
       "White loses on time"},
      {"4k3/4p3/8/8/8/8/8/R3K3 b - - 0 1", "e7", "e5", "100-0", "1-0:time forfeit",
       "Black loses on time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    Start("Alice:Bob:1:0:-:0:77:");
    Fen(c.fen);
    G().TurnStart = platform::TickCount();
    const TBoard before = G().Board;
    const std::int32_t plies = G().PlyCount;
    platform::AdvanceVirtualClock(60001);
    const std::string reply = Drop(c.from, c.to);
    const bool white = G().WhiteClock < 0;
    EXPECT_EQ(reply, std::string("Send:Win:77:") + c.score + "|SetTimer:1:" +
                         (white ? "-1" : "60000") + "|SetTimer:2:" + (white ? "60000" : "-1") +
                         "|Display:" + c.display + "|Turn:off|TimerON:0|");
    EXPECT_EQ(G().Turn, 0);
    EXPECT_EQ(G().PgnResult, c.pgnResult);
    EXPECT_EQ(G().PlyCount, plies);
    EXPECT_TRUE(G().Board == before);
  }
}

TEST_F(FlowTest, AnIllegalDropPutsThePieceBackAndSendsNothing) {
  Start(AliceWhite);
  for (Square to : {At("e5"), At("d3"), Square{0, 0}, Square{9, 4}}) {
    view.calls.clear();
    EXPECT_EQ(Drop("e2", to), "");
    EXPECT_TRUE(Pointer().Selection.IsNone());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"forget drag", "repaint 1"}));
  }
  EXPECT_EQ(G().PlyCount, 0);
  EXPECT_EQ(G().Turn, White);
}

// Nothing is committed while a question is open, off the local turn, in a finished game,
// or without a piece held.
TEST_F(FlowTest, ADropCountsOnlyOnTheLocalTurnWithAPieceHeld) {
  Start(BobBlack);
  EXPECT_EQ(Drop("e2", "e4"), "");  // White's move, played by Alice
  Start(AliceWhite);
  plugin::Frame().modalActive = true;
  EXPECT_EQ(Drop("e2", "e4"), "");
  plugin::Frame().modalActive = false;
  Pointer().Selection = {};
  EXPECT_EQ(Release(At("e4")), "");
  G().Turn = 0;
  EXPECT_EQ(Drop("e2", "e4"), "");
  EXPECT_EQ(G().PlyCount, 0);
  EXPECT_TRUE(view.calls.empty());
}

// Every piece through the chooser, for both colours: the pawn's drop shows the chooser,
// a release beside the board (or on the edge file next to it) chooses by rank, and the
// move code names the piece.
TEST_F(FlowTest, ThePromotionChooserPicksThePieceByRank) {
  struct Case {
    const char* fen;
    const char* from;
    const char* to;
    Square choice;
    const char* code;
    std::int32_t piece;
  } cases[] = {
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", {9, 8}, "B7B<", Queen},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", {9, 7}, "B7B=", Rook},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", {9, 6}, "B7B>", Bishop},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "a8", {9, 5}, "B7A?", Knight},
      {"4k3/8/8/8/8/8/6p1/4K3 b - - 0 1", "g2", "g1", {0, 1}, "G2G<", -Queen},
      {"4k3/8/8/8/8/8/6p1/4K3 b - - 0 1", "g2", "g1", {0, 2}, "G2G=", -Rook},
      {"4k3/8/8/8/8/8/6p1/4K3 b - - 0 1", "g2", "g1", {0, 3}, "G2G>", -Bishop},
      {"4k3/8/8/8/8/8/6p1/4KR2 b - - 0 1", "g2", "f1", {0, 4}, "G2F?", -Knight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Start("Alice:Bob:5:3:-:0:77:");
    Fen(c.fen);
    EXPECT_EQ(Drop(c.from, c.to), "");
    EXPECT_TRUE(G().PromotionPending);
    // Off the chooser, or on the ranks it leaves empty: the chooser stays up.
    const Square wrongRank{c.choice.file, c.piece > 0 ? 4 : 5};
    EXPECT_EQ(Release(wrongRank), "");
    EXPECT_EQ(Release(At("d4")), "");
    EXPECT_TRUE(G().PromotionPending);
    const std::string reply = Release(c.choice);
    EXPECT_TRUE(reply.starts_with(std::string("Send:Play:77:") +
                                  (c.piece > 0 ? "Bob:Alice:" : "Alice:Bob:") + c.code + ":"))
        << reply;
    EXPECT_EQ(G().At(At(c.to)), c.piece);
    EXPECT_FALSE(G().PromotionPending);
    EXPECT_EQ(G().PromotionPiece, 0);
    EXPECT_EQ(StoredMoveCode(G(), G().PlyCount), c.code);
  }
}

TEST_F(FlowTest, WithConfirmTheMoveIsShownAndTheDelayCommitsIt) {
  Settings().confirm = true;
  Settings().delay = 5000;
  Start(AliceWhite);
  EXPECT_EQ(Drop("e2", "e4"), "Display:Click to cancel Move|ActionDelay:1:5000:1|");
  EXPECT_TRUE(G().ConfirmPending);
  EXPECT_EQ(G().At(At("e2")), Pawn);  // only shown: the position has not changed
  EXPECT_EQ(G().At(At("e4")), 0);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"forget drag", "repaint 1", "sound 0"}));
  view.calls.clear();
  EXPECT_EQ(Message("ActionDelay:1"),
            "Send:Play:77:Bob:Alice:E2E4:300000|NewHistory:1:e4|"
            "SetTimer:1:300000|SetTimer:2:300000|Display:Black's turn|TimerON:2|Turn:off|");
  EXPECT_FALSE(G().ConfirmPending);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"forget drag", "square 1 52", "square 1 54"}));
  // A release while the move is shown commits the shown move, not one to the release's square.
  ASSERT_NE(Message("Play:77:Alice:Bob:E7E5:300000").find("Display:Your turn"), std::string::npos);
  ASSERT_EQ(Drop("g1", "f3"), "Display:Click to cancel Move|ActionDelay:1:5000:1|");
  EXPECT_TRUE(Release(At("h3")).starts_with("Send:Play:77:Bob:Alice:G1F3:"));
}

TEST_F(FlowTest, APressWhileTheMoveIsShownTakesItBack) {
  Settings().confirm = true;
  Start(AliceWhite);
  ASSERT_EQ(Drop("e2", "e4"), "Display:Click to cancel Move|ActionDelay:1:750:1|");
  plugin::CommandList reply;
  CancelPending(1, reply);
  EXPECT_EQ(reply.Text(), "Display:Your turn|Turn:on|");
  EXPECT_FALSE(G().ConfirmPending);
  EXPECT_TRUE(Pointer().Selection.IsNone());
  // The delay's message finds nothing to commit, and leaves a piece picked up since alone.
  Pointer().Selection = At("d2");
  EXPECT_EQ(Message("ActionDelay:1"), "");
  EXPECT_EQ(Pointer().Selection, At("d2"));
  EXPECT_EQ(G().PlyCount, 0);
}

// The delay may run out while a question is open (the opponent's resignation): the shown
// move waits for the answer. If the game stopped meanwhile, the shown move goes.
TEST_F(FlowTest, TheShownMoveWaitsForAnOpenQuestionAndGoesWithTheGame) {
  Settings().confirm = true;
  Start(AliceWhite);
  ASSERT_EQ(Drop("e2", "e4"), "Display:Click to cancel Move|ActionDelay:1:750:1|");
  plugin::Frame().modalActive = true;
  EXPECT_EQ(Message("ActionDelay:1"), "ActionDelay:1:750:1|");
  plugin::Frame().modalActive = false;
  EXPECT_TRUE(Message("ActionDelay:1").starts_with("Send:Play:77:Bob:Alice:E2E4:"));

  Start(AliceWhite);
  ASSERT_EQ(Drop("e2", "e4"), "Display:Click to cancel Move|ActionDelay:1:750:1|");
  prompter.answers = {AnswerYes};
  EXPECT_EQ(Message("PlayG:77:Alice:Resign"), "Send:Win:77:99-0|");
  view.calls.clear();
  EXPECT_EQ(Message("ActionDelay:1"), "");
  EXPECT_FALSE(G().ConfirmPending);
  EXPECT_TRUE(Pointer().Selection.IsNone());
  EXPECT_EQ(view.calls, std::vector<std::string>{"repaint 1"});
}

TEST_F(FlowTest, AConfirmedPromotionShowsTheChosenPieceAndSendsItsCode) {
  Settings().confirm = true;
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  ASSERT_EQ(Drop("b7", "b8"), "");
  ASSERT_EQ(Release({9, 6}), "Display:Click to cancel Move|ActionDelay:1:750:1|");
  EXPECT_TRUE(Message("ActionDelay:1").starts_with("Send:Play:77:Bob:Alice:B7B>:"));
  EXPECT_EQ(G().At(At("b8")), Bishop);
}

// Castling, en passant, a promotion and the marks change more than two squares.
TEST_F(FlowTest, MovesThatChangeMoreThanTwoSquaresRepaintTheWholeBoard) {
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("4k3/8/8/3pP3/8/8/8/4K2R w K d6 0 1");
  Drop("e5", "d6");
  EXPECT_EQ(view.calls.back(), "repaint 1");
  Fen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  view.calls.clear();
  Drop("e1", "g1");
  EXPECT_EQ(view.calls.back(), "repaint 1");
  Start(AliceWhite);
  Settings().lastMove = true;
  Drop("e2", "e4");
  EXPECT_EQ(view.calls.back(), "repaint 1");
  // The draw test's replay leaves another move's text behind when the move list does not
  // hold the whole game (past its 512 plies): the castling still repaints everything.
  Settings().lastMove = false;
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("4k3/8/8/8/8/8/8/4K2R w K - 0 300");
  StoreMoveCode(G(), 1, "E2E4");
  view.calls.clear();
  Drop("e1", "g1");
  EXPECT_EQ(view.calls.back(), "repaint 1");
}

TEST_F(FlowTest, AMateOrAStalemateEndsTheGameAndADrawRuleIsReported) {
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("k7/8/1QK5/8/8/8/8/8 w - - 0 1");
  EXPECT_EQ(Drop("b6", "b7"),
            "Send:Play:77:Bob:Alice:B6B7:300000|NewHistory:1:@chess\\Q;b7+|"
            "Send:Win:77:1-0|SetTimer:1:300000|SetTimer:2:300000|"
            "Display:White wins|Turn:off|TimerON:0|");
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("k7/8/2K5/8/8/8/8/1Q6 w - - 0 1");
  EXPECT_TRUE(Drop("b1", "b6").find("Send:Win:77:\xBD-1|") != std::string::npos);
  EXPECT_EQ(G().Turn, 0);
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("k7/8/2K5/8/8/8/8/1n6 w - - 0 1");
  EXPECT_TRUE(Drop("c6", "b5").find("Send:Win:77:\xBD-4|") != std::string::npos);
  EXPECT_EQ(G().Turn, Black);  // a rule draw leaves the game running until the notice
  // A mate on the 99th ply without a capture or a pawn move: the mate first, then the draw.
  Start("Alice:Bob:5:3:-:0:77:");
  Fen("k7/8/1QK5/8/8/8/8/8 w - - 99 80");
  const std::string reply = Drop("b6", "b7");
  EXPECT_NE(reply.find("Send:Win:77:1-0|Send:Win:77:\xBD-3|"), std::string::npos) << reply;
  EXPECT_EQ(G().Winner, 0);
  EXPECT_EQ(G().Turn, 0);
}

// ---- The opponent's move ----

TEST_F(FlowTest, AReceivedMoveIsAppliedWithTheMoversClock) {
  Start(BobBlack);
  EXPECT_EQ(Message("Play:77:Bob:Alice:E2E4:299000"),
            "NewHistory:1:e4|SetTimer:1:299000|SetTimer:2:300000|Display:Your turn|TimerON:2|"
            "Turn:on|");
  EXPECT_EQ(G().Turn, Black);
  EXPECT_EQ(G().TurnStart, 10000u);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"sound 0", "repaint 1"}));
}

// Moves that are not this game's next move are dropped without a reply, and the game waits.
TEST_F(FlowTest, AReceivedMoveThatIsNotTheGamesNextMoveIsDropped) {
  for (const char* message : {
           "Play:77:Bob:Alice:E2E5:299000",    // illegal
           "Play:77:Bob:Alice:E7E5:299000",    // Black's pawn on White's turn
           "Play:78:Bob:Alice:E2E4:299000",    // another game
           "Play:77:Carol:Alice:E2E4:299000",  // another receiver
           "Play:77:Alice:Bob:E2E4:299000",    // Black claims White's move
           "Play:77:Bob:Alice:E2",             // a cut code
           "Play:77:Bob:Alice:E7E8<:1",        // no pawn there of White's
           "Play",
       }) {
    SCOPED_TRACE(message);
    Start(BobBlack);
    EXPECT_EQ(Message(message), "");
    EXPECT_EQ(G().PlyCount, 0);
    EXPECT_EQ(G().Turn, White);
    EXPECT_EQ(G().WhiteClock, 300000);
    EXPECT_TRUE(view.calls.empty());
  }
  Start(BobBlack);
  G().Turn = 0;  // the game ended here
  EXPECT_EQ(Message("Play:77:Bob:Alice:E2E4:299000"), "");
}

TEST_F(FlowTest, AReceivedMateEndsTheGameOnBothSides) {
  // A resumed game: both clocks, the increment, the flag, the minutes, the number.
  Start("Alice:Bob:300000:300000:3:0:5:77:-:bob", "F2F3E7E5G2G4");
  EXPECT_EQ(Message("Play:77:Alice:Bob:D8H4:1"), "");  // Black's move is Bob's own
  Start("Alice:Bob:300000:300000:3:0:5:77:-:alice", "F2F3E7E5G2G4");
  const std::string reply = Message("Play:77:Alice:Bob:D8H4:290000");
  EXPECT_EQ(reply,
            "AddHistory:@chess\\Q;h4+|Send:Win:77:0-1|SetTimer:1:300000|"
            "SetTimer:2:290000|Display:Black wins|Turn:off|TimerON:0|");
  EXPECT_EQ(G().PgnResult, "0-1");
}

// ---- The clock's ticks ----

TEST_F(FlowTest, CheckTimerWatchesOnlyTheLocalRunningClock) {
  Settings().beep = 10;
  Start(AliceWhite);
  EXPECT_EQ(Tick(), "");  // the clocks stand until White's first move
  G().TurnStart = platform::TickCount();
  platform::AdvanceVirtualClock(1500);
  EXPECT_EQ(Tick(), "Send:Time:77:Alice:298500:11500|");
  EXPECT_TRUE(view.calls.empty());
  platform::AdvanceVirtualClock(298500 - 9000);
  EXPECT_EQ(Tick(), "Send:Time:77:Alice:9000:301000|");
  EXPECT_EQ(view.calls, std::vector<std::string>{"sound 3"});
  EXPECT_EQ(G().WhiteClock, 300000);  // watched, not charged
  platform::AdvanceVirtualClock(9001);
  EXPECT_EQ(Tick(),
            "Send:Win:77:0-100|SetTimer:1:0|SetTimer:2:300000|"
            "Display:White loses on time|Turn:off|TimerON:0|");
  EXPECT_EQ(G().Turn, 0);
  EXPECT_EQ(G().PgnResult, "*");  // the notice will say
  EXPECT_EQ(Tick(), "");
  Start(BobBlack);
  G().TurnStart = platform::TickCount();
  platform::AdvanceVirtualClock(400000);
  EXPECT_EQ(Tick(), "");  // the opponent's clock is the opponent's to watch
}

// ---- Requests and answers ----

TEST_F(FlowTest, AResignationRequestIsAskedAtOnce) {
  for (int answer : {AnswerYes, AnswerNo}) {
    Start(BobBlack);
    prompter.asked.clear();
    prompter.answers = {answer};
    const std::string reply = Message("PlayG:77:Bob:Resign");
    EXPECT_EQ(prompter.asked,
              std::vector<std::string>{"Your opponent wants to resign\r\nDo you accept ? /67"});
    EXPECT_EQ(G().BlackClock, 305000);
    EXPECT_EQ(G().WhiteClock, 300000);
    if (answer == AnswerYes) {
      EXPECT_EQ(reply, "Send:Win:77:0-99|");
      EXPECT_EQ(G().PgnResult, "0-1:abandonned");
      EXPECT_EQ(G().Turn, 0);
    } else {
      EXPECT_EQ(reply, "SendG:77:Alice:ResignNo|");
      EXPECT_EQ(G().Turn, White);
    }
  }
}

TEST_F(FlowTest, ADrawOfferBecomesTheHostsQuestionAndItsAnswerDecides) {
  Start(AliceWhite);
  EXPECT_EQ(Message("PlayG:77:Alice:Draw"),
            "Question:1:2:Your opponent asks for draw game\r\nDo you accept ?|");
  EXPECT_EQ(G().WhiteClock, 305000);
  EXPECT_EQ(Message("Question:2:2"), "SendG:77:Bob:DrawNo|");
  EXPECT_EQ(G().Turn, White);
  EXPECT_EQ(Message("Question:1:0"), "SendG:77:Bob:ResignNo|");
  EXPECT_EQ(Message("Question:1:1"), "Send:Win:77:99-0|");
  EXPECT_EQ(G().PgnResult, "1-0:abandonned");
  Start(AliceWhite);
  EXPECT_EQ(Message("Question:2:1"), "Send:Win:77:\xBD-0|");
  EXPECT_EQ(G().PgnResult, "1/2-1/2");
  EXPECT_EQ(G().Turn, 0);
}

// Requests belong to a running game and its players: after the end, or for an onlooker,
// nothing is asked, offered or reported, and no clock gains time.
TEST_F(FlowTest, RequestsCountOnlyInARunningGameOfTheLocalUser) {
  for (std::string_view text : {AliceWhite, std::string_view("Alice:Bob:5:3:-:0:77:carol")}) {
    SCOPED_TRACE(text);
    Start(text);
    if (text == AliceWhite) G().Turn = 0;  // the game ended here
    prompter.answers = {AnswerYes, AnswerYes, AnswerYes};
    prompter.asked.clear();
    EXPECT_EQ(Message("PlayG:77:Alice:Resign"), "");
    EXPECT_EQ(Message("PlayG:77:Alice:Draw"), "");
    EXPECT_EQ(Message("Question:2:1"), "");
    EXPECT_EQ(Message("Question:1:1"), "");
    EXPECT_EQ(Act(6), "");
    EXPECT_EQ(Act(3), "");
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(G().WhiteClock, 300000);
    EXPECT_EQ(G().PgnResult, "*");
  }
}

TEST_F(FlowTest, RefusalsEnableTheButtonAgainAndTellTheUser) {
  Start(AliceWhite);
  EXPECT_EQ(Message("PlayG:77:Alice:ResignNo"),
            "RTTI:MainForm:GameB6:Enabled:1|Event:Your opponent refuse your resignation|");
  EXPECT_EQ(Message("PlayG:77:Alice:DrawNo"),
            "RTTI:MainForm:GameB3:Enabled:1|Event:Your opponent refuse the draw proposal|");
  EXPECT_EQ(Message("PlayG:77:Alice:Whatever"), "");
}

// A flood of requests cannot wrap the clock round to a loss.
TEST_F(FlowTest, RequestsCannotOverflowTheClock) {
  Start(AliceWhite);
  G().WhiteClock = std::numeric_limits<std::int32_t>::max() - 7000;
  for (int i = 0; i < 3; ++i) Message("PlayG:77:Alice:Draw");
  EXPECT_EQ(G().WhiteClock, std::numeric_limits<std::int32_t>::max());
  G().TurnStart = platform::TickCount();
  platform::AdvanceVirtualClock(1000);
  EXPECT_TRUE(Tick().starts_with("Send:Time:"));
}

TEST_F(FlowTest, TheResultNoticeSetsThePgnResult) {
  Start(AliceWhite);
  for (auto [notice, result] : {std::pair{"PlayW:99-0", "1-0:abandonned"},
                                {"PlayW:0-100", "0-1:time forfeit"},
                                {"PlayW:\xBD-2", "1/2-1/2"},
                                {"PlayW:\xBD-4", "1/2-1/2:time forfeit"},
                                {"PlayW:1-0", "1-0"}}) {
    EXPECT_EQ(Message(notice), "");
    EXPECT_EQ(G().PgnResult, result);
  }
  EXPECT_EQ(G().Turn, White);
}

// ---- Buttons and menu ----

TEST_F(FlowTest, TheResignAndDrawButtonsAskFirst) {
  Start(AliceWhite);
  prompter.answers = {AnswerNo, AnswerYes, AnswerYes};
  EXPECT_EQ(Act(6), "");
  EXPECT_EQ(Act(6), "SendG:77:Bob:Resign|RTTI:MainForm:GameB6:Enabled:0|");
  EXPECT_EQ(Act(-3), "SendG:77:Bob:Draw|RTTI:MainForm:GameB3:Enabled:0|");
  EXPECT_EQ(prompter.asked,
            (std::vector<std::string>{"Do you want to resign? /3", "Do you want to resign? /3",
                                      "Do you want to ask a draw? /3"}));
  plugin::Frame().modalActive = true;
  EXPECT_EQ(Act(6), "");
  EXPECT_EQ(Act(3), "");
  EXPECT_EQ(prompter.asked.size(), 3u);
}

TEST_F(FlowTest, SwitchesAndTheMenuItem) {
  Start(AliceWhite);
  EXPECT_EQ(Act(5), "RightClick:0|");
  EXPECT_TRUE(Settings().confirm);
  EXPECT_EQ(Act(-5), "RightClick:1|");
  EXPECT_FALSE(Settings().confirm);
  EXPECT_EQ(Act(-4), "");
  EXPECT_FALSE(Settings().sound);
  EXPECT_EQ(Act(1), "");
  EXPECT_TRUE(Settings().move);
  EXPECT_EQ(Act(-1), "");
  EXPECT_EQ(Act(100), "RTTI:MenuDlg:M26:checked:1|");
  EXPECT_EQ(Act(100), "RTTI:MenuDlg:M26:checked:0|");
  EXPECT_EQ(Act(7), "");
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"help 1", "repaint 1", "repaint 1", "repaint 1"}));
}

// "Preferences" (either sign) opens the options dialog, which carries out what was chosen;
// without one wired nothing happens.
TEST_F(FlowTest, PreferencesOpenTheOptionsDialog) {
  Start(AliceWhite);
  EXPECT_EQ(Act(2), "Event:options|");
  EXPECT_EQ(Act(-2), "Event:options|");
  EXPECT_EQ(prompter.optionsShown, 2);
  SetPrompter(nullptr);
  EXPECT_EQ(Act(2), "");
}

}  // namespace
}  // namespace chess_test
