#include "chess/chess_requests.h"

#include "chess/chess_clock.h"
#include "chess/chess_game.h"
#include "chess/chess_game_end.h"
#include "chess/chess_prompter.h"
#include "chess/chess_settings.h"
#include "chess/chess_view.h"

#include "plugin/frame.h"
#include "plugin/host_message.h"

#include <string>

namespace chess {
namespace {

// Question numbers of the host's questions.
constexpr std::int32_t ResignQuestion = 1;
constexpr std::int32_t DrawQuestion = 2;

// Requests and their answers belong to a running game and to its players: after the end
// (a flag fell while a question was open, say) a late answer must not report a second
// result, and an onlooker has nothing to give up or offer.
bool RequestsCount(const TGame& game) {
  return game.Turn != 0 && (game.WhiteLocal || game.BlackLocal);
}

const std::string& OpponentName(const TGame& game) {
  return game.WhiteLocal ? game.BlackName : game.WhiteName;
}

void SendToOpponent(std::int32_t slot, std::string_view word, plugin::CommandList& reply) {
  const TGame& game = Game(slot);
  reply.Add("SendG", game.GameId, OpponentName(game), word);
}

// The local side accepted the opponent's resignation: the win is its own to report.
void AnswerResignation(std::int32_t slot, bool accepted, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  if (!RequestsCount(game)) return;
  if (!accepted) {
    SendToOpponent(slot, "ResignNo", reply);
    return;
  }
  SendWin(slot, game.WhiteLocal ? ScoreBlackResigns : ScoreWhiteResigns, reply);
  game.PgnResult = game.WhiteLocal ? "1-0:abandonned" : "0-1:abandonned";
  game.Turn = 0;
}

void AnswerDrawOffer(std::int32_t slot, bool accepted, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  if (!RequestsCount(game)) return;
  if (!accepted) {
    SendToOpponent(slot, "DrawNo", reply);
    return;
  }
  SendWin(slot, DrawScore(DrawAgreed), reply);
  game.PgnResult = "1/2-1/2";
  game.Turn = 0;
}

// Asks the local user whether to send a request; unless refused, it goes to the opponent
// and its button stays off until the answer.
void OfferRequest(std::int32_t slot, std::string_view question, std::string_view word,
                  std::string_view button, plugin::CommandList& reply) {
  if (plugin::Frame().modalActive || !RequestsCount(Game(slot))) return;
  if (ThePrompter().Ask(question, AskYesNo) == AnswerNo) return;
  SendToOpponent(slot, word, reply);
  reply.Rtti("MainForm", button, "Enabled", false);
}

}  // namespace

void ReceiveRequest(std::int32_t slot, std::string_view word, plugin::CommandList& reply) {
  TGame& game = Game(slot);
  if ((word == "Resign" || word == "Draw") && !RequestsCount(game)) return;
  if (word == "Resign") {
    AddRequestGrace(game);
    const int answer =
        ThePrompter().Ask("Your opponent wants to resign\r\nDo you accept ?", AskYesNoKeysOff);
    AnswerResignation(slot, answer == AnswerYes, reply);
  } else if (word == "ResignNo") {
    reply.Rtti("MainForm", "GameB6", "Enabled", true);
    reply.Add("Event", "Your opponent refuse your resignation");
  } else if (word == "Draw") {
    AddRequestGrace(game);
    reply.Add("Question", slot, DrawQuestion,
              "Your opponent asks for draw game\r\nDo you accept ?");
  } else if (word == "DrawNo") {
    reply.Rtti("MainForm", "GameB3", "Enabled", true);
    reply.Add("Event", "Your opponent refuse the draw proposal");
  }
}

void AnswerQuestion(std::int32_t slot, std::int32_t number, std::int32_t answer,
                    plugin::CommandList& reply) {
  if (number == ResignQuestion) AnswerResignation(slot, answer == AnswerYes, reply);
  else if (number == DrawQuestion) AnswerDrawOffer(slot, answer == AnswerYes, reply);
}

void ReceiveResult(std::int32_t slot, std::string_view score) {
  if (!score.empty()) Game(slot).PgnResult = PgnResultForNotice(score);
}

void Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply) {
  const plugin::ActionCode action = plugin::SplitAction(code);
  ChessSettings& settings = Settings();
  switch (action.control) {
    case 1:
      settings.move = action.selected;
      // The help shows on the board on the screen; switched off, the calling slot's board
      // is painted without it.
      if (settings.move) View().ShowMoveHelp(1);
      else View().RepaintBoard(slot);
      break;
    case 2: ThePrompter().ChangeOptions(reply); break;
    case 3: OfferRequest(slot, "Do you want to ask a draw?", "Draw", "GameB3", reply); break;
    case 4: settings.sound = action.selected; break;
    case 5:
      settings.confirm = action.selected;
      reply.Add("RightClick", settings.confirm ? 0 : 1);
      break;
    case 6: OfferRequest(slot, "Do you want to resign?", "Resign", "GameB6", reply); break;
    case 100:
      settings.lastMove = !settings.lastMove;
      View().RepaintBoard(1);
      reply.Rtti("MenuDlg", "M26", "checked", settings.lastMove);
      break;
    default: break;
  }
}

}  // namespace chess
