// Painting the chess board at 640 by 640: a full paint, the two squares of an ordinary
// move, and a step of the dragged piece, each against copying the whole frame once, which
// is the least any repaint of the picture could cost.
#include "chess/chess_game.h"
#include "chess/chess_painter.h"
#include "chess/chess_rules.h"
#include "chess/chess_settings.h"

#include "platform/bitmap.h"
#include "platform/host_controls.h"
#include "platform/window_system.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSize = 640;

// The host's form with the board image and the paint box, the pictures of the generated
// host installation, and the position after 1. e4 e5 2. Nf3 Nc6 with the last move marked.
struct Stage {
  Stage() {
    chess::Settings().lastMove = true;
    const platform::Rect bounds = platform::Rect::Sized(0, 0, kSize, kSize);
    platform::WindowParams params;
    params.Name = "MainForm";
    params.Bounds = bounds;
    params.Visible = true;
    form = platform::CreateWindow(params);
    image = platform::CreateImageControl({"BoardImage", form, bounds});
    box = platform::CreatePaintBox({"BoardPaintBox", form, bounds});
    const chess::ChessLayout layout = chess::LayoutFor(kSize, kSize, false);
    assets.LoadAssets(GAMEPLUGINS_HOST_FOLDER, "Green", false, layout.SquareSize);
    painter.Attach(image, box);
    painter.SetAssets(&assets);
    painter.SetLayout(layout);
    chess::SetStartPosition(1);
    chess::TGame& game = chess::Game(1);
    game.WhiteLocal = game.BlackLocal = true;
    for (const char* code : {"E2E4", "E7E5", "G1F3", "B8C6"}) chess::ReplayMoveCode(1, code);
    painter.RepaintBoard(1);
  }
  platform::WindowId form = 0, image = 0, box = 0;
  chess::TGameDLg assets;
  chess::ChessPainter painter;
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Copying the frame: every byte of the board image once.
void BM_CopyFrame(benchmark::State& state) {
  const platform::Bitmap& frame = *platform::ImagePicture(TheStage().image);
  std::vector<std::uint8_t> copy(frame.Stride() * static_cast<std::size_t>(frame.Height()));
  for (auto _ : state) {
    for (int y = 0; y < frame.Height(); ++y)
      std::memcpy(copy.data() + frame.Stride() * static_cast<std::size_t>(y), frame.Row(y),
                  frame.Stride());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintChessBoard_Full(benchmark::State& state) {
  Stage& stage = TheStage();
  for (auto _ : state) stage.painter.PaintChessBoard(1, 0, 0, false);
}
BENCHMARK(BM_PaintChessBoard_Full)->Unit(benchmark::kMicrosecond);

// An ordinary move repaints its two squares.
void BM_PaintChessBoard_TwoSquares(benchmark::State& state) {
  Stage& stage = TheStage();
  for (auto _ : state) {
    stage.painter.PaintChessBoard(1, 7, 1, false);
    stage.painter.PaintChessBoard(1, 6, 3, false);
  }
}
BENCHMARK(BM_PaintChessBoard_TwoSquares)->Unit(benchmark::kMicrosecond);

// One step of a dragged piece: the union of its old and new places, through the work bitmap.
void BM_DragStep(benchmark::State& state) {
  Stage& stage = TheStage();
  stage.painter.PickUp(1, {2, 1}, false);
  int x = 100;
  for (auto _ : state) {
    x = x == 100 ? 103 : 100;
    stage.painter.DragTo(x, 300);
  }
  stage.painter.TakeOff();
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
