// The four pointer exports of the built plug-in, as a host calls them over its board
// window: each answers what the same pointer events answer in the logic here, and nothing
// when the local user does not play the side to move.
#include "tests/backgammon/picture_set.h"
#include "tests/backgammon/point_middle.h"
#include "tests/host/plugin_folder_test.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/board_painter.h"
#include "backgammon/board_pointer.h"
#include "backgammon/checker_play.h"
#include "backgammon/game_dlg.h"
#include "backgammon/game_flow.h"
#include "backgammon/game_process.h"

#include "host/board_window.h"
#include "platform/compositor.h"
#include "platform/element_tree.h"
#include "platform/message_queue.h"
#include "platform/sound.h"
#include "plugin/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace backgammon;

constexpr int kWidth = 320, kHeight = 240;

class PointerExportTest : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    platform::SetHostFolder(set_.Folder());
    plugin_ = LoadStarted("backgammon");
    ASSERT_TRUE(plugin_);
    window_ =
        std::make_unique<host::BoardWindow>("board", kWidth, kHeight, host::BoardWindow::Hooks{});
    std::int32_t size[2] = {0, 0};
    plugin_->Init3D(size, window_->PaintBoxHandle(), window_->ImageHandle());
    // The same layout here, to find the points and to run the same logic beside the plug-in.
    Settings() = BackgammonSettings{};
    layout_ = LayoutFor(kWidth, kHeight);
    assets_.LoadAssets(set_.Folder(), AssetNames{}, layout_.Zoom);
    painter_.SetLayout(layout_);
    painter_.SetAssets(&assets_);
  }
  void TearDown() override {
    if (plugin_) plugin_->Clear3D();
    window_.reset();
    plugin_.reset();
    PluginFolderTest::TearDown();
  }

  // The game started in the plug-in and here alike.
  void Start(const std::string& startText) {
    plugin_->Initgame(1, startText, "");
    plugin::CommandList ignored;
    StartGame(1, startText, "", ignored);
  }
  std::pair<int, int> At(int point) const { return bgtest::PointMiddle(painter_, layout_, point); }

  bgtest::PictureSet set_;
  std::unique_ptr<host::PluginInstance> plugin_;
  std::unique_ptr<host::BoardWindow> window_;
  BoardLayout layout_;
  TGameDLg assets_;
  BoardPainter painter_;
};

// One player at both sides: the right button swaps the dice, a click plays a checker, the
// right button takes it back, a double click and a click on nothing, each answered as the
// logic answers it; hovering never answers anything.
TEST_F(PointerExportTest, ThePlayersPointerAnswersAsTheLogic) {
  Start("ann:bob:5:42:1:0:x:0:0:77:");
  const TGame& game = *GameAt(1);
  ASSERT_EQ(game.State, StateCheckerMove);

  for (int point = 0; point <= 25; ++point) {
    auto [x, y] = At(point);
    EXPECT_EQ(plugin_->MouseMove(1, x, y), "") << point;
  }
  auto [cx, cy] = At(13);
  const std::string swapped = plugin_->MouseDown(1, cx, cy, 1);
  EXPECT_EQ(swapped, PointerDown(painter_, 1, cx, cy, 1).Text());
  EXPECT_EQ(swapped.rfind("TimerON:0|Turn:on|", 0), 0u) << swapped;

  auto playable = [&] {
    for (int point = 0; point <= 25; ++point)
      if (IsCheckerMoveAllowed(game, point)) return point;
    return -1;
  };
  if (playable() < 0) {
    // Only the other die moves a checker: swap back, in both.
    ASSERT_EQ(plugin_->MouseDown(1, cx, cy, 1), PointerDown(painter_, 1, cx, cy, 1).Text());
  }
  const int checker = playable();
  ASSERT_GE(checker, 0);
  auto [px, py] = At(checker);
  const std::string played = plugin_->MouseUp(1, px, py, 0);
  EXPECT_EQ(played, PointerUp(painter_, 1, px, py, 0).Text());
  ASSERT_EQ(game.DiceUsed, 1);
  EXPECT_NE(played.find("RTTI:MainForm:GameB13:Enabled:1|"), std::string::npos) << played;

  const std::string undone = plugin_->MouseDown(1, px, py, 1);
  EXPECT_EQ(undone, PointerDown(painter_, 1, px, py, 1).Text());
  EXPECT_EQ(undone.substr(undone.size() - 32), "RTTI:MainForm:GameB13:Enabled:0|");
  EXPECT_EQ(game.DiceUsed, 0);

  for (int point : {18, 20, 5}) {
    auto [x, y] = At(point);
    EXPECT_EQ(plugin_->MouseDbl(1, x, y), PointerDouble(painter_, 1, x, y).Text()) << point;
  }
  EXPECT_EQ(plugin_->MouseUp(1, 2, 2, 0), PointerUp(painter_, 1, 2, 2, 0).Text());
  EXPECT_EQ(plugin_->MouseUp(1, 2, 2, 1), "") << "only the left button clicks";
}

