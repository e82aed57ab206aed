// The backgammon options dialog: sounds, board orientation, automatic play, move help,
// confirmation and its delay, the board and the two checker colours.
#pragma once

#include "ui/button_x.h"
#include "ui/dialog_frame.h"
#include "ui/spin_x.h"
#include "ui/value_chooser.h"

#include "toolkit/form.h"

#include <optional>
#include <string>

namespace ui {

// ---- Values ----

// BackgammonOptions is what the dialog shows and gives back, each named after the setting it
// stands for. InvertBoard is the box as ticked (the setting's -1); the three names are
// picture sets of the host installation.
struct BackgammonOptions {
  bool Sound = true;
  bool InvertBoard = false;
  bool AutoRoolND = true;
  bool AutoMove = true;
  bool Move = true;
  bool Confirm = true;
  int Delay = 750;
  std::string Board;
  std::string CheckerWhite;
  std::string CheckerBlack;

  bool operator==(const BackgammonOptions&) const = default;
};

// ---- The dialog ----

// TOptionsDlgBG is "Backgammon Options", a modal dialog on the common frame: six check
// boxes, the cancellation delay, choosers for the board (LabelBoard), the player's checkers
// (LabelW) and the opponent's (LabelB), and Stop ("Ok") and ButtonX1 ("Cancel"). "Ok"
// refuses two equal checker colours with a message and stays open.
class TOptionsDlgBG : public toolkit::TForm {
 public:
  // Builds the dialog, its lists filled from the host installation (`hostFolder` ends with
  // a separator): boards from "Backgammon\Board*.jpg", colours from "Common\VChecker*.bmp".
  explicit TOptionsDlgBG(const std::string& hostFolder);

  void Fill(const BackgammonOptions& options);
  BackgammonOptions Values() const;

  DialogFrame Frame;
  TCheckBoxX* CBSound;
  TCheckBoxX* CBinv;
  TCheckBoxX* CBAuto;
  TCheckBoxX* CBForceMove;
  TCheckBoxX* CBMove;
  TCheckBoxX* cbConf;
  TSpinEditX* delay;
  ValueChooser BoardChooser;  // ComboBoard, LabelBoard, ButtonX12
  ValueChooser WhiteChooser;  // ComboW, LabelW, ButtonX2
  ValueChooser BlackChooser;  // ComboB, LabelB, ButtonX3
  TButtonX* Stop;
  TButtonX* ButtonX1;

 private:
  void StopClick();
};

// The "Preferences" action: shows the dialog filled with `current` over the board, named as
// the open modal dialog while it shows, and answers what it holds when closed with "Ok";
// nothing when cancelled or closed otherwise.
std::optional<BackgammonOptions> ShowOptionsDlgBG(const BackgammonOptions& current,
                                                  const std::string& hostFolder);

}  // namespace ui
