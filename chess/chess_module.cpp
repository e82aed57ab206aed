#include "chess/chess_module.h"

#include "chess/chess_game.h"
#include "chess/chess_pgn.h"
#include "chess/chess_settings.h"
#include "chess/chess_setup.h"

#include "platform/host_controls.h"
#include "platform/picture_error.h"
#include "plugin/frame.h"
#include "plugin/sound_list.h"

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
  AppendSetupCommands(reply);
}

// The on-screen board is slot 1's. Without controls (the options changed) the ones of the
// last call stay; every picture is loaded and scaled again for the new square size.
void ChessModule::Init3D(std::int32_t size[2], GpObject paintBox, GpObject image) {
  if (image != nullptr)
    painter_.Attach(platform::WindowOfHandle(image), platform::WindowOfHandle(paintBox));
  auto [width, height] = plugin::BoardImageSize();
  const ChessSettings& settings = Settings();
  const ChessLayout layout = LayoutFor(width, height, settings.max);
  try {
    assets_.LoadAssets(plugin::Frame().hostFolder, settings.board, settings.max, layout.SquareSize);
  } catch (const platform::PictureError&) {
    // The set held is still whole and drawn at the layout it was loaded for.
    return;
  }
  painter_.SetAssets(&assets_);
  painter_.SetLayout(layout);
  painter_.OrientBoard(1);
  try {
    painter_.PaintChessBoard(1, 0, 0, false);
  } catch (const std::exception&) {
    // A failed paint leaves the board as it was; the next paint tries again.
  }
  size[0] = width;
  size[1] = height;
}

void ChessModule::Clear3D(plugin::CommandList&) {
  SaveSettings(plugin::Frame().optionsKey);
  plugin::ReleaseSounds();
  SetView(nullptr);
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

// A piece may be picked up on a running game's board when the side to move is played here
// and no move of it waits for confirmation or a promotion choice.
bool MayPickUp(std::int32_t slot) {
  if (slot == ScratchSlot || !ValidSlot(slot)) return false;
  const TGame& game = Game(slot);
  if (game.Turn == 0 || game.ConfirmPending || game.PromotionPending) return false;
  return game.Turn == White ? game.WhiteLocal : game.BlackLocal;
}

}  // namespace

void ChessModule::MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t,
                            plugin::CommandList&) {
  if (!MayPickUp(slot)) return;
  // A second press without a release first puts the held piece back, or its square would
  // stay empty on the board.
  if (!painter_.Selection.IsNone()) PutBack(slot);
  painter_.PickUp(slot, PointToSquare(painter_.Layout(), Game(slot), x, y), Settings().move);
}

void ChessModule::MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y,
                            plugin::CommandList&) {
  if (MayPickUp(slot) && painter_.Dragging()) painter_.DragTo(x, y);
}

void ChessModule::MouseUp(std::int32_t slot, std::int32_t, std::int32_t, std::uint8_t,
                          plugin::CommandList&) {
  PutBack(slot);
}

void ChessModule::PutBack(std::int32_t slot) {
  painter_.TakeOff();
  if (painter_.Selection.IsNone() || !ValidSlot(slot)) return;
  painter_.Selection = {};
  painter_.PaintChessBoard(slot, 0, 0, false);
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
