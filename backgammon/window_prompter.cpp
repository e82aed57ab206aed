#include "backgammon/window_prompter.h"

#include "ui/dlg_end_g_bg.h"
#include "ui/dlg_message_g.h"
#include "ui/dlg_resign_bg.h"

namespace backgammon {

// The flow's button sets and answers are the message box's own.
static_assert(AskYes == ui::kAskYes && AskNo == ui::kAskNo && AskSingle == ui::kAskSingle &&
              AskThird == ui::kAskThird && AskKeysOff == ui::kAskKeysOff);

std::uint16_t WindowPrompter::Ask(std::string_view text, std::uint16_t buttons,
                                  std::string_view extra) {
  return ui::AskUser(text, buttons, extra);
}

int WindowPrompter::ChooseResignLevel(const TGame& game, const ResignChoices& choices) {
  (void)game;
  return ui::AskResignLevel(choices.MatchDisabled, choices.GammonsDisabled);
}

void WindowPrompter::ShowEndOfGame(const EndOfGame& ending, bool observer) {
  ui::ShowEndGame({ui::WinnerSentence(ending.WinnerName, ending.Kind, ending.Points),
                   ui::MatchKindText(ending.MatchLength), ending.WhiteName, ending.BlackName,
                   ending.WhiteScore, ending.BlackScore, ending.Crawford},
                  observer);
}

}  // namespace backgammon
