// Every input a fuzzer once crashed the plug-ins with (fuzz/findings/<target>/) runs through
// the same harness again, to its end: the sanitizer preset catches a fault coming back, the
// plug-ins' record checks of debug builds a broken game record.
#include "fuzz/plugin_script.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(FuzzFindingsTest, EveryInputThatOnceCrashedRunsToItsEnd) {
  fuzz::StartHost();
  const std::filesystem::path findings = std::string(GAMEPLUGINS_SOURCE_DIR) + "/fuzz/findings";
  int count = 0;
  for (const auto& folder : std::filesystem::directory_iterator(findings)) {
    const fuzz::Target* target = fuzz::FindTarget(folder.path().filename().string());
    ASSERT_NE(target, nullptr) << folder.path() << " names no fuzz target";
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().string());
      const std::string input = platform::ReadWholeFile(file.path().string()).value_or("");
      ASSERT_FALSE(input.empty());
      fuzz::RunScript(*target, reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
      ++count;
    }
  }
  EXPECT_GT(count, 0);
}

}  // namespace
