/*
 * Each side's clock holds milliseconds in the game record. TurnStart is the tick at which the
 * running clock began, and 0 there means the clocks stand. ChargeMover deducts the elapsed time
 * when a move ends. CheckTimer, polled by the host, measures the same elapsed time without
 * charging it.
 */
#include "chess/chess_clock.h"

#include "chess/chess_game_end.h"
#include "chess/chess_settings.h"
#include "chess/chess_setup.h"
#include "chess/chess_view.h"

#include "platform/clock.h"

#include <algorithm>
#include <limits>

namespace chess {

std::int32_t& ClockOf(TGame& game, std::int32_t side) {
  return side == White ? game.WhiteClock : game.BlackClock;
}

// 2147483000 + 5000 clamps to 2147483647, and a large deduction stops at the lowest int32 rather
// than wrapping to a positive time.
std::int32_t ClockPlus(std::int32_t clock, std::int64_t delta) {
  const std::int64_t sum = std::int64_t{clock} + delta;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A real tick of 0 is moved to 1 so a started clock never reads as stopped.
std::uint32_t ClockStartTick() {
  const std::uint32_t now = platform::TickCount();
  return now == 0 ? 1 : now;
}

// The result always lies in 0 to 2^32-1. TurnStart 0xFFFFFF00 with a tick of 0x100 gives 0x200,
// which is 512 ms.
std::int64_t ElapsedOnClock(const TGame& game) {
  if (game.TurnStart == 0) return 0;
  // The tick counter wraps; the difference of two ticks is right across the wrap.
  return static_cast<std::uint32_t>(platform::TickCount() - game.TurnStart);
}

bool ChargeMover(TGame& game, std::int32_t mover) {
  if (game.TurnStart == 0) return true;
  std::int32_t& clock = ClockOf(game, mover);
  clock = ClockPlus(clock, -ElapsedOnClock(game));
  // A clock left at exactly 0 still counts as in time and gets the increment.
  if (clock < 0) return false;
  clock = ClockPlus(clock, game.Increment);
  return true;
}

void AddRequestGrace(TGame& game) {
  if (game.WhiteLocal) game.WhiteClock = ClockPlus(game.WhiteClock, RequestGraceMs);
  if (game.BlackLocal) game.BlackClock = ClockPlus(game.BlackClock, RequestGraceMs);
}

void CheckTimer(std::int32_t slot, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  const bool localTurn =
      (game.Turn == White && game.WhiteLocal) || (game.Turn == Black && game.BlackLocal);
  // With the clocks standing (a new game before White's first move) no time has been used.
  if (!localTurn || game.TurnStart == 0) return;
  const std::int64_t remaining = std::int64_t{ClockOf(game, game.Turn)} - ElapsedOnClock(game);
  // A beep is given for a remaining time in (0, beep seconds]; exactly 0 neither beeps nor falls.
  if (remaining > 0 && remaining <= std::int64_t{Settings().beep} * 1000)
    View().PlaySound(SoundBeep);
  if (remaining < 0) {
    ClockOf(game, game.Turn) = 0;
    SendWin(slot, FlagFallResult(slot, game.Turn).score, reply);
    game.Turn = 0;
    StatusCommands(slot, true, reply);
    return;
  }
  const std::string& name = game.Turn == White ? game.WhiteName : game.BlackName;
  reply.Add("Send", "Time", game.GameId, name, remaining, platform::TickCount());
}

}  // namespace chess
