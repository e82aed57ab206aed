/*
 * Drives one slot through the turn's states. EnterState stores the new State, runs that state's
 * entry action, which may enter further states, and always finishes with ProcessInbox. Commands
 * are not sent straight away: they build up in the shared PendingCommands. ClickTarget and
 * EnterMoveDone move them into a reply, and PushPending hands them to the host before a wait or a
 * dialog. The opponent's payloads wait in the game's Inbox and are applied one per call.
 * AwardPoints stores the result in SharedState, where EnterGameOver and GameEnding read it.
 */
#include "backgammon/game_flow.h"

#include "backgammon/backgammon_settings.h"
#include "backgammon/backgammon_setup.h"
#include "backgammon/board_view.h"
#include "backgammon/checker_play.h"
#include "backgammon/cube_rules.h"
#include "backgammon/cube_steps.h"
#include "backgammon/dice.h"
#include "backgammon/game_observers.h"
#include "backgammon/move_rules.h"
#include "backgammon/position_text.h"
#include "backgammon/record_check.h"
#include "backgammon/status_texts.h"
#include "backgammon/transcript.h"

#include "channel/parse.h"
#include "platform/message_queue.h"
#include "plugin/frame.h"

#include <cstdlib>

namespace backgammon {

namespace {

plugin::CommandList& Pending() { return Shared().PendingCommands; }

void Repaint(std::int32_t slot) { TheBoardView().PaintBoard(slot, -1); }

void DoubleButton(bool enabled) { Pending().Rtti("MainForm", "GameB12", "Enabled", enabled); }

// `flip` is passed to PositionText as it stands. EnterRollOrDouble passes true; the other callers
// pass false.
void AddHistory(const TGame& game, bool flip) {
  Pending().Add("Send", "AddHistory", game.GameId, PositionText(game, flip));
}

bool MatchWon(const TGame& game) {
  return game.WhiteScore >= game.MatchLength || game.BlackScore >= game.MatchLength;
}

// A side about to act with no checker left has won, and the game ends instead: play never
// gets here so, but a resumed position can.
bool WonBeforeActing(std::int32_t slot, TGame& game) {
  if (CheckersLeft(game.Board, game.Turn) != 0) return false;
  GameWonAtBoard(game);
  EnterState(slot, StateGameOver, false);
  return true;
}

// Each die from 1 to 6 is tried on its own for both sides. The result is true only when no side
// can play any single die.
bool NobodyCanMove(const BoardArray& board) {
  for (int side : {SideWhite, SideBlack})
    for (int die = 1; die <= 6; ++die)
      if (CanPlayDie(board, side, die)) return false;
  return true;
}

// ---- The states ----

void EnterRollOrDouble(std::int32_t slot, TGame& game, bool resuming) {
  // Each entry into this state hands the turn to the other side. A dance re-enters it to pass the
  // turn on, so callers must enter it once per change of turn.
  game.Turn = -game.Turn;
  if (WonBeforeActing(slot, game)) return;
  Repaint(slot);
  const bool local = IsLocalToAct(game);
  const bool canDouble = CanDouble(game);
  const SharedState& shared = Shared();
  if (canDouble && local) DoubleButton(true);
  if (shared.Replaying && !IsObserver(game)) AddHistory(game, true);
  // The roll follows at once in two cases: when no double is possible and the remote side acts, or
  // when it is the opening roll or a replay; or when the local side is to act and auto-roll, an
  // open resign dialog, a pending reply or autoRoolND (with no double possible) applies. Otherwise
  // the state waits for a click or for the host's question 100.
  if (!canDouble && (!local || game.OpeningRoll || shared.Replaying)) {
    EnterState(slot, StateRoll, resuming);
  } else if (local && (shared.AutoRoll || shared.ResignDialogOpen || game.WaitingReply ||
                       (Settings().autoRoolND && !canDouble))) {
    EnterState(slot, StateRoll, resuming);
  }
}

void EnterDoubleOffered(std::int32_t slot, TGame& game, bool resuming) {
  DoubleButton(false);
  Repaint(slot);
  if (!IsLocalToAct(game) && !resuming) SendPayload(game, "1");
}

void EnterDoubleReceived(std::int32_t slot, TGame& game) {
  DoubleButton(false);
  Repaint(slot);
  // Only a local answerer is asked here. A remote answer arrives in the inbox, which EnterState
  // processes after this entry.
  if (IsLocalToAct(game)) AnswerDouble(slot);
}

void EnterCheckerMove(std::int32_t slot, TGame& game, int oldState, bool resuming) {
  if (WonBeforeActing(slot, game)) return;
  DoubleButton(false);
  const bool observer = IsObserver(game);
  const bool replaying = Shared().Replaying;
  // On a resume, the cube handling below still runs when the game comes from StateDoubleReceived,
  // because the take has not been applied yet.
  if (!resuming || oldState == StateDoubleReceived) {
    if (IsLocalToAct(game) && CanDouble(game) && oldState == StateRollOrDouble)
      SendPayload(game, "0");
    if (!observer && oldState == StateDoubleReceived) {
      // The cube's size goes up by one step and its sign becomes the opposite of Turn. Example:
      // Cube 0 with Turn 1 gives -1; Cube -1 with Turn -1 gives 2.
      game.Cube = -(std::abs(game.Cube) + 1) * game.Turn;
      SendPayload(game, "1");
    }
    if (game.OpeningRoll && !observer) AddHistory(game, false);
  }
  if (oldState == StateBeaver || oldState == StateRaccoon) Repaint(slot);
  if (replaying && !observer) AddHistory(game, false);

  const bool opening = game.OpeningRoll;
  RollDice(game);
  // The opening roll, replays and watched games are not reported to the dice observer.
  if (!opening && !replaying && !observer)
    TheGameObserver().RecordRoll(game.Die1, game.Die2, IsLocalToAct(game));
  // A true result is treated as a dance. The dance path below does not save TurnStartBoard or
  // offer forced moves.
  const bool dance = ArrangeDice(game);

  BoardView& view = TheBoardView();
  Repaint(slot);
  if (slot != 0) view.PlaySound(DiceSound, false);
  view.MarkDiceDirty(slot, 1);
  view.MarkDiceDirty(slot, 2);
  view.PaintBoard(slot, 0);
  Pending().Rtti("MainForm", "GameB13", "Enabled", "0");

  if (dance) {
    AddTranscriptMove(slot, MoveText(game, ""), 1);
    if (!resuming) {
      Pending().Add("Event", "Dance");
      PushPending();
    }
    // Pause lets the host call in, and ProcessInbox leaves the inbox alone meanwhile.
    Pause(500);
    // The game may have been started again while the pause let the host call in. A game
    // without a side to move (Turn 0: stopped) stands still, and where no side can play any
    // die (a position only a resume text brings) every roll would dance again, for ever:
    // then the turn stays with the side that danced.
    if (game.State == StateCheckerMove && game.Turn != 0 && !NobodyCanMove(game.Board))
      EnterState(slot, StateRollOrDouble, false);
    return;
  }
  // This is the board before any checker of this turn moves.
  game.TurnStartBoard = game.Board;
  // Forced moves are played through ClickTarget, the same path as the user's clicks. Their
  // commands join PendingCommands.
  if (IsLocalToAct(game) && !Shared().AutoBearOff && Settings().autoMove && !replaying)
    Pending().Append(PlayForcedMoves(slot, ClickTarget));
}

void EnterMoveDoneState(std::int32_t slot) {
  Repaint(slot);
  const BackgammonSettings& settings = Settings();
  // Without confirmation the host is asked for an ActionDelay. When it answers "1", GameProcess
  // enters StateSendMove.
  if (!settings.confirm) Pending().Add("ActionDelay", slot, settings.delay, "1");
}

void EnterSendMove(std::int32_t slot, TGame& game) {
  AddTranscriptMove(slot, MoveText(game, game.TurnMoves), 1);
  const bool local = IsLocalToAct(game);
  // An empty move list sends nothing to the opponent.
  if (local && !game.TurnMoves.empty()) SendPayload(game, game.TurnMoves);
  // Whoever bore off the last checker has won; a resumed game stands here on the
  // opponent's board too.
  if (CheckersLeft(game.Board, game.Turn) == 0) {
    GameWonAtBoard(game);
    if (local) PushPending();
    EnterState(slot, StateGameOver, false);
    return;
  }
  EnterState(slot, StateRollOrDouble, false);
}

void EnterRoll(std::int32_t slot, TGame& game, int oldState, bool resuming) {
  const bool local = IsLocalToAct(game);
  const bool canDouble = CanDouble(game);
  // "0" is sent when the local side could have doubled from StateRollOrDouble and rolled instead.
  if (!resuming && local && canDouble && oldState == StateRollOrDouble) SendPayload(game, "0");
  const std::uint8_t mode = Shared().ServerDiceMode;
  // With ServerDiceMode bit 1 the roll waits for the server's ServerOk when the local side could
  // double. With bit 2 it waits when the remote side is to act and the local user cannot double.
  // Example: mode 2 with a local side that can double rolls at once.
  if (Shared().Replaying || IsObserver(game) || IsSelfPlay(game) || mode == 0) {
    EnterState(slot, StateCheckerMove, resuming);
  } else if (local && canDouble && (mode & 1) != 0) {
    Pending().Add("Send", "ServerOk");
  } else if (!local && !OpponentCanDouble(game) && (mode & 2) != 0) {
    Pending().Add("Send", "ServerOk");
  } else {
    EnterState(slot, StateCheckerMove, resuming);
  }
}

void EnterGameOver(std::int32_t slot, TGame& game, int oldState) {
  const int resultPoints = Shared().ResultPoints;
  // The transcript tells what the winner gained: a resigned match counts 999 times the cube
  // but only brings the winner up to the match length, and other programs add up these
  // lines to find the score.
  const int transcriptPoints = resultPoints > 0 ? Shared().ResultGain : -Shared().ResultGain;
  // A new game starts: fresh position, centred cube, opening roll. The Crawford rule is applied
  // with the signed result before the match is checked.
  SetupPosition(game);
  game.Cube = 0;
  game.OpeningRoll = true;
  ApplyCrawfordRule(game, resultPoints);
  const bool observer = IsObserver(game);
  // A drop answered here is told to the doubler; an observer only watches it.
  if (oldState == StateDoubleReceived && !observer) SendPayload(game, "0");
  if (!observer) {
    AddHistory(game, false);
    Pending().Add("Send", "Win", game.GameId, game.WhiteName, game.BlackName, game.WhiteScore,
                  game.BlackScore);
  }
  if (MatchWon(game)) {
    GameResultText(slot, transcriptPoints, true);
    EnterState(slot, StateMatchOver, false);
    return;
  }
  GameResultText(slot, transcriptPoints, false);
  // The game counter, move number and line column are reset for the next game's transcript.
  ++game.GameNumber;
  StartNextGameTranscript(slot);
  game.MoveNumber = 1;
  game.LineColumn = 0;
  Pending().Append(StatusCommands(game));
  // The commands so far go to the host before the modal end-of-game dialog opens.
  PushPending();

  ThePrompter().ShowEndOfGame(GameEnding(game), observer);
  // While the dialog was open the host may have started another game in the slot.
  if (game.State != StateGameOver) return;

  SharedState& shared = Shared();
  shared.AutoRoll = false;
  shared.AutoBearOff = false;
  Pending().Rtti("Menudlg", "M28", "Checked", "0");
  Pending().Rtti("MainForm", "GameB16", "selected", "0");
  // The next game starts here. Because OpeningRoll is true, the entry goes straight to StateRoll,
  // and RollDice chooses who starts.
  EnterState(slot, StateRollOrDouble, false);
}

void EnterMatchOver() {
  Pending().Rtti("MainForm", "GameB11", "Enabled", "0");
  TheGameObserver().MatchEnded();
}

// ---- The opponent's move ----

// A move list as it travels ("6/24-5/13-"), applied without legality checks: each move's
// die and start point in the mover's numbering. Moves naming a die or a point outside their
// ranges are skipped; the comparison with the sender's position then tells.
void ApplyOpponentMoves(std::int32_t slot, TGame& game, const std::string& code) {
  // A trailing '-' gives an empty last field, which the loop skips.
  const int count = channel::CountFields(code, '-');
  for (int i = 1; i <= count; ++i) {
    const std::string move = channel::GetField(code, i, '-');
    if (move.empty()) continue;
    const int die = channel::GetFieldInt(move, 1, '/');
    const int ownPoint = channel::GetFieldInt(move, 2, '/');
    if (die < 1 || die > 6 || ownPoint < 1 || ownPoint > OwnBar) continue;
    // A move of the side with the negative Turn is mirrored from its own numbering into board
    // numbering.
    const int point = game.Turn < 0 ? BoardSize - 1 - ownPoint : ownPoint;
    const MoveResult moved = ApplyMove(game.Board, game.Turn, point, die);
    ShowCheckerMove(slot, point, moved);
  }
}

void OpponentMove(std::int32_t slot, TGame& game, const std::string& code,
                  const std::string& position) {
  AddTranscriptMove(slot, MoveText(game, code), 1);
  const BoardArray before = game.Board;
  // The board must be reachable only when the record was consistent before the moves. A record
  // already broken is not judged again.
  const bool wasConsistent = CheckRecord(game).empty();
  ApplyOpponentMoves(slot, game, code);
  // A board no game can reach (moves from points the mover does not hold) is refused even
  // when the sender reports it, and not kept: the record stays one the rules can explain.
  const bool reachable = !wasConsistent || CheckRecord(game).empty();
  // The sender's position must match the board after the moves, compared on its first '/' field.
  if (!reachable || channel::GetField(position, 1, '/') != BoardText(game)) {
    SynchronisationError(game);
    // Only an unreachable board is rolled back. A plain mismatch keeps the applied moves, but Turn
    // 0 stops the game.
    if (!reachable) game.Board = before;
    return;
  }
  // The opening roll ends with the opponent's first move applied.
  game.OpeningRoll = false;
  if (CheckersLeft(game.Board, game.Turn) > 0) {
    EnterState(slot, StateRollOrDouble, false);
  } else {
    GameWonAtBoard(game);
    EnterState(slot, StateGameOver, false);
  }
}

}  // namespace

// ---- The state machine ----

void EnterState(std::int32_t slot, int state, bool resuming) {
  TGame* found = GameAt(slot);
  // A slot with no game is ignored.
  if (found == nullptr) return;
  TGame& game = *found;
  BACKGAMMON_WATCH_RECORD(game);
  // The previous state is kept so that the CheckerMove, Roll and GameOver entries can act on where
  // the game came from.
  const int oldState = game.State;
  game.State = state;
  switch (state) {
    case StateRollOrDouble: EnterRollOrDouble(slot, game, resuming); break;
    case StateDoubleOffered: EnterDoubleOffered(slot, game, resuming); break;
    case StateDoubleReceived: EnterDoubleReceived(slot, game); break;
    case StateCheckerMove: EnterCheckerMove(slot, game, oldState, resuming); break;
    case StateMoveDone: EnterMoveDoneState(slot); break;
    case StateGameOver: EnterGameOver(slot, game, oldState); break;
    case StateMatchOver: EnterMatchOver(); break;
    case StateSendMove: EnterSendMove(slot, game); break;
    case StateRoll: EnterRoll(slot, game, oldState, resuming); break;
    case StateBeaver: EnterBeaverStep(slot, resuming); break;
    case StateRaccoon: EnterRaccoonStep(slot, resuming); break;
    default: break;
  }
  // Nested entries call this too, so the inbox is applied after every state change. The checks at
  // its start make extra calls harmless.
  ProcessInbox(slot);
}

void ProcessInbox(std::int32_t slot) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return;
  TGame& game = *found;
  // The inbox is read only while the remote side is to act, the game is running and no pause is
  // under way.
  if (game.Turn == 0 || IsLocalToAct(game) || Shared().Pausing) return;
  if (game.State == StateGameOver || game.State == StateRoll) return;
  if (game.Inbox[0].empty()) return;

