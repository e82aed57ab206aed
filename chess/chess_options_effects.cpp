/*
 * Maps the settings to the options dialog's values and back. Only when Max or the board changed is
 * the board reloaded, and the reply then reports the state of the host's buttons and menu item.
 */
#include "chess/chess_options_effects.h"

#include "chess/chess_settings.h"

#include "plugin/frame.h"

namespace chess {

ui::ChessOptions OptionsFromSettings() {
  const ChessSettings& settings = Settings();
  ui::ChessOptions options;
  options.Sound = settings.sound;
  options.Move = settings.move;
  options.Confirm = settings.confirm;
  options.LastMove = settings.lastMove;
  options.Max = settings.max;
  // The dialog's "same file" box is the opposite of saveOne.
  options.SameFile = !settings.saveOne;
  options.PGNfile = settings.pgnFile;
  options.Delay = settings.delay;
  options.Beep = settings.beep;
  options.Board = settings.board;
  return options;
}

void ApplyOptions(const ui::ChessOptions& chosen, const std::string& heldBoard,
                  const std::function<void()>& init3D, plugin::CommandList& reply) {
  ChessSettings& settings = Settings();
  settings.sound = chosen.Sound;
  settings.move = chosen.Move;
  settings.confirm = chosen.Confirm;
  settings.board = chosen.Board;
  // The comparison is made before max is overwritten, otherwise a change could never be seen.
  const bool maxChanged = chosen.Max != settings.max;
  settings.max = chosen.Max;
  // The reload runs after board and max are stored. The chosen board is compared with the one
  // actually held, not with the setting, which has just been overwritten.
  if (maxChanged || chosen.Board != heldBoard) init3D();

  settings.saveOne = !chosen.SameFile;
  settings.pgnFile = chosen.PGNfile;
  settings.lastMove = chosen.LastMove;
  settings.beep = chosen.Beep;
  settings.delay = chosen.Delay;

  // These states are read back from the settings just written.
  reply.Rtti("MainForm", "GameB5", "selected", settings.confirm);
  reply.Rtti("MainForm", "GameB4", "selected", settings.sound);
  reply.Rtti("MainForm", "GameB1", "selected", settings.move);
  reply.Rtti("MenuDlg", "M26", "checked", settings.lastMove);
}

void ChangeOptions(const std::string& heldBoard, const std::function<void()>& init3D,
                   plugin::CommandList& reply) {
  // Cancelling yields no value, so nothing changes and the reply stays empty.
  if (auto chosen = ui::ShowOptionsDlgChess(OptionsFromSettings(), plugin::Frame().gameFolder))
    ApplyOptions(*chosen, heldBoard, init3D, reply);
}

}  // namespace chess
