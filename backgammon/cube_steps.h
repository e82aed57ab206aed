// The cube's steps in the turn flow: offering a double, taking, dropping, beavers and
// raccoons, locally asked or answered by the opponent.
#pragma once

#include "backgammon/backgammon_game.h"

#include <cstdint>
#include <string_view>

namespace backgammon {

// ---- The local side ----

// The side to move is asked `question`; Yes offers the double (straight to the answer in
// self-play), No rolls. Nothing when the slot has left StateRollOrDouble meanwhile.
void OfferDouble(std::int32_t slot, std::string_view question);

// The local user answers the opponent's double (StateDoubleReceived): take, beaver (with
// the Beaver option) or drop. The host sees the new state before the question.
void AnswerDouble(std::int32_t slot);

// The double taken by the local answerer: the cube raised when StateCheckerMove is entered.
void TakeDouble(std::int32_t slot);
// The double dropped by the answerer: the doubler wins the cube's value; the game ends.
void DropDouble(std::int32_t slot);

// The entries of StateBeaver and StateRaccoon: the step is sent to a remote answerer, or
// the local one is asked.
void EnterBeaverStep(std::int32_t slot, bool resuming);
void EnterRaccoonStep(std::int32_t slot, bool resuming);

// ---- The opponent's answers ----

// A payload of the opponent taken from the inbox in a cube state (StateRollOrDouble,
// StateDoubleOffered, StateDoubleReceived, StateBeaver, StateRaccoon): "0", "1" or "2".
void ApplyOpponentCubeAnswer(std::int32_t slot, std::string_view code);

}  // namespace backgammon
