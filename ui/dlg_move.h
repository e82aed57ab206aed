// The move list window: the move lines of the current match in columns under a header the
// user can widen, in the skin's textured list.
#pragma once

#include "ui/button_x.h"
#include "ui/g_list_box.h"
#include "ui/header_sort_x.h"
#include "ui/skin_frame.h"

#include "toolkit/form.h"
#include "toolkit/panel.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// ---- What a row shows ----

// MovePiece is one piece of text of a row and where it starts, from the row's left edge.
struct MovePiece {
  int X = 0;
  std::string Text;
};
// The pieces of one transcript line: the whole line in whole-line mode; otherwise the move
// number (characters 1 to 3), Black's column (5 to 32) and White's (33 on), the two columns
// trimmed and placed after header sections of widths w0 and w1.
std::vector<MovePiece> MovePieces(std::string_view line, bool wholeLine, int w0, int w1);

// ---- The window ----

// TMoveDlgBG is "Move list", a non-modal window on the common dialog frame that stays on
// top: MoveHeader (the move number, "Black", "White"; never sorted) above MoveListBox, both
// in a framed panel, and a Close button the window's width. The flow hands it the move lines
// of the match whose transcript changed (ShowMoves); the list then ends on the last line.
class TMoveDlgBG : public toolkit::TForm {
 public:
  TMoveDlgBG();

  // Replaces the lines (whole lines for an unlimited match, else columns): painting held
  // while the items change, the old selection found again by its text, then the last line
  // selected and shown.
  void ShowMoves(std::vector<std::string> lines, bool wholeLines);
  // The host's action 53: placed over the board when it was hidden, then shown.
  void Open();
  bool WholeLines() const { return wholeLines_; }

  TFrame* MainFrame;
  toolkit::TPanel* CaptionPanel;
  toolkit::TPaintBox* PaintBoxcaption;
  TButtonX* MinB;
  TButtonX* CloseB;
  TFrame* ListPanel;
  THeaderSortX* MoveHeader;
  TGListBox* MoveListBox;
  TButtonX* BClose;

 private:
  bool wholeLines_ = false;
};

}  // namespace ui
