// The prompter of the plug-in: the flow's questions asked in the message box.
#pragma once

#include "backgammon/prompter.h"

namespace backgammon {

// ---- Questions in windows ----

// WindowPrompter asks through the plug-ins' message box. The resign and end-of-game
// dialogs are not shown by it yet: choosing a level answers Cancel and the end of a game
// shows nothing until those dialogs are wired in (the resign dialog takes the two
// restrictions of ResignChoices, the end-of-game dialog words the facts of EndOfGame).
class WindowPrompter final : public Prompter {
 public:
  std::uint16_t Ask(std::string_view text, std::uint16_t buttons, std::string_view extra) override;
};

}  // namespace backgammon
