// The chess board through the plug-in's exports, as a host calls them: Init3D, the board
// turned for Black, the pointer picking a piece up and putting it back, presses far off the
// board, and the thumbnail SmallPos writes.
#include "tests/chess/chess_pictures.h"
#include "tests/host/plugin_paths.h"

#include "host/board_window.h"
#include "host/plugin_instance.h"
#include "platform/compositor.h"
#include "platform/files.h"
#include "platform/host_controls.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace chesstest;

constexpr int kSize = 200;  // squares of 20 pixels, the board's centre at (100, 100)
constexpr const char* kOptions = "Software\\GameHost\\Tests\\Chess\\Options";

std::string StartText(const std::string& own) { return "Ann:Ben:3:2:0:0:0:77:" + own; }

// The centre of a square seen from White (or from Black).
std::pair<int, int> Centre(int file, int rank, bool flipped = false) {
  if (flipped) file = 9 - file, rank = 9 - rank;
  return {20 * file + 10, 20 * (9 - rank) + 10};
}

class ChessBoardExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetHostFolder(pictures_.Folder());
    platform::SetRegistryFile(pictures_.Folder() + "registry.reg");
    (void)platform::RegistryWrite(kOptions, "Move", "0");
    Open();
  }
  void Open() {
    std::string error;
    plugin_ = host::PluginInstance::Load(PluginPath("chess"), &error);
    ASSERT_TRUE(plugin_) << error;
    plugin_->InitDLL("Software\\GameHost\\Tests");
    window_ =
        std::make_unique<host::BoardWindow>("board", kSize, kSize, host::BoardWindow::Hooks{});
  }
  void TearDown() override {
    if (plugin_) plugin_->Clear3D();
    window_.reset();
    plugin_.reset();
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }

  std::pair<int, int> Init3D() {
    std::int32_t size[2] = {0, 0};
    plugin_->Init3D(size, window_->PaintBoxHandle(), window_->ImageHandle());
    return {size[0], size[1]};
  }
  Bitmap& Image() { return *platform::ImagePicture(window_->Image()); }
  Bitmap Window() {
    Bitmap picture;
    platform::RenderWindow(window_->Form(), picture);
    return picture;
  }
  static Rgb At(const Bitmap& picture, std::pair<int, int> point) {
    return picture.Pixel(point.first, point.second);
  }

  ChessPictures pictures_;
  std::unique_ptr<host::PluginInstance> plugin_;
  std::unique_ptr<host::BoardWindow> window_;
};

TEST_F(ChessBoardExportTest, Init3DPaintsTheBoardTurnedForBlack) {
  EXPECT_EQ(Init3D(), (std::pair{kSize, kSize}));
  for (bool black : {false, true}) {
    plugin_->Initgame(1, StartText(black ? "ben" : "ann"), "");
    EXPECT_TRUE(Near(At(Image(), Centre(5, 1, black)), PieceColour(1))) << black;
    EXPECT_TRUE(Near(At(Image(), Centre(4, 8, black)), PieceColour(-2))) << black;
    // The margin's a1 corner of the board picture follows.
    const Rgb corner = Image().Pixel(black ? kSize - 5 : 5, black ? 5 : kSize - 5);
    EXPECT_GT(corner.R, 150) << black;
  }
}

TEST_F(ChessBoardExportTest, MaxFillsTheImageWithEightSquares) {
  TearDown();
  platform::SetHostFolder(pictures_.Folder());
  platform::SetRegistryFile(pictures_.Folder() + "registry.reg");
  (void)platform::RegistryWrite(kOptions, "Max", "1");
  Open();
  Init3D();
  plugin_->Initgame(1, StartText("ann"), "");
  // Squares of 25: a1 at (0, 175), h8 at (175, 0).
  EXPECT_TRUE(Near(Image().Pixel(12, 187), PieceColour(3)));
  EXPECT_TRUE(Near(Image().Pixel(187, 12), PieceColour(-3)));
}

// A press on an own piece lifts it onto the paint box; the release puts it back and the
// image is as before. Presses on no piece of the side to move, and presses and releases far
// off the board, select nothing and change nothing.
TEST_F(ChessBoardExportTest, PointerLiftsAnOwnPieceAndPutsItBack) {
  Init3D();
  plugin_->Initgame(1, StartText("ann"), "");
  const Bitmap before = Image();
  auto [x, y] = Centre(5, 2);
  EXPECT_EQ(plugin_->MouseDown(1, x, y, 1), "");
  EXPECT_FALSE(Near(At(Image(), {x, y}), PieceColour(6)));
  EXPECT_TRUE(Near(At(Window(), {x, y}), PieceColour(6)));
  EXPECT_EQ(plugin_->MouseMove(1, 50, 50), "");
  EXPECT_TRUE(Near(Window().Pixel(50, 50), PieceColour(6)));
  EXPECT_EQ(plugin_->MouseUp(1, 50, 50, 1), "");
  const Bitmap after = Window();
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      ASSERT_EQ(Image().Pixel(px, py), before.Pixel(px, py));
      ASSERT_EQ(after.Pixel(px, py), before.Pixel(px, py));
    }

  // A second press without a release puts the first piece back.
  plugin_->MouseDown(1, x, y, 1);
  plugin_->MouseDown(1, Centre(4, 2).first, Centre(4, 2).second, 1);
  EXPECT_TRUE(Near(At(Image(), {x, y}), PieceColour(6)));
  plugin_->MouseUp(1, x, y, 1);

  for (auto [px, py] : {Centre(5, 7), Centre(5, 4), std::pair{-2000000, 100},
                        std::pair{100, 2000000}, std::pair{2000000, -2000000}}) {
    SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
    plugin_->MouseDown(1, px, py, 1);
    plugin_->MouseMove(1, 60, 60);
    plugin_->MouseUp(1, px, py, 1);
    const Bitmap window = Window();
    for (int wy = 0; wy < kSize; ++wy)
      for (int wx = 0; wx < kSize; ++wx) ASSERT_EQ(window.Pixel(wx, wy), before.Pixel(wx, wy));
  }
}

TEST_F(ChessBoardExportTest, SmallPosWritesTheThumbnailWithTheLastMove) {
  Init3D();
  plugin_->Initgame(1, StartText("ben"), "E2E4");
  auto [path, caption] = plugin_->SmallPos(1);
  EXPECT_EQ(caption, "");
  ASSERT_NE(path.find("smallBoard.bmp"), std::string::npos) << path;
  const Bitmap thumb = toolkit::LoadBmpFile(path);
  ASSERT_EQ(thumb.Width(), 200);
  EXPECT_GT(At(thumb, Centre(5, 2)).B, 140);  // White at the bottom though Black plays here
  EXPECT_GT(At(thumb, Centre(5, 4)).B, 140);
  EXPECT_LT(At(thumb, Centre(5, 3)).B, 140);
}

}  // namespace
