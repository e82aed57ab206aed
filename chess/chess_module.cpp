#include "chess/chess_module.h"

#include "chess/chess_clock.h"
#include "chess/chess_flow.h"
#include "chess/chess_game.h"
#include "chess/chess_options_effects.h"
#include "chess/chess_pgn.h"
#include "chess/chess_requests.h"
#include "chess/chess_settings.h"
#include "chess/chess_setup.h"

#include "platform/host_controls.h"
#include "platform/picture_error.h"
#include "plugin/frame.h"
#include "plugin/sound_list.h"
#include "ui/dlg_message_g.h"

#include <string>
#include <utility>

namespace chess {

void AppendSetupCommands(plugin::CommandList& reply) {
  const ChessSettings& settings = Settings();

  reply.Add("Menu", plugin::Frame().gameFolder + "Menu.dat");
  reply.Rtti("MainForm", "GameB1", "caption", "Show Moves");
  reply.Rtti("MainForm", "GameB2", "caption", "Preferences");
  reply.Rtti("MainForm", "GameB4", "caption", "Sound");
  reply.Rtti("MainForm", "GameB5", "caption", "Confirmation");
  reply.Rtti("MainForm", "GameB5", "selected", settings.confirm);
  reply.Rtti("MainForm", "GameB4", "selected", settings.sound);
  reply.Rtti("MainForm", "GameB1", "selected", settings.move);
  reply.Rtti("MenuDlg", "M26", "checked", settings.lastMove);
  reply.Rtti("MainForm", "GameB6", "caption", "Resign");
  reply.Rtti("MainForm", "GameB3", "caption", "Ask Draw");
  for (int n = 1; n <= 10; ++n)
    reply.Rtti("MainForm", "GameB" + std::to_string(n), "Visible", n <= 6 ? "1" : "0");
  reply.Rtti("MainForm", "GameB4", "Group", "-2");
  reply.Rtti("MainForm", "GameB5", "Group", "-3");
  reply.Rtti("MainForm", "GameB1", "Group", "-4");
  reply.Rtti("MainForm", "GameB4", "ImageType", "3");
  reply.Rtti("MainForm", "GameB5", "ImageType", "3");
  reply.Rtti("MainForm", "GameB1", "ImageType", "3");
  reply.Rtti("MainForm", "FrameMoves", "width", "150");
  reply.Rtti("MainForm", "FrameMoveSep", "Visible", "1");
  reply.Rtti("Mainform", "PaintboxCLock", "Visible", "1");
  reply.Add("RightClick", settings.confirm ? "0" : "1");
  reply.Rtti("MainForm", "GameData", "caption", "");
  reply.Rtti("MainForm", "GameData2", "caption", "");
  reply.Rtti("MainForm", "GameData3", "caption", "");
  reply.Rtti("InvDLg", "FrameInv1", "Visible", "1");
  reply.Rtti("InvDLg", "FrameInv2", "Visible", "1");
  reply.Add("Layer", "201", "cw.bmp");
  reply.Add("Layer", "202", "cb.bmp");
  reply.Add("RefreshImg");
}

void ChessModule::InitDLL(plugin::CommandList& reply) {
  const plugin::FrameState& frame = plugin::Frame();
  ui::BackgroundSetName().clear();
  windows_.Create(frame.hostFolder);
  plugin::LoadSounds(frame.gameFolder,
                     {"piece.wav", "check.wav", "Mate.wav", frame.hostFolder + "data\\beep.wav"});
  plugin::SetBeepIndex(3);
  plugin::SetSoundSwitch(&Settings().sound);
  LoadSettings(frame.optionsKey, DefaultPgnFile());
  painter_.SetAssets(&assets_);
  SetView(&painter_);
  SetPrompter(&prompter_);
  AppendSetupCommands(reply);
}

// The on-screen board is slot 1's. Without controls (the options changed) the ones of the
// last call stay; every picture is loaded and scaled again for the new square size.
void ChessModule::Init3D(std::int32_t size[2], GpObject paintBox, GpObject image) {
  if (image != nullptr)
    painter_.Attach(platform::WindowOfHandle(image), platform::WindowOfHandle(paintBox));
  painter_.SetAssets(&assets_);
  if (!painter_.Prepare()) return;
  auto [width, height] = plugin::BoardImageSize();
  size[0] = width;
  size[1] = height;
}

void ChessModule::Clear3D(plugin::CommandList&) {
  SaveSettings(plugin::Frame().optionsKey);
  plugin::ReleaseSounds();
  SetView(nullptr);
  SetPrompter(nullptr);
  painter_.Release();
  assets_.Release();
  windows_.Release();
}

void ChessModule::Repaint(std::int32_t) { painter_.Repaint(); }

void ChessModule::SmallPos(std::int32_t slot, std::string& path, std::string& caption) {
  caption.clear();
  if (!ValidSlot(slot)) return;
  std::string written = chess::SmallPos(painter_, slot, plugin::Frame().hostFolder);
  if (!written.empty()) path = std::move(written);
}

// ---- The pointer ----

namespace {

// A slot whose board the local user may act on now: a game slot, the side to move played here.
bool LocalTurnOn(std::int32_t slot) {
  return slot != ScratchSlot && ValidSlot(slot) && IsLocalTurn(Game(slot));
}

}  // namespace

void ChessModule::MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t,
                            plugin::CommandList& reply) {
  if (!LocalTurnOn(slot)) return;
  const TGame& game = Game(slot);
  if (Settings().confirm && game.ConfirmPending) {
    CancelPending(slot, reply);
    return;
  }
  // The chooser is answered by the release.
  if (game.PromotionPending || game.ConfirmPending) return;
  // A second press without a release first puts the held piece back, or its square would
  // stay empty on the board.
  if (!painter_.Selection.IsNone()) PutBack(slot);
  painter_.PickUp(slot, PointToSquare(painter_.Layout(), game, x, y), Settings().move);
}