  // The first entry is copied before the queue moves up one place. Example: [a, b, ""] becomes [b,
  // "", ""].
  const std::string entry = game.Inbox[0];
  for (int i = 0; i + 1 < InboxSize; ++i) game.Inbox[i] = std::move(game.Inbox[i + 1]);
  game.Inbox[InboxSize - 1].clear();
  const std::string code = channel::GetField(entry, 1);
  const std::string position = channel::GetField(entry, 2);

  switch (game.State) {
    case StateRollOrDouble:
    case StateDoubleOffered:
    case StateDoubleReceived:
    case StateBeaver:
    case StateRaccoon: ApplyOpponentCubeAnswer(slot, code); break;
    case StateCheckerMove: OpponentMove(slot, game, code, position); break;
    default:
      // Nothing in this state uses a payload; the next one may still be due.
      ProcessInbox(slot);
      break;
  }
}

plugin::CommandList ClickTarget(std::int32_t slot, std::int32_t target) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return {};
  TGame& game = *found;
  BACKGAMMON_WATCH_RECORD(game);
  // The list is cleared so that the answer carries only this click's commands.
  Pending().Clear();
  plugin::CommandList reply;
  if (!IsLocalToAct(game)) return reply;
  switch (game.State) {
    case StateRollOrDouble:
      // Only a click on the cube, when a double is allowed, offers one. Any other target rolls.
      if (CanDouble(game) && target == TargetCube) OfferDouble(slot, "Do you want to double?");
      else EnterState(slot, StateRoll, false);
      break;
    case StateCheckerMove: reply = PlayOneChecker(slot, target, EnterMoveDone); break;
    case StateMoveDone:
      if (target == TargetDie1 || target == TargetDie2) EnterState(slot, StateSendMove, false);
      break;
    default: break;
  }
  plugin::CommandList answer;
  // Commands from the states entered come before those PlayOneChecker returned.
  answer.Append(Pending()).Append(reply);
  Pending().Clear();
  return answer;
}

