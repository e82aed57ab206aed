// The backgammon plug-in's record-keeping windows: the dice statistics and the move list.
#pragma once

#include "backgammon/game_observers.h"

#include "ui/dlg_dice.h"
#include "ui/dlg_move.h"

#include <string>

namespace backgammon {

// ---- The windows ----

// GameWindows owns the dice statistics (its record "Dice.dat" in the game folder) and the
// move list from InitDLL to Clear3D, and is the GameObserver that feeds them: the flow's
// rolls go to the statistics, its transcript's move lines to the list, whether the windows
// are shown or not. OpenDice and OpenMoves are the host's actions 54 and 53.
class GameWindows final : public GameObserver {
 public:
  explicit GameWindows(const std::string& gameFolder);

  void RecordRoll(int a, int b, bool own) override { Dice.RecordRoll(a, b, own); }
  void MoveListChanged(const std::vector<std::string>& lines, bool unlimited) override {
    Moves.ShowMoves(lines, unlimited);
  }
  void MatchEnded() override { Moves.Close(); }
  void OpenDice() { Dice.Open(); }
  void OpenMoves() { Moves.Open(); }

  ui::TDiceDlg Dice;
  ui::TMoveDlgBG Moves;
};

}  // namespace backgammon
