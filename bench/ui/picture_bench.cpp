// The picture routines at the sizes the boards use: blending a checker, resampling a large
// JPEG, loading a board picture, filling a frame. Each stands beside its anchor, the least
// the same work costs elsewhere, so one run gives both: pixman compositing the blend and a
// copy of the rectangle it writes, a copy of the source picture, libjpeg decoding the file
// alone, memset of the frame.
#include "ui/image_x.h"

#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"

#include "platform/files.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <pixman.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Rgb;

// A photograph-like picture: smooth shading with some grain.
Bitmap Photo(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < width; ++x) {
      int grain = static_cast<int>((x * 2654435761u ^ y * 2246822519u) >> 28);
      row[3 * x] = static_cast<std::uint8_t>(60 + x * 120 / width + grain);
      row[3 * x + 1] = static_cast<std::uint8_t>(90 + y * 100 / height + grain);
      row[3 * x + 2] = static_cast<std::uint8_t>(140 + grain);
    }
  }
  return b;
}

// A masked checker: a disc of the given diameter with a soft edge.
Bitmap Checker(int size) {
  Bitmap b(2 * size, size);
  for (int y = 0; y < size; ++y) {
    std::uint8_t* row = b.Row(y);
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) - size * 0.47;
      auto mask = static_cast<std::uint8_t>(d <= 0 ? 0 : d >= 1 ? 255 : d * 255);
      row[3 * x] = 200, row[3 * x + 1] = 190, row[3 * x + 2] = 170;
      row[3 * (size + x)] = row[3 * (size + x) + 1] = row[3 * (size + x) + 2] = mask;
    }
  }
  return b;
}

std::string TemporaryFile(const std::string& name, const std::string& bytes) {
  std::string path = "/tmp/gameplugins-bench-" + std::to_string(::getpid()) + "-" + name;
  if (!platform::WriteWholeFile(path, bytes)) std::abort();
  return path;
}

void BM_DrawMaskedChecker(benchmark::State& state) {
  Bitmap board = Photo(800, 600), checker = Checker(50);
  Canvas canvas(board);
  double opacity = state.range(0) == 100 ? 1.0 : state.range(0) / 100.0;
  int i = 0;
  for (auto _ : state) {
    ui::DrawMasked(100 + (i++ % 500), 200, checker, ui::kAllColumns, opacity, canvas);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawMaskedChecker)->Arg(100)->Arg(50);

// The same blend in pixman: the checker's colours OVER the photograph through an 8-bit mask,
// on 32-bit pixels, at the same places.
void BM_PixmanOverChecker(benchmark::State& state) {
  const Bitmap board = Photo(800, 600), checker = Checker(50);
  auto toPixels = [](const Bitmap& from, int width) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * from.Height());
    for (int y = 0; y < from.Height(); ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = from.Row(y) + 3 * x;
        pixels[static_cast<std::size_t>(y) * width + x] =
            0xff000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      }
    return pixels;
  };
  std::vector<std::uint32_t> boardPixels = toPixels(board, 800);
  std::vector<std::uint32_t> checkerPixels = toPixels(checker, 50);
  std::vector<std::uint8_t> alpha(50 * 52);  // a8 rows are padded to four bytes
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      alpha[static_cast<std::size_t>(y) * 52 + x] =
          static_cast<std::uint8_t>(255 - checker.Row(y)[3 * (50 + x)]);
  pixman_image_t* target =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, 800, 600, boardPixels.data(), 800 * 4);
  pixman_image_t* colour =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, 50, 50, checkerPixels.data(), 50 * 4);
  pixman_image_t* mask = pixman_image_create_bits(
      PIXMAN_a8, 50, 50, reinterpret_cast<std::uint32_t*>(alpha.data()), 52);
  int i = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, colour, mask, target, 0, 0, 0, 0, 100 + (i++ % 500),
                             200, 50, 50);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(colour);
  pixman_image_unref(target);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PixmanOverChecker);

