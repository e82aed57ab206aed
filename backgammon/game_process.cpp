/*
 * Handles the host's messages for a slot. StartGame sets up a game and enters its first state,
 * replaying a resumed one. GameProcess dispatches on the message's first field. Each handler
 * clears PendingCommands and lets the states entered add to them. TakePending then moves them into
 * the caller's reply. The opponent's "Play" payloads are queued in the slot's Inbox and applied
 * through ProcessInbox.
 */
#include "backgammon/game_process.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/cube_rules.h"
#include "backgammon/cube_steps.h"
#include "backgammon/game_flow.h"
#include "backgammon/initgame.h"
#include "backgammon/record_check.h"
#include "backgammon/resignation.h"
#include "backgammon/status_texts.h"
#include "backgammon/transcript.h"

#include "channel/parse.h"

#include <string>
#include <utility>

namespace backgammon {

namespace {

plugin::CommandList& Pending() { return Shared().PendingCommands; }

// What the states entered have gathered, moved to the answer.
void TakePending(plugin::CommandList& reply) {
  reply.Append(Pending());
  Pending().Clear();
}

// The handler stays empty until SetNewFormatHandler sets it. PlayG calls it only when set.
std::function<void()>& NewFormatHandler() {
  static std::function<void()> handler;
  return handler;
}

void QueuePayload(TGame& game, const std::string& payload) {
  // A payload with an empty first field is dropped.
  if (channel::GetField(payload, 1).empty()) return;
  for (std::string& entry : game.Inbox) {
    if (!entry.empty()) continue;
    // The payload goes, cut to InboxEntryLength, into the first free entry, so the order of
    // arrival is kept.
    entry = payload.substr(0, InboxEntryLength);
    return;
  }
  // A full inbox loses the message.
}

void PlayG(std::int32_t slot, TGame& game, const std::string& rest, plugin::CommandList& reply) {
  const std::string verb = channel::GetField(rest, 3);
  const int value = channel::GetFieldInt(rest, 4);
  // Only the low byte of the value is kept. EnterRoll reads its bits.
  if (verb == "ServerOkActif") Shared().ServerDiceMode = static_cast<std::uint8_t>(value & 0xFF);
  if (verb == "NewFormat" && NewFormatHandler()) NewFormatHandler()();
  // ServerOk counts only while the slot waits in StateRoll and the game is running.
  if (verb == "ServerOk" && game.State == StateRoll && game.Turn != 0) {
    EnterState(slot, StateCheckerMove, false);
    TakePending(reply);
  }
  if (verb == "Resign") ReceiveAbandon(slot, reply);
  else if (verb == "ResignBG") ReceiveResignation(slot, value, reply);
  else if (verb == "ResignBGA") ReceiveResignationAnswer(slot, value, reply);
  else if (verb == "ResignNo") AbandonDeclined(reply);
  else if (verb == "Draw") ReceiveDraw(slot, reply);
  else if (verb == "DrawNo") DrawDeclined(reply);
}

void Question(std::int32_t slot, TGame& game, const std::string& rest, plugin::CommandList& reply) {
  const int number = channel::GetFieldInt(rest, 1);
  const bool yes = channel::GetFieldInt(rest, 2) == 1;
  switch (number) {
    case 1: AnswerAbandon(slot, yes, reply); break;
    case 2: AnswerDraw(slot, yes, reply); break;
    case 100:
      // The host asked whether to double.
      if (game.State != StateRollOrDouble || !IsLocalToAct(game) || !CanDouble(game)) break;
      // In self-play the double goes straight to the answering step.
      if (yes) EnterState(slot, IsSelfPlay(game) ? StateDoubleReceived : StateDoubleOffered, false);
      else EnterState(slot, StateRoll, false);
      TakePending(reply);
      reply.Append(StatusCommands(game));
      break;
    case 101:
      // The host asked whether to take the opponent's double.
      if (game.State != StateDoubleReceived || !IsLocalToAct(game)) break;
      if (yes) TakeDouble(slot);
      else DropDouble(slot);
      TakePending(reply);
      break;
    default: break;
  }
}

}  // namespace

void StartGame(std::int32_t slot, std::string_view startText, std::string_view resumeText,
               plugin::CommandList& reply) {
  if (!BeginInitgame(slot, startText, resumeText)) return;
  // A true result from BeginInitgame is taken to mean the slot holds a game.
  TGame& game = *GameAt(slot);
  BACKGAMMON_WATCH_RECORD(game);
  SharedState& shared = Shared();
  Pending().Clear();
  if (!resumeText.empty()) {
    // Replaying is set while the recorded state is re-entered with `resuming`, so nothing is sent
    // again and the history is rebuilt.
    shared.Replaying = true;
    EnterState(slot, game.State, true);
    TakePending(reply);
    ReloadTranscript(slot);
    shared.Replaying = false;
  } else {
    EnterState(slot, StateRollOrDouble, false);
    TakePending(reply);
    StartTranscript(slot);
  }
  FinishInitgame(slot, resumeText, reply);
}

void GameProcess(std::int32_t slot, std::string_view message, plugin::CommandList& reply) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return;
  TGame& game = *found;
  BACKGAMMON_WATCH_RECORD(game);
  // Cleared at both ends, so each message's reply holds only its own commands.
  Pending().Clear();
  const std::string kind = channel::GetField(message, 1);
  const std::string rest = channel::GetFieldRest(message, 2);
  if (kind == "PlayW") {
    // For a watched game, only the resignation answer is acted on.
    if (channel::GetField(rest, 3) == "ResignBGA")
      ObserveResignation(slot, channel::GetFieldInt(rest, 1), channel::GetField(rest, 2),
                         channel::GetFieldInt(rest, 4), reply);
  } else if (kind == "PlayG") {
    PlayG(slot, game, rest, reply);
  } else if (kind == "ActionDelay") {
    // A game stopped meanwhile (Turn 0) stands still until Initgame.
    if (rest == "1" && game.State == StateMoveDone && game.Turn != 0) {
      reply.Rtti("MainForm", "GameB13", "Enabled", "0");
      EnterState(slot, StateSendMove, false);
      TakePending(reply);
      reply.Append(StatusCommands(game));
    }
  } else if (kind == "Question") {
    Question(slot, game, rest, reply);
  } else if (kind == "Play") {
    // The payload is everything from the fourth field of the rest onward.
    QueuePayload(game, channel::GetFieldRest(rest, 4));
    ProcessInbox(slot);
    TakePending(reply);
    reply.Append(StatusCommands(game));
  }
  Pending().Clear();
}

void SetNewFormatHandler(std::function<void()> handler) { NewFormatHandler() = std::move(handler); }

void CheckTimer(std::int32_t slot, plugin::CommandList& reply) { (void)slot, (void)reply; }

}  // namespace backgammon
