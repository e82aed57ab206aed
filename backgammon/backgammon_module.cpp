/*
 * Answers the host's plug-in calls for backgammon, either by adding commands to the reply list the
 * host passes in or by handing the call on to the game, pointer, invitation and match-log
 * functions. InitDLL wires the module's own painter, picture set, prompter and game windows into
 * the game logic and then sends the set-up commands. Clear3D saves the settings, unhooks that
 * wiring and releases the same objects, so the game windows exist only between those two calls.
 * Results that are not commands go back through string out-parameters. The host reaches one
 * function-local static module through TheGameModule.
 */
#include "backgammon/backgammon_module.h"

#include "backgammon/actions.h"
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/board_pointer.h"
#include "backgammon/game_process.h"
#include "backgammon/thumbnails.h"
#include "backgammon/transcript.h"

#include "platform/files.h"
#include "platform/host_controls.h"
#include "platform/safe_name.h"
#include "plugin/frame.h"
#include "plugin/sound_list.h"
#include "toolkit/bmp_file.h"
#include "ui/image_x.h"

#include <exception>

namespace backgammon {

namespace {

// A button of the host's main form, shown with its caption.
void ShowButton(plugin::CommandList& reply, std::string_view button, std::string_view caption) {
  reply.Rtti("MainForm", button, "Visible", "1");
  reply.Rtti("MainForm", button, "Caption", caption);
}

// A toggle button of the host's main form: shown, captioned, in its group, with its kind of
// picture, and pressed or not. Show Moves has always named its caption in lower case.
void ShowToggle(plugin::CommandList& reply, std::string_view button,
                std::string_view captionProperty, std::string_view caption, std::string_view group,
                std::string_view imageType, bool selected) {
  reply.Rtti("MainForm", button, "Visible", "1");
  reply.Rtti("MainForm", button, captionProperty, caption);
  reply.Rtti("MainForm", button, "Group", group);
  reply.Rtti("MainForm", button, "ImageType", imageType);
  reply.Rtti("MainForm", button, "selected", selected);
}

}  // namespace

void AppendSetupCommands(plugin::CommandList& reply) {
  const BackgammonSettings& settings = Settings();
  const plugin::FrameState& frame = plugin::Frame();

  // The menu file is read from the game's own folder, not the host's.
  reply.Add("Menu", frame.gameFolder + "Menu.dat");
  reply.Rtti("MainForm", "FrameMoves", "width", "0");
  reply.Rtti("MainForm", "FrameMoveSep", "Visible", "0");
  reply.Rtti("Mainform", "PaintboxCLock", "Visible", "0");
  reply.Rtti("MainForm", "GameB4", "Visible", "0");
  reply.Rtti("MainForm", "GameB5", "Visible", "0");
  ShowToggle(reply, "GameB1", "caption", "Show Moves", "-5", "3", settings.move);
  ShowButton(reply, "GameB13", "Cancel Move");
  ShowButton(reply, "GameB12", "Double");
  ShowToggle(reply, "GameB14", "Caption", "Sound", "-4", "1", settings.sound);
  ShowToggle(reply, "GameB15", "Caption", "Confirmation", "-2", "1", settings.confirm);
  // The pressed state comes from autoRool, which LoadSettings clears on every load, so after
  // InitDLL this toggle always starts unpressed.
  ShowToggle(reply, "GameB16", "Caption", "No double", "-3", "1", settings.autoRool);
  ShowButton(reply, "GameB2", "Preferences");
  ShowButton(reply, "GameB11", "Resign");
  reply.Add("RightClick", "0");
  reply.Rtti("MainForm", "GameData", "caption", "");
  reply.Rtti("MainForm", "GameData2", "caption", "");
  reply.Rtti("MainForm", "GameData3", "caption", "");
  // Both time labels share left, font and size; only the top differs: 80 for InvTimeLT1 and 40 for
  // InvTimeLT2.
  for (const char* label : {"InvTimeLT1", "InvTimeLT2"}) {
    reply.Rtti("InvDlg", label, "Left", "16");
    reply.Rtti("InvDlg", label, "Top", std::string_view(label) == "InvTimeLT1" ? "80" : "40");
    reply.Rtti("InvDlg", label, "Font.name", "Arial");
    reply.Rtti("InvDlg", label, "Font.Size", "16");
  }
  reply.Rtti("InvDlg", "Label2", "Caption", "Unlimited");
  reply.Rtti("InvDlg", "Label2", "Left", "180");
  reply.Rtti("InvDlg", "Label2", "Top", "80");
  reply.Rtti("InvDlg", "Label2", "Font.name", "Arial");
  reply.Rtti("InvDlg", "Label2", "Font.Size", "16");
  reply.Rtti("InvDlg", "InvTimeST1", "Font.name", "Arial");
  reply.Rtti("InvDlg", "InvTimeST1", "Font.Size", "16");
  reply.Rtti("InvDlg", "FrameInv1", "Left", "176");
  reply.Rtti("InvDlg", "FrameInv1", "Width", "70");
  reply.Rtti("InvDlg", "FrameInv1", "Height", "35");
  reply.Rtti("InvDlg", "FrameInv1", "TOP", "75");
  // Keeps the spin edit's value from 1 through 21.
  reply.Rtti("InvDlg", "InvTimeST1", "MinValue", "1");
  reply.Rtti("InvDlg", "InvTimeST1", "MaxValue", "21");
  reply.Rtti("InvDLg", "invComb", "top", "42");
  reply.Rtti("InvDLg", "invCombF", "top", "40");
  reply.Rtti("InvDLg", "invCombB", "top", "40");

  // The host shows the players' checker colours from these two small pictures; a missing
  // picture only leaves the host's old one in place. A set name is a text from the store,
  // so it names a picture in "Common" and no other file.
  platform::CopyFileOver(
      frame.hostFolder + "Common\\Small" + platform::SafeFileName(settings.checkerWhite) + ".bmp",
      frame.hostFolder + "Data\\Chw.bmp");
  platform::CopyFileOver(
      frame.hostFolder + "Common\\Small" + platform::SafeFileName(settings.checkerBlack) + ".bmp",
      frame.hostFolder + "Data\\Chb.bmp");
  // Layers 201 and 202 are pointed at the files just copied over, so the copies must come first
  // for the host to read the current colours.
  reply.Add("Layer", "201", "chw.bmp");
  reply.Add("Layer", "202", "chb.bmp");
  reply.Rtti("REsumeDlg", "AskDraw1", "Visible", "0");
  reply.Rtti("REsumeDlg", "REsign1", "Caption", "Resign the Match");
  // Sent last, so the host redraws once after every change above.
  reply.Add("RefreshImg");
}

void BackgammonModule::InitDLL(plugin::CommandList& reply) {
  const plugin::FrameState& frame = plugin::Frame();
  ui::BackgroundSetName().clear();
  windows_.Create(frame.hostFolder);
  // The sounds take places 0, 1 and 2 in this order; the third comes from the host's data folder,
  // not the game folder.
  plugin::LoadSounds(frame.gameFolder,
                     {"piece.wav", "dice.wav", frame.hostFolder + "data\\beep.wav"});
  // Place 2 is the host's beep.wav loaded just above.
  plugin::SetBeepIndex(2);
  // Only the address of the sound setting is passed, so a later change to that field is seen
  // through it without another call.
  plugin::SetSoundSwitch(&Settings().sound);
  // The settings are loaded before AppendSetupCommands below, so the toggles show the stored
  // values.
  LoadSettings(frame.optionsKey);
  painter_.SetAssets(&assets_);
  SetBoardView(&painter_);
  SetPrompter(&prompter_);
  // Created before its pointer is handed to the game and before the lambdas below, which
  // dereference it when called.
  gameWindows_ = std::make_unique<GameWindows>(frame.gameFolder);
  SetGameObserver(gameWindows_.get());
  // The first action gets no window. The lambdas capture this and stay valid only until Clear3D
  // clears them.
  SetActionWindows(
      {nullptr, [this] { gameWindows_->OpenMoves(); }, [this] { gameWindows_->OpenDice(); }});
  SetNewFormatHandler([this] { UseNewHistoryFormat(); });
  AppendSetupCommands(reply);
}

void BackgammonModule::Init3D(std::int32_t size[2], GpObject paintBox, GpObject image) {
  (void)size;
  // Clears any marked target so that none carries over into the new layout.
  painter_.MarkTarget = kNoMark;
  // Without an image handle the painter keeps the windows it had.
  if (image != nullptr)
    painter_.Attach(platform::WindowOfHandle(image), platform::WindowOfHandle(paintBox));
  // The layout follows the host's board image size; the size argument is not read.
  auto [width, height] = plugin::BoardImageSize();
  const BackgammonSettings& settings = Settings();
  // The layout is worked out before loading because its Zoom picks the scale the pictures are
  // loaded at.
  const BoardLayout layout = LayoutFor(width, height);
  try {
    assets_.LoadAssets(plugin::Frame().hostFolder,
                       AssetNames{settings.board, settings.checkerWhite, settings.checkerBlack},
                       layout.Zoom);
  } catch (const platform::PictureError&) {
    // The set held is still whole and drawn at the layout it was loaded for.
    return;
  }
  // Reached only after a whole load, so the painter never gets a layout that differs from the one
  // its pictures were loaded for.
  painter_.SetAssets(&assets_);
  painter_.SetLayout(layout);
  try {
    painter_.PaintBoard(1, -1);
  } catch (const std::exception&) {
    // A failed paint leaves the board as it was; the next paint tries again.
  }
}

void BackgammonModule::Clear3D(plugin::CommandList& reply) {
  // Saved first, while the settings are still the loaded ones.
  SaveSettings(plugin::Frame().optionsKey);
  // Puts back the draw button and the game-resign caption that the set-up commands changed for a
  // match.
  reply.Rtti("REsumeDlg", "AskDraw1", "Visible", "1");
  reply.Rtti("REsumeDlg", "REsign1", "Caption", "Resign the Game");
  // Hides GameB11 through GameB16, six buttons.
  for (int n = 11; n <= 16; ++n)
    reply.Rtti("MainForm", "GameB" + std::to_string(n), "Visible", "0");
  plugin::ReleaseSounds();
  // The hooks are cleared in the reverse order InitDLL set them, and before gameWindows_ is reset,
  // so no callback can reach freed windows.
  SetActionWindows({});
  SetNewFormatHandler(nullptr);
  SetGameObserver(nullptr);
  gameWindows_.reset();
  SetPrompter(nullptr);
  SetBoardView(nullptr);
  // Released only after the game logic has stopped pointing at the painter.
  painter_.Release();
  assets_.Release();
  windows_.Release();
}

void BackgammonModule::SmallPos(std::int32_t slot, std::string& path, std::string& caption) {
  backgammon::SmallPos(painter_, assets_, slot, path, caption, plugin::Frame().hostFolder);
}

void BackgammonModule::PaintComb(std::string& path, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom, std::string_view caption,
                                 std::uint8_t flags, std::int32_t variant) {
  const std::string& hostFolder = plugin::Frame().hostFolder;
  // Only bit 0 of flags is read; for example, flags 3 passes true and flags 2 passes false.
  platform::Bitmap picture =
      CombPicture(left, top, right, bottom, caption, (flags & 1) != 0, variant, hostFolder);
  // Every call writes the same temporary file, so each picture overwrites the one before and must
  // be used before the next call.
  path = hostFolder + "\\checkers\\temp.bmp";
  // The path is already set when the write fails and PictureError is thrown.
  if (!toolkit::SaveBmpFile(path, picture)) throw platform::PictureError("cannot write " + path);
}

void BackgammonModule::SetState(std::uint8_t state, plugin::CommandList& reply) {
  // State 0 turns off resign, double and cancel move and leaves preferences available.
  if (state == 0) {
    reply.Rtti("MainForm", "GameB11", "Enabled", "0");
    reply.Rtti("MainForm", "GameB2", "Enabled", "1");
    reply.Rtti("MainForm", "GameB12", "Enabled", "0");
    reply.Rtti("MainForm", "GameB13", "Enabled", "0");
  }
  // The board shown in the host's window is slot 1's; its resign button is off for a
  // game the local user only watches.
  if (IsObserver(*GameAt(1))) reply.Rtti("MainForm", "GameB11", "Enabled", "0");
}

void BackgammonModule::Initgame(std::int32_t slot, std::string_view gameText,
                                std::string_view resumeText, plugin::CommandList& reply) {
  StartGame(slot, gameText, resumeText, reply);
}

// ---- The game flow ----

void BackgammonModule::GameProcess(std::int32_t slot, std::string_view message,
                                   plugin::CommandList& reply) {
  backgammon::GameProcess(slot, message, reply);
}

void BackgammonModule::Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply) {
  backgammon::Action(slot, code, reply);
}

