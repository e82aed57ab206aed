// The chess options dialog: sounds, move help, confirmation, the last-move mark, the board
// without coordinates, where games are saved, the cancellation delay, the clock's beep and
// the board.
#pragma once

#include "ui/button_x.h"
#include "ui/dialog_frame.h"
#include "ui/edit_x.h"
#include "ui/spin_x.h"
#include "ui/value_chooser.h"

#include "toolkit/form.h"

#include <optional>
#include <string>

namespace ui {

// ---- Values ----

// ChessOptions is what the dialog shows and gives back, each named after the setting it
// stands for, except SameFile: the "Save games in the same file" box as ticked, which is the
// opposite of the SaveOne setting.
struct ChessOptions {
  bool Sound = true;
  bool Move = true;
  bool Confirm = true;
  bool LastMove = true;
  bool Max = false;
  bool SameFile = true;
  std::string PGNfile;
  int Delay = 750;
  int Beep = 10;
  std::string Board;

  bool operator==(const ChessOptions&) const = default;
};

// ---- The dialog ----

// TOptionsDlgChess is "Chess Options" (the chess plug-in's TOptionsDlgBG), a modal dialog on
// the common frame: five check boxes, the PGN file name (Filename, up to 2048 characters),
// the cancellation delay, the beep threshold, the board chooser (LabelBoard), and Stop
// ("Ok", which always closes it) and ButtonX1 ("Cancel").
class TOptionsDlgChess : public toolkit::TForm {
 public:
  // Builds the dialog, the board list filled from `gameFolder` + "Board*.jpg" (the chess game
  // folder of the host installation, ending with a separator).
  explicit TOptionsDlgChess(const std::string& gameFolder);

  void Fill(const ChessOptions& options);
  ChessOptions Values() const;

  DialogFrame Frame;
  TCheckBoxX* CBSound;
  TCheckBoxX* CBMove;
  TCheckBoxX* cbConf;
  TCheckBoxX* CBLast;
  TCheckBoxX* CBMax;
  TCheckBoxX* CBsave;
  TEditX* Filename;
  TSpinEditX* delay;
  TSpinEditX* Beep;
  ValueChooser BoardChooser;  // ComboBoard, LabelBoard, ButtonX12
  TButtonX* Stop;
  TButtonX* ButtonX1;
};

// The "Preferences" action: shows the dialog filled with `current` over the board, named as
// the open modal dialog while it shows, and answers what it holds when closed with "Ok";
// nothing when cancelled or closed otherwise.
std::optional<ChessOptions> ShowOptionsDlgChess(const ChessOptions& current,
                                                const std::string& gameFolder);

}  // namespace ui
