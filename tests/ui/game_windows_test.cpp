// The backgammon flow's reports reach the dice statistics and the move list through the
// observer the plug-in installs, and nothing once it is removed.
#include "backgammon/game_windows.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The folder is emptied first, so Dice.dat starts out with no rolls.
TEST(GameWindowsTest, TheFlowsReportsReachTheWindows) {
  platform::ResetWindowSystem();
  platform::UseVirtualClock(true);
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "game_windows_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    backgammon::GameWindows windows(folder.string() + "/");
    // While set, calls through TheGameObserver reach these windows; with nullptr the 3-5 roll
    // below is not counted.
    backgammon::SetGameObserver(&windows);
    backgammon::TheGameObserver().RecordRoll(3, 5, true);
    backgammon::TheGameObserver().RecordRoll(6, 6, false);
    EXPECT_EQ(windows.Dice.Record.Own[(3 - 1) * 6 + (5 - 1)], 1);
    EXPECT_EQ(windows.Dice.Record.Opponents[(6 - 1) * 6 + (6 - 1)], 1);
    // One roll already writes Dice.dat at its full size.
    EXPECT_EQ(platform::ReadWholeFile((folder / "Dice.dat").string())->size(), ui::kDiceFileSize);

    const std::vector<std::string> lines = {"X: (4 2) 8-4 6-4", "O: (6 4) 24-18 13-9"};
    // With true the list is shown as whole lines and its last item, at index 1, is selected.
    backgammon::TheGameObserver().MoveListChanged(lines, true);
    EXPECT_EQ(windows.Moves.MoveListBox->Items(), lines);
    EXPECT_TRUE(windows.Moves.WholeLines());
    EXPECT_EQ(windows.Moves.MoveListBox->ItemIndex(), 1);

    backgammon::SetGameObserver(nullptr);
    backgammon::TheGameObserver().RecordRoll(3, 5, true);
    EXPECT_EQ(windows.Dice.Record.Own[(3 - 1) * 6 + (5 - 1)], 1);
  }
  // The block ends first, so the windows are destroyed before the window system is reset.
  platform::ResetWindowSystem();
}

}  // namespace
