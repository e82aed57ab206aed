/*
 * Keeps the wired prompter in a function-local static, and ThePrompter hands out a default one
 * while none is wired.
 */
#include "chess/chess_prompter.h"

namespace chess {
namespace {

Prompter*& Wired() {
  static Prompter* prompter = nullptr;
  return prompter;
}

}  // namespace

Prompter& ThePrompter() {
  static Prompter fallback;
  Prompter* wired = Wired();
  return wired ? *wired : fallback;
}

void SetPrompter(Prompter* prompter) { Wired() = prompter; }

}  // namespace chess
