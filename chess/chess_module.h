// ChessModule: the chess plug-in's answers to the host's calls.
#pragma once

#include "chess/chess_painter.h"
#include "chess/chess_prompter.h"

#include "plugin/game_module.h"
#include "plugin/invitation.h"
#include "plugin/match_log.h"
#include "ui/plugin_windows.h"

namespace chess {

// ---- The deliverable ----

// ChessModule is the composition root of the chess plug-in: it sets up the host's controls,
// owns the windows once they exist, and hands each call to the game.
class ChessModule final : public plugin::GameModule {
 public:
  std::string_view GameFolderName() const override { return "Chess\\"; }
  std::string_view OptionsKeyName() const override { return "Chess"; }
  std::int32_t MatchNumber() const override { return 2; }

  void InitDLL(plugin::CommandList& reply) override;
  void Init3D(std::int32_t size[2], GpObject paintBox, GpObject image) override;
  void Clear3D(plugin::CommandList& reply) override;
  void Repaint(std::int32_t value) override;
  void SetImage(std::string_view backgroundSet, std::string_view buttonSet) override {
    windows_.SetImage(backgroundSet, buttonSet);
  }
  void NormalizeModal() override { ui::PluginWindows::NormalizeModal(); }

  // One game: set-up of a new or resumed game, and its PGN record.
  void Initgame(std::int32_t slot, std::string_view gameText, std::string_view resumeText,
                plugin::CommandList& reply) override;
  void SaveGame(std::int32_t slot, std::string_view ratings) override;
  // The game's flow: messages, the clock's ticks and the host's buttons.
  void GameProcess(std::int32_t slot, std::string_view message,
                   plugin::CommandList& reply) override;
  void CheckTimer(std::int32_t slot, plugin::CommandList& reply) override;
  void Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply) override;
  void SmallPos(std::int32_t slot, std::string& path, std::string& caption) override;

  // The pointer on the board: on the local player's turn a piece of the side to move is
  // picked up, dragged and dropped (the move's commit); a press cancels a shown move.
  void MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t button,
                 plugin::CommandList& reply) override;
  void MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y,
                 plugin::CommandList& reply) override;
  void MouseUp(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t button,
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

  // The rating calculator, one window reused by every call.
  void GetElo(std::string_view first, std::string_view second, std::int32_t games,
              bool extended) override;

 private:
  plugin::InvitationDefaults InvitationStart();
  // The piece held is taken off the paint box and its square and the move help repainted.
  void PutBack(std::int32_t slot);

  // The "Preferences" action: the options dialog, and what "Ok" changes.
  void ChangeOptions(plugin::CommandList& reply);

  // The logic's questions go to the message box, "Preferences" to the options dialog.
  class WindowPrompter final : public Prompter {
   public:
    explicit WindowPrompter(ChessModule& module) : module_(module) {}
    int Ask(std::string_view text, std::uint16_t buttons) override;
    void ChangeOptions(plugin::CommandList& reply) override { module_.ChangeOptions(reply); }

   private:
    ChessModule& module_;
  };

  ui::PluginWindows windows_;  // the skin store and the message box
  WindowPrompter prompter_{*this};
  TGameDLg assets_;  // the board's pictures, scaled for the last Init3D
  ChessPainter painter_;
};

// The set-up commands InitDLL sends after "Ver:", from the current settings.
void AppendSetupCommands(plugin::CommandList& reply);

}  // namespace chess
