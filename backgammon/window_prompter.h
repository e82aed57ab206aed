// The prompter of the plug-in: the flow's questions asked in the message box.
#pragma once

#include "backgammon/prompter.h"

namespace backgammon {

// ---- Questions in windows ----

// WindowPrompter asks through the plug-ins' message box, chooses a resignation's level in
// the resign dialog and shows the end of a game in the end-of-game dialog, which words the
// facts of EndOfGame.
class WindowPrompter final : public Prompter {
 public:
  std::uint16_t Ask(std::string_view text, std::uint16_t buttons, std::string_view extra) override;
  int ChooseResignLevel(const TGame& game, const ResignChoices& choices) override;
  void ShowEndOfGame(const EndOfGame& ending, bool observer) override;
};

}  // namespace backgammon
