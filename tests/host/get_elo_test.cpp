// GetElo through the export: each plug-in opens its own calculator and fills it from the
// host's texts and numbers.
#include "tests/host/plugin_folder_test.h"

#include "host/plugin_instance.h"
#include "platform/clock.h"
#include "platform/element_tree.h"
#include "platform/host_folder.h"
#include "platform/message_queue.h"
#include "platform/registry.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

namespace {

class GetEloTest : public PluginFolderTest {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::UseVirtualClock(true);
    PluginFolderTest::SetUp();
  }
  void TearDown() override {
    PluginFolderTest::TearDown();
    platform::ResetWindowSystem();
  }
  static std::string Shown(const char* name) {
    while (platform::ProcessPendingMessages()) {}
    auto element = platform::FindElement(name);
    return element && element->Showing ? element->Caption : "<none>";
  }
  static int Calculators() {
    int count = 0;
    for (const platform::Element& element : platform::ElementTree())
      count += element.Class == "TEloDLg" && element.Showing;
    return count;
  }
};

TEST_F(GetEloTest, EachPluginFillsItsOneCalculator) {
  auto backgammon = LoadStarted("backgammon");
  ASSERT_TRUE(backgammon);
  backgammon->GetElo("", "", 0, true);  // 0: the match length last invited to, 3 at first
  EXPECT_EQ(Shown("n"), "3");
  EXPECT_EQ(Shown("e1"), "1600");
  EXPECT_EQ(Shown("x2"), "0");
  EXPECT_EQ(Shown("r1"), "1621.65 (+21.65)");  // the change weighed by the square root of 3

  backgammon->GetElo("a:b:1500:12", "c:d:1480.5:400", 7, false);
  EXPECT_EQ(Calculators(), 1);
  EXPECT_EQ(Shown("LabelELo"), "1500");
  EXPECT_EQ(Shown("Label5"), "1480.5");
  EXPECT_EQ(Shown("SpinEditX1"), "7");

  auto chess = LoadStarted("chess");
  ASSERT_TRUE(chess);
  chess->GetElo("", "", 5, true);
  EXPECT_EQ(Calculators(), 2);  // one per plug-in
  chess->Clear3D();
  backgammon->Clear3D();
  EXPECT_EQ(Calculators(), 0);
}

}  // namespace
