// The game flow between two players' slots at one table: whole matches in lock step, the
// cube, the end of a game, and what the opponent's messages do.
#include "tests/backgammon/flow_table.h"

#include "backgammon/actions.h"
#include "backgammon/cube_rules.h"
#include "backgammon/record_check.h"
#include "backgammon/status_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace bgtest;

using GameFlowTest = FlowTable;

// Whole matches of every variant, with doubles taken and dropped and the move sent on a
// click or after the delay: both seats and a watcher roll the same dice, agree on every
// position and end with the same score.
TEST_F(GameFlowTest, WholeMatchesStayInLockStep) {
  struct Case {
    int Variant;
    int MatchLength;
    bool Confirm;
    std::int32_t Seed;
  };
  for (const Case& c : {Case{VariantBackgammon, 3, true, 1}, Case{VariantNackGammon, 1, false, 7},
                        Case{VariantHyperGammon, 5, true, -12345},
                        Case{VariantLongGammon, 1, false, 99}, Case{VariantTapa, 1, true, 2024}}) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << " seed " << c.Seed);
    Settings().confirm = c.Confirm;
    // Players double now and then and take or drop at random.
    RandomPlayer cube(static_cast<std::uint32_t>(c.Seed));
    rollTarget = [&](int, const TGame& game) {
      return CanDouble(game) && cube.Next(4) == 0 ? TargetCube : TargetDie1;
    };
    prompter.answer = [&](const ScriptedPrompter::Question&) {
      return cube.Next(3) == 0 ? AnswerSecond : AnswerFirst;
    };
    Start(c.MatchLength, c.Seed, 0, c.Variant, /*watcher*/ true);
    PlayMatch();
    const TGame& ann = *GameAt(Ann);
    const TGame& bob = *GameAt(Bob);
    ASSERT_EQ(ann.State, StateMatchOver);
    ASSERT_EQ(bob.State, StateMatchOver);
    Deliver();
    EXPECT_EQ(GameAt(Watcher)->State, StateMatchOver);
    EXPECT_EQ(GameAt(Watcher)->WhiteScore, ann.WhiteScore);
    EXPECT_EQ(GameAt(Watcher)->BlackScore, ann.BlackScore);
    EXPECT_EQ(CountSent(Watcher, "Send:"), 0) << "a watcher sends nothing";
    EXPECT_TRUE(HasSent(Ann, "RTTI:MainForm:GameB11:Enabled:0")) << "no resigning after the match";
    for (const auto& ending : prompter.endings) EXPECT_EQ(ending.Observer, ending.Slot == Watcher);
    prompter.endings.clear();
    EXPECT_EQ(ann.WhiteScore, bob.BlackScore);
    EXPECT_EQ(ann.BlackScore, bob.WhiteScore);
    EXPECT_GE(std::max(ann.WhiteScore, ann.BlackScore), c.MatchLength);
    // Each game's result went to the server from both seats.
    EXPECT_EQ(CountSent(Ann, "Send:Win:"), ann.GameNumber);
    EXPECT_EQ(CountSent(Bob, "Send:Win:"), bob.GameNumber);
    // Both seats counted the rolls they saw, half of them their own, and closed the move
    // list at the end.
    EXPECT_EQ(observer.matchesEnded, 3);
    EXPECT_EQ(observer.ownRolls * 2, observer.rolls);
    EXPECT_EQ(observer.badRolls, 0);
    observer = CountingObserver{};
    // Without Confirm every finished move waited for the host's delay.
    EXPECT_EQ(CountSent(Ann, "ActionDelay:1:750:1") > 0, !c.Confirm);
  }
  EXPECT_GT(prompter.CountAsked("Your opponent double, accept ?"), 3);
}

// The lines of an unlimited transcript without the side markers (each seat plays X).
std::vector<std::string> MoveLines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < transcript.size()) {
    std::size_t end = transcript.find("\r\n", start);
    if (end == std::string::npos) end = transcript.size();
    const std::string line = transcript.substr(start, end - start);
    if (line.rfind("X: ", 0) == 0 || line.rfind("O: ", 0) == 0) lines.push_back(line.substr(3));
    start = end + 2;
  }
  return lines;
}

// The answers to the cube's questions, the first button 1, the second 2, the third 4.
struct CubeAnswers {
  std::uint16_t Double = AnswerFirst;
  std::uint16_t Take = AnswerFirst;
  std::uint16_t Beaver = AnswerFirst;
  std::uint16_t Raccoon = AnswerFirst;
};

