/*
 * Moves values between the stored settings and the options dialog, then makes the host show the
 * result. ChangeOptions opens the dialog filled by OptionsFromSettings and, on Ok, hands the
 * choice to ApplyOptions. ApplyOptions writes the settings, calls init3D when a picture set
 * changed, and queues button, menu and checker-picture commands on the reply.
 */
#include "backgammon/options_effects.h"

#include "backgammon/backgammon_settings.h"
#include "backgammon/board_view.h"

#include "platform/files.h"
#include "platform/safe_name.h"
#include "plugin/frame.h"

namespace backgammon {

namespace {

// The settings store the board's orientation as -1 (inverted) or 1 (upright), not as a flag.
constexpr int kInverted = -1;
constexpr int kUpright = 1;

// The host shows the players' colours from a small picture of each.
void CopySmallChecker(const std::string& hostFolder, const std::string& colour,
                      std::string_view target) {
  // The colour name passes through SafeFileName before it becomes part of a path; the copy
  // replaces the picture in the host's Data folder.
  platform::CopyFileOver(hostFolder + "Common\\Small" + platform::SafeFileName(colour) + ".bmp",
                         hostFolder + "Data\\" + std::string(target));
}

}  // namespace

ui::BackgammonOptions OptionsFromSettings() {
  const BackgammonSettings& settings = Settings();
  ui::BackgammonOptions options;
  options.Sound = settings.sound;
  // Only -1 counts as inverted; any other stored value opens the dialog upright.
  options.InvertBoard = settings.invertBoard == kInverted;
  options.AutoRoolND = settings.autoRoolND;
  options.AutoMove = settings.autoMove;
  options.Move = settings.move;
  options.Confirm = settings.confirm;
  options.Delay = settings.delay;
  options.Board = settings.board;
  options.CheckerWhite = settings.checkerWhite;
  options.CheckerBlack = settings.checkerBlack;
  return options;
}

void ApplyOptions(const ui::BackgammonOptions& chosen, const AssetNames& held,
                  const std::function<void()>& init3D, plugin::CommandList& reply) {
  BackgammonSettings& settings = Settings();
  settings.sound = chosen.Sound;
  settings.move = chosen.Move;
  settings.confirm = chosen.Confirm;
  settings.autoMove = chosen.AutoMove;
  settings.autoRoolND = chosen.AutoRoolND;
  const int invert = chosen.InvertBoard ? kInverted : kUpright;
  // Compared before the setting is overwritten, so the repaint at the end knows whether the
  // orientation changed.
  const bool turned = invert != settings.invertBoard;
  settings.invertBoard = invert;

  // Stored before init3D is called, so the new names are already in the settings when it runs;
  // held still names the set last loaded.
  settings.board = chosen.Board;
  settings.checkerBlack = chosen.CheckerBlack;
  settings.checkerWhite = chosen.CheckerWhite;
  if (chosen.Board != held.Board || chosen.CheckerBlack != held.Black ||
      chosen.CheckerWhite != held.White)
    init3D();

  settings.delay = chosen.Delay;

  // The reply repeats the settings just written, so the host's buttons and menu items match the
  // dialog.
  reply.Rtti("MainForm", "GameB14", "selected", settings.sound);
  reply.Rtti("MainForm", "GameB15", "selected", settings.confirm);
  reply.Rtti("MainForm", "GameB1", "selected", settings.move);
  reply.Rtti("Menudlg", "M26", "Checked", settings.autoRoolND);
  reply.Rtti("Menudlg", "M27", "Checked", settings.autoMove);

  const std::string& hostFolder = plugin::Frame().hostFolder;
  CopySmallChecker(hostFolder, settings.checkerWhite, "Chw.bmp");
  CopySmallChecker(hostFolder, settings.checkerBlack, "Chb.bmp");
  // Layers 201 and 202 are pointed at the freshly copied pictures and the host is asked to redraw.
  reply.Add("Layer", "201", "ChW.bmp");
  reply.Add("Layer", "202", "chB.bmp");
  reply.Add("RefreshImg");

  // Only slot 1 is repainted.
  if (turned) TheBoardView().PaintBoard(1, -1);
}

void ChangeOptions(const AssetNames& held, const std::function<void()>& init3D,
                   plugin::CommandList& reply) {
  // The dialog's result is empty when the player cancelled, and then nothing changes.
  if (auto chosen = ui::ShowOptionsDlgBG(OptionsFromSettings(), plugin::Frame().hostFolder))
    ApplyOptions(*chosen, held, init3D, reply);
}

}  // namespace backgammon
