// The CPU time record of the export calls: a call that waits in a nested loop (the clock
// moves, or the host's own code calls another export before it returns) is counted apart.
#include "tests/host/plugin_paths.h"
#include "tests/platform/test_folder.h"

#include "host/plugin_instance.h"
#include "platform/clock.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

class ExportTimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true, 1000);
    platform::SetHostFolder(folder_.Path());
    platform::SetRegistryFile(folder_.Path() + "registry.reg");
    std::string error;
    plugin_ = host::PluginInstance::Load(PluginPath("echoplugin"), &error);
    ASSERT_TRUE(plugin_) << error;
    plugin_->InitDLL("Software\\Site\\Test");
    host::ResetExportTimings();
  }
  void TearDown() override {
    plugin_.reset();
    platform::UseVirtualClock(false);
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }
  host::ExportTiming Timing(const std::string& name) const {
    const std::vector<host::ExportTiming> timings = host::ExportTimings();
    const auto found = std::find_if(timings.begin(), timings.end(),
                                    [&](const host::ExportTiming& t) { return t.Name == name; });
    return found == timings.end() ? host::ExportTiming{name} : *found;
  }
  TestFolder folder_;
  std::unique_ptr<host::PluginInstance> plugin_;
};

// Action 99 makes the echo plug-in push a command to the host before it returns, which is
// where a host runs its own code inside an export (a question's nested loop does the same).
TEST_F(ExportTimingTest, CallsThatWaitInANestedLoopAreCountedApart) {
  struct Case {
    const char* what;
    std::function<void()> duringPush;
    long actions, excludedActions, mouseDowns;
  } cases[] = {
      {"nothing happens inside", [] {}, 1, 0, 0},
      {"the clock moves", [] { platform::AdvanceVirtualClock(10); }, 0, 1, 0},
      {"another export runs", [this] { plugin_->MouseDown(1, 5, 5, 0); }, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::ResetExportTimings();
    plugin_->OnPush([&](const std::string&) { c.duringPush(); });
    plugin_->Action(1, 99);
    const host::ExportTiming action = Timing("Action");
    EXPECT_EQ(action.Calls, c.actions);
    EXPECT_EQ(action.Excluded, c.excludedActions);
    // The inner call is an export call of its own and measured as one.
    EXPECT_EQ(Timing("MouseDown").Calls, c.mouseDowns);
    EXPECT_EQ(Timing("MouseDown").Excluded, 0);
  }
}

// The quantiles come from buckets about 2% wide and never exceed the largest call.
TEST_F(ExportTimingTest, QuantilesLieBetweenTheFastestAndTheSlowestCall) {
  for (int i = 0; i < 200; ++i) plugin_->MouseDown(1, i, i, 0);
  const host::ExportTiming timing = Timing("MouseDown");
  EXPECT_EQ(timing.Calls, 200);
  EXPECT_GT(timing.P50Us, 0);
  EXPECT_LE(timing.P50Us, timing.P99Us);
  EXPECT_LE(timing.P99Us, timing.MaxUs);
}

}  // namespace
