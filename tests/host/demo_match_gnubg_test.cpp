// The match two plug-ins played through the reference host, saved by the plug-in's
// SaveGame, read by another program: GNU Backgammon must find as many games and the same
// final score. Skipped where gnubg is not installed.
#include "tests/backgammon/gnubg_peer.h"
#include "tests/platform/test_folder.h"

#include "host/demo_match.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(DemoMatchGnubgTest, ThePluginsSavedMatchImportsWithItsGamesAndScore) {
  const std::optional<std::string> gnubg = gnubgpeer::FindGnubg();
  if (!gnubg) GTEST_SKIP() << "gnubg is not installed";
  // GAMEPLUGINS_BIN must name the build folder, because the host's files and the backgammon
  // plug-in are both taken from it.
  const char* bin = std::getenv("GAMEPLUGINS_BIN");
  ASSERT_NE(bin, nullptr);
  TestFolder folder;
  platform::SetHostFolder(std::string(bin) + "/host/");
  platform::SetRegistryFile(folder.Path() + "registry.reg");

  // RunDemoMatch gets a stream on /dev/null, so whatever it writes there is thrown away.
  std::FILE* quiet = std::fopen("/dev/null", "w");
  const std::vector<std::string> written =
      host::RunDemoMatch(std::string(bin) + "/libbackgammon.so", folder.Path() + "demo", quiet);
  std::fclose(quiet);
  // The window system, the host folder and the registry file are process-wide, so they go back to
  // their defaults before any assertion below can end the test early.
  platform::ResetWindowSystem();
  platform::SetHostFolder("");
  platform::SetRegistryFile("");

  int games = 0;
  std::string saved;
  // Each .png among the written files counts as one game, and the .mat file is the saved match.
  for (const std::string& path : written) {
    if (path.ends_with(".png")) ++games;
    if (path.ends_with(".mat")) saved = path;
  }
  ASSERT_FALSE(saved.empty()) << "the plug-in saved no match";
  // "<Black> (<score>) <White> (<score>) 5 points match <date>.mat"
  std::smatch name;
  const std::string file = std::filesystem::path(saved).filename().string();
  // The file name gives both players with their scores: for "Red (3) Blue (5) ..." the groups are
  // Red, 3, Blue and 5.
  ASSERT_TRUE(std::regex_search(file, name, std::regex(R"(^(\w+) \((\d+)\) (\w+) \((\d+)\) )")))
      << file;

  const std::optional<std::string> text = platform::ReadWholeFile(saved);
  ASSERT_TRUE(text);
  const std::string output = gnubgpeer::ImportAndRun(*gnubg, folder.Path(), *text, "show score\n");
  std::smatch score;
  // gnubg's answer gives the number of games, then each player's name and score.
  ASSERT_TRUE(std::regex_search(
      output, score,
      std::regex(R"(The score \(after (\d+) games?\) is: (\w+) (\d+), (\w+) (\d+))")))
      << output << "\n"
      << *text;
  EXPECT_EQ(std::stoi(score[1]), games) << output << "\n" << *text;
  // For each name gnubg reports, the score expected is the one beside that name in the file name.
  // If gnubg says "Blue 5, Red 3", Blue is not group 1, so file group 4, which is 5, must equal
  // score group 3.
  for (int player : {2, 4}) {
    const std::string who = score[player];
    const std::string expected = who == name.str(1) ? name.str(2) : name.str(4);
    EXPECT_TRUE(who == name.str(1) || who == name.str(3)) << who << " plays in " << file;
    EXPECT_EQ(score.str(player + 1), expected) << who << "\n" << output << "\n" << *text;
  }
}

}  // namespace
