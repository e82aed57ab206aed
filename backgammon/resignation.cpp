#include "backgammon/resignation.h"

#include "backgammon/cube_rules.h"
#include "backgammon/game_flow.h"
#include "backgammon/prompter.h"
#include "backgammon/status_texts.h"

#include "plugin/frame.h"

#include <string>

namespace backgammon {

namespace {

constexpr char kLineBreak[] = "\r\n";
constexpr char kHalf[] = "\xBD";  // the one-byte "1/2" of the ANSI code page

bool IsLevel(int level) {
  return level == ResignSingle || level == ResignGammon || level == ResignBackgammon ||
         level == ResignMatch;
}

// A game is being played in the slot: a resignation or an abandon has something to end.
bool IsRunning(const TGame& game) {
  return game.Turn != 0 && game.State != StateNone && game.State != StateGameOver &&
         game.State != StateMatchOver;
}

// A level the game allows: the entire match only in a match of a length.
bool IsOfferableLevel(const TGame& game, int level) {
  return IsLevel(level) && !(level == ResignMatch && IsUnlimited(game));
}

void SendToOpponent(const TGame& game, plugin::CommandList& reply, std::string_view verb) {
  reply.Add("SendG", game.GameId, OtherPlayerName(game), verb);
}

void ResignButton(plugin::CommandList& reply, bool enabled) {
  reply.Rtti("MainForm", "GameB11", "Enabled", enabled);
}

// `winner` wins the resigned game at `level`: the level's points (or the whole match).
void ResignWin(TGame& game, int winner, int level) {
  const int points = level * CubeValue(game.Cube);
  int& score = winner == SideWhite ? game.WhiteScore : game.BlackScore;
  const int before = score;
  score = level == ResignMatch ? game.MatchLength : score + points;
  Shared().ResultPoints = winner == SideWhite ? points : -points;
  Shared().ResultGain = score - before;
  Shared().ResultKind = "Resign";
}

// The game ends after a resignation: the answer so far reaches the host first, then the
// end of the game forms the rest, and the status of what follows it (the next game's first
// turn, or the end of the match) closes the answer, since the host last heard "End of Game".
void EndResignedGame(std::int32_t slot, TGame& game, plugin::CommandList& reply) {
  reply.Append(StatusCommands(game));
  plugin::PushToHost(reply);
  reply.Clear();
  Shared().PendingCommands.Clear();
  EnterState(slot, StateGameOver, false);
  reply.Append(Shared().PendingCommands);
  Shared().PendingCommands.Clear();
  reply.Append(StatusCommands(game));
}

std::string ResignQuestion(const TGame& game, int level) {
  const int value = CubeValue(game.Cube);
  std::string text = std::string("Your opponent wants to resign") + kLineBreak;
  switch (level) {
    case ResignSingle: text += "A single game and " + std::to_string(value) + " pt(s)"; break;
    case ResignGammon: text += "A gammon  and " + std::to_string(2 * value) + " pts"; break;
    case ResignBackgammon: text += "A backgammon " + std::to_string(3 * value) + " pts"; break;
    default: text += "the entire match"; break;
  }
  return text + kLineBreak + "Do you accept ?";
}

}  // namespace

// ---- Resignation with a level ----

void OfferResignation(std::int32_t slot, plugin::CommandList& reply) {
  TGame* found = GameAt(slot);
  if (found == nullptr || plugin::Frame().modalActive) return;
  TGame& game = *found;
  if (IsObserver(game) || game.Turn == 0) return;
  if (game.State != StateRollOrDouble && game.State != StateCheckerMove &&
      game.State != StateMoveDone)
    return;
  SharedState& shared = Shared();
  shared.ResignDialogOpen = true;
  if (game.State == StateRollOrDouble && !CanDouble(game)) {
    // Entered again, so that a player who must roll now rolls: the turn is negated twice.
    shared.PendingCommands.Clear();
    game.Turn = -game.Turn;
    EnterState(slot, StateRollOrDouble, false);
    reply.Append(shared.PendingCommands);
    shared.PendingCommands.Clear();
  }
  plugin::PushToHost(reply);
  reply.Clear();
  ResignChoices choices;
  choices.GammonsDisabled = game.Jacoby && game.Cube == 0;
  choices.MatchDisabled = game.MatchLength == 99999;
  const int level = ThePrompter().ChooseResignLevel(game, choices);
  shared.ResignDialogOpen = false;
  const bool allowed =
      IsOfferableLevel(game, level) && !(choices.MatchDisabled && level == ResignMatch) &&
      !(choices.GammonsDisabled && (level == ResignGammon || level == ResignBackgammon));
  if (!allowed || !IsRunning(game)) return;
  SendToOpponent(game, reply, "ResignBG:" + std::to_string(level));
  ResignButton(reply, false);
  game.WaitingReply = true;
  game.OfferedLevel = level;
  reply.Append(StatusCommands(game));
}

void ReceiveResignation(std::int32_t slot, int level, plugin::CommandList& reply) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return;
  TGame& game = *found;
  if (IsObserver(game) || !IsRunning(game) || !IsOfferableLevel(game, level)) return;
  const std::uint16_t answer = ThePrompter().Ask(ResignQuestion(game, level), AskYesNoKeysOff, {});
  if (!IsRunning(game)) return;
  if (answer != AnswerFirst) {
    SendToOpponent(game, reply, "ResignBGA:0");
    return;
  }
  if (IsSelfPlay(game)) {
    game.WaitingReply = false;
    ResignButton(reply, true);
  } else {
    const std::string verb = "ResignBGA:" + std::to_string(level);
    SendToOpponent(game, reply, verb);
    reply.Add("SendW", game.GameId, OtherPlayerName(game), verb);
  }
  ResignWin(game, game.WhiteLocal ? SideWhite : SideBlack, level);
  EndResignedGame(slot, game, reply);
}