void BackgammonModule::CheckTimer(std::int32_t slot, plugin::CommandList& reply) {
  backgammon::CheckTimer(slot, reply);
}

void BackgammonModule::SaveGame(std::int32_t slot, std::string_view ratings) {
  (void)ratings;
  // The ratings text is ignored, and a slot with no game saves nothing.
  if (GameAt(slot) != nullptr) SaveTranscript(slot);
}

// ---- The pointer ----

void BackgammonModule::MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y,
                                 std::uint8_t button, plugin::CommandList& reply) {
  // Whatever commands the pointer logic produces are appended to the host's reply.
  reply.Append(PointerDown(painter_, slot, x, y, button));
}

void BackgammonModule::MouseUp(std::int32_t slot, std::int32_t x, std::int32_t y,
                               std::uint8_t button, plugin::CommandList& reply) {
  reply.Append(PointerUp(painter_, slot, x, y, button));
}

void BackgammonModule::MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y,
                                 plugin::CommandList& reply) {
  (void)reply;
  // A move of the pointer sends no commands back.
  PointerMove(painter_, slot, x, y);
}

void BackgammonModule::MouseDbl(std::int32_t slot, std::int32_t x, std::int32_t y,
                                plugin::CommandList& reply) {
  reply.Append(PointerDouble(painter_, slot, x, y));
}

