// BackgammonModule: the backgammon plug-in's answers to the host's calls.
#pragma once

#include "backgammon/board_painter.h"
#include "backgammon/game_dlg.h"
#include "backgammon/game_windows.h"
#include "backgammon/window_prompter.h"

#include "plugin/game_module.h"
#include "plugin/invitation.h"
#include "plugin/match_log.h"
#include "ui/plugin_windows.h"

#include <memory>

namespace backgammon {

// ---- The deliverable ----

// BackgammonModule is the composition root of the backgammon plug-in: it sets up the
// host's controls, owns the windows once they exist, and hands each call to the game.
class BackgammonModule final : public plugin::GameModule {
 public:
  std::string_view GameFolderName() const override { return "backgammon\\"; }
  std::string_view OptionsKeyName() const override { return "Backgammon"; }
  std::int32_t MatchNumber() const override { return 0; }

  void InitDLL(plugin::CommandList& reply) override;
  // Lays out the board for the image's size and loads the picture set. A picture that
  // cannot be loaded ends the call with the size answered and the last whole set (or none)
  // in place, so the board is never painted from half a set.
  void Init3D(std::int32_t size[2], GpObject paintBox, GpObject image) override;
  void Clear3D(plugin::CommandList& reply) override;
  void SmallPos(std::int32_t slot, std::string& path, std::string& caption) override;
  void PaintComb(std::string& path, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom, std::string_view caption, std::uint8_t flags,
                 std::int32_t variant) override;
  void SetImage(std::string_view backgroundSet, std::string_view buttonSet) override {
    windows_.SetImage(backgroundSet, buttonSet);
  }
  void NormalizeModal() override { ui::PluginWindows::NormalizeModal(); }
  void SetState(std::uint8_t state, plugin::CommandList& reply) override;
  void Initgame(std::int32_t slot, std::string_view gameText, std::string_view resumeText,
                plugin::CommandList& reply) override;

  // The game flow: messages, the host's buttons, the clock and the saved transcript.
  void GameProcess(std::int32_t slot, std::string_view message,
                   plugin::CommandList& reply) override;
  void Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply) override;
  void CheckTimer(std::int32_t slot, plugin::CommandList& reply) override;
  void SaveGame(std::int32_t slot, std::string_view ratings) override;

  // The pointer on the board.
  void MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t button,
                 plugin::CommandList& reply) override;
  void MouseUp(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t button,
               plugin::CommandList& reply) override;
  void MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y,
                 plugin::CommandList& reply) override;
  void MouseDbl(std::int32_t slot, std::int32_t x, std::int32_t y,
                plugin::CommandList& reply) override;

  // Invitations: the host's dialog filled, read back, summarised and inverted.
  void GetInv(plugin::CommandList& reply) override;
  void SetInvData(std::string_view invitation, plugin::CommandList& reply) override;
  void GetInvData(std::string_view dialogValues, std::string& invitation,
                  plugin::CommandList& reply) override;
  void GetInvSumm(std::string_view invitation, std::string& reply) override;
  void InvertInv(std::string_view invitation, std::string& reply) override;

  // The match log: finished games merged into "match.log" in the game folder.
  void AddHist(std::string_view localPlayer, std::string_view history) override;
  // Once the host has said it speaks the new history format (the NewFormat verb of the
  // game messages), finished games are logged with their variant, for as long as we are
  // loaded.
  void UseNewHistoryFormat() { newHistoryFormat_ = true; }

  // The rating calculator, one window reused by every call.
  void GetElo(std::string_view first, std::string_view second, std::int32_t games,
              bool extended) override;

 private:
  plugin::InvitationDefaults InvitationStart();

  ui::PluginWindows windows_;                 // the skin store and the message box
  TGameDLg assets_;                           // the board's pictures
  BoardPainter painter_;                      // the board view the game logic talks to
  WindowPrompter prompter_;                   // the flow's questions in the message box
  std::unique_ptr<GameWindows> gameWindows_;  // dice statistics and move list, InitDLL to Clear3D
  // The variant value of the last sent invitation shown; unlike the match length it is not
  // a setting, so every load starts from plain backgammon.
  int inviteOptions_ = 0;
  bool newHistoryFormat_ = false;
};

// The set-up commands InitDLL sends after "Ver:", from the current settings.
void AppendSetupCommands(plugin::CommandList& reply);

}  // namespace backgammon
