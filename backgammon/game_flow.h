// The turn state machine of a slot: entering a state, applying what the opponent sent,
// the local player's clicks, the end of a game, and the waits in between.
#pragma once

#include "backgammon/backgammon_game.h"
#include "backgammon/prompter.h"

#include "plugin/command_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backgammon {

// ---- The state machine ----

// Enters `state` in the slot: the entry actions of the state (rolls, messages to the
// opponent, questions, further states) append their commands to PendingCommands, and every
// entry ends by applying what waits in the inbox. `resuming` is set when a resumed game
// re-enters the state it was recorded in; nothing is then sent again.
void EnterState(std::int32_t slot, int state, bool resuming);

// Applies the first payload queued from the opponent, when the slot waits for one: the
// local user is not the one to act, no pause runs, and the slot is neither between games
// nor waiting for the server's dice. Does nothing while the game stands still (Turn 0).
void ProcessInbox(std::int32_t slot);

// The local player's click on a target (a point 0 to 25, TargetDie1/TargetDie2, TargetCube
// or TargetNone): rolls or doubles, plays a checker, or sends the finished move, as the
// state asks; the answer is the commands of the states entered.
plugin::CommandList ClickTarget(std::int32_t slot, std::int32_t target);

// The flow's handler of a completed turn: StateMoveDone entered, its commands to `reply`.
void EnterMoveDone(std::int32_t slot, plugin::CommandList& reply);

// ---- Waiting ----

// Waits that many milliseconds of the platform clock while the window system keeps
// running; Pausing is set meanwhile, so the inbox is left alone.
void Pause(std::uint32_t milliseconds);

// The commands gathered so far handed to the host at once (before a modal question or a
// wait), and PendingCommands emptied.
void PushPending();

// ---- Messages ----

// "Send:Play:" with the game, the names, the payload and the position, to PendingCommands.
void SendPayload(const TGame& game, std::string_view payload);

// The name of the player the local user plays against (BlackName when the local user
// plays White, else WhiteName).
const std::string& OtherPlayerName(const TGame& game);

// The game stops: the server is told and the user shown why; Turn becomes 0.
void SynchronisationError(TGame& game);

// ---- Results ----

// The side `side` wins `points` (positive): its score grows by them, ResultPoints gets
// them with the side's sign, ResultKind the kind.
void AwardPoints(TGame& game, int side, int points, std::string_view kind);

// The side Turn has borne off its last checker: the game's value by WinKind (single,
// gammon, backgammon) times the cube goes to it.
void GameWonAtBoard(TGame& game);

// What the end-of-game dialog shows for the game just finished.
EndOfGame GameEnding(const TGame& game);

}  // namespace backgammon