void EnterMoveDone(std::int32_t slot, plugin::CommandList& reply) {
  // PlayOneChecker calls this while the click's PendingCommands are still building. The
  // StateMoveDone commands are kept apart in `reply`, and the earlier list is put back afterwards.
  const plugin::CommandList saved = Pending();
  Pending().Clear();
  EnterState(slot, StateMoveDone, false);
  reply.Append(Pending());
  Pending() = saved;
}

// ---- Waiting ----

void Pause(std::uint32_t milliseconds) {
  // While Pausing is set, ProcessInbox ignores payloads that arrive as the platform runs.
  Shared().Pausing = true;
  platform::RunFor(milliseconds);
  Shared().Pausing = false;
}

void PushPending() {
  plugin::PushToHost(Pending());
  Pending().Clear();
}

// ---- Messages ----

void SendPayload(const TGame& game, std::string_view payload) {
  Pending().Add("Send", "Play", game.GameId, game.BlackName, game.WhiteName, payload,
                PositionText(game, false));
}

const std::string& OtherPlayerName(const TGame& game) {
  return game.WhiteLocal ? game.BlackName : game.WhiteName;
}

void SynchronisationError(TGame& game) {
  Pending().Add("Send", "ErrorGame", game.GameId);
  Pending().Add("Message", IsObserver(game)
                               ? "There as been an synchronization error with one of the players."
                               : "There as been an synchronization error with your opponent , "
                                 "please resume the game.");
  // Turn 0 makes ProcessInbox, ActionDelay, ServerOk and the dance's re-entry all stand still.
  game.Turn = 0;
}

