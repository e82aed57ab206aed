#include "chess/chess_flow.h"

#include "chess/chess_clock.h"
#include "chess/chess_game_end.h"
#include "chess/chess_notation.h"
#include "chess/chess_record_check.h"
#include "chess/chess_requests.h"
#include "chess/chess_rules.h"
#include "chess/chess_settings.h"
#include "chess/chess_setup.h"
#include "chess/chess_view.h"

#include "channel/parse.h"
#include "plugin/frame.h"
#include "plugin/host_message.h"

#include <cstdlib>

namespace chess {
namespace {

using channel::GetField;
using channel::GetFieldInt;

// The move in progress is over, made or not: nothing is held or waits any longer.
void EndMoveInProgress(TGame& game) {
  game.PromotionPending = false;
  game.ConfirmPending = false;
  game.PromotionPiece = 0;
  Pointer().Selection = {};
}

bool SameName(std::string_view a, std::string_view b) {
  return channel::UpperAscii(a) == channel::UpperAscii(b);
}

// Shows the move while the confirmation delay runs: the piece (or the piece it promotes
// to) on the target, its square empty; the position itself does not change.
void ShowPendingMove(std::int32_t slot, Square from, Square to, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  game.ConfirmPending = true;
  const TBoard saved = game.Board;
  const std::int32_t piece = game.At(from);
  game.At(to) = game.PromotionPiece != 0 ? game.PromotionPiece * game.Turn : piece;
  game.At(from) = 0;
  View().RepaintBoard(slot);
  game.Board = saved;
  reply.Add("Display", "Click to cancel Move");
  reply.Add("ActionDelay", slot, Settings().delay, 1);
  Pointer().PendingTarget = to;
  View().PlaySound(SoundMove);
}

// Castling, en passant and a promotion change more than the two squares of the move. Read
// from the move's own text, before the draw test's replay overwrites it.
bool ChangesMoreThanTwoSquares(bool promoted) {
  const std::string& text = LastMoveText();
  return promoted || text.starts_with('0') || text.find("e.p") != std::string::npos;
}

// The board after a local move; the move help and the last-move mark need the whole board.
void RepaintAfterMove(std::int32_t slot, Square from, Square to, bool wide) {
  const ChessSettings& settings = Settings();
  if (settings.move || settings.lastMove || wide) {
    View().RepaintBoard(slot);
  } else {
    View().RepaintSquare(slot, from);
    View().RepaintSquare(slot, to);
  }
}

}  // namespace

PointerState& Pointer() {
  static PointerState state;
  return state;
}

bool IsLocalTurn(const TGame& game) {
  return (game.Turn == White && game.WhiteLocal) || (game.Turn == Black && game.BlackLocal);
}

std::int32_t ChooserCode(const TGame& game, int file, int rank) {
  if (!game.PromotionPending) return 0;
  if (game.Turn == White && file == 9 && rank >= 5 && rank <= 8) return White * (10 - rank);
  if (game.Turn == Black && file == 0 && rank >= 1 && rank <= 4) return Black * (rank + 1);
  return 0;
}

void CommitMove(std::int32_t slot, std::optional<Square> target, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  PointerState& pointer = Pointer();
  const bool delayEnded = !target && game.ConfirmPending;
  if (plugin::Frame().modalActive) {
    // The delay ran out while a question is open: the shown move waits for the answer.
    if (delayEnded && IsLocalTurn(game)) reply.Add("ActionDelay", slot, Settings().delay, 1);
    return;
  }
  if (delayEnded && !IsLocalTurn(game)) {
    // The game stopped while the move was shown (a flag fell, a request was accepted).
    EndMoveInProgress(game);
    View().RepaintBoard(slot);
    return;
  }
  if (!IsLocalTurn(game) || pointer.Selection.IsNone()) return;
  // The delay's message commits a shown move and nothing else: a piece picked up since
  // the shown move was cancelled stays in the user's hand.
  if (!target && !game.ConfirmPending) return;
  CHESS_WATCH_RECORD(game);
  View().ForgetDragPicture();
  const ChessSettings& settings = Settings();
  const Square from = pointer.Selection;
  // A shown move goes where it was shown, whatever commits it.
  Square to = target && !game.ConfirmPending ? *target : pointer.PendingTarget;

  if (!game.PromotionPending && std::abs(game.At(from)) == Pawn && (to.rank == 1 || to.rank == 8) &&
      TryMove(slot, from.file, from.rank, to.file, to.rank, true, false)) {
    game.PromotionPending = true;
    pointer.PendingTarget = to;
    View().RepaintBoard(slot);
    return;
  }
  if (game.PromotionPending) {
    if (target) {
      const std::int32_t chosen = ChooserCode(game, target->file, target->rank);
      if (chosen != 0) game.PromotionPiece = std::abs(chosen);
    }
    if (game.PromotionPiece == 0) return;
    to = pointer.PendingTarget;
  }

  const bool shown = settings.confirm && game.ConfirmPending;
  if (!shown && !TryMove(slot, from.file, from.rank, to.file, to.rank, true, false)) {
    EndMoveInProgress(game);
    View().RepaintBoard(slot);
    return;
  }
  if (settings.confirm && !game.ConfirmPending) {
    ShowPendingMove(slot, from, to, reply);
    return;
  }

  if (!settings.confirm) View().PlaySound(SoundMove);
  game.ConfirmPending = false;
  const std::int32_t mover = game.Turn;
  const bool promoted = game.PromotionPending;
  const std::int32_t promotion = promoted ? game.PromotionPiece : 0;
  const PositionState before = SavePosition(slot);
  if (!TryMove(slot, from.file, from.rank, to.file, to.rank, false, false)) {
    EndMoveInProgress(game);
    View().RepaintBoard(slot);
    return;
  }
  game.Turn = -mover;
  if (SideInCheck(slot)) LastMoveText() += "+";
  const bool wide = ChangesMoreThanTwoSquares(promoted);

  if (!ChargeMover(game, mover)) {
    // Too late: the move is not sent, and the position it would have left is taken back
    // so that both players' boards show the game as it ended.
    RestorePosition(slot, before);
    const FlagFall result = FlagFallResult(slot, mover);
    SendWin(slot, result.score, reply);
    game.PgnResult = result.pgnResult;
    game.Turn = 0;
    StatusCommands(slot, true, reply);
    EndMoveInProgress(game);
    View().RepaintBoard(slot);
    return;
  }

  const std::string code = EncodeMoveCode(from, to, promotion);
  const std::string& receiver = mover == White ? game.BlackName : game.WhiteName;
  const std::string& moverName = mover == White ? game.WhiteName : game.BlackName;
  reply.Add("Send", "Play", game.GameId, receiver, moverName, code, ClockOf(game, mover));
  game.TurnStart = ClockStartTick();
  game.PlyCount += 1;
  StoreMoveCode(game, game.PlyCount, code);
  RecordMove(slot, reply);
  MateTest(slot, reply);
  ReportDrawRules(slot, reply);
  StatusCommands(slot, true, reply);
  // The chooser goes before the repaint, or the board would show it for the other side.
  EndMoveInProgress(game);
  RepaintAfterMove(slot, from, to, wide);
}

void CancelPending(std::int32_t slot, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  if (plugin::Frame().modalActive || !IsLocalTurn(game) || !Settings().confirm ||
      !game.ConfirmPending)
    return;
  EndMoveInProgress(game);
  Pointer().PendingTarget = {};
  View().RepaintBoard(slot);
  StatusCommands(slot, false, reply);
}

void ReceiveMove(std::int32_t slot, std::string_view rest, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  // The side played here moves from this board only; a message claiming its move did not
  // come from the opponent.
  if (game.Turn == 0 || IsLocalTurn(game)) return;
  CHESS_WATCH_RECORD(game);
  const std::int32_t mover = game.Turn;
  const std::string& moverName = mover == White ? game.WhiteName : game.BlackName;
  const std::string& receiverName = mover == White ? game.BlackName : game.WhiteName;
  const std::string code = GetField(rest, 4);
  // A message for another game, from someone not to move, or moving a piece not of the side
  // to move is no move of this game: dropped as an illegal move is.
  if (GetField(rest, 1) != std::to_string(game.GameId) ||
      !SameName(GetField(rest, 2), receiverName) || !SameName(GetField(rest, 3), moverName))
    return;
  const DecodedMove decoded = DecodeMoveCode(code, mover);
  if (!OnBoard(decoded.from.file) || !OnBoard(decoded.from.rank) ||
      game.At(decoded.from) * mover <= 0)
    return;
  if (!PerformMoveCode(slot, code)) return;

  ClockOf(game, mover) = GetFieldInt(rest, 5);
  View().PlaySound(SoundMove);
  game.Turn = -mover;
  if (SideInCheck(slot)) LastMoveText() += "+";
  game.PlyCount += 1;
  StoreMoveCode(game, game.PlyCount, code);
  View().RepaintBoard(slot);
  RecordMove(slot, reply);
  MateTest(slot, reply);
  game.TurnStart = ClockStartTick();
  StatusCommands(slot, true, reply);
}

void GameProcess(std::int32_t slot, std::string_view message, plugin::CommandList& reply) {
  const plugin::HostMessage m = plugin::SplitMessage(message);
  switch (m.kind) {
    case plugin::MessageKind::Play: ReceiveMove(slot, m.rest, reply); break;
    case plugin::MessageKind::PlayG: ReceiveRequest(slot, GetField(m.rest, 3), reply); break;
    case plugin::MessageKind::PlayW: ReceiveResult(slot, GetField(m.rest, 1)); break;
    case plugin::MessageKind::Question:
      AnswerQuestion(slot, GetFieldInt(m.rest, 1), GetFieldInt(m.rest, 2), reply);
      break;
    case plugin::MessageKind::ActionDelay: CommitMove(slot, std::nullopt, reply); break;
    case plugin::MessageKind::Unknown: break;
  }
}

}  // namespace chess
