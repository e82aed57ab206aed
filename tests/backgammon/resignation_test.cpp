// Ending a game other than at the board, between two seats: resignations with a level,
// the abandon and the draw, with the answers each side gives.
#include "tests/backgammon/flow_table.h"

#include "backgammon/cube_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace bgtest;

using ResignationTest = FlowTable;

// Ann resigns at every level; Bob accepts or declines. An accepted level scores level x
// cube for Bob (the whole match at 999) on both seats; a declined one leaves the game
// going with Ann's offer answered.
TEST_F(ResignationTest, LevelsAcceptedAndDeclined) {
  struct Case {
    int Level;
    bool Accept;
    bool CubeTaken;  // the cube stands at 2 when Ann resigns
    int BobScore;
    const char* Offer;  // the middle line of Bob's question
  };
  for (const Case& c : {Case{ResignSingle, true, false, 1, "A single game and 1 pt(s)"},
                        Case{ResignGammon, true, true, 4, "A gammon  and 4 pts"},
                        Case{ResignBackgammon, false, false, 0, "A backgammon 3 pts"},
                        Case{ResignMatch, true, true, 7, "the entire match"}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.Level);
    prompter.asked.clear();
    prompter.resignLevel = [&](const TGame&) { return c.Level; };
    prompter.answer = [&](const ScriptedPrompter::Question& q) {
      if (q.Text.rfind("Your opponent wants to resign", 0) == 0)
        return c.Accept ? AnswerFirst : AnswerSecond;
      return AnswerFirst;  // doubles are offered and taken
    };
    bool doubled = false;
    rollTarget = [&](int, const TGame& game) {
      if (!c.CubeTaken || doubled || !CanDouble(game)) return TargetDie1;
      doubled = true;
      return TargetCube;
    };
    Start(7, 404);
    if (c.CubeTaken) PlayUntil([] { return GameAt(Ann)->Cube != 0 && GameAt(Bob)->Cube != 0; });
    Deliver();
    const int state = GameAt(Ann)->State;
    ASSERT_TRUE(state == StateRollOrDouble || state == StateCheckerMove || state == StateMoveDone);

    Act(Ann, 11);
    EXPECT_TRUE(GameAt(Ann)->WaitingReply);
    EXPECT_TRUE(HasSent(Ann, "SendG:77:bob:ResignBG:" + std::to_string(c.Level)));
    EXPECT_TRUE(HasSent(Ann, "RTTI:MainForm:GameB11:Enabled:0"));
    EXPECT_TRUE(HasSent(Ann, "Display:Waiting for opponent reply"));
    Deliver();

    const ScriptedPrompter::Question* asked = prompter.Find("Your opponent wants to resign\r\n");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->Slot, Bob);
    EXPECT_EQ(asked->Buttons, AskYesNoKeysOff);
    EXPECT_EQ(asked->Text,
              std::string("Your opponent wants to resign\r\n") + c.Offer + "\r\nDo you accept ?");
    EXPECT_FALSE(GameAt(Ann)->WaitingReply);
    EXPECT_TRUE(HasSent(Ann, "RTTI:MainForm:GameB11:Enabled:1"));
    EXPECT_EQ(GameAt(Bob)->WhiteScore, c.BobScore);
    EXPECT_EQ(GameAt(Ann)->BlackScore, c.BobScore);
    EXPECT_EQ(GameAt(Ann)->WhiteScore, 0);
    if (c.Accept) {
      EXPECT_EQ(Shared().ResultKind, "Resign");
      EXPECT_TRUE(HasSent(Bob, "SendW:77:ann:ResignBGA:" + std::to_string(c.Level)));
      EXPECT_EQ(GameAt(Ann)->State, c.Level == ResignMatch ? StateMatchOver : StateCheckerMove);
      EXPECT_EQ(GameAt(Bob)->State, GameAt(Ann)->State);
    } else {
      EXPECT_EQ(prompter.CountAsked("Your opponent declines your resignation"), 1);
      EXPECT_EQ(GameAt(Ann)->State, state);
    }
  }
  // At 999 with the cube at 2 the result is 999 x 2 points (Ann's seat saw Black win).
  EXPECT_EQ(Shared().ResultPoints, -999 * 2);
}

// The resign dialog offers no gammons with Jacoby and a centred cube, and no entire match
// in an unlimited one; a cancelled dialog sends nothing.
TEST_F(ResignationTest, DialogChoicesAndCancel) {
  Start(99999, 8, /*Jacoby*/ 1);
  Deliver();
  Act(Ann, 11);
  ASSERT_EQ(prompter.offered.size(), 1u);
  EXPECT_TRUE(prompter.offered[0].GammonsDisabled);
  EXPECT_TRUE(prompter.offered[0].MatchDisabled);
  EXPECT_EQ(CountSent(Ann, "SendG:"), 0);
  EXPECT_FALSE(GameAt(Ann)->WaitingReply);
  EXPECT_FALSE(Shared().ResignDialogOpen);
}

