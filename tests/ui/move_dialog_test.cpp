// The move list window: rows cut into columns under the header, the list ending on the last
// line, the header's borders dragged and the skinned scroll bar pressed as a person would.
#include "platform/clock.h"
#include "platform/compositor.h"
#include "platform/element_tree.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "tests/ui/skinned_windows_test.h"
#include "ui/dlg_move.h"
#include "ui/plugin_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ui::MovePiece;

TEST(MovePiecesTest, ColumnsFollowTheHeaderWidths) {
  const std::string line = "  7) 63: 24/18 13/10              55: 8/3 8/3 6/1 6/1        ";
  struct Case {
    bool whole;
    int w0, w1;
    std::vector<std::pair<int, std::string>> pieces;
  };
  for (const Case& c : {
           Case{
               false, 27, 146, {{2, "  7"}, {29, "63: 24/18 13/10"}, {175, "55: 8/3 8/3 6/1 6/1"}}},
           Case{
               false, 60, 100, {{2, "  7"}, {62, "63: 24/18 13/10"}, {162, "55: 8/3 8/3 6/1 6/1"}}},
           Case{true, 27, 146, {{2, line}}},
       }) {
    std::vector<std::pair<int, std::string>> got;
    for (const MovePiece& piece : ui::MovePieces(line, c.whole, c.w0, c.w1))
      got.emplace_back(piece.X, piece.Text);
    EXPECT_EQ(got, c.pieces) << c.w0;
  }
  // A line that ends in Black's column leaves White's empty; a short one cuts nothing.
  auto pieces = ui::MovePieces("  8) 21: 13/11 6/5", false, 27, 146);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].Text, "21: 13/11 6/5");
  EXPECT_EQ(pieces[2].Text, "");
  EXPECT_EQ(ui::MovePieces("  1", false, 27, 146)[1].Text, "");
}

class MoveDialogTest : public SkinnedWindowsTest {
 protected:
  void SetUp() override {
    SkinnedWindowsTest::SetUp();
    dialog = std::make_unique<ui::TMoveDlgBG>();
  }

  void TearDown() override {
    dialog.reset();
    SkinnedWindowsTest::TearDown();
  }
  static std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
      std::string number = std::to_string(i);
      lines.push_back(std::string(3 - number.size(), ' ') + number + ") 31: 8/5 6/5" +
                      std::string(16, ' ') + "64: 24/18 13/9");
    }
    return lines;
  }
  // The list as the screen shows it, painted only where something asked to be.
  platform::Bitmap ListPicture() {
    platform::Bitmap form;
    EXPECT_TRUE(platform::RenderWindow(dialog->Window(), form));
    platform::Rect box = dialog->MoveListBox->FormRect();
    platform::Bitmap part(box.Width(), box.Height());
    platform::Canvas(part).DrawPart(0, 0, form, box);
    return part;
  }
  static bool SameColumns(const platform::Bitmap& a, const platform::Bitmap& b, int from, int to,
                          int rows) {
    for (int y = 0; y < rows; ++y)
      for (int x = from; x < to; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }

  std::unique_ptr<ui::TMoveDlgBG> dialog;
};

TEST_F(MoveDialogTest, TheListEndsOnTheLastLineAndPagesByItsBar) {
  dialog->Open();
  dialog->ShowMoves(Lines(40), false);
  Pump();
  ui::TGListBox& list = *dialog->MoveListBox;
  const int rows = list.VisibleRows();
  ASSERT_GT(rows, 3);
  EXPECT_EQ(list.ItemIndex(), 39);
  EXPECT_EQ(list.TopIndex(), 40 - rows);
  ASSERT_TRUE(platform::FindElement("MoveListBoxBar")->Showing);

  // A press on the bar above the thumb pages up; a drag of the thumb to the top scrolls there.
  auto bar = platform::FindElement("MoveListBoxBar")->ScreenRect;
  platform::InjectClick(bar.Left + 5, bar.Top + 3);
  Pump();
  EXPECT_EQ(list.TopIndex(), 40 - rows - (rows - 1));
  auto thumb = platform::FindElement("MoveListBoxThumb")->ScreenRect;
  platform::InjectPress(thumb.Left + 5, thumb.Top + 5);
  platform::InjectMove(thumb.Left + 5, bar.Top);
  platform::InjectRelease(thumb.Left + 5, bar.Top);
  Pump();
  EXPECT_EQ(list.TopIndex(), 0);

  // New lines keep the top until the last one is selected again, which shows it.
  dialog->ShowMoves(Lines(41), false);
  EXPECT_EQ(list.ItemIndex(), 40);
  EXPECT_EQ(list.TopIndex(), 41 - rows);
  // Few lines need no bar.
  dialog->ShowMoves(Lines(2), true);
  Pump();
  EXPECT_FALSE(platform::FindElement("MoveListBoxBar")->Showing);
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_TRUE(dialog->WholeLines());
}

