/*
 * Turns pointer events on the board into move help and plays, with PointerGame as the common gate
 * for most of them. Hovering keeps the painter's mark in step: it shows where a checker would land
 * with Die1, or whether both unplayed dice could make an empty or opposing point. A left release
 * hands the hit target to ClickTarget, and a double click hands it to MakePoint. A right press
 * swaps the dice or undoes the turn, then runs the hover again so the mark fits the new dice.
 */
#include "backgammon/board_pointer.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/checker_play.h"
#include "backgammon/game_flow.h"
#include "backgammon/move_rules.h"
#include "backgammon/record_check.h"
#include "backgammon/status_texts.h"

#include "plugin/frame.h"

#include <utility>

namespace backgammon {

namespace {

// Codes compared with the button argument of PointerUp and PointerDown.
constexpr int LeftButton = 0;
constexpr int RightButton = 1;

// The game of the slot when the pointer may act on it: no modal question open and the
// local user plays the side to move (or nobody moves).
TGame* PointerGame(std::int32_t slot) {
  if (plugin::Frame().modalActive) return nullptr;
  TGame* game = GameAt(slot);
  if (game == nullptr) return nullptr;
  // Turn 0 passes both tests, so a game with nobody to move is still returned; PointerMove rejects
  // that case itself.
  if ((game->Turn == SideWhite && !game->WhiteLocal) ||
      (game->Turn == SideBlack && !game->BlackLocal))
    return nullptr;
  return game;
}

void NoMark(BoardPainter& painter) {
  painter.ClearMark();
  // With MarkTarget reset, the next ShowMark cannot find an equal target, so it draws afresh.
  painter.MarkTarget = kNoMark;
}

// Where a checker on t lands with Die1: bearing off shows in the tray beyond the board.
int LandingMark(const TGame& game, int t) {
  // Turn gives the direction: Turn 1 with Die1 5 on point 3 gives -2, the lower tray; Turn -1 with
  // Die1 5 on point 22 gives 27, the upper tray.
  const int target = t - game.Turn * game.Die1;
  if (target < 1) return kLowerTray;
  if (target > 24) return kUpperTray;
  return target;
}

void ShowMark(BoardPainter& painter, std::int32_t slot, const TGame& game, int t) {
  // A positive product means the mover has a checker on t, and the mark goes where that checker
  // lands, flagged legal or not.
  if (game.Board[t] * game.Turn > 0) {
    const int target = LandingMark(game, t);
    // No redraw while the pointer moves over points that give the same landing.
    if (target == painter.MarkTarget) return;
    painter.ClearMark();
    painter.MarkTarget = target;
    painter.MarkLegal = IsCheckerMoveAllowed(game, t);
    painter.DrawMark(slot);
    return;
  }
  // An empty point or one of the opponent's: both dice could make it.
  if (game.Die1 < 0 || game.Die2 < 0 || game.Die1 == game.Die2) return;
  // from1 lies Die1 behind t, so its checker lands on t; the second checker starts Die2 behind t
  // and is checked on the board after the first move.
  const int from1 = t + game.Turn * game.Die1;
  if (!CheckMove(game.Board, game.Turn, from1, game.Die1).empty()) return NoMark(painter);
  BoardArray copy = game.Board;
  ApplyMove(copy, game.Turn, from1, game.Die1);
  if (!CheckMove(copy, game.Turn, t + game.Turn * game.Die2, game.Die2).empty())
    return NoMark(painter);
  if (t == painter.MarkTarget) return;
  painter.ClearMark();
  painter.MarkLegal = true;
  painter.MarkTarget = t;
  painter.DrawMark(slot);
}

}  // namespace

void PointerMove(BoardPainter& painter, std::int32_t slot, int x, int y) {
  const TGame* game = PointerGame(slot);
  if (game == nullptr || game->Turn == 0 || !Settings().move) return;
  int t = painter.HitTest(slot, x, y);
  // Either bar under the pointer stands for the mover's own bar.
  if (t == BlackBar || t == WhiteBar) t = game->Turn == SideWhite ? WhiteBar : BlackBar;
  if (t < 0 || t >= BoardSize) return painter.ClearMark();
  if (game->State != StateCheckerMove || !IsLocalToAct(*game)) return;
  ShowMark(painter, slot, *game, t);
}

plugin::CommandList PointerUp(BoardPainter& painter, std::int32_t slot, int x, int y, int button) {
  const TGame* game = PointerGame(slot);
  if (game == nullptr) return {};
  const int target = painter.HitTest(slot, x, y);
  // Only the left button plays, and nothing happens while a reply is awaited.
  if (game->WaitingReply || !IsLocalToAct(*game) || button != LeftButton) return {};
  plugin::CommandList reply = ClickTarget(slot, target);
  // Status is built after the click, so it shows the game as the click left it.
  reply.Append(StatusCommands(*game));
  return reply;
}

plugin::CommandList PointerDouble(BoardPainter& painter, std::int32_t slot, int x, int y) {
  if (PointerGame(slot) == nullptr) return {};
  // ClickTarget plays both moves, so the flow handles them like the player's own clicks.
  return MakePoint(slot, painter.HitTest(slot, x, y), ClickTarget);
}

plugin::CommandList PointerDown(BoardPainter& painter, std::int32_t slot, int x, int y,
                                int button) {
  // PointerGame is not used here; IsLocalToAct below decides whether the user may act.
  if (plugin::Frame().modalActive || button != RightButton) return {};
  TGame* game = GameAt(slot);
  if (game == nullptr || !IsLocalToAct(*game)) return {};
  BACKGAMMON_WATCH_RECORD(*game);
  plugin::CommandList reply;
  // Die2 > 0 means no die is played yet, so the swap chooses the die for the next checker; a
  // double gains nothing from it.
  if (game->State == StateCheckerMove && game->Die2 > 0 && game->Die1 != game->Die2) {
    std::swap(game->Die1, game->Die2);
    BoardView& view = TheBoardView();
    view.MarkDiceDirty(slot, 1);
    view.MarkDiceDirty(slot, 2);
    view.PaintBoard(slot, 0);
    reply = StatusCommands(*game);
  } else if ((game->State == StateCheckerMove || game->State == StateMoveDone) &&
             game->DiceUsed != 0) {
    UndoTurn(*game);
    TheBoardView().PaintBoard(slot, -1);
    reply = StatusCommands(*game);
    // The turn is back at its start, so this control is disabled; PlayOneChecker sets the same
    // property to 1 after a move that leaves the turn open.
    reply.Rtti("MainForm", "GameB13", "Enabled", "0");
  } else {
    return reply;
  }
  // Runs the hover again so the mark follows the swapped or restored dice.
  PointerMove(painter, slot, x, y);
  return reply;
}

}  // namespace backgammon