// ---- Invitations ----

namespace {
// Every invitation call below uses this one game kind.
constexpr plugin::InvitationGame kInvitations = plugin::InvitationGame::Backgammon;
}  // namespace

plugin::InvitationDefaults BackgammonModule::InvitationStart() {
  // The match length is read from the settings on each call, so a changed preference shows in the
  // next dialog.
  return {Settings().match, inviteOptions_};
}

void BackgammonModule::GetInv(plugin::CommandList& reply) {
  plugin::AppendGetInv(kInvitations, reply);
}

void BackgammonModule::SetInvData(std::string_view invitation, plugin::CommandList& reply) {
  plugin::AppendSetInvData(kInvitations, invitation, InvitationStart(), reply);
}

void BackgammonModule::GetInvData(std::string_view dialogValues, std::string& invitation,
                                  plugin::CommandList& reply) {
  plugin::ReadInvitationDialog(kInvitations, dialogValues, invitation, InvitationStart(), reply);
}

void BackgammonModule::GetInvSumm(std::string_view invitation, std::string& reply) {
  reply = plugin::InvitationSummary(kInvitations, invitation);
}

void BackgammonModule::InvertInv(std::string_view invitation, std::string& reply) {
  // Inverting depends on the invitation text alone, without the game kind.
  reply = plugin::InvertedInvitation(invitation);
}

