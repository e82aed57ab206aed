// The rating calculator driven as a person would: values typed into its fields, pages
// switched by its buttons, results read from the element tree.
#include "platform/clock.h"
#include "platform/element_tree.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "plugin/frame.h"
#include "tests/ui/skinned_windows_test.h"
#include "ui/dlg_elo.h"
#include "ui/plugin_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using plugin::RatingGame;

class EloDialogTest : public SkinnedWindowsTest {
 protected:
  // Clicks into a field, selects what it holds and types over it.
  static void Type(const char* field, std::string_view text) {
    ASSERT_TRUE(platform::ClickElement(field)) << field;
    Pump();
    platform::InjectKeyStroke('A', platform::ModControl);
    platform::InjectText(text);
    Pump();
  }
  static int Calculators() {
    int count = 0;
    for (const platform::Element& element : platform::ElementTree())
      count += element.Class == "TEloDLg";
    return count;
  }
  platform::Rgb Colour(int index) const { return windows.Store()->Colour(index); }
};

TEST_F(EloDialogTest, BackgammonFiguresFollowWhatIsTyped) {
  windows.ShowElo(RatingGame::Backgammon, "", "", 1, true);
  Pump();
  // Empty player texts stand for newcomers at 1600.
  EXPECT_EQ(Shown("e1"), "1600");
  EXPECT_EQ(Shown("x1"), "0");
  EXPECT_EQ(Shown("e2"), "1600");
  EXPECT_EQ(Shown("x2"), "0");

  Type("e1", "1500");
  Type("e2", "1500");
  EXPECT_EQ(Shown("r1"), "1512.50 (+12.50)");
  EXPECT_EQ(Shown("r2"), "1487.50 (-12.50)");
  EXPECT_EQ(Shown("r7"), "50%");
  EXPECT_EQ(Shown("r3"), "1487.50 (-12.50)");
  EXPECT_EQ(Shown("r8"), "50%");
  EXPECT_EQ(windows.Elo()->r1->Font.Colour, Colour(10));
  EXPECT_EQ(windows.Elo()->r2->Font.Colour, Colour(8));

  Type("n", "9");  // three times the points
  EXPECT_EQ(Shown("r1"), "1537.50 (+37.50)");
  Type("n", "");  // no match length: the figures stay
  EXPECT_EQ(Shown("r1"), "1537.50 (+37.50)");
  Type("n", "9");

  // A decimal comma: the win row still reads it, the loss row and the simple page keep the
  // figures of the last rating that read strictly.
  Type("e1", ",5");
  EXPECT_EQ(Shown("r1"), "75.08 (+74.58)");
  EXPECT_EQ(Shown("r3"), "1462.50 (-37.50)");
  EXPECT_EQ(windows.Elo()->LabelELo->Caption(), "1500");

  Type("e1", "1500");
  Click("BSimple");
  EXPECT_EQ(Shown("r1"), "<hidden>");
  EXPECT_EQ(Shown("LabelELo"), "1500");
  EXPECT_EQ(Shown("Label3"), "0");
  EXPECT_EQ(Shown("Label5"), "1500");
  EXPECT_EQ(Shown("SpinEditX1"), "9");
  EXPECT_EQ(Shown("r5"), "1537.50 (+37.50)");
  EXPECT_EQ(Shown("r6"), "1462.50 (-37.50)");
  Type("SpinEditX1", "1");  // the simple page's match length drives the other one
  EXPECT_EQ(Shown("r5"), "1512.50 (+12.50)");
  Click("BExtended");
  EXPECT_EQ(Shown("n"), "1");

  Click("BFormula");
  EXPECT_EQ(Shown("LabelFormula3"), "P = 1 / ( 1+ 10^(Sqrt(N).(E1-E2)/2000)");
  EXPECT_EQ(Shown("e1"), "<hidden>");
}

TEST_F(EloDialogTest, ChessHasADrawRow) {
  windows.ShowElo(RatingGame::Chess, "a:b:1500:0", "c:d:1500:0", 0, false);
  Pump();
  EXPECT_EQ(Shown("r5"), "1512.50 (+12.50)");
  EXPECT_EQ(Shown("r12"), "1500.00 (0.00)");
  EXPECT_EQ(windows.Elo()->r12->Font.Colour, Colour(1));
  EXPECT_EQ(Shown("r6"), "1487.50 (-12.50)");
  EXPECT_EQ(Shown("SpinEditX1"), "<none>");
  Click("BExtended");
  EXPECT_EQ(Shown("r7"), "25%");
  EXPECT_EQ(Shown("r11"), "50%");
  EXPECT_EQ(Shown("r8"), "25%");
  Type("x1", "100");  // a seasoned player 1 moves a fifth as far
  EXPECT_EQ(Shown("r1"), "1502.50 (+2.50)");
  EXPECT_EQ(Shown("r2"), "1487.50 (-12.50)");
  EXPECT_EQ(Shown("r9"), "1500.00 (0.00)");
}

TEST_F(EloDialogTest, OneWindowIsReusedUntilItIsClosed) {
  windows.ShowElo(RatingGame::Chess, "", "", 0, true);
  Pump();
  ui::TEloDLg* first = windows.Elo();
  Click("MinB");
  EXPECT_EQ(first->State(), toolkit::WindowState::Minimized);
  windows.ShowElo(RatingGame::Chess, "a:b:1700:5", "", 0, false);
  Pump();
  EXPECT_EQ(windows.Elo(), first);
  EXPECT_EQ(first->State(), toolkit::WindowState::Normal);
  EXPECT_EQ(Calculators(), 1);
  EXPECT_EQ(Shown("LabelELo"), "1700");

  Click("BCloseSimple");
  EXPECT_EQ(windows.Elo(), nullptr);
  EXPECT_EQ(Calculators(), 0);
  windows.ShowElo(RatingGame::Chess, "", "", 0, true);
  Pump();
  EXPECT_EQ(Calculators(), 1);
  Click("CloseB");  // the caption's close button releases it too
  EXPECT_EQ(Calculators(), 0);
}

}  // namespace
