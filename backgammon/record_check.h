// The game record checking itself: what must hold of a TGame whatever the players do,
// named in words, and the watch that holds the rules' transitions to it in debug builds.
#pragma once

#include "backgammon/backgammon_game.h"
#include "plugin/record_check.h"

#include <string>

namespace backgammon {

// ---- Consistency ----

// What is wrong with the record, one sentence per fault joined by "; ", or an empty text
// when it is consistent. Always: sides, Turn and State in range; on Board (and, during the
// local player's turn, on TurnStartBoard) no more checkers per side than the variant
// gives, no checker on the other side's bar; the cube within the levels doubling, beavers
// and raccoons can reach, centred before the opening roll and in the Crawford game; dice of
// 0 to 6 with only Die2 ever marked played; scores not negative; the Crawford game only
// with one side alone a point short of the match; the inbox filled from the front with
// entries the host can carry; names that cannot end a host command. By state: a side out
// of checkers only as the mover of a turn being finished; the start position, a centred
// cube and the opening roll once a game is over; no score at the match length while a
// limited match goes on; a pending double only as one the doubler may offer. While the
// dice are being played: rolled dice, a turn the dice allow, TurnMoves matching the dice
// played, a finished turn only when no die is left, and the local mover's board no further
// from TurnStartBoard than its moves can take it.
std::string CheckRecord(const TGame& game);

// What is wrong with a game just set up from a start text, before its opening roll: the
// checks of CheckRecord that do not depend on the turn state (State, Turn and
// TurnStartBoard still hold the slot's last game until the flow enters the opening roll),
// and the fresh game itself: every checker of both sides on the board, none on a bar, both
// sides placed alike, the cube centred, the opening roll ahead, no die used, no score.
std::string CheckNewGame(const TGame& game);

// ---- Checking in debug builds ----

// The watch of the rules' transitions (see plugin::RecordWatch). Put it on a whole transition
// (a click, an undo, a state entry), never on a step inside one (RollDice, ArrangeDice,
// ApplyMove). A transition that applies what a peer sent should itself treat a fault of
// CheckRecord as a lost synchronisation.
inline constexpr char kRecordName[] = "backgammon";
using RecordWatch = plugin::RecordWatch<TGame, CheckRecord, kRecordName>;

// The two forms the rules use; both compile to nothing when NDEBUG is defined, so release
// builds pay nothing.
#ifdef NDEBUG
#define BACKGAMMON_WATCH_RECORD(game) static_cast<void>(0)
#define BACKGAMMON_EXPECT_CONSISTENT(problems) static_cast<void>(0)
#else
#define BACKGAMMON_WATCH_RECORD(game) const ::backgammon::RecordWatch recordWatch((game), __func__)
#define BACKGAMMON_EXPECT_CONSISTENT(problems) \
  ::plugin::ExpectConsistent(::backgammon::kRecordName, (problems), __func__)
#endif

}  // namespace backgammon