// ---- The match log ----

void BackgammonModule::AddHist(std::string_view localPlayer, std::string_view history) {
  // The format is chosen on each call, so every entry after UseNewHistoryFormat has run uses the
  // new one.
  plugin::MergeIntoMatchLog(plugin::Frame().gameFolder + "match.log",
                            newHistoryFormat_ ? plugin::MatchLogFormat::BackgammonNew
                                              : plugin::MatchLogFormat::BackgammonOld,
                            localPlayer, history);
}

// ---- The rating calculator ----

void BackgammonModule::GetElo(std::string_view first, std::string_view second, std::int32_t games,
                              bool extended) {
  // 0 asks for the length the player last invited to, -1 for the match of the first table.
  int matchLength = games;
  // With a stored match of 5, games 0 gives 5; games -1 takes the first table's match length; any
  // other value, such as 7, passes through unchanged.
  if (games == 0) matchLength = Settings().match;
  if (games == -1) matchLength = Games()[1].MatchLength;
  // The same rating window is reused on each call.
  windows_.ShowElo(plugin::RatingGame::Backgammon, first, second, matchLength, extended);
}

}  // namespace backgammon

plugin::GameModule& plugin::TheGameModule() {
  // Built on the first call and returned on every later one, so all host calls share one module.
  static backgammon::BackgammonModule module;
  return module;
}
