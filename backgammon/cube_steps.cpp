/*
 * Runs the cube exchanges of a game: the local player's prompts to double, take, beaver or
 * raccoon, and the opponent's coded answers "0", "1" and "2". Each local step pushes the pending
 * commands and asks through the prompter. It acts on the answer only if the state and the local
 * turn are unchanged, then moves on with EnterState. Each exchange writes its transcript lines in
 * alternating columns. A drop awards a multiple of the cube's value and ends the game.
 */
#include "backgammon/cube_steps.h"

#include "backgammon/board_view.h"
#include "backgammon/cube_rules.h"
#include "backgammon/game_flow.h"
#include "backgammon/prompter.h"
#include "backgammon/status_texts.h"
#include "backgammon/transcript.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace backgammon {

namespace {

plugin::CommandList& Pending() { return Shared().PendingCommands; }

void AddStatus(const TGame& game) { Pending().Append(StatusCommands(game)); }

// The lines of one cube exchange, the doubler's first and the columns alternating.
void CubeTranscript(std::int32_t slot, std::initializer_list<std::string> texts) {
  // Columns alternate 1, -1, 1, so three texts land in columns 1, -1 and 1.
  int column = 1;
  for (const std::string& text : texts) {
    AddTranscriptMove(slot, text, column);
    column = -column;
  }
}

std::string DoublesText(int value) { return " Doubles => " + std::to_string(value) + "|doubles"; }

// The cube raised `levels` above its present level, owned by the side that is not Turn.
void RaiseCube(TGame& game, int levels) { game.Cube = -(std::abs(game.Cube) + levels) * game.Turn; }

// The cube's value times `factor` goes to `side`; the game ends with a drop.
void DropFor(std::int32_t slot, TGame& game, int side, int factor) {
  // The factor is 1 for a plain drop, 2 after a beaver and 4 after a raccoon, always applied to
  // the cube before any raise.
  AwardPoints(game, side, factor * CubeValue(game.Cube), "Drop");
  EnterState(slot, StateGameOver, false);
}

}  // namespace

// ---- The local side ----

void OfferDouble(std::int32_t slot, std::string_view question) {
  TGame* game = GameAt(slot);
  if (game == nullptr) return;
  PushPending();
  const std::uint16_t answer = ThePrompter().Ask(question, AskYesNo, {});
  // The answer counts only while the game still waits in StateRollOrDouble with the local user to
  // act; otherwise it is dropped.
  if (game->State != StateRollOrDouble || !IsLocalToAct(*game)) return;
  // In self play the same user answers the double, so the game goes straight to the receiving
  // state.
  if (answer == AnswerFirst)
    EnterState(slot, IsSelfPlay(*game) ? StateDoubleReceived : StateDoubleOffered, false);
  else EnterState(slot, StateRoll, false);
}

void AnswerDouble(std::int32_t slot) {
  TGame* game = GameAt(slot);
  if (game == nullptr) return;
  AddStatus(*game);
  PushPending();
  const std::uint16_t answer =
      game->Beaver ? ThePrompter().Ask("Your opponent double, accept ?", AskYesExtraNo, "Beaver")
                   : ThePrompter().Ask("Your opponent double, accept ?", AskYesNoKeysOff, {});
  if (game->State != StateDoubleReceived || !IsLocalToAct(*game)) return;
  if (answer == AnswerFirst) TakeDouble(slot);
  else if (game->Beaver && answer == AnswerSecond) EnterState(slot, StateBeaver, false);
  else DropDouble(slot);
}

void TakeDouble(std::int32_t slot) {
  // The slot must hold a game: GameAt is dereferenced unchecked here and in the later steps.
  TGame& game = *GameAt(slot);
  // Written before the roll: a dance there passes the turn, and the lines belong to the
  // doubler's turn.
  CubeTranscript(slot, {DoublesText(2 * CubeValue(game.Cube)), " Takes|accepts"});
  EnterState(slot, StateCheckerMove, false);
  AddStatus(game);
}

void DropDouble(std::int32_t slot) {
  TGame& game = *GameAt(slot);
  CubeTranscript(slot, {DoublesText(2 * CubeValue(game.Cube)), " Drops|rejects"});
  // The side to move is the doubler, who wins the cube's present value.
  DropFor(slot, game, game.Turn, 1);
  AddStatus(game);
}