void Answer(ScriptedPrompter& prompter, const CubeAnswers& answers) {
  prompter.answer = [answers](const ScriptedPrompter::Question& q) {
    if (q.Text.rfind("Do you want to double", 0) == 0) return answers.Double;
    if (q.Text.rfind("Your opponent double", 0) == 0) return answers.Take;
    if (q.Text.rfind("Your opponent Beaver", 0) == 0) return answers.Beaver;
    if (q.Text.rfind("Your opponent Raccon", 0) == 0) return answers.Raccoon;
    return AnswerFirst;
  };
}

// The first player who may double after the opening does so; the rest roll.
void DoubleOnce(FlowTable& table, int& doubler) {
  table.rollTarget = [&doubler](int slot, const TGame& game) {
    if (doubler != 0 || !CanDouble(game)) return TargetDie1;
    doubler = slot;
    return TargetCube;
  };
}

// Every cube exchange, in an unlimited match with beavers: the cube both seats agree on,
// its owner, and the points a refusal gives; the game then goes on in lock step, and both
// seats wrote the same lines.
TEST_F(GameFlowTest, CubeExchangesAcceptedAndRefused) {
  constexpr int Taker = 1, Doubler = -1;
  struct Case {
    const char* Name;
    CubeAnswers Answers;
    int Level;  // the cube's level afterwards, or 0 when the game ended
    int Owner;
    int DoublerPoints;
    int TakerPoints;
    std::vector<std::string> Lines;  // the exchange as the unlimited transcript has it
  };
  const Case cases[] = {
      {"take", {AnswerFirst, AnswerFirst}, 1, Taker, 0, 0, {"doubles", "accepts"}},
      {"drop", {AnswerFirst, AnswerThird}, 0, 0, 1, 0, {"doubles", "rejects"}},
      {"beaver taken",
       {AnswerFirst, AnswerSecond, AnswerFirst},
       2,
       Taker,
       0,
       0,
       {"doubles", "beaver", "accepts"}},
      {"beaver refused",
       {AnswerFirst, AnswerSecond, AnswerThird},
       0,
       0,
       0,
       2,
       {"doubles", "beaver", "rejects"}},
      {"raccoon taken",
       {AnswerFirst, AnswerSecond, AnswerSecond, AnswerFirst},
       3,
       Taker,
       0,
       0,
       {"doubles", "beaver", "raccoon", "accepts"}},
      {"raccoon refused",
       {AnswerFirst, AnswerSecond, AnswerSecond, AnswerSecond},
       0,
       0,
       4,
       0,
       {"doubles", "beaver", "raccoon", "rejects"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    int doubler = 0;
    DoubleOnce(*this, doubler);
    Answer(prompter, c.Answers);
    Start(99999, 31, /*beaver*/ 2, 0, /*watcher*/ true);
    PlayUntil([&] {
      return GameAt(Ann)->GameNumber > 1 || (GameAt(Ann)->Cube != 0 && GameAt(Bob)->Cube != 0);
    });
    ASSERT_NE(doubler, 0);
    const int taker = doubler == Ann ? Bob : Ann;
    const TGame& takerGame = *GameAt(taker);
    // Each seat plays White, so a cube the taker owns is positive in its own slot.
    EXPECT_EQ(takerGame.Cube, c.Level * c.Owner * (c.Owner == Doubler ? -1 : 1));
    EXPECT_EQ(GameAt(doubler)->WhiteScore, c.DoublerPoints);
    EXPECT_EQ(takerGame.WhiteScore, c.TakerPoints);
    EXPECT_EQ(GameAt(doubler)->BlackScore, c.TakerPoints);
    if (c.Level == 0) {
      ASSERT_FALSE(prompter.endings.empty());
      EXPECT_EQ(prompter.endings.back().Ending.Kind, "Drop");
      EXPECT_EQ(prompter.endings.back().Ending.Points, c.DoublerPoints + c.TakerPoints);
    }
    // Both seats wrote the exchange alike; a finished game has gone to its file, so only a
    // running game's lines are looked at.
    if (c.Level != 0) {
      EXPECT_EQ(takerGame.State, StateCheckerMove);
      for (int slot : {Ann, Bob}) {
        const std::vector<std::string> lines = MoveLines(GameAt(slot)->Transcript);
        ASSERT_GE(lines.size(), c.Lines.size());
        EXPECT_EQ(
            std::vector<std::string>(lines.end() - static_cast<long>(c.Lines.size()), lines.end()),
            c.Lines);
      }
    }
    if (c.Level != 0) PlayGame();  // and the game goes on in lock step to its end
  }
}

// Without the beaver option the answer has two buttons, and a match is scored to its
// length.
TEST_F(GameFlowTest, DoubleInAMatchOffersTakeOrDropOnly) {
  int doubler = 0;
  DoubleOnce(*this, doubler);
  Answer(prompter, {AnswerFirst, AnswerSecond});
  Start(5, 31);
  PlayUntil([] { return GameAt(Ann)->GameNumber > 1; });
  ASSERT_NE(doubler, 0);
  EXPECT_EQ(prompter.CountAsked("Your opponent double, accept ?"), 1);
  for (const auto& q : prompter.asked)
    if (q.Text.rfind("Your opponent double", 0) == 0) {
      EXPECT_EQ(q.Buttons, AskYesNoKeysOff);
    }
  EXPECT_EQ(GameAt(doubler)->WhiteScore, 1);
  EXPECT_TRUE(
      HasSent(doubler == Ann ? Bob : Ann,
              "Send:Win:77:" + std::string(doubler == Ann ? "bob:ann:0:1" : "bob:ann:1:0")));
}

// A game won at the board: single, gammon and backgammon by where the loser's checkers
// stand, single while Jacoby holds with a centred cube, times the cube; what the
// end-of-game dialog shows.
TEST_F(GameFlowTest, GameWonAtTheBoardIsValuedByKindJacobyAndCube) {
  struct Case {
    const char* Name;
    std::vector<std::pair<int, int>> Board;
    bool Jacoby;
    int Cube;
    int Variant;
    int Points;
    const char* Kind;
  };
  const Case cases[] = {
      {"gammon", {{1, 1}, {12, -15}}, false, 0, 0, 2, "Gammon"},
      {"single", {{1, 1}, {12, -14}}, false, 0, 0, 1, "Single game"},
      {"backgammon", {{1, 1}, {12, -14}, {3, -1}}, false, 0, 0, 3, "Backgammon"},
      {"Jacoby centred", {{1, 1}, {12, -15}}, true, 0, 0, 1, "Single game"},
      {"Jacoby with the cube", {{1, 1}, {12, -15}}, true, 1, 0, 4, "Gammon"},
      {"HyperGammon gammon", {{1, 1}, {12, -3}}, false, 0, VariantHyperGammon, 2, "Gammon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    prompter.endings.clear();
    Resumed position;
    position.Board = c.Board;
    position.Jacoby = c.Jacoby;
    position.Cube = c.Cube;
    position.Variant = c.Variant;
    Resume(7, position.Text());
    PlayGame();
    EXPECT_EQ(GameAt(Ann)->WhiteScore, c.Points);
    EXPECT_EQ(GameAt(Bob)->BlackScore, c.Points);
    ASSERT_EQ(prompter.endings.size(), 2u);
    const EndOfGame& ending = prompter.endings[0].Ending;
    EXPECT_EQ(ending.WinnerName, "ann");
    EXPECT_EQ(ending.Kind, c.Kind);
    EXPECT_EQ(ending.Points, c.Points);
    EXPECT_EQ(ending.WhiteScore, c.Points);
    EXPECT_EQ(ending.MatchLength, 7);
    EXPECT_EQ(GameAt(Ann)->GameNumber, GameAt(Bob)->GameNumber);
  }
}

// A resumed game may hold a side with no checker left: the mover who bore off its last one,
// or (a position play never reaches) the side about to roll. That side has won, on both
// players' boards alike, and never rolls.
TEST_F(GameFlowTest, AResumedGameWithASideWithoutCheckersEndsOnBothBoards) {
  for (bool moverFinished : {true, false})
    for (int mover : {SideWhite, SideBlack}) {
      SCOPED_TRACE(std::string(moverFinished ? "the mover" : "the other side") +
                   " has none, mover " + std::to_string(mover));
      Resumed position;
      position.Turn = mover;
      const int loser = moverFinished ? -mover : mover;
      position.Board = {{12, 15 * loser}};  // every checker of the loser, mid-board
      Resume(7, position.Text());
      for (int slot : {Ann, Bob}) {
        const TGame& game = *GameAt(slot);
        EXPECT_EQ(CheckRecord(game), "") << slot;
        EXPECT_EQ(game.WhiteScore + game.BlackScore, 2) << slot;  // a gammon
      }
      EXPECT_EQ(GameAt(Ann)->WhiteScore, GameAt(Bob)->BlackScore);  // the same winner
    }
}

// Positions only a resume text brings, where every roll would dance again for ever: a game
// without a side to move, and both sides on the bar against closed boards. The flow stops
// after the first dance instead of rolling on and on.
TEST_F(GameFlowTest, AResumedGameThatCanOnlyDanceStandsStill) {
  std::vector<std::pair<int, int>> closedOut = {{WhiteBar, 1}, {BlackBar, -1}};
  for (int point = 1; point <= 6; ++point) {
    closedOut.push_back({point, 2});
    closedOut.push_back({25 - point, -2});
  }
  struct Case {
    const char* Name;
    int Turn;
    std::vector<std::pair<int, int>> Board;
  };
  for (const Case& c : {Case{"no side to move", 0, {{4, -2}, {20, 2}}},
                        Case{"both sides closed out", SideBlack, closedOut}}) {
    SCOPED_TRACE(c.Name);
    Resumed position;
    position.Turn = c.Turn;
    position.Board = c.Board;
    position.Crawford = true;  // nobody may double: each side rolls at once
    Resume(7, position.Text());
    BoardArray expected{};
    for (auto [point, count] : c.Board) expected[static_cast<std::size_t>(point)] = count;
    EXPECT_EQ(GameAt(Ann)->Board, expected);
  }
}

// The Crawford game follows the game that brings a side one point short of the match,
// nobody doubles in it, and it never comes back; at equal scores there is none.
TEST_F(GameFlowTest, CrawfordGameAndTheGameAfterIt) {
  const std::vector<std::pair<int, int>> annWins = {{1, 1}, {12, -14}};
  const std::vector<std::pair<int, int>> bobWins = {{24, -1}, {13, 14}};
  struct Case {
    const char* Name;
    int AnnScore, BobScore;
    bool Crawford;
    bool AnnWins;
    bool CrawfordAfter;
  };
  for (const Case& c : {Case{"ann reaches 4 of 5", 3, 0, false, true, true},
                        Case{"bob wins the Crawford game", 4, 0, true, false, false},
                        Case{"4-4 after the Crawford game", 4, 3, false, false, false}}) {
    SCOPED_TRACE(c.Name);
    Resumed position;
    position.AnnScore = c.AnnScore;
    position.BobScore = c.BobScore;
    position.Crawford = c.Crawford;
    position.Board = c.AnnWins ? annWins : bobWins;
    position.Turn = c.AnnWins ? SideBlack : SideWhite;
    Resume(5, position.Text());
    PlayGame();
    for (int slot : {Ann, Bob}) {
      EXPECT_EQ(GameAt(slot)->Crawford, c.CrawfordAfter);
      if (c.CrawfordAfter) {
        EXPECT_FALSE(CanDouble(*GameAt(slot)));
        EXPECT_NE(StatusCommands(*GameAt(slot)).Text().find("(C)"), std::string::npos);
      }
    }
    EXPECT_EQ(GameAt(Ann)->WhiteScore, c.AnnScore + (c.AnnWins ? 1 : 0));
    EXPECT_EQ(GameAt(Ann)->BlackScore, c.BobScore + (c.AnnWins ? 0 : 1));
  }
}

// Forced moves play themselves with AutoMove; the finished move then waits for a click on
// the dice with Confirm on, and goes after the host's delay with it off.
TEST_F(GameFlowTest, AutoMoveAndConfirm) {
  struct Case {
    bool AutoMove, Confirm;
    int StateAfterRoll;
  };
  for (const Case& c : {Case{true, true, StateMoveDone}, Case{true, false, StateMoveDone},
                        Case{false, true, StateCheckerMove}}) {
    SCOPED_TRACE(testing::Message() << "AutoMove " << c.AutoMove << " Confirm " << c.Confirm);
    Settings().autoMove = c.AutoMove;
    Settings().confirm = c.Confirm;
    Resumed position;
    position.Board = {{1, 2}, {12, -15}};  // two checkers to bear off: every roll is forced
    Resume(7, position.Text());
    const int delays = CountSent(Ann, "ActionDelay:1:750:1");
    Click(Ann, TargetDie1);
    EXPECT_EQ(GameAt(Ann)->State, c.StateAfterRoll);
    EXPECT_EQ(CountSent(Ann, "ActionDelay:1:750:1") - delays, c.Confirm ? 0 : 1);
    if (c.StateAfterRoll == StateMoveDone) {
      Deliver();
      if (c.Confirm) Click(Ann, TargetDie2);
      Deliver();
      EXPECT_EQ(GameAt(Ann)->WhiteScore, 2) << "the game is won once the move is sent";
    }
  }
}

// AutoRoll rolls at the start of a local turn without a click and is cleared after the
// game; the host's switch is turned off with it.
TEST_F(GameFlowTest, AutoRollHoldsForOneGame) {
  int rollClicks = 0;
  rollTarget = [&](int, const TGame&) {
    ++rollClicks;
    return TargetDie1;
  };
  Start(5, 77);
  Act(Ann, 16);
  EXPECT_TRUE(Shared().AutoRoll);
  PlayGame();
  EXPECT_EQ(rollClicks, 0);
  EXPECT_FALSE(Shared().AutoRoll);
  EXPECT_TRUE(HasSent(Ann, "RTTI:MainForm:GameB16:selected:0"));
  EXPECT_TRUE(HasSent(Ann, "RTTI:Menudlg:M28:Checked:0"));
}

// The host's actions that answer at once: the menu toggles, the auto bear-off check, the
// undo, the windows, and nothing while a question is open.
TEST_F(GameFlowTest, ActionsAnswerAndRespectModalQuestions) {
  int movesOpened = 0, diceOpened = 0;
  SetActionWindows({nullptr, [&] { ++movesOpened; }, [&] { ++diceOpened; }});
  Resumed position;
  position.Board = {{24, 2}, {13, 5}, {8, 3}, {6, 5}, {1, -2}, {12, -5}, {17, -3}, {19, -5}};
  Resume(7, position.Text());
  auto answer = [&](int code) {
    plugin::CommandList reply;
    backgammon::Action(Ann, code, reply);
    return reply.Text();
  };
  EXPECT_EQ(answer(50), "RTTI:Menudlg:M26:Checked:0|");
  EXPECT_EQ(answer(50), "RTTI:Menudlg:M26:Checked:1|");
  EXPECT_EQ(answer(51), "RTTI:Menudlg:M27:Checked:0|");
  EXPECT_EQ(answer(52), "RTTI:Menudlg:M28:Checked:0|") << "the sides are in contact";
  EXPECT_EQ(prompter.CountAsked("Can not enter in auto bear-off"), 1);
  EXPECT_EQ(answer(-52), "RTTI:Menudlg:M28:Checked:0|");
  EXPECT_EQ(answer(53) + answer(54), "");
  EXPECT_EQ(movesOpened + diceOpened, 2);
  EXPECT_EQ(answer(-1), "");
  EXPECT_FALSE(Settings().move);
  EXPECT_EQ(answer(7) + answer(99), "");
  plugin::CommandList timer;
  CheckTimer(Ann, timer);
  EXPECT_TRUE(timer.Empty());

  // While a question is open the double, the undo and the offers do nothing.
  plugin::Frame().modalActive = true;
  for (int code : {3, 6, 11, 12, 13}) EXPECT_EQ(answer(code), "") << code;
  EXPECT_TRUE(prompter.asked.size() == 1u);
  plugin::Frame().modalActive = false;

  // The double asks; declined, Ann rolls. One checker moved is taken back by the undo.
  prompter.answer = [](const ScriptedPrompter::Question&) { return AnswerSecond; };
  answer(12);
  EXPECT_EQ(prompter.asked.back().Text, "Do you want to double ?");
  TGame& ann = *GameAt(Ann);
  ASSERT_EQ(ann.State, StateCheckerMove);
  const BoardArray start = ann.Board;
  Click(Ann, players_.at(Ann).ChooseClick(ann));
  if (ann.DiceUsed == 0) Click(Ann, players_.at(Ann).ChooseClick(ann));
  ASSERT_EQ(ann.DiceUsed, 1);
  EXPECT_EQ(answer(13), "RTTI:MainForm:GameB13:Enabled:0|");
  EXPECT_EQ(ann.Board, start);
  EXPECT_EQ(ann.DiceUsed, 0);
  EXPECT_EQ(ann.State, StateCheckerMove);
  SetActionWindows({});
}

// A new game plays its opening roll in Initgame; the host's history hears the start.
TEST_F(GameFlowTest, InitgamePlaysTheOpeningRoll) {
  Start(5, 42);
  for (int slot : {Ann, Bob}) {
    const TGame& game = *GameAt(slot);
    EXPECT_EQ(game.State, StateCheckerMove);
    EXPECT_NE(game.Die1, game.Die2);
    EXPECT_TRUE(game.OpeningRoll);
    EXPECT_EQ(CountSent(slot, "Send:AddHistory:77:"), 1);
    EXPECT_EQ(Sent(slot).back(), "RTTI:MainForm:GameB6:Enabled:1");
  }
  EXPECT_EQ(GameAt(Ann)->Turn, -GameAt(Bob)->Turn) << "the same player starts on both seats";
  EXPECT_FALSE(Shared().Replaying);
}

}  // namespace