// A player who may not double and waits to roll rolls when the resign dialog opens, so
// the game goes on behind it.
TEST_F(ResignationTest, ResigningWhileTheRollWaitsRollsFirst) {
  Settings().autoRoolND = false;
  Resumed position;
  position.Board = {{24, 2}, {13, 5}, {8, 3}, {6, 5}, {1, -2}, {12, -5}, {17, -3}, {19, -5}};
  position.Cube = -1;  // Bob owns the cube
  position.Turn = SideWhite;
  Resume(7, position.Text());
  PlayUntil([] { return GameAt(Ann)->State == StateRollOrDouble && IsLocalToAct(*GameAt(Ann)); });
  ASSERT_EQ(GameAt(Ann)->State, StateRollOrDouble);
  const int sentBefore = CountSent(Ann, "Send:");
  ASSERT_TRUE(IsLocalToAct(*GameAt(Ann)));
  int stateInDialog = 0;
  prompter.resignLevel = [&](const TGame& game) {
    stateInDialog = game.State;
    return ResignCancelled;
  };
  Act(Ann, 11);
  EXPECT_EQ(stateInDialog, StateCheckerMove);
  EXPECT_EQ(GameAt(Ann)->Turn, SideWhite);
  EXPECT_EQ(CountSent(Ann, "Send:"), sentBefore)
      << "a roll without a double to refuse sends nothing";
}

// An acceptance nobody asked for, or one for another game, changes nothing; an observer
// hears the acceptance of the game it watches.
TEST_F(ResignationTest, AcceptancesAreHeardOnlyForTheOfferAndTheGameWatched) {
  Start(5, 8, 0, 0, /*watcher*/ true);
  Deliver();
  const std::string before = PositionText(*GameAt(Ann), false);
  Message(Ann, "PlayG:77:ann:ResignBGA:999");
  Message(Watcher, "PlayW:78:ann:ResignBGA:999");
  Message(Watcher, "PlayW:77:mallory:ResignBGA:999");
  for (int slot : {Ann, Watcher}) {
    EXPECT_EQ(GameAt(slot)->WhiteScore + GameAt(slot)->BlackScore, 0);
    EXPECT_NE(GameAt(slot)->State, StateMatchOver);
  }
  EXPECT_EQ(PositionText(*GameAt(Ann), false), before);

  // A real resignation: Bob resigns a gammon, Ann accepts, the watcher scores it for Ann.
  prompter.resignLevel = [](const TGame&) { return ResignGammon; };
  Act(Bob, 11);
  Deliver();
  EXPECT_EQ(GameAt(Ann)->WhiteScore, 2);
  EXPECT_EQ(GameAt(Bob)->BlackScore, 2);
  EXPECT_EQ(GameAt(Watcher)->WhiteScore, 2);
  EXPECT_EQ(GameAt(Watcher)->BlackScore, 0);
  EXPECT_EQ(CountSent(Watcher, "Send:"), 0) << "an observer sends nothing";
}

// The abandon and the draw: asked, offered, and accepted or declined by the other seat,
// directly or through the host's own question.
TEST_F(ResignationTest, AbandonAndDrawAcceptedAndDeclined) {
  struct Case {
    int Action;
    bool Accept;
    const char* Result;    // what the accepting seat sends the server
    const char* Declined;  // what the offering seat hears otherwise
    const char* Button;
  };
  for (const Case& c :
       {Case{6, true, "Send:Win:77:99-0", "", "GameB6"},
        Case{6, false, "", "Event:Your opponent refuse your resignation", "GameB6"},
        Case{3, true, "Send:Win:77:\xBD-0", "", "GameB3"},
        Case{3, false, "", "Event:Your opponent refuse the draw proposal", "GameB3"}}) {
    SCOPED_TRACE(testing::Message() << "action " << c.Action << " accepted " << c.Accept);
    prompter.answer = [&](const ScriptedPrompter::Question& q) {
      return q.Slot == Bob && !c.Accept ? AnswerSecond : AnswerFirst;
    };
    hostAnswer = [&](int, int) { return c.Accept ? 1 : 0; };
    Start(5, 8);
    Deliver();
    Act(Ann, c.Action);
    EXPECT_TRUE(HasSent(Ann, std::string("RTTI:MainForm:") + c.Button + ":Enabled:0"));
    Deliver();
    if (c.Accept) {
      EXPECT_TRUE(HasSent(Bob, c.Result));
      EXPECT_EQ(GameAt(Bob)->Turn, 0) << "the game stops";
    } else {
      EXPECT_TRUE(HasSent(Ann, c.Declined));
      EXPECT_TRUE(HasSent(Ann, std::string("RTTI:MainForm:") + c.Button + ":Enabled:1"));
      EXPECT_NE(GameAt(Bob)->Turn, 0);
    }
  }
  // The draw is put to Bob by his host.
  EXPECT_TRUE(HasSent(Bob, "Question:2:2:Your opponent asks for draw game\r\nDo you accept ?"));
}

}  // namespace
