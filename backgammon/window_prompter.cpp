#include "backgammon/window_prompter.h"

#include "ui/dlg_message_g.h"

namespace backgammon {

// The flow's button sets and answers are the message box's own.
static_assert(AskYes == ui::kAskYes && AskNo == ui::kAskNo && AskSingle == ui::kAskSingle &&
              AskThird == ui::kAskThird && AskKeysOff == ui::kAskKeysOff);

std::uint16_t WindowPrompter::Ask(std::string_view text, std::uint16_t buttons,
                                  std::string_view extra) {
  return ui::AskUser(text, buttons, extra);
}

}  // namespace backgammon