// Copying the checker's colours into the rectangle the blend writes, row by row.
void BM_CopyCheckerRect(benchmark::State& state) {
  Bitmap board = Photo(800, 600);
  const Bitmap checker = Checker(50);
  int i = 0;
  for (auto _ : state) {
    const int x = 100 + (i++ % 500);
    for (int y = 0; y < 50; ++y) std::memcpy(board.Row(200 + y) + 3 * x, checker.Row(y), 150);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyCheckerRect);

void BM_ScaleBitmapJpeg1600To800(benchmark::State& state) {
  const Bitmap decoded = toolkit::DecodeJpeg(toolkit::EncodeJpeg(Photo(1600, 1200), 90));
  for (auto _ : state) {
    Bitmap source = decoded, target;
    ui::ScaleBitmap(source, target, 800, 0);
    benchmark::DoNotOptimize(target.Row(0));
  }
}
BENCHMARK(BM_ScaleBitmapJpeg1600To800)->Unit(benchmark::kMillisecond);

// Copying the source picture of the resampling once.
void BM_CopySource1600(benchmark::State& state) {
  const Bitmap source = Photo(1600, 1200);
  Bitmap copy(1600, 1200);
  const std::size_t bytes = source.Stride() * 1200;
  for (auto _ : state) {
    std::memcpy(copy.Row(0), source.Row(0), bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopySource1600)->Unit(benchmark::kMillisecond);

void BM_LoadScaledBoard(benchmark::State& state) {
  // The board pictures of the installation are 1586 by 1172; a board image 800 wide asks
  // for 16 times a zoom of 50.
  std::string path = TemporaryFile("boardBench.jpg", toolkit::EncodeJpeg(Photo(1586, 1172), 92));
  for (auto _ : state) {
    Bitmap target;
    ui::LoadScaled(path, target, 800, false);
    benchmark::DoNotOptimize(target.Row(0));
  }
  platform::DeleteFileAt(path);
}
BENCHMARK(BM_LoadScaledBoard)->Unit(benchmark::kMillisecond);

// libjpeg alone decoding the same file into a buffer allocated once, several rows a call.
void BM_DecodeBoardJpegBare(benchmark::State& state) {
  const std::string bytes = toolkit::EncodeJpeg(Photo(1586, 1172), 92);
  std::string path = TemporaryFile("boardBare.jpg", bytes);
  std::vector<std::uint8_t> pixels(1586 * 3 * 1172);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) std::abort();
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[8];
      for (int k = 0; k < 8; ++k)
        rows[k] = pixels.data() +
                  std::size_t{1586} * 3 * std::min<unsigned>(info.output_scanline + k, 1171);
      jpeg_read_scanlines(&info, rows, 8);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
  }
  platform::DeleteFileAt(path);
}
BENCHMARK(BM_DecodeBoardJpegBare)->Unit(benchmark::kMillisecond);

void BM_LoadScaledChecker(benchmark::State& state) {
  std::string path = TemporaryFile("CheckerBench.bmp", toolkit::EncodeBmp(Checker(128)));
  for (auto _ : state) {
    Bitmap target;
    ui::LoadScaled(path, target, 100, false);
    benchmark::DoNotOptimize(target.Row(0));
  }
  platform::DeleteFileAt(path);
}
BENCHMARK(BM_LoadScaledChecker)->Unit(benchmark::kMicrosecond);

// Filling an 800 by 600 frame with one colour, against memset of the same bytes.
void BM_FillFrame(benchmark::State& state) {
  Bitmap frame(800, 600);
  Canvas canvas(frame);
  for (auto _ : state) {
    canvas.FillRect(frame.Bounds(), Rgb{24, 44, 36});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);

void BM_MemsetFrame(benchmark::State& state) {
  Bitmap frame(800, 600);
  const std::size_t bytes = frame.Stride() * 600;
  for (auto _ : state) {
    std::memset(frame.Row(0), 44, bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