// The player hears the dice and each checker played, from the plug-in's sound files.
TEST_F(PointerExportTest, ThePlayerHearsTheDiceAndTheCheckers) {
  std::vector<std::string> heard;
  platform::SetSoundObserver([&](const platform::SoundRequest& request) {
    heard.push_back(request.file.substr(request.file.find_last_of("\\/") + 1));
  });
  Start("ann:bob:5:42:1:0:x:0:0:77:");
  const TGame& game = *GameAt(1);
  ASSERT_EQ(game.State, StateCheckerMove);
  int checker = -1;
  for (int point = 0; point <= 25 && checker < 0; ++point)
    if (IsCheckerMoveAllowed(game, point)) checker = point;
  if (checker < 0) {
    auto [cx, cy] = At(13);
    plugin_->MouseDown(1, cx, cy, 1);  // only the other die moves: swap them, in both
    PointerDown(painter_, 1, cx, cy, 1);
    for (int point = 0; point <= 25 && checker < 0; ++point)
      if (IsCheckerMoveAllowed(game, point)) checker = point;
  }
  ASSERT_GE(checker, 0);
  auto [px, py] = At(checker);
  plugin_->MouseUp(1, px, py, 0);
  platform::SetSoundObserver(nullptr);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "piece.wav"), heard.end());
}

// Hovering over White's checker on 3 with a die of 3 or more shows the mark in the lower
// bear-off column, with the picture of a legal move, on the host's window.
TEST_F(PointerExportTest, MarkForBearingOffShowsInTheTray) {
  const std::string start = "ann:bob:5:0:1:0:x:0:0:77:0:";
  // White's last two checkers on 3 and 2, Black's fifteen on 20; Black has just moved.
  std::string letters(BoardSize, '-');
  letters[2] = letters[3] = 'A';
  letters[20] = 'o';
  std::string resume;
  for (int seed = 1; seed < 100 && resume.empty(); ++seed) {
    const std::string text = "0/0/" + letters + "/-1/8/" + std::to_string(seed) + "/0/0/0/0/0/0";
    plugin::CommandList ignored;
    StartGame(1, start, text, ignored);
    ClickTarget(1, TargetNone);  // roll
    if (GameAt(1)->State == StateCheckerMove && GameAt(1)->Die1 >= 3) resume = text;
  }
  ASSERT_FALSE(resume.empty());
  plugin_->Initgame(1, start, resume);
  plugin_->MouseUp(1, 2, 2, 0);  // a click on nothing rolls
  auto [x, y] = At(3);
  EXPECT_EQ(plugin_->MouseMove(1, x, y), "");
  platform::Bitmap window;
  ASSERT_TRUE(platform::RenderWindow(window_->Form(), window));
  const int size = layout_.CheckerSize;
  const platform::Rgb mark =
      window.Pixel(layout_.CentreX + painter_.PointX(kLowerTray) + size / 2,
                   layout_.CentreY + painter_.PointY(0, kLowerTray) + size / 2);
  EXPECT_LE(std::abs(mark.R - bgtest::kMarkOkColour.R) +
                std::abs(mark.G - bgtest::kMarkOkColour.G) +
                std::abs(mark.B - bgtest::kMarkOkColour.B),
            12);
}

// The plug-in asks its questions in its message box: the host is told a modal question is
// open, the pointer answers nothing meanwhile, and the button clicked decides.
TEST_F(PointerExportTest, QuestionsAreAskedInTheMessageBox) {
  Start("ann:bob:5:42:1:0:x:0:0:77:ann");
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    std::string text, duringQuestion = "not asked";
    platform::Post([&] {
      if (const auto label = platform::FindElement("Label1")) text = label->Caption;
      auto [x, y] = At(13);
      duringQuestion = plugin_->MouseUp(1, x, y, 0) + plugin_->MouseDown(1, x, y, 1);
      platform::ClickElement(yes ? "Bok" : "Bcancel");
    });
    const std::size_t pushes = plugin_->Pushed().size();
    const std::string reply = plugin_->Action(1, 6);
    EXPECT_EQ(text, "Do you want to resign?");
    EXPECT_EQ(duringQuestion, "");
    EXPECT_EQ(reply, yes ? "SendG:77:bob:Resign|RTTI:MainForm:GameB6:Enabled:0|" : "");
    ASSERT_EQ(plugin_->Pushed().size(), pushes + 2);
    EXPECT_EQ(plugin_->Pushed()[pushes], "Modal:On|");
    EXPECT_EQ(plugin_->Pushed()[pushes + 1], "Modal:Off|");
  }
}

// While the opponent moves, the pointer changes nothing and answers nothing.
TEST_F(PointerExportTest, NothingWhileTheOpponentMoves) {
  // A seed whose opening roll Bob wins, seen from Ann's seat.
  std::string start;
  for (int seed = 1; seed < 50 && start.empty(); ++seed) {
    const std::string text = "ann:bob:5:" + std::to_string(seed) + ":1:0:x:0:0:77:ann";
    plugin::CommandList ignored;
    StartGame(1, text, "", ignored);
    if (GameAt(1)->Turn == SideBlack) start = text;
  }
  ASSERT_FALSE(start.empty());
  Start(start);
  for (int point : {1, 6, 12, 13, 19, 24}) {
    auto [x, y] = At(point);
    EXPECT_EQ(plugin_->MouseMove(1, x, y), "");
    EXPECT_EQ(plugin_->MouseUp(1, x, y, 0), "");
    EXPECT_EQ(plugin_->MouseDown(1, x, y, 1), "");
    EXPECT_EQ(plugin_->MouseDbl(1, x, y), "");
  }
}

}  // namespace
