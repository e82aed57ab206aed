/*
 * Keeps the installed prompter as a plain pointer and falls back to a function-local static
 * default while none is installed.
 */
#include "backgammon/prompter.h"

namespace backgammon {

namespace {

Prompter& DefaultPrompter() {
  static Prompter prompter;
  return prompter;
}

Prompter* installed = nullptr;

}  // namespace

Prompter& ThePrompter() { return installed != nullptr ? *installed : DefaultPrompter(); }

void SetPrompter(Prompter* prompter) { installed = prompter; }

}  // namespace backgammon
