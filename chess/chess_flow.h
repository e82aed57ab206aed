// The flow of a chess game: the local move committed from the board (with the promotion
// chooser and the confirmation delay), the opponent's move received, and the messages the
// host delivers.
#pragma once

#include "chess/chess_game.h"

#include "plugin/command_list.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace chess {

// ---- The pointer's state ----

// PointerState is what the local user is doing with the pointer, one for the whole plug-in:
// the piece picked up and the target remembered while the promotion chooser or a shown
// move waits. (0, 0) is none.
struct PointerState {
  Square Selection;
  Square PendingTarget;
};
PointerState& Pointer();

// The side to move is played here (a watched or finished game has no local turn).
bool IsLocalTurn(const TGame& game);

// ---- The promotion chooser ----

// The piece the chooser shows on (file, rank) of the slot's game, 0 for none: while a
// promotion waits, White chooses in file 9 (queen on rank 8 down to knight on rank 5) and
// Black in file 0 (queen on rank 1 up to knight on rank 4). The same answer names the piece
// a release on that square chooses.
std::int32_t ChooserCode(const TGame& game, int file, int rank);

// ---- The local move ----

// The local user released the held piece over `target` (a square of the board or a chooser
// column), or, with no target, the confirmation delay ran out. Shows the promotion chooser,
// reads the chosen piece, shows the move while the delay runs (with Confirm), or commits
// it: performed, the clock charged, sent, recorded, and the game-end tests run. An illegal
// target puts the piece back. Nothing happens while a question is open, off the local
// turn, or with no piece held.
void CommitMove(std::int32_t slot, std::optional<Square> target, plugin::CommandList& reply);
// A press while a shown move waits for its delay: the move is taken back, and the delay's
// message later finds nothing to commit.
void CancelPending(std::int32_t slot, plugin::CommandList& reply);

// ---- The opponent's move ----

// A "Play" message's rest: game number, receiver, mover, move code, mover's clock. The move
// is applied when it is legal, made with a piece of the side to move (a side not played
// here), and names this slot's game and players; anything else is dropped without a reply.
void ReceiveMove(std::int32_t slot, std::string_view rest, plugin::CommandList& reply);

// ---- Messages ----

// Everything GameProcess delivers: moves, requests and refusals, the result notice, the
// end of a confirmation delay and the answers to questions the host asked.
void GameProcess(std::int32_t slot, std::string_view message, plugin::CommandList& reply);

}  // namespace chess
