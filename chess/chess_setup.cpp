/*
 * Sets a slot's record up for a new or resumed game from the host's colon-separated game text and
 * an optional move history, then tells the host the clocks, the turn, the move-list columns and
 * the button states. ReadGameText fills in the names, clocks, increment, game id and which sides
 * the local user plays. SetUpGame then resets the record to the start position, replays any
 * history, and builds the reply. StatusCommands reports either the side to move or how the game
 * ended, with or without the clocks.
 */
#include "chess/chess_setup.h"

#include "chess/chess_game.h"
#include "chess/chess_game_end.h"
#include "chess/chess_notation.h"
#include "chess/chess_rules.h"
#include "chess/chess_view.h"

#include "channel/parse.h"
#include "platform/clock.h"

#include <limits>

namespace chess {
namespace {

using channel::GetField;
using channel::GetFieldBool;
using channel::GetFieldInt;

// The host's numbers are multiplied into milliseconds; a number too large for the clock
// stops at the largest clock instead of wrapping.
std::int32_t Milliseconds(std::int32_t count, std::int32_t unit) {
  // The product is taken in 64 bits: 40000 minutes × 60000 gives 2.4e9, which is above 2147483647,
  // so that maximum is returned.
  const std::int64_t value = static_cast<std::int64_t>(count) * unit;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// The game text of the offline test game, in which one user plays both sides.
constexpr std::string_view BothSidesText = "White:black:3:5";

void ReadGameText(TGame& game, std::string_view text, bool resumed) {
  const int n = channel::LastFieldNumber(text);
  game.WhiteName = GetField(text, 1);
  game.BlackName = GetField(text, 2);
  game.Unrated = GetFieldBool(text, 6);
  // OwnName is upper-cased so that the comparisons with the upper-cased player names below ignore
  // case.
  game.OwnName = channel::GetFieldUpper(text, n);
  // A resumed game's text gives the clocks as they stand, used unchanged, and the increment in
  // seconds. The game id is read from two fields before the last here, but from one field before
  // the last for a new game.
  if (resumed) {
    game.WhiteClock = GetFieldInt(text, 3);
    game.BlackClock = GetFieldInt(text, 4);
    game.Increment = Milliseconds(GetFieldInt(text, 5), 1000);
    game.BaseMinutes = GetFieldInt(text, 7);
    game.GameId = GetFieldInt(text, n - 2);
  } else {
    game.BaseMinutes = GetFieldInt(text, 3);
    const std::int32_t seconds = GetFieldInt(text, 4);
    // A base of 0 minutes means a game timed in seconds only: 0 and 30 give 30000 ms on each
    // clock. A base of 3 and 5 seconds gives 180000 ms on each clock and a 5000 ms increment.
    const std::int32_t clock =
        game.BaseMinutes != 0 ? Milliseconds(game.BaseMinutes, 60000) : Milliseconds(seconds, 1000);
    game.WhiteClock = clock;
    game.BlackClock = clock;
    game.Increment = Milliseconds(seconds, 1000);
    game.GameId = GetFieldInt(text, n - 1);
  }
  // With no own name, or in the offline test game, the user plays both sides, so requests and
  // turns count as local.
  if (game.OwnName.empty() || text == BothSidesText) {
    game.WhiteLocal = true;
    game.BlackLocal = true;
  } else {
    game.WhiteLocal = channel::UpperAscii(game.WhiteName) == game.OwnName;
    game.BlackLocal = channel::UpperAscii(game.BlackName) == game.OwnName;
  }
}

}  // namespace

void SetUpGame(std::int32_t slot, std::string_view gameText, std::string_view history,
               plugin::CommandList& reply) {
  TGame& game = Game(slot);
  const bool resumed = !history.empty();
  game.Board = {};
  ReadGameText(game, gameText, resumed);
  game.TurnStart = 0;
  game.PlyCount = 0;
  View().ForgetDragPicture();
  // The scratch slot holds trial moves, so it is neither oriented nor given status commands.
  if (slot != ScratchSlot) {
    game.Flipped = game.BlackLocal && !game.WhiteLocal;
    View().OrientBoard(slot);
  }
  game.PromotionPending = false;
  game.ConfirmPending = false;
  game.PromotionPiece = 0;
  game.PgnMoves.clear();
  game.PgnResult = "*";
  // A game still running has no winner; the slot's last game must not lend it one.
  game.Winner = 0;
  for (MoveCodeText& code : game.MoveList) code.Clear();
  SetStartPosition(slot);

  // The replay's commands are kept apart and appended last, so the move-list headers reach the
  // host before the replayed moves fill the list.
  plugin::CommandList historyCommands;
  if (resumed) {
    ReplayHistory(slot, history, historyCommands);
    // A nonzero TurnStart marks a running clock. A new game keeps 0, so its timer is stopped
    // below, and StatusCommands starts neither clock.
    game.TurnStart = platform::TickCount();
  }
  View().RepaintBoard(slot);

  if (slot != ScratchSlot) StatusCommands(slot, true, reply);
  if (game.TurnStart == 0) reply.Add("TimerON", 0);
  reply.Add("MoveHeader", 0, "Move Number", "", 3, 20, "", "", 1);
  reply.Add("MoveHeader", 1, "White", "White", 10, 50, "", "", 1);
  reply.Add("MoveHeader", 2, "Black", "Black", 10, 50, "", "", 1);
  reply.Add("MoveHeader", "End");
  // The draw and resign buttons are enabled only for someone who plays a side.
  const bool player = game.WhiteLocal || game.BlackLocal;
  reply.Rtti("MainForm", "GameB3", "Enabled", player);
  reply.Rtti("MainForm", "GameB6", "Enabled", player);
  reply.Append(historyCommands);
}

void StatusCommands(std::int32_t slot, bool withClocks, plugin::CommandList& reply) {
  const TGame& game = Game(slot);
  if (withClocks) {
    reply.Add("SetTimer", 1, game.WhiteClock);
    reply.Add("SetTimer", 2, game.BlackClock);
  }
  // A Turn of 0 means the game has ended.
  if (game.Turn == White || game.Turn == Black) {
    const bool local = game.Turn == White ? game.WhiteLocal : game.BlackLocal;
    reply.Add("Display", local                ? "Your turn"
                         : game.Turn == White ? "White's turn"
                                              : "Black's turn");
    if (game.TurnStart != 0) reply.Add("TimerON", game.Turn == White ? 1 : 2);
    reply.Add("Turn", local ? "on" : "off");
    return;
  }
  // A fallen flag is reported before the winner; when both clocks are at 0 or below, White's is
  // reported.
  if (game.WhiteClock <= 0) reply.Add("Display", "White loses on time");
  else if (game.BlackClock <= 0) reply.Add("Display", "Black loses on time");
  else reply.Add("Display", WinnerText(game.Winner));
  reply.Add("Turn", "off");
  reply.Add("TimerON", 0);
}

}  // namespace chess
