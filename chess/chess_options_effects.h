// What the player's choices in the options dialog change: the settings, the board's
// pictures, and the host's buttons and menu item.
#pragma once

#include "plugin/command_list.h"
#include "ui/dlg_options_chess.h"

#include <functional>
#include <string>

namespace chess {

// ---- The options dialog ----

// The values the dialog opens with, from the settings.
ui::ChessOptions OptionsFromSettings();

// Carries out the options chosen with "Ok", in this order: Sound, Move, Confirm, the board
// and Max become settings, and when Max changed or the board differs from the one the asset
// holder holds (`heldBoard`), `init3D` lays out and loads the board again (Init3D without
// controls); SaveOne (the opposite of the "same file" box), the PGN file, LastMove, Beep and
// Delay; the reply gets the state of the host's Confirmation, Sound and Show Moves buttons
// and of its last-move menu item.
void ApplyOptions(const ui::ChessOptions& chosen, const std::string& heldBoard,
                  const std::function<void()>& init3D, plugin::CommandList& reply);

// The "Preferences" action in full: the dialog filled from the settings, its board list from
// the game folder, and what was chosen with "Ok" carried out as ApplyOptions does; nothing
// when the player cancelled.
void ChangeOptions(const std::string& heldBoard, const std::function<void()>& init3D,
                   plugin::CommandList& reply);

}  // namespace chess
