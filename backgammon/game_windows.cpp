/*
 * Builds the windows, giving the dice statistics the game folder's "Dice.dat" as their record.
 */
#include "backgammon/game_windows.h"

namespace backgammon {

GameWindows::GameWindows(const std::string& gameFolder) : Dice(gameFolder + "Dice.dat") {}

}  // namespace backgammon
