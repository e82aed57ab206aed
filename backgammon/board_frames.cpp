// backgammon-board-frames: what the board shows while a turn is played, as PNG files for a
// person to look at: rolled dice as they fade, the move-help marks and a checker sliding,
// frame by frame. The painter draws on the same kind of image control and paint box a host
// hands to Init3D, with the pictures of a host installation.
//
//   backgammon-board-frames OUT [HOSTFOLDER]
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/backgammon_setup.h"
#include "backgammon/board_painter.h"
#include "backgammon/game_dlg.h"

#include "platform/host_controls.h"
#include "platform/picture_error.h"
#include "ui/shot_stage.h"

#include <cstdio>
#include <string>

namespace {

using backgammon::BoardPainter;
using backgammon::TGame;

constexpr int kWidth = 800, kHeight = 600;

// The mid-game position of the other board pictures, White to move with 6 and 3.
TGame& MidGame() {
  TGame& game = *backgammon::GameAt(1);
  game = TGame{};
  for (auto [point, count] : backgammon::MidGameCheckers) game.Board[point] = count;
  game.Turn = 1;
  game.State = backgammon::StateCheckerMove;
  game.Die1 = 6;
  game.Die2 = 3;
  game.MatchLength = 7;
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  ui::ShotStage frames;
  if (!frames.Open(argc, argv, "backgammon-board-frames", "Backgammon", kWidth, kHeight)) return 2;
  const std::string& hostFolder = frames.HostFolder();
  GpObject image = frames.Image();
  GpObject box = frames.PaintBox();

  const backgammon::BoardLayout layout = backgammon::LayoutFor(kWidth, kHeight);
  backgammon::TGameDLg assets;
  try {
    assets.LoadAssets(hostFolder, backgammon::AssetNames{}, layout.Zoom);
  } catch (const platform::PictureError& error) {
    std::fprintf(stderr, "backgammon-board-frames: %s\n", error.what());
    return 1;
  }
  BoardPainter painter;
  painter.Attach(platform::WindowOfHandle(image), platform::WindowOfHandle(box));
  painter.SetLayout(layout);
  painter.SetAssets(&assets);

  // Rolled dice: White's on the right, Black's on the left, fading as they are used.
  TGame& game = MidGame();
  painter.PaintBoard(1, -1);
  frames.Save("dice-white-6-3");
  game.Die1 = 3;
  game.Die2 = -6;
  game.DiceUsed = 1;
  painter.PaintBoard(1, -1);
  frames.Save("dice-white-one-used");
  game.Die1 = game.Die2 = 4;
  game.DiceUsed = 3;
  painter.PaintBoard(1, -1);
  frames.Save("dice-doubles-three-used");
  game.State = backgammon::StateMoveDone;
  painter.PaintBoard(1, -1);
  frames.Save("dice-move-done");
  game = MidGame();
  game.Turn = -1;
  game.Die1 = 5;
  game.Die2 = 2;
  painter.PaintBoard(1, -1);
  frames.Save("dice-black-5-2");

  // The move-help marks: a legal landing, a refused one and the bear-off column.
  game = MidGame();
  painter.PaintBoard(1, -1);
  for (auto [name, target, legal] :
       {std::tuple{"mark-legal", 7, true}, std::tuple{"mark-refused", 18, false},
        std::tuple{"mark-bear-off", backgammon::kLowerTray, true}}) {
    painter.MarkTarget = target;
    painter.MarkLegal = legal;
    painter.DrawMark(1);
    frames.Save(name);
    painter.ClearMark();
  }

  // A move as the game flow shows it: the source is repainted, the checker slides, then the
  // target is repainted. First 13/7 (every other frame), then 13/9* hitting the blot on 9,
  // whose checker then slides to Black's bar (every fifth frame).
  int frame = 0;
  std::string film;
  painter.SpriteDrawn = [&] {
    char name[48];
    std::snprintf(name, sizeof name, "%s-%02d", film.c_str(), frame);
    if (frame % (film == "slide" ? 2 : 5) == 0 || frame == 20) frames.Save(name);
    ++frame;
  };
  auto play = [&](int from, int to, const char* name) {
    film = name;
    frame = 0;
    painter.MarkDirty(1, from);
    painter.PaintBoard(1, 0);
    painter.AnimateChecker(1, from, to);
    painter.MarkDirty(1, to);
    painter.PaintBoard(1, 0);
  };
  game.Board[13] = 3;
  game.Board[7] = 1;
  play(13, 7, "slide");
  game.Board[13] = 2;
  game.Board[9] = 1;
  play(13, 9, "hit-slide");
  game.Board[0] = -1;
  play(9, 0, "hit-to-bar");
  painter.SpriteDrawn = nullptr;
  platform::RefreshWindow(platform::WindowOfHandle(box));
  frames.Save("hit-done");

  return frames.ExitStatus();
}
