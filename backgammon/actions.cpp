/*
 * Carries out the host's Action export on one slot. The code's absolute value picks the control
 * and its sign gives a toggle's new state. Switches write into Settings() or Shared(). The offers,
 * the double and the undo are refused while a modal question is open. The options, move list and
 * dice-statistics windows are reached only through the callbacks stored by SetActionWindows.
 */
#include "backgammon/actions.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/board_view.h"
#include "backgammon/checker_play.h"
#include "backgammon/cube_rules.h"
#include "backgammon/cube_steps.h"
#include "backgammon/move_rules.h"
#include "backgammon/prompter.h"
#include "backgammon/record_check.h"
#include "backgammon/resignation.h"
#include "backgammon/status_texts.h"

#include "plugin/frame.h"

#include <cstdlib>
#include <utility>

namespace backgammon {

namespace {

// One stored set of callbacks, built on first use and replaced whole by SetActionWindows; an unset
// member leaves its action doing nothing.
ActionWindows& Windows() {
  static ActionWindows windows;
  return windows;
}

// A switch of the menu that nothing reads (action 100); kept so that the menu shows it.
bool& SpareSwitch() {
  static bool on = false;
  return on;
}

// Doubles only for a local side to roll or double that the cube rules allow. The offer's commands
// gather in the shared PendingCommands buffer, so it is emptied before the offer and after copying
// into the reply, and nothing is sent twice.
void Double(std::int32_t slot, TGame& game, plugin::CommandList& reply) {
  if (game.State != StateRollOrDouble || !IsLocalToAct(game) || !CanDouble(game)) return;
  Shared().PendingCommands.Clear();
  OfferDouble(slot, "Do you want to double ?");
  reply.Append(Shared().PendingCommands);
  Shared().PendingCommands.Clear();
  reply.Append(StatusCommands(game));
}

// Undoes only during checker play or once all dice are played, and only for a local mover; the
// reply then disables GameB13.
void Undo(std::int32_t slot, TGame& game, plugin::CommandList& reply) {
  if (game.State != StateCheckerMove && game.State != StateMoveDone) return;
  if (!IsLocalToAct(game)) return;
  UndoTurn(game);
  TheBoardView().PaintBoard(slot, -1);
  reply.Rtti("MainForm", "GameB13", "Enabled", "0");
}

// Turning on while CanAutoBearOff refuses leaves it off with a notice; the check mark always
// follows the stored value, not the request.
void AutoBearOffSwitch(TGame& game, bool on, plugin::CommandList& reply) {
  SharedState& shared = Shared();
  if (on && !CanAutoBearOff(game)) {
    shared.AutoBearOff = false;
    ThePrompter().Notice("Can not enter in auto bear-off");
  } else {
    shared.AutoBearOff = on;
  }
  reply.Rtti("Menudlg", "M28", "Checked", shared.AutoBearOff);
}

}  // namespace

void Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return;
  TGame& game = *found;
  BACKGAMMON_WATCH_RECORD(game);
  BackgammonSettings& settings = Settings();
  const bool on = code > 0;
  const bool modal = plugin::Frame().modalActive;
  // Widening before std::abs keeps the most negative int32 from overflowing; code -16 selects case
  // 16 with on false, switching AutoRoll off.
  switch (std::abs(static_cast<long long>(code))) {
    case 1:
      settings.move = on;
      if (!on) TheBoardView().PaintBoard(slot, -1);
      break;
    case 2:
      if (Windows().Options) Windows().Options(slot, reply);
      break;
    case 3:
      if (!modal) OfferDraw(slot, reply);
      break;
    case 4:
    case 14: settings.sound = on; break;
    case 6:
      if (!modal) OfferAbandon(slot, reply);
      break;
    case 11:
      if (!modal) OfferResignation(slot, reply);
      break;
    case 12:
      if (!modal) Double(slot, game, reply);
      break;
    case 13:
      if (!modal) Undo(slot, game, reply);
      break;
    case 15: settings.confirm = on; break;
    case 16: Shared().AutoRoll = on; break;
    case 50:
      // Codes 50 and 51 flip whatever the sign, and the reply shows the new value.
      settings.autoRoolND = !settings.autoRoolND;
      reply.Rtti("Menudlg", "M26", "Checked", settings.autoRoolND);
      break;
    case 51:
      settings.autoMove = !settings.autoMove;
      reply.Rtti("Menudlg", "M27", "Checked", settings.autoMove);
      break;
    case 52: AutoBearOffSwitch(game, on, reply); break;
    case 53:
      if (Windows().MoveList) Windows().MoveList();
      break;
    case 54:
      if (Windows().DiceStatistics) Windows().DiceStatistics();
      break;
    case 100:
      SpareSwitch() = !SpareSwitch();
      TheBoardView().PaintBoard(1, -1);
      reply.Rtti("MenuDlg", "M26", "checked", SpareSwitch());
      break;
    default: break;
  }
}

void SetActionWindows(ActionWindows windows) { Windows() = std::move(windows); }

}  // namespace backgammon
