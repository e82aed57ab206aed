/*
 * Returns the installed observer while its pointer is set, otherwise a do-nothing function-local
 * static one.
 */
#include "backgammon/game_observers.h"

namespace backgammon {

namespace {

GameObserver& DefaultObserver() {
  static GameObserver observer;
  return observer;
}

GameObserver* installed = nullptr;

}  // namespace

GameObserver& TheGameObserver() { return installed != nullptr ? *installed : DefaultObserver(); }

void SetGameObserver(GameObserver* observer) { installed = observer; }

}  // namespace backgammon