// ---- Results ----

void AwardPoints(TGame& game, int side, int points, std::string_view kind) {
  if (side == SideWhite) game.WhiteScore += points;
  else game.BlackScore += points;
  // The sign of ResultPoints records the winner: positive for White, negative for Black.
  // GameEnding reads it back.
  Shared().ResultPoints = side == SideWhite ? points : -points;
  Shared().ResultGain = points;
  Shared().ResultKind = kind;
}

void GameWonAtBoard(TGame& game) {
  static constexpr const char* kinds[] = {"Single game", "Gammon", "Backgammon"};
  const int kind = WinKind(game);
  // WinKind runs from 1 to 3 here, so kind-1 indexes `kinds`. Example: a gammon (2) with a cube
  // worth 4 awards 8 points, labelled "Gammon".
  AwardPoints(game, game.Turn, kind * CubeValue(game.Cube), kinds[kind - 1]);
}

EndOfGame GameEnding(const TGame& game) {
  const SharedState& shared = Shared();
  EndOfGame ending;
  // A ResultPoints of 0 names Black as the winner.
  ending.WinnerName = shared.ResultPoints > 0 ? game.WhiteName : game.BlackName;
  ending.Kind = shared.ResultKind;
  ending.Points = std::abs(shared.ResultPoints);
  ending.WhiteName = game.WhiteName;
  ending.BlackName = game.BlackName;
  ending.WhiteScore = game.WhiteScore;
  ending.BlackScore = game.BlackScore;
  ending.Crawford = game.Crawford;
  ending.MatchLength = game.MatchLength;
  return ending;
}

}  // namespace backgammon
