// The board painter at 800 by 600 with the pictures of the generated host installation: a
// full paint, the partial paint of one move and one checker slide, each against copying the
// same frame once (the anchor: what showing a finished frame costs at least).
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_setup.h"
#include "backgammon/board_painter.h"
#include "backgammon/game_dlg.h"

#include "abi/gamehost_windows.h"
#include "platform/host_controls.h"
#include "platform/host_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using backgammon::BoardPainter;
using platform::Bitmap;

constexpr int kWidth = 800, kHeight = 600;

// A painter on the host's controls with the installation's pictures, and slot 1 holding a
// mid-game position, White to move 6-3.
struct Board {
  Board() {
    form = HostWinCreateForm("MainForm", "bench", 0, 0, kWidth, kHeight, 0);
    image = HostWinCreateImage(form, "BoardImage", 0, 0, kWidth, kHeight);
    box = HostWinCreatePaintBox(form, "BoardPaintBox", 0, 0, kWidth, kHeight, nullptr, nullptr,
                                nullptr);
    const backgammon::BoardLayout layout = backgammon::LayoutFor(kWidth, kHeight);
    try {
      assets.LoadAssets(platform::HostFolder() + "host/", backgammon::AssetNames{}, layout.Zoom);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "board_bench: the host installation is missing: %s\n", error.what());
      std::abort();
    }
    painter.Attach(platform::WindowOfHandle(image), platform::WindowOfHandle(box));
    painter.SetLayout(layout);
    painter.SetAssets(&assets);
    Reset();
  }
  ~Board() { HostWinDestroy(form); }

  void Reset() {
    backgammon::TGame& game = *backgammon::GameAt(1);
    game = backgammon::TGame{};
    for (auto [point, count] : backgammon::MidGameCheckers) game.Board[point] = count;
    game.Turn = 1;
    game.State = backgammon::StateCheckerMove;
    game.Die1 = 6;
    game.Die2 = 3;
  }

  GpObject form = nullptr, image = nullptr, box = nullptr;
  backgammon::TGameDLg assets;
  BoardPainter painter;
};

Board& TheBoard() {
  static Board board;
  return board;
}

void BM_CopyFrame(benchmark::State& state) {
  Bitmap from(kWidth, kHeight), to(kWidth, kHeight);
  const std::size_t bytes = from.Stride() * kHeight;
  for (auto _ : state) {
    std::memcpy(to.Row(0), from.Row(0), bytes);
    benchmark::DoNotOptimize(to.Row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFrame);

void BM_FullPaint(benchmark::State& state) {
  Board& board = TheBoard();
  board.Reset();
  for (auto _ : state) board.painter.PaintBoard(1, -1);
}
BENCHMARK(BM_FullPaint);

// 13/7 as the game flow paints it: the source, then the target, then both dice, each a
// partial paint of its own (the slide between them is measured below).
void BM_PartialPaintOfAMove(benchmark::State& state) {
  Board& board = TheBoard();
  board.Reset();
  board.painter.PaintBoard(1, -1);
  backgammon::TGame& game = *backgammon::GameAt(1);
  for (auto _ : state) {
    game.Board[13] = 3;
    game.Board[7] = 1;
    board.painter.MarkDirty(1, 13);
    board.painter.PaintBoard(1, 0);
    board.painter.MarkDirty(1, 7);
    board.painter.PaintBoard(1, 0);
    board.painter.MarkDiceDirty(1, 1);
    board.painter.MarkDiceDirty(1, 2);
    board.painter.PaintBoard(1, 0);
  }
}
BENCHMARK(BM_PartialPaintOfAMove);

// One slide 13/7: 21 sprite draws on the paint box.
void BM_AnimateChecker(benchmark::State& state) {
  Board& board = TheBoard();
  board.Reset();
  backgammon::TGame& game = *backgammon::GameAt(1);
  game.Board[13] = 3;
  game.Board[7] = 1;
  board.painter.PaintBoard(1, -1);
  for (auto _ : state) board.painter.AnimateChecker(1, 13, 7);
}
BENCHMARK(BM_AnimateChecker);

}  // namespace
