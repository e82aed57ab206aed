// Init3D through the plug-in's exports, as a host calls it: the board drawn into the host's
// image, and the call kept whole when a picture of the set is missing.
#include "tests/backgammon/picture_set.h"
#include "tests/host/plugin_paths.h"

#include "host/board_window.h"
#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_controls.h"
#include "platform/host_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr const char* kStart = "Ann:Bob:7:42:1:0:x:0:0:55:ann";

class BoardExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetHostFolder(set_.Folder());
    std::string error;
    plugin_ = host::PluginInstance::Load(PluginPath("backgammon"), &error);
    ASSERT_TRUE(plugin_) << error;
    plugin_->InitDLL("Software\\GameHost\\Tests");
    window_ =
        std::make_unique<host::BoardWindow>("board", kWidth, kHeight, host::BoardWindow::Hooks{});
  }
  void TearDown() override {
    if (plugin_) plugin_->Clear3D();
    window_.reset();
    plugin_.reset();
  }

  // Init3D with the window's controls; the size it answers.
  std::pair<int, int> Init3D() {
    std::int32_t size[2] = {0, 0};
    plugin_->Init3D(size, window_->PaintBoxHandle(), window_->ImageHandle());
    return {size[0], size[1]};
  }
  platform::Bitmap& Image() { return *platform::ImagePicture(window_->Image()); }
  bool Painted() {
    if (Image().Width() != kWidth) return false;
    const platform::Rgb centre = Image().Pixel(kWidth / 2 + 30, kHeight / 2);
    return std::abs(centre.G - bgtest::kBoardColour.G) <= 6;
  }

  bgtest::PictureSet set_;
  std::unique_ptr<host::PluginInstance> plugin_;
  std::unique_ptr<host::BoardWindow> window_;
};

TEST_F(BoardExportTest, Init3DPaintsTheBoardAndInitgameRepaintsIt) {
  EXPECT_EQ(Init3D(), (std::pair{kWidth, kHeight}));
  plugin_->Initgame(1, kStart, "");
  EXPECT_TRUE(Painted());
}

// With any one picture missing the call still answers the size and nothing is drawn from
// half a set: a plug-in that never had a whole set leaves the board unpainted, one that had
// keeps painting with it. The next Init3D with the whole set loads it.
TEST_F(BoardExportTest, AMissingPictureLeavesTheBoardUnpaintedAndTheCallWhole) {
  for (const std::string& file : bgtest::PictureSet::Files()) {
    const std::string path = set_.Folder() + file;
    const std::string bytes = platform::ReadWholeFile(path).value_or("");
    ASSERT_TRUE(platform::DeleteFileAt(path));
    TearDown();
    SetUp();
    EXPECT_EQ(Init3D(), (std::pair{kWidth, kHeight})) << file;
    plugin_->Initgame(1, kStart, "");
    EXPECT_FALSE(Painted()) << file;
    ASSERT_TRUE(platform::WriteWholeFile(path, bytes));
    Init3D();
    EXPECT_TRUE(Painted()) << file;

    ASSERT_TRUE(platform::DeleteFileAt(path));
    EXPECT_EQ(Init3D(), (std::pair{kWidth, kHeight})) << file;
    plugin_->Initgame(1, kStart, "");
    EXPECT_TRUE(Painted()) << file;
    ASSERT_TRUE(platform::WriteWholeFile(path, bytes));
  }
}

}  // namespace
