// The resign and end-of-game dialogs, clicked through the element tree as a player would.
#include "platform/clock.h"
#include "plugin/frame.h"
#include "tests/ui/dialog_steps.h"
#include "tests/ui/skinned_windows_test.h"
#include "ui/dlg_end_g_bg.h"
#include "ui/dlg_resign_bg.h"

#include <gtest/gtest.h>

namespace {

using GameDialogs = SkinnedWindowsTest;

// Steps are queued before AskResignLevel and run while its dialog is up; the last one closes it.
// Bok stays disabled until a level is chosen, the first three radios answer 1 to 3 and the fourth
// answers 999.
TEST_F(GameDialogs, ResignOkWaitsForALevelAndAnswersItsTag) {
  struct Case {
    const char* radio;
    int level;
  };
  for (Case c : {Case{"RadioButtonX1", 1}, Case{"RadioButtonX2", 2}, Case{"RadioButtonX3", 3},
                 Case{"RadioButtonX4", 999}}) {
    bool okBefore = true, okAfter = false;
    void* openWhileShown = nullptr;
    PostSteps({[&] {
                 okBefore = ShownEnabled("Bok");
                 openWhileShown = plugin::Frame().openModal;
               },
               ClickOn("Bok"),  // disabled: nothing happens
               ClickOn(c.radio), [&] { okAfter = ShownEnabled("Bok"); }, ClickOn("Bok")});
    EXPECT_EQ(ui::AskResignLevel(false, false), c.level) << c.radio;
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    // openModal is set only while the dialog is shown and is cleared once it returns.
    EXPECT_NE(openWhileShown, nullptr);
    EXPECT_EQ(plugin::Frame().openModal, nullptr);
  }
}

// A level chosen before Bcancel or the caption's close still answers 0.
TEST_F(GameDialogs, ResignCancelledOrClosedAnswersNothing) {
  for (const char* closer : {"Bcancel", "CloseB"}) {
    PostSteps({ClickOn("RadioButtonX1"), ClickOn(closer)});
    EXPECT_EQ(ui::AskResignLevel(false, false), 0) << closer;
  }
}

// An unlimited match disables the entire-match level, and the Jacoby case disables gammon and
// backgammon.
TEST_F(GameDialogs, ResignLevelsOfUnlimitedMatchesAndTheJacobyRule) {
  struct Case {
    bool unlimited;
    bool jacobyCentred;
    std::vector<bool> enabled;  // single game, gammon, backgammon, entire match
  };
  for (const Case& c :
       {Case{false, false, {true, true, true, true}}, Case{true, false, {true, true, true, false}},
        Case{false, true, {true, false, false, true}},
        Case{true, true, {true, false, false, false}}}) {
    std::vector<bool> enabled;
    bool okAfterDisabledClick = true;
    PostSteps({[&] {
                 for (const char* radio :
                      {"RadioButtonX1", "RadioButtonX2", "RadioButtonX3", "RadioButtonX4"})
                   enabled.push_back(ShownEnabled(radio));
               },
               // A disabled level cannot be chosen.
               ClickOn(c.enabled[1] ? "RadioButtonX4" : "RadioButtonX2"),
               [&] { okAfterDisabledClick = ShownEnabled("Bok"); }, ClickOn("Bcancel")});
    EXPECT_EQ(ui::AskResignLevel(c.unlimited, c.jacobyCentred), 0);
    EXPECT_EQ(enabled, c.enabled) << c.unlimited << c.jacobyCentred;
    EXPECT_EQ(okAfterDisabledClick, c.enabled[1] && c.enabled[3]);
  }
}

TEST_F(GameDialogs, EndGameSentencesAndMatchLines) {
  struct Case {
    const char* kind;
    int points;
    const char* sentence;
  };
  // Drop reads "the game", a negative point count is shown by its size, and a single point is
  // "pt".
  for (Case c : {Case{"Drop", 1, "Ann wins the game and 1 pt"},
                 Case{"Drop", -4, "Ann wins the game and 4 pts"},
                 Case{"single game", 1, "Ann wins a single game and 1 pt"},
                 Case{"gammon", -2, "Ann wins a gammon and 2 pts"},
                 Case{"backgammon", 12, "Ann wins a backgammon and 12 pts"}})
    EXPECT_EQ(ui::WinnerSentence("Ann", c.kind, c.points), c.sentence);
  EXPECT_EQ(ui::MatchKindText(7), "7 pt match");
  // A length of 99999 is shown as an unlimited match.
  EXPECT_EQ(ui::MatchKindText(99999), "Unlimited match");
}

TEST_F(GameDialogs, EndGameShowsWhatTheFlowFilledIn) {
  ui::EndGameTexts texts{
      ui::WinnerSentence("Bob", "gammon", -2), ui::MatchKindText(5), "Ann", "Bob", 1, 4, true};
  for (bool crawford : {true, false}) {
    // LabelC is shown only when Crawford is set and is hidden otherwise.
    texts.Crawford = crawford;
    std::vector<std::string> shown;
    PostSteps({[&] {
                 for (const char* name :
                      {"Labelwinner", "LabelS", "P1", "LabelP1", "P2", "LabelP2", "LabelC"})
                   shown.push_back(ShownText(name));
               },
               ClickOn("Bok")});
    ui::ShowEndGame(texts, false);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Bob wins a gammon and 2 pts", "5 pt match", "Ann", "1", "Bob", "4",
                         crawford ? "Crawford rule applies next game" : "<hidden>"}));
  }
}

TEST_F(GameDialogs, EndGameClosesItselfForAnObserverOnly) {
  // The player's dialog waits however long it takes.
  bool stillOpen = false;
  // On the virtual clock a whole minute passes while the player's dialog stays open, until CloseB
  // ends it.
  PostSteps({[] { platform::RunFor(60000); },
             [&] { stillOpen = ShownText("LabelS") == "3 pt match"; }, ClickOn("CloseB")});
  ui::ShowEndGame({"Ann wins a single game and 1 pt", "3 pt match", "Ann", "Bob", 1, 0, false},
                  false);
  EXPECT_TRUE(stillOpen);

  // The observer's goes after five seconds, on its own.
  const std::uint32_t start = platform::TickCount();
  bool openAt4999 = false;
  PostSteps({[&] {
    platform::RunFor(4999);
    openAt4999 = ShownText("LabelS") == "3 pt match";
  }});
  ui::ShowEndGame({"Ann wins a single game and 1 pt", "3 pt match", "Ann", "Bob", 1, 0, false},
                  true);
  EXPECT_TRUE(openAt4999);
  // The observer's dialog is still up at 4999 ms and closes exactly at 5000 on the virtual clock,
  // clearing openModal.
  EXPECT_EQ(platform::TickCount() - start, 5000u);
  EXPECT_EQ(ShownText("LabelS"), "<none>");
  EXPECT_EQ(plugin::Frame().openModal, nullptr);
}

}  // namespace
