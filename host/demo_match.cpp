/*
 * Plays the demo match. It fills a MatchSetup with a fixed dice seed and board size, turns
 * resignation off, and lets a MatchRunner drive two random players. The first player's GameEnded
 * hook saves a board shot and prints the score after each game. After Play returns, the first
 * host's plug-in saves the match, and every ".mat" file in that player's backgammon folder is
 * copied into the output folder.
 */
#include "host/demo_match.h"

#include "host/match_runner.h"
#include "host/screenshot.h"
#include "host/virtual_clock_scope.h"

#include "platform/files.h"

#include <filesystem>
#include <set>

namespace host {
namespace {

// The ".mat" files in a folder, by path.
std::set<std::string> MatchFiles(const std::string& folder) {
  std::set<std::string> files;
  std::error_code error;
  // The error_code overload turns a folder that cannot be opened into an empty set instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".mat") files.insert(entry.path().string());
  return files;
}

}  // namespace

std::vector<std::string> RunDemoMatch(const std::string& pluginPath, const std::string& outFolder,
                                      std::FILE* out) {
  std::vector<std::string> written;
  platform::CreateFolders(outFolder);
  // Declared before the runner, so the clock scope stays in force until the runner is destroyed at
  // the end of the inner block.
  VirtualClockScope clock(1000);

  MatchSetup setup;
  setup.MatchLength = 5;
  setup.DiceSeed = 20261212;
  setup.BoardWidth = 640;
  setup.BoardHeight = 480;
  // Each player's plug-in writes into a folder of its own there, never the installation.
  setup.PlayerFolders = outFolder + "/players";
  RandomRates rates;
  rates.Resign = 0;  // the demo shows games played out (and doubled) to the end
  {
    MatchRunner runner(pluginPath, setup, {RandomPolicy(11, rates), RandomPolicy(12, rates)}, 5);
    std::string error;
    if (!runner.Ready(&error)) {
      std::fprintf(out, "gamehost: %s\n", error.c_str());
      return written;
    }
    std::fprintf(out, "demo: %s against %s, a %d-point match\n", setup.Names[0].c_str(),
                 setup.Names[1].c_str(), setup.MatchLength);
    AutoPlayer& first = runner.Player(0);
    // The hook captures `written`, `first` and `runner` by reference, so it must not run once the
    // inner block has ended.
    first.GameEnded = [&] {
      // The board still shows the game's last position: the next game is painted later.
      const int game = first.GamesFinished();
      const std::string shot = outFolder + "/game-" + std::to_string(game) + ".png";
      if (SaveWindowShot(runner.Host(0).Board()->Form(), shot)) written.push_back(shot);
      std::fprintf(out, "  after game %d: %s %d - %s %d\n", game, setup.Names[0].c_str(),
                   first.Info().OwnScore, setup.Names[1].c_str(), first.Info().OtherScore);
    };
    const MatchResult result = runner.Play();
    std::fprintf(out, "demo: %s after %d games, %d messages relayed, %d desyncs%s%s\n",
                 result.Finished ? "match over" : "match stopped", result.Games, result.Messages,
                 result.Desyncs, result.Failure.empty() ? "" : ": ", result.Failure.c_str());
    // Saving only after Play returns writes the file that the loop below copies.
    runner.Host(0).Plugin().SaveGame(MatchRunner::kSlot, "");
    // The set yields the files in path order. A copy that fails is left out of `written`.
    for (const std::string& saved : MatchFiles(runner.FolderOf(0) + "backgammon")) {
      const std::string copy = outFolder + "/" + std::filesystem::path(saved).filename().string();
      if (platform::CopyFileOver(saved, copy)) written.push_back(copy);
    }
  }
  return written;
}

}  // namespace host
