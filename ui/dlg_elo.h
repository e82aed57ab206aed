// The rating calculator: what two players' ratings would become after a win, a loss and (in
// chess) a draw, and the chance of each, for ratings and experiences the user types.
#pragma once

#include "ui/button_x.h"
#include "ui/edit_x.h"
#include "ui/page_control_x.h"
#include "ui/skin_frame.h"
#include "ui/spin_x.h"

#include "plugin/rating.h"
#include "toolkit/form.h"
#include "toolkit/panel.h"

#include <functional>
#include <string_view>

namespace ui {

// ---- The calculator ----

// TEloDLg is the calculator window ("Elo Calculator"), a non-modal, always-on-top form on
// the common dialog frame. Three grouped buttons under the caption bar choose a page:
// BSimple the simple page (index 1: your rating against one opponent), BExtended the
// extended page (index 0: both players' ratings and experiences, the table of outcomes) and
// BFormula the formula page (index 2: the formulas in words). Every change of e1, e2, x1,
// x2 (and n in backgammon) recalculates every result; the figures come from the frame's
// RatingFigures, so the window only shows them.
class TEloDLg : public toolkit::TForm {
 public:
  explicit TEloDLg(plugin::RatingGame game);

  // Fills the window from two player texts (field 3 the rating, field 4 the experience;
  // empty for a newcomer at 1600), chooses the extended or the simple page and shows it
  // (restored when minimised). `matchLength` is backgammon's; chess ignores it.
  void Open(std::string_view first, std::string_view second, int matchLength, bool extended);
  // Shows page 0 (extended), 1 (simple) or 2 (formula) and marks its button.
  void SelectPage(int index);
  // Recomputes every result from the entries.
  void Recalculate();

  plugin::RatingGame Game;
  TFrame* MainFrame;
  toolkit::TPanel* CaptionPanel;
  toolkit::TPaintBox* PaintBoxcaption;
  TButtonX* MinB;
  TButtonX* CloseB;
  TButtonX* BSimple;
  TButtonX* BExtended;
  TButtonX* BFormula;
  TPageControlX* Pages;
  // The extended page.
  TEditX* e1;
  TEditX* e2;
  TSpinEditX* x1;
  TSpinEditX* x2;
  TSpinEditX* n;  // backgammon only
  toolkit::TLabel *r1, *r2, *r7, *r9, *r10, *r11, *r3, *r4, *r8;
  // The simple page.
  toolkit::TLabel* LabelELo;
  toolkit::TLabel* Label3;
  toolkit::TLabel* Label5;
  TSpinEditX* SpinEditX1;  // backgammon only
  toolkit::TLabel *r5, *r12, *r6;

 private:
  void BuildExtended(toolkit::TPage& page);
  void BuildSimple(toolkit::TPage& page);
  void BuildFormula(toolkit::TPage& page);
  // A "Close" button at the foot of a page.
  void AddCloseButton(toolkit::TPage& page, const std::string& name);

  bool recalculating_ = false;
};

// Shows a new rating with its change in `label`, in the skin's colour for a loss, no change
// or a gain.
void ShowRating(toolkit::TLabel& label, double value, double change);

}  // namespace ui
