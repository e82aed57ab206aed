// The backgammon resign dialog: how much the player offers to give up.
#pragma once

#include "ui/button_x.h"
#include "ui/dialog_frame.h"

#include "toolkit/form.h"

namespace ui {

// ---- Levels ----

// The levels of a resignation, as the radio buttons' tags and the flow send them.
inline constexpr int kResignSingle = 1;
inline constexpr int kResignGammon = 2;
inline constexpr int kResignBackgammon = 3;
inline constexpr int kResignMatch = 999;

// ---- The dialog ----

// TResignDlgBG is "Resign", a modal dialog on the common frame: four radio buttons of one
// group (RadioButtonX1 "Single game", RadioButtonX2 "Gammon", RadioButtonX3 "Backgammon",
// RadioButtonX4 "Entire match", their tags the levels), Bok ("Ok") and Bcancel ("Cancel").
// Bok stays disabled until a level is chosen; choosing one puts its tag into Bok's tag.
class TResignDlgBG : public toolkit::TForm {
 public:
  TResignDlgBG();
  // Disables the levels a game cannot be resigned at: the entire match of an unlimited
  // match, and gammon and backgammon while the Jacoby rule holds the cube in the centre.
  void Restrict(bool unlimitedMatch, bool jacobyCentredCube);

  DialogFrame Frame;
  TRadioButtonX* RadioButtonX1;
  TRadioButtonX* RadioButtonX2;
  TRadioButtonX* RadioButtonX3;
  TRadioButtonX* RadioButtonX4;
  TButtonX* Bok;
  TButtonX* Bcancel;
};

// Shows the dialog over the board with the restrictions above, named as the open modal
// dialog while it shows; answers the level chosen with "Ok" (1, 2, 3 or 999), or 0 when
// the player cancelled or closed it.
int AskResignLevel(bool unlimitedMatch, bool jacobyCentredCube);

}  // namespace ui
