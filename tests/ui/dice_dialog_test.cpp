// The dice statistics: rolls counted into the record and its file, the texts of each tab,
// and the window driven through the element tree as a person would click it.
#include "platform/clock.h"
#include "platform/element_tree.h"
#include "platform/files.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "tests/ui/skinned_windows_test.h"
#include "ui/dlg_dice.h"
#include "ui/plugin_windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using ui::DiceHalf;
using ui::TDiceRecord;

// RunOf gives the counter index for a run of k doubles, counted on from kDiceRunBase. Roll gives
// the ordered index of a throw from 0 to 35, first die major: Roll(3, 5) is 2 * 6 + 4 = 16 while
// Roll(5, 3) is 28, so the order of the dice matters.
constexpr int RunOf(int k) { return ui::kDiceRunBase + k; }
constexpr int Roll(int a, int b) { return (a - 1) * 6 + (b - 1); }

// Any file left by an earlier run is removed, so each record starts from a path that holds
// nothing.
std::string TempPath(const char* name) {
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "dice_dialog_test";
  std::filesystem::create_directories(folder);
  std::filesystem::path path = folder / name;
  std::filesystem::remove(path);
  return path.string();
}

// A true third argument counts the throw in Own and a false one in Opponents; 3-5 lands only in
// Own at index 16 and not at its mirror 5-3.
TEST(DiceRecordTest, RollsAndRunsOfDoublesAreCounted) {
  TDiceRecord record(TempPath("counts.dat"));
  record.RecordRoll(3, 5, true);
  EXPECT_EQ(record.Own[Roll(3, 5)], 1);
  EXPECT_EQ(record.Own[Roll(5, 3)], 0);
  EXPECT_EQ(record.Opponents[Roll(3, 5)], 0);

  // A run of one double, broken; then the opponent throws three in a row, then a fourth.
  record.RecordRoll(2, 2, false);
  record.RecordRoll(1, 2, false);
  for (int face : {4, 6, 6}) record.RecordRoll(face, face, false);
  // The lone 2-2 left one run of 1. The three doubles after 1-2 passed through lengths 1 and 2
  // without leaving a count there, so the run in progress is counted only at its current length.
  EXPECT_EQ(record.Opponents[RunOf(1)], 1);
  EXPECT_EQ(record.Opponents[RunOf(2)], 0);
  EXPECT_EQ(record.Opponents[RunOf(3)], 1);
  // A fourth double moves the run's count from length 3 to length 4 instead of adding a second
  // count.
  record.RecordRoll(1, 1, false);
  EXPECT_EQ(record.Opponents[RunOf(3)], 0);
  EXPECT_EQ(record.Opponents[RunOf(4)], 1);
  EXPECT_EQ(record.Own[RunOf(1)], 0);  // the halves keep their own runs

  // A run past the longest kept stays counted as the longest.
  for (int i = 0; i < 25; ++i) record.RecordRoll(5, 5, true);
  // Twenty-five doubles in a row leave one count at length 19 and none at 18, so the run keeps
  // moving up only until RunOf(19).
  EXPECT_EQ(record.Own[RunOf(19)], 1);
  EXPECT_EQ(record.Own[RunOf(18)], 0);
  EXPECT_EQ(record.Own[55], 0);
}

// Each counter takes four bytes, and the opponents' half starts at counter 56, so an opponents'
// index i sits at byte (56 + i) * 4.
TEST(DiceRecordTest, TheFileHoldsBothHalvesLittleEndian) {
  // Hand-made: own roll 1-2 once, own roll 6-6 258 times, the opponents' runs of 3 at
  // 0x01020304 and -1 in the opponents' last roll count.
  std::string bytes(ui::kDiceFileSize, '\0');
  bytes[Roll(1, 2) * 4] = 1;
  // 258 is 0x0102, so the low byte 2 comes first and 1 follows. Roll(6, 6) is 35, which puts the
  // counter at byte 140.
  bytes[Roll(6, 6) * 4] = 2, bytes[Roll(6, 6) * 4 + 1] = 1;
  const int runAt = (56 + RunOf(3)) * 4;
  bytes[runAt] = 4, bytes[runAt + 1] = 3, bytes[runAt + 2] = 2, bytes[runAt + 3] = 1;
  // Four 0xff bytes read back as -1, so the counters are signed 32-bit values.
  for (int i = 0; i < 4; ++i) bytes[(56 + Roll(6, 5)) * 4 + i] = '\xff';

  const std::string path = TempPath("Dice.dat");
  ASSERT_TRUE(platform::WriteWholeFile(path, bytes));
  TDiceRecord record(path);
  record.Load();
  EXPECT_EQ(record.Own[Roll(1, 2)], 1);
  EXPECT_EQ(record.Own[Roll(6, 6)], 258);
  EXPECT_EQ(record.Opponents[RunOf(3)], 0x01020304);
  EXPECT_EQ(record.Opponents[Roll(6, 5)], -1);
  // Bytes rebuilds the file image from both halves, and it must match the loaded file byte for
  // byte.
  EXPECT_EQ(TDiceRecord::Bytes(record.Own, record.Opponents), bytes);

  // A roll is saved at once, in place of the old record.
  record.RecordRoll(1, 2, true);
  bytes[Roll(1, 2) * 4] = 2;
  EXPECT_EQ(platform::ReadWholeFile(path), bytes);
}

