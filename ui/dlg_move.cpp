/*
 * Builds the "Move list" tool window and keeps its rows up to date. The constructor takes the
 * frame from BuildToolWindowFrame and puts a framed panel with the header above the list box, and
 * a Close button under it. Rows are drawn by the owner: each stored line is split by MovePieces
 * and drawn at offsets taken from the header's section widths and scroll offset. Any resize or
 * scroll of the header repaints the list. ShowMoves swaps the lines, and Open places the window
 * before it shows.
 */
#include "ui/dlg_move.h"

#include "ui/dlg_message_g.h"

#include "plugin/xstring.h"
#include "toolkit/list_items.h"

namespace ui {

namespace {

// Outer size; the inner area is 4 pixels smaller each way (w and h below) for the two-pixel
// border.
constexpr int kWidth = 381;
constexpr int kHeight = 300;
constexpr int kCaptionHeight = kDialogCaptionHeight;
constexpr int kButtonHeight = 31;
constexpr int kHeaderHeight = 17;
constexpr int kItemHeight = 16;

// Returns an empty view when `from` lies past the end, where substr would throw std::out_of_range;
// a count past the end is cut short by substr, so a two-character line gives its number and two
// empty columns.
std::string_view Part(std::string_view line, std::size_t from, std::size_t count) {
  return from < line.size() ? line.substr(from, count) : std::string_view();
}

}  // namespace

std::vector<MovePiece> MovePieces(std::string_view line, bool wholeLine, int w0, int w1) {
  if (wholeLine) return {MovePiece{2, std::string(line)}};
  // Characters 4 to 31 and 32 on, counted from 0; index 3 is skipped. With the header's starting
  // widths 27 and 146, Black's text starts at x 29 and White's at 175.
  return {MovePiece{2, std::string(Part(line, 0, 3))},
          MovePiece{w0 + 2, plugin::TrimSpaces(Part(line, 4, 28))},
          MovePiece{w0 + w1 + 2, plugin::TrimSpaces(Part(line, 32, 255))}};
}

TMoveDlgBG::TMoveDlgBG() : TForm("MoveDlgBG", "Move list", "TMoveDlgBG") {
  std::tie(MainFrame, CaptionPanel, PaintBoxcaption, MinB, CloseB) =
      BuildToolWindowFrame(*this, kWidth, kHeight);
  const int w = kWidth - 4, h = kHeight - 4;

  const int panelTop = kCaptionHeight + 4;
  // With the constants: h 296, panelTop 30, so 296 - 30 - 31 - 10 = 225 pixels, leaving room for
  // the Close button and its margins.
  const int panelHeight = h - panelTop - kButtonHeight - 10;
  ListPanel = &MainFrame->Add<TFrame>("ListPanel");
  ListPanel->BevelWidth = 2;
  ListPanel->Framed = true;
  ListPanel->SetBounds(6, panelTop, w - 12, panelHeight);
  // Inside the panel's two-pixel bevel on both sides: 365 - 4 = 361.
  const int inner = ListPanel->Width() - 4;
  MoveHeader = &ListPanel->Add<THeaderSortX>("MoveHeader");
  MoveHeader->NoSort = true;
  MoveHeader->SetBounds(2, 2, inner, kHeaderHeight);
  MoveHeader->SetSections({{27, ""}, {146, "Black"}, {98, "White"}});
  MoveListBox = &ListPanel->Add<TGListBox>("MoveListBox");
  MoveListBox->SetItemHeight(kItemHeight);
  // Whole rows only: the list ends on a row's lower edge.
  const int listHeight = (panelHeight - 4 - kHeaderHeight) / kItemHeight * kItemHeight;
  // (225 - 4 - 17) / 16 = 12 whole rows, so the list is 192 pixels high.
  MoveListBox->SetBounds(2, 2 + kHeaderHeight, inner, listHeight);
  MoveListBox->OnDrawItem = [this](TGListBox& list, platform::Canvas& canvas, int index,
                                   const platform::Rect& rect) {
    const auto& sections = MoveHeader->Sections();
    // Takes off the header's scroll offset, so the columns move with the header when it is
    // scrolled sideways.
    const int left = rect.Left - MoveHeader->ScrollOffset();
    const int y = rect.Top + (rect.Height() - canvas.TextHeight()) / 2;
    const std::vector<MovePiece> pieces =
        MovePieces(list.Items()[index], wholeLines_, sections[0].Width, sections[1].Width);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // A column ends where the next begins, as its header section does; the last one runs
      // to the end of the row.
      platform::Rect area = rect;
      if (i + 1 < pieces.size()) area.Right = left + pieces[i + 1].X - 4;
      platform::Canvas column = toolkit::ItemCanvas(canvas, area);
      column.Font() = canvas.Font();
      column.TextOut(left + pieces[i].X, y, pieces[i].Text);
    }
  };
  // Both header events repaint the list, because row drawing reads the section widths and the
  // scroll offset at paint time.
  MoveHeader->OnSectionResize = [this](THeaderSortX&, int, int) { MoveListBox->Invalidate(); };
  MoveHeader->OnScroll = [this](THeaderSortX&) { MoveListBox->Invalidate(); };

  BClose = &MainFrame->Add<TButtonX>("BClose");
  BClose->Group = -1;
  BClose->SetCaption("Close");
  BClose->SetBounds(6, h - kButtonHeight - 6, w - 12, kButtonHeight);
  BClose->OnClick = [this](toolkit::TControl&) { Close(); };

  ToolWindow = true;
  SetStayOnTop(true);
}

void TMoveDlgBG::ShowMoves(std::vector<std::string> lines, bool wholeLines) {
  wholeLines_ = wholeLines;
  MoveListBox->SetPainting(false);
  const int selected = MoveListBox->ItemIndex();
  // The old text is read before SetItems replaces the lines; with nothing selected it stays empty
  // and the search below never matches.
  const std::string previous = selected >= 0 ? MoveListBox->Items()[selected] : std::string();
  MoveListBox->SetItems(std::move(lines));
  int again = 0;
  const auto& items = MoveListBox->Items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (selected >= 0 && items[i] == previous) {
      again = i;
      break;
    }
  }
  MoveListBox->SetItemIndex(again);
  // Overrides the index found above, so the last line always ends up selected; an empty list gets
  // -1.
  MoveListBox->SetItemIndex(static_cast<int>(items.size()) - 1);
  MoveListBox->SetPainting(true);
}

void TMoveDlgBG::Open() {
  // Only a hidden window is placed again, so one already showing keeps its position.
  if (!Visible()) PrepareDialog(*this);
  // Brings a minimised window back to normal size before Show.
  if (State() == toolkit::WindowState::Minimized) SetWindowState(toolkit::WindowState::Normal);
  Show();
}

}  // namespace ui
