#include "backgammon/initgame.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/backgammon_setup.h"
#include "backgammon/board_view.h"
#include "backgammon/position_text.h"
#include "backgammon/record_check.h"
#include "backgammon/status_texts.h"

namespace backgammon {

bool BeginInitgame(std::int32_t slot, std::string_view startText, std::string_view resumeText) {
  TGame* game = GameAt(slot);
  if (game == nullptr) return false;
  const bool resumed = !resumeText.empty();
  SetupFromStartText(*game, startText, !resumed);
  // A resumed position is whatever its text says, faults included; the flow's re-entry of
  // the state read is the transition that answers for it. A new game is made by the set-up
  // alone and comes out whole from any start text.
  if (resumed) ReadResumeText(*game, resumeText);
  else BACKGAMMON_EXPECT_CONSISTENT(CheckNewGame(*game));
  return true;
}

void FinishInitgame(std::int32_t slot, std::string_view resumeText, plugin::CommandList& reply) {
  const TGame* game = GameAt(slot);
  if (game == nullptr) return;
  const bool newGame = resumeText.empty();
  const BackgammonSettings& settings = Settings();
  SharedState& shared = Shared();

  TheBoardView().PaintBoard(slot, -1);
  if (slot != 0) reply.Append(StatusCommands(*game));
  if (newGame) reply.Add("TimerON", "0");
  reply.Add("MoveHeader", "0", "Move Number", "", "3", "20");
  reply.Add("MoveHeader", "1", "White", "White", "10", "50");
  reply.Add("MoveHeader", "2", "Black", "Black", "10", "50");
  reply.Rtti("MainForm", "GameB11", "Enabled", !IsObserver(*game));

  shared.AutoRoll = settings.autoRool;
  shared.AutoBearOff = false;
  reply.Rtti("Menudlg", "M28", "Checked", shared.AutoBearOff);
  reply.Rtti("MainForm", "GameB16", "selected", shared.AutoRoll);
  reply.Rtti("Menudlg", "M26", "Checked", settings.autoRoolND);
  reply.Rtti("Menudlg", "M27", "Checked", settings.autoMove);
  reply.Add("MoveHeader", "End");

  const bool playing = game->WhiteLocal || game->BlackLocal;
  reply.Rtti("MainForm", "GameB3", "Enabled", playing);
  reply.Rtti("MainForm", "GameB6", "Enabled", playing);

  // The host gets its resume text back. A "|" in it would start a command of its own, so
  // it is dropped: a resume text is a position the server stored, which a peer wrote.
  if (!newGame) reply.Add(StripBars(resumeText));
}

void InitgameSlot(std::int32_t slot, std::string_view startText, std::string_view resumeText,
                  plugin::CommandList& reply) {
  if (BeginInitgame(slot, startText, resumeText)) FinishInitgame(slot, resumeText, reply);
}

}  // namespace backgammon
