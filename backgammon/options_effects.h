// What the player's choices in the options dialog change: the settings, the board's
// pictures and orientation, and the host's buttons, menu items and checker pictures.
#pragma once

#include "backgammon/game_dlg.h"

#include "plugin/command_list.h"
#include "ui/dlg_options_bg.h"

#include <functional>

namespace backgammon {

// ---- The options dialog ----

// The values the dialog opens with, from the settings.
ui::BackgammonOptions OptionsFromSettings();

// Carries out the options chosen with "Ok", in this order: the switches and the board's
// orientation become settings; the three picture set names too, and when one of them differs
// from the set the asset holder holds (`held`), `init3D` lays out and loads the board again
// (Init3D without controls); the delay; the reply gets the state of the host's Sound,
// Confirmation and Show Moves buttons and of its AutoRoll and forced-move menu items; the
// small checker pictures of the two colours are copied for the host (a failed copy only
// leaves the old picture) and shown; slot 1 is repainted when the orientation changed.
void ApplyOptions(const ui::BackgammonOptions& chosen, const AssetNames& held,
                  const std::function<void()>& init3D, plugin::CommandList& reply);

// The "Preferences" action in full: the dialog filled from the settings, and what was chosen
// with "Ok" carried out as ApplyOptions does; nothing when the player cancelled.
void ChangeOptions(const AssetNames& held, const std::function<void()>& init3D,
                   plugin::CommandList& reply);

}  // namespace backgammon
