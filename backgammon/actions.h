// The host's buttons and menu items for a backgammon game (the Action export).
#pragma once

#include "plugin/command_list.h"

#include <cstdint>
#include <functional>

namespace backgammon {

// ---- Actions ----

// The action `code` on the slot: the switches (on when the code is above 0), the draw,
// abandon and resignation offers, the double, the undo, the menu toggles and the windows.
// The questions and the undo do nothing while a modal question is open.
void Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply);

// ---- What the plug-in's windows answer ----

// ActionWindows lets the plug-in open what the logic does not own: the options dialog
// (action 2), the move list (53) and the dice statistics (54). Unset members do nothing.
struct ActionWindows {
  std::function<void(std::int32_t slot, plugin::CommandList& reply)> Options;
  std::function<void()> MoveList;
  std::function<void()> DiceStatistics;
};
void SetActionWindows(ActionWindows windows);

}  // namespace backgammon
