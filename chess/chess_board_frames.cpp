// chess-board-frames: what the chess board shows while a promotion waits for its piece, and a
// piece dragged to the chooser's square, as PNG files for a person to look at. The painter
// draws on the same kind of image control and paint box a host hands to Init3D, with the
// pictures of a host installation; the game flow that raises the chooser is not needed.
//
//   chess-board-frames OUT [HOSTFOLDER]
#include "chess/chess_game.h"
#include "chess/chess_painter.h"
#include "chess/chess_settings.h"

#include "platform/host_controls.h"
#include "platform/picture_error.h"
#include "ui/shot_stage.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kSize = 640;

// A position in which a pawn of the side to move is stepping to the last rank and the
// chooser waits for its piece: White's g-pawn on g7, or Black's b-pawn on b2.
chess::TGame& Promoting(std::int32_t side, bool flipped) {
  chess::TGame& game = chess::Game(1);
  game = chess::TGame{};
  game.Board[7][1] = chess::King;
  game.Board[4][3] = chess::Rook;
  game.Board[3][8] = -chess::King;
  game.Board[6][6] = -chess::Knight;
  game.Board[side == chess::White ? 7 : 2][side == chess::White ? 7 : 2] = side * chess::Pawn;
  game.Turn = side;
  game.WhiteLocal = game.BlackLocal = true;
  game.Flipped = flipped;
  game.PromotionPending = true;
  game.PlyCount = 1;
  chess::StoreMoveCode(game, 1, side == chess::White ? "D2D3" : "G8F6");
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  ui::ShotStage frames;
  if (!frames.Open(argc, argv, "chess-board-frames", "Chess", kSize, kSize)) return 2;
  const std::string& hostFolder = frames.HostFolder();
  GpObject image = frames.Image();
  GpObject box = frames.PaintBox();
  chess::TGameDLg assets;
  chess::ChessPainter painter;
  painter.Attach(platform::WindowOfHandle(image), platform::WindowOfHandle(box));
  painter.SetAssets(&assets);

  for (bool max : {false, true}) {
    const chess::ChessLayout layout = chess::LayoutFor(kSize, kSize, max);
    try {
      assets.LoadAssets(hostFolder, "Green", max, layout.SquareSize);
    } catch (const platform::PictureError& error) {
      std::fprintf(stderr, "chess-board-frames: %s\n", error.what());
      return 1;
    }
    painter.SetLayout(layout);
    const std::string suffix = max ? "-max" : "";
    for (bool flipped : {false, true})
      for (std::int32_t side : {chess::White, chess::Black}) {
        Promoting(side, flipped);
        painter.OrientBoard(1);
        painter.RepaintBoard(1);
        frames.Save(std::string("chooser-") + (side == chess::White ? "white" : "black") +
                    (flipped ? "-turned" : "") + suffix);
      }
  }

  // A piece carried over the chooser column, half off the board.
  const chess::ChessLayout layout = chess::LayoutFor(kSize, kSize, false);
  assets.LoadAssets(hostFolder, "Green", false, layout.SquareSize);
  painter.SetLayout(layout);
  chess::TGame& game = Promoting(chess::White, false);
  game.PromotionPending = false;
  painter.OrientBoard(1);
  painter.RepaintBoard(1);
  painter.PickUp(1, {4, 3}, true);
  frames.Save("rook-lifted");
  painter.DragTo(600, 300);
  frames.Save("rook-dragged-off-the-board");
  painter.TakeOff();
  painter.RepaintBoard(1);
  frames.Save("rook-put-back");

  return frames.ExitStatus();
}