void EnterBeaverStep(std::int32_t slot, bool resuming) {
  TGame& game = *GameAt(slot);
  if (!IsLocalToAct(game)) {
    // When the opponent must answer, the local side only sends code 2, and not when resuming or
    // when it is an observer.
    if (!resuming && !IsObserver(game)) SendPayload(game, "2");
    return;
  }
  PushPending();
  const std::uint16_t answer =
      ThePrompter().Ask("Your opponent Beaver, Accept ?", AskYesExtraNo, "Raccoon");
  if (game.State != StateBeaver || !IsLocalToAct(game)) return;
  if (answer == AnswerFirst) {
    SendPayload(game, "1");
    AddStatus(game);
    // RaiseCube adds two levels and gives the cube to the side not to move: Cube 0 with Turn 1
    // becomes -2.
    RaiseCube(game, 2);
    // Written after the raise, so the text shows the raised value.
    CubeTranscript(slot, {DoublesText(CubeValue(game.Cube)), " Beaver|beaver", " Take|accepts"});
    EnterState(slot, StateCheckerMove, false);
  } else if (answer == AnswerSecond) {
    EnterState(slot, StateRaccoon, false);
  } else {
    SendPayload(game, "0");
    TheBoardView().PaintBoard(slot, -1);
    CubeTranscript(slot,
                   {DoublesText(2 * CubeValue(game.Cube)), " Beaver|beaver", " Drops|rejects"});
    // A refused beaver costs the side to move twice the cube, and the other side gets the points.
    DropFor(slot, game, -game.Turn, 2);
    AddStatus(game);
  }
}

void EnterRaccoonStep(std::int32_t slot, bool resuming) {
  TGame& game = *GameAt(slot);
  if (!IsLocalToAct(game)) {
    if (!resuming && !IsObserver(game)) SendPayload(game, "2");
    return;
  }
  PushPending();
  const std::uint16_t answer = ThePrompter().Ask("Your opponent Raccon, Accept ?", AskYesNo, {});
  if (game.State != StateRaccoon || !IsLocalToAct(game)) return;
  if (answer == AnswerFirst) {
    SendPayload(game, "1");
    AddStatus(game);
    RaiseCube(game, 3);
    CubeTranscript(slot, {DoublesText(CubeValue(game.Cube)), " Beaver|beaver", " Raccoon|raccoon",
                          " Take|accepts"});
    EnterState(slot, StateCheckerMove, false);
  } else {
    SendPayload(game, "0");
    CubeTranscript(slot, {DoublesText(4 * CubeValue(game.Cube)), " Beaver|beaver",
                          " Raccoon|raccoon", " Drops|rejects"});
    // A refused raccoon gives the side to move four times the cube.
    DropFor(slot, game, game.Turn, 4);
    AddStatus(game);
  }
}

// ---- The opponent's answers ----

void ApplyOpponentCubeAnswer(std::int32_t slot, std::string_view code) {
  TGame& game = *GameAt(slot);
  // This is read once, before any raise, so the multiples 2, 4 and 8 below name the cube that the
  // local steps write after their raise.
  const int value = CubeValue(game.Cube);
  switch (game.State) {
    case StateRollOrDouble:
      // Here 1 means the opponent doubled and 0 means it rolled; any other code is a
      // synchronisation error.
      if (code == "1") EnterState(slot, StateDoubleReceived, false);
      else if (code == "0") EnterState(slot, StateCheckerMove, false);
      else SynchronisationError(game);
      break;
    case StateDoubleOffered:
    case StateDoubleReceived:
      if (code == "1") {
        CubeTranscript(slot, {DoublesText(2 * value), " Takes|accepts"});
        RaiseCube(game, 1);
        EnterState(slot, StateCheckerMove, false);
      } else if (code == "2" && game.Beaver) {
        EnterState(slot, StateBeaver, false);
      } else {
        // Without the Beaver option a beaver is no answer the game knows: a refusal.
        CubeTranscript(slot, {DoublesText(2 * value), " Drops|rejects"});
        DropFor(slot, game, game.Turn, 1);
      }
      break;
    case StateBeaver:
      if (code == "1") {
        // The same lines as the doubler who accepted wrote, so both transcripts agree.
        CubeTranscript(slot, {DoublesText(4 * value), " Beaver|beaver", " Take|accepts"});
        RaiseCube(game, 2);
        TheBoardView().PaintBoard(slot, -1);
        EnterState(slot, StateCheckerMove, false);
      } else if (code == "2") {
        EnterState(slot, StateRaccoon, false);
      } else {
        CubeTranscript(slot, {DoublesText(2 * value), " Beaver|beaver", " Drops|rejects"});
        DropFor(slot, game, -game.Turn, 2);
      }
      break;
    case StateRaccoon:
      if (code == "1") {
        CubeTranscript(
            slot, {DoublesText(8 * value), " Beaver|beaver", " Raccoon|raccoon", " Take|accepts"});
        RaiseCube(game, 3);
        EnterState(slot, StateCheckerMove, false);
        TheBoardView().PaintBoard(slot, -1);
      } else {
        CubeTranscript(
            slot, {DoublesText(4 * value), " Beaver|beaver", " Raccoon|raccoon", " Drops|rejects"});
        DropFor(slot, game, game.Turn, 4);
      }
      break;
    // A code that arrives in any other state is ignored.
    default: break;
  }
}

}  // namespace backgammon