TEST(DiceRecordTest, AFileOfTheWrongSizeReadsAsNoRolls) {
  const std::string full(ui::kDiceFileSize, '\x07');
  // The contents are empty, one byte short, one byte long and a mere four bytes. Every one of them
  // reads as no rolls, so the 0x07 filler never shows up as a count.
  for (std::string content : {std::string(), full.substr(1), full + '\x07', std::string(4, 'x')}) {
    const std::string path = TempPath("wrong.dat");
    ASSERT_TRUE(platform::WriteWholeFile(path, content));
    TDiceRecord record(path);
    record.RecordRoll(2, 3, false);
    DiceHalf expected{};
    EXPECT_EQ(record.Own, expected) << content.size();
    expected[Roll(2, 3)] = 1;
    EXPECT_EQ(record.Opponents, expected) << content.size();
    // After a single roll the file is rewritten at full size, which replaces the malformed one.
    EXPECT_EQ(platform::ReadWholeFile(path)->size(), ui::kDiceFileSize);
  }
  // A file that does not exist loads as all zeros.
  TDiceRecord missing(TempPath("missing.dat"));
  missing.Load();
  EXPECT_EQ(missing.Own, DiceHalf{});
}

// Each child carries on from the parent's record and saves forty 1-2 throws. The parent kills it
// at a random moment, and the file must then hold either the old counts or some later complete
// save, never a torn mix.
TEST(DiceRecordTest, AKillDuringASaveLeavesTheOldOrTheNewCounts) {
  constexpr int kRounds = 12;
  constexpr int kRollsPerRound = 40;
  const std::string path = TempPath("killed.dat");
  TDiceRecord record(path);
  // How long one save takes, so the kills fall all over a round.
  const auto start = std::chrono::steady_clock::now();
  // This save both times one write and sets the starting count of 1 that before begins with.
  record.RecordRoll(1, 2, true);
  const auto oneSave = std::chrono::steady_clock::now() - start;

  // The fixed seed makes the kill delays the same on every run.
  std::mt19937 random(54);
  int before = 1;
  for (int round = 0; round < kRounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0; i < kRollsPerRound; ++i) record.RecordRoll(1, 2, true);
      ::_exit(0);
    }
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(oneSave) * kRollsPerRound;
    // The delay is drawn from zero up to forty save times, so kills land early, midway or after
    // the child has finished.
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long long>(0, span.count())(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // A whole record: the count of 1-2 somewhere between the last save before and the last
    // save the child could make, and nothing else counted.
    TDiceRecord reread(path);
    reread.Load();
    const int count = reread.Own[Roll(1, 2)];
    EXPECT_GE(count, before) << "round " << round;
    EXPECT_LE(count, before + kRollsPerRound) << "round " << round;
    DiceHalf rest = reread.Own;
    rest[Roll(1, 2)] = 0;
    EXPECT_EQ(rest, DiceHalf{}) << "round " << round;
    before = count;
    // Reloading brings the parent's counts in line with what the killed child left, so the next
    // child adds to the saved total.
    record.Load();
  }
}