void ReceiveResignationAnswer(std::int32_t slot, int level, plugin::CommandList& reply) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return;
  TGame& game = *found;
  // Only an offer of ours can be answered; anything else would hand a peer the game.
  if (!game.WaitingReply || IsObserver(game)) return;
  game.WaitingReply = false;
  ResignButton(reply, true);
  if (level == 0 || !IsRunning(game)) {
    if (level == 0) {
      plugin::PushToHost(reply);
      reply.Clear();
      ThePrompter().Notice("Your opponent declines your resignation");
      // The game goes on: the host stops showing that a reply is awaited.
      reply.Append(StatusCommands(game));
    }
    return;
  }
  // The level is the one offered, whatever the answer names.
  ResignWin(game, game.WhiteLocal ? SideBlack : SideWhite, game.OfferedLevel);
  EndResignedGame(slot, game, reply);
}

void ObserveResignation(std::int32_t slot, std::int32_t gameId, std::string_view resigner,
                        int level, plugin::CommandList& reply) {
  TGame* found = GameAt(slot);
  if (found == nullptr) return;
  TGame& game = *found;
  if (!IsObserver(game) || gameId != game.GameId || !IsRunning(game)) return;
  if (resigner != game.WhiteName && resigner != game.BlackName) return;
  game.WaitingReply = false;
  ResignButton(reply, true);
  if (level == 0 || !IsOfferableLevel(game, level)) return;
  ResignWin(game, resigner == game.WhiteName ? SideBlack : SideWhite, level);
  EndResignedGame(slot, game, reply);
}

// ---- Abandon ----

void OfferAbandon(std::int32_t slot, plugin::CommandList& reply) {
  TGame* game = GameAt(slot);
  if (game == nullptr || plugin::Frame().modalActive || IsObserver(*game)) return;
  if (ThePrompter().Ask("Do you want to resign?", AskYesNo, {}) != AnswerFirst) return;
  SendToOpponent(*game, reply, "Resign");
  reply.Rtti("MainForm", "GameB6", "Enabled", "0");
}

void ReceiveAbandon(std::int32_t slot, plugin::CommandList& reply) {
  TGame* game = GameAt(slot);
  if (game == nullptr || IsObserver(*game)) return;
  const std::uint16_t answer = ThePrompter().Ask(
      std::string("Your opponent wants to resign") + kLineBreak + "Do you accept ?",
      AskYesNoKeysOff, {});
  AnswerAbandon(slot, answer == AnswerFirst, reply);
}

void AnswerAbandon(std::int32_t slot, bool accepted, plugin::CommandList& reply) {
  TGame* game = GameAt(slot);
  if (game == nullptr || IsObserver(*game)) return;
  if (!accepted) {
    SendToOpponent(*game, reply, "ResignNo");
    return;
  }
  reply.Add("Send", "Win", game->GameId, game->WhiteLocal ? "99-0" : "0-99");
  game->Turn = 0;
}

void AbandonDeclined(plugin::CommandList& reply) {
  reply.Rtti("MainForm", "GameB6", "Enabled", "1");
  reply.Add("Event", "Your opponent refuse your resignation");
}

// ---- Draw ----

void OfferDraw(std::int32_t slot, plugin::CommandList& reply) {
  TGame* game = GameAt(slot);
  if (game == nullptr || plugin::Frame().modalActive || IsObserver(*game)) return;
  if (ThePrompter().Ask("Do you want to ask a draw?", AskYesNo, {}) != AnswerFirst) return;
  SendToOpponent(*game, reply, "Draw");
  reply.Rtti("MainForm", "GameB3", "Enabled", "0");
}

void ReceiveDraw(std::int32_t slot, plugin::CommandList& reply) {
  TGame* game = GameAt(slot);
  if (game == nullptr || IsObserver(*game)) return;
  reply.Add("Question", slot, "2",
            std::string("Your opponent asks for draw game") + kLineBreak + "Do you accept ?");
}

void AnswerDraw(std::int32_t slot, bool accepted, plugin::CommandList& reply) {
  TGame* game = GameAt(slot);
  if (game == nullptr || IsObserver(*game)) return;
  if (!accepted) {
    SendToOpponent(*game, reply, "DrawNo");
    return;
  }
  reply.Add("Send", "Win", game->GameId, std::string(kHalf) + "-0");
  game->Turn = 0;
}

void DrawDeclined(plugin::CommandList& reply) {
  reply.Rtti("MainForm", "GameB3", "Enabled", "1");
  reply.Add("Event", "Your opponent refuse the draw proposal");
}

}  // namespace backgammon