void ChessModule::MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y,
                            plugin::CommandList&) {
  if (LocalTurnOn(slot) && painter_.Dragging()) painter_.DragTo(x, y);
}

void ChessModule::MouseUp(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t,
                          plugin::CommandList& reply) {
  if (slot == ScratchSlot || !ValidSlot(slot)) return;
  if (LocalTurnOn(slot))
    CommitMove(slot, PointToSquare(painter_.Layout(), Game(slot), x, y), reply);
  // The game stopped while the piece was held (a flag fell, the game was given up): it goes
  // back to its square rather than hang over the board.
  else PutBack(slot);
}

void ChessModule::PutBack(std::int32_t slot) {
  painter_.TakeOff();
  if (painter_.Selection.IsNone() || !ValidSlot(slot)) return;
  painter_.Selection = {};
  painter_.PaintChessBoard(slot, 0, 0, false);
}

// ---- The game's flow ----

void ChessModule::GameProcess(std::int32_t slot, std::string_view message,
                              plugin::CommandList& reply) {
  if (slot != ScratchSlot && ValidSlot(slot)) chess::GameProcess(slot, message, reply);
}

void ChessModule::CheckTimer(std::int32_t slot, plugin::CommandList& reply) {
  if (slot != ScratchSlot && ValidSlot(slot)) chess::CheckTimer(slot, reply);
}

void ChessModule::Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply) {
  if (slot != ScratchSlot && ValidSlot(slot)) chess::Action(slot, code, reply);
}

void ChessModule::ChangeOptions(plugin::CommandList& reply) {
  // A new board or Max is laid out and loaded again as the host's Init3D does, on the
  // controls already attached.
  chess::ChangeOptions(
      assets_.BoardName,
      [this] {
        std::int32_t size[2] = {0, 0};
        Init3D(size, nullptr, nullptr);
      },
      reply);
}

int ChessModule::WindowPrompter::Ask(std::string_view text, std::uint16_t buttons) {
  return ui::AskUser(text, buttons);
}

// Slots outside the eleven records are not games of ours: nothing is done for them. A
// history is cut at the longest game there can be (four bytes a ply).
void ChessModule::Initgame(std::int32_t slot, std::string_view gameText,
                           std::string_view resumeText, plugin::CommandList& reply) {
  if (ValidSlot(slot))
    SetUpGame(slot, gameText, resumeText.substr(0, 4 * std::size_t{MaxGamePlies}), reply);
}

void ChessModule::SaveGame(std::int32_t slot, std::string_view ratings) {
  if (ValidSlot(slot)) chess::SaveGame(slot, ratings);
}

// ---- Invitations ----

namespace {
constexpr plugin::InvitationGame kInvitations = plugin::InvitationGame::Chess;
}  // namespace

plugin::InvitationDefaults ChessModule::InvitationStart() {
  return {Settings().time1, Settings().time2};
}

void ChessModule::GetInv(plugin::CommandList& reply) { plugin::AppendGetInv(kInvitations, reply); }

void ChessModule::SetInvData(std::string_view invitation, plugin::CommandList& reply) {
  plugin::AppendSetInvData(kInvitations, invitation, InvitationStart(), reply);
}

void ChessModule::GetInvData(std::string_view dialogValues, std::string& invitation,
                             plugin::CommandList& reply) {
  plugin::ReadInvitationDialog(kInvitations, dialogValues, invitation, InvitationStart(), reply);
}

void ChessModule::GetInvSumm(std::string_view invitation, std::string& reply) {
  reply = plugin::InvitationSummary(kInvitations, invitation);
}

void ChessModule::InvertInv(std::string_view invitation, std::string& reply) {
  reply = plugin::InvertedInvitation(invitation);
}

// ---- The match log ----

void ChessModule::AddHist(std::string_view localPlayer, std::string_view history) {
  plugin::MergeIntoMatchLog(plugin::Frame().gameFolder + "match.log", plugin::MatchLogFormat::Chess,
                            localPlayer, history);
}

// ---- The rating calculator ----

void ChessModule::GetElo(std::string_view first, std::string_view second, std::int32_t games,
                         bool extended) {
  (void)games;  // chess has no match length
  windows_.ShowElo(plugin::RatingGame::Chess, first, second, 0, extended);
}

}  // namespace chess

plugin::GameModule& plugin::TheGameModule() {
  static chess::ChessModule module;
  return module;
}