TEST(DiceTextsTest, CountsWithTheirShares) {
  DiceHalf none{};
  // With no rolls the texts show bare counts without shares. The runs text always lists lengths 2
  // and 3.
  ui::DiceTexts empty = ui::MakeDiceTexts(none);
  EXPECT_EQ(empty.Dice, "1: 0/2: 0/3: 0/4: 0/5: 0/6: 0/");
  EXPECT_EQ(empty.Doubles, "11: 0/22: 0/33: 0/44: 0/55: 0/66: 0/Tot: 0");
  EXPECT_EQ(empty.Runs, "2: 0\r\n3: 0\r\n");
  EXPECT_EQ(empty.Rolls, 0);

  DiceHalf counts{};
  counts[Roll(3, 5)] = 2;
  counts[Roll(6, 6)] = 1;
  counts[Roll(1, 2)] = 1;
  counts[RunOf(5)] = 1;
  ui::DiceTexts texts = ui::MakeDiceTexts(counts);
  // Faces are counted over both dice, so 6-6 gives face 6 two and 3-5 twice gives 3 and 5 two
  // each. That makes eight faces, and one face is 1/8 = 12.50%.
  EXPECT_EQ(texts.Dice,
            "1: 1 (12.50%)/2: 1 (12.50%)/3: 2 (25.00%)/4: 0 (0.00%)/5: 2 (25.00%)/"
            "6: 2 (25.00%)/");
  EXPECT_EQ(texts.Doubles,
            "11: 0 (0.00%)/22: 0 (0.00%)/33: 0 (0.00%)/44: 0 (0.00%)/55: 0 (0.00%)/"
            "66: 1 (25.00%)/Tot: 1 (25.00%)");
  // Doubles and runs take their shares over the four rolls. A length beyond 3 is listed only when
  // its count is nonzero, which is why only 5 appears here.
  EXPECT_EQ(texts.Runs, "2: 0 (0.00%)\r\n3: 0 (0.00%)\r\n5: 1 (25.00%)\r\n");
  EXPECT_EQ(texts.Rolls, 4);
}

TEST(DiceTextsTest, LinesAreColouredAgainstTheirReference) {
  struct Case {
    const char* line;
    double reference;
    int colour;
  };
  // A share under the reference gives colour 8 and one at or above it gives 10: 16.00 is below 1/6
  // and 16.67 is above 16.666. A line with no share gets 8.
  for (Case c : {Case{"1: 10 (16.00%)", 1.0 / 6, 8}, Case{"1: 10 (16.67%)", 1.0 / 6, 10},
                 Case{"11: 3 (2.70%)", 1.0 / 36, 8}, Case{"11: 3 (2.80%)", 1.0 / 36, 10},
                 Case{"Tot: 0", 1.0 / 6, 8}}) {
    EXPECT_EQ(ui::ShareColourIndex(c.line, c.reference), c.colour) << c.line;
  }
}

class DiceDialogTest : public SkinnedWindowsTest {
 protected:
  void TearDown() override {
    // The dialog is destroyed before the base fixture tears down its windows.
    dialog.reset();
    SkinnedWindowsTest::TearDown();
  }

  std::unique_ptr<ui::TDiceDlg> dialog;
};

TEST_F(DiceDialogTest, TabsShowOwnOpponentsAndBothHalves) {
  dialog = std::make_unique<ui::TDiceDlg>(TempPath("window.dat"));
  dialog->RecordRoll(3, 5, true);  // counted while the window is hidden
  dialog->Open();
  Pump();
  // The own tab is shown first, and only the hidden 3-5 roll is counted there.
  EXPECT_EQ(Shown("LabelTotal"), "1");
  EXPECT_EQ(Shown("PaintBoxDice"),
            "1: 0 (0.00%)/2: 0 (0.00%)/3: 1 (50.00%)/4: 0 (0.00%)/5: 1 (50.00%)/6: 0 (0.00%)/");

  dialog->RecordRoll(4, 4, false);  // the window follows the rolls while it is shown
  dialog->RecordRoll(4, 4, false);
  // The opponents' rolls do not change the own tab's total.
  EXPECT_EQ(Shown("LabelTotal"), "1");
  Click("Opp");
  EXPECT_TRUE(dialog->Opp->Selected());
  EXPECT_FALSE(dialog->You->Selected());
  EXPECT_EQ(Shown("LabelTotal"), "2");
  // The two 4-4 throws in a row form one run of 2, which is 1 of 2 rolls, or 50%.
  EXPECT_EQ(Shown("LabelRuns"), "2: 1 (50.00%)\r\n3: 0 (0.00%)\r\n");
  Click("Tot");
  EXPECT_EQ(Shown("LabelTotal"), "3");
  // The Tot tab joins both halves: 2 doubles in 3 rolls is 66.67%.
  EXPECT_EQ(Shown("PaintBoxDoubles"),
            "11: 0 (0.00%)/22: 0 (0.00%)/33: 0 (0.00%)/44: 2 (66.67%)/55: 0 (0.00%)/"
            "66: 0 (0.00%)/Tot: 2 (66.67%)");
  Click("You");
  EXPECT_EQ(Shown("LabelTotal"), "1");

  Click("MinB");
  EXPECT_EQ(dialog->State(), toolkit::WindowState::Minimized);
  // Open brings a minimised window back to its normal state.
  dialog->Open();
  EXPECT_EQ(dialog->State(), toolkit::WindowState::Normal);
  Click("BClose");
  EXPECT_FALSE(dialog->Visible());
  dialog->Open();
  Pump();
  // Both the BClose button and the caption's CloseB hide the window.
  Click("CloseB");
  EXPECT_FALSE(dialog->Visible());
}

}  // namespace
