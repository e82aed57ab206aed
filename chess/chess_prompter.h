// The questions the chess logic asks the local user itself, and the options dialog, behind
// a narrow interface: the plug-in wires its message box and dialogs, tests script answers.
#pragma once

#include "plugin/command_list.h"

#include <cstdint>
#include <string_view>

namespace chess {

// ---- Asking the local user ----

// Button sets of a question: Yes and No; the same with Enter and Escape doing nothing (a
// question the opponent is waiting on must not be answered by a stray key).
inline constexpr std::uint16_t AskYesNo = 3;
inline constexpr std::uint16_t AskYesNoKeysOff = 67;

// Answers of a question.
inline constexpr int AnswerYes = 1;
inline constexpr int AnswerNo = 2;

// Prompter shows what the logic needs the local user to decide. The default answers every
// question No and shows no options dialog, so the logic runs without windows.
class Prompter {
 public:
  virtual ~Prompter() = default;

  // Asks `text` with a button set above; answers AnswerYes, AnswerNo or 4 (a third button).
  virtual int Ask(std::string_view text, std::uint16_t buttons) {
    (void)text, (void)buttons;
    return AnswerNo;
  }
  // The options dialog ("Preferences"): shows it and carries out what was chosen, adding
  // the host's commands to `reply`.
  virtual void ChangeOptions(plugin::CommandList& reply) { (void)reply; }
};

// The prompter the plug-in wired, or the default one.
Prompter& ThePrompter();
// Wires a prompter; nullptr goes back to the default. It must outlive its use.
void SetPrompter(Prompter* prompter);

}  // namespace chess