TEST_F(MoveDialogTest, TheTextureScrollsWithTheRows) {
  dialog->Open();
  dialog->ShowMoves(std::vector<std::string>(40, ""), false);
  dialog->MoveListBox->SetItemIndex(-1);
  dialog->MoveListBox->SetTopIndex(10);
  Pump();
  platform::Bitmap before = ListPicture();
  dialog->MoveListBox->SetTopIndex(11);
  Pump();
  platform::Bitmap after = ListPicture();
  const int h = dialog->MoveListBox->ItemHeight();
  const int width = dialog->MoveListBox->ItemRect(0).Width();
  int differing = 0;
  for (int y = 0; y + h < before.Height(); ++y)
    for (int x = 0; x < width; ++x) differing += after.Pixel(x, y) != before.Pixel(x, y + h);
  EXPECT_EQ(differing, 0);
  EXPECT_FALSE(SameColumns(before, after, 0, width, before.Height()));  // it is a texture
}

TEST_F(MoveDialogTest, WideningTheNumberColumnMovesTheMovesAtOnce) {
  dialog->Open();
  dialog->ShowMoves(Lines(5), false);
  dialog->MoveListBox->SetItemIndex(-1);
  Pump();
  platform::Bitmap before = ListPicture();
  const int rows = 4 * dialog->MoveListBox->ItemHeight();

  auto header = platform::FindElement("MoveHeader")->ScreenRect;
  const int border = header.Left + 27, y = header.Top + 8;
  platform::InjectPress(border, y);
  platform::InjectMove(border + 20, y);
  platform::InjectMove(border + 33, y);
  platform::InjectRelease(border + 33, y);
  Pump();
  EXPECT_EQ(dialog->MoveHeader->Sections()[0].Width, 60);
  EXPECT_EQ(dialog->MoveHeader->SortColumn(), -1);  // a resize is no click
  platform::Bitmap after = ListPicture();
  EXPECT_TRUE(SameColumns(before, after, 0, 27, rows));      // the move numbers stay
  EXPECT_FALSE(SameColumns(before, after, 29, 62, rows));    // Black's moves moved away
  EXPECT_FALSE(SameColumns(before, after, 175, 208, rows));  // and White's with them

  // Sections wider than the header scroll by the arrows at its ends, the columns with them.
  dialog->MoveHeader->SetSectionWidth(2, 400);
  Pump();
  platform::InjectClick(header.Right - 4, y);
  Pump();
  EXPECT_EQ(dialog->MoveHeader->ScrollOffset(), 16);
  EXPECT_EQ(dialog->MoveHeader->SectionLeft(1), 60 - 16);
  EXPECT_FALSE(SameColumns(after, ListPicture(), 46, 62, rows));  // Black's moves followed
  platform::InjectClick(header.Left + 4, y);
  platform::InjectClick(header.Left + 4, y);
  Pump();
  EXPECT_EQ(dialog->MoveHeader->ScrollOffset(), 0);
  platform::Bitmap scrolled = ListPicture();
  EXPECT_TRUE(SameColumns(after, scrolled, 0, 200, rows));

  ASSERT_TRUE(platform::ClickElement("MoveHeader"));  // never sorted
  Pump();
  EXPECT_EQ(dialog->MoveHeader->SortColumn(), -1);
  ASSERT_TRUE(platform::ClickElement("BClose"));
  Pump();
  EXPECT_FALSE(dialog->Visible());
}

}  // namespace
