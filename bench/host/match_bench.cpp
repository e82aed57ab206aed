// One whole 7-point match between two plug-in copies through the host kit (automatic players
// clicking, the relay, the virtual clock) against the same number of turns played by the
// rules library alone with its random player, both in the same run. The counter "ratio" is
// the CPU time of the match over the CPU time of the bare turns.
#include "host/match_runner.h"

#include "backgammon/backgammon_setup.h"
#include "backgammon/checker_play.h"
#include "backgammon/dice.h"
#include "backgammon/move_rules.h"
#include "backgammon/random_player.h"
#include "platform/clock.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

using backgammon::TGame;

// The folder of this program, where the build puts the plug-ins and the host installation.
std::string ProgramFolder() {
  if (const char* bin = std::getenv("GAMEPLUGINS_BIN"); bin && *bin) return std::string(bin) + "/";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// `turns` turns of random play in one slot of the rules library: roll, click the random
// player's choices until the turn is over, pass; a finished game starts again.
void PlayTurns(int turns, std::uint32_t seed) {
  TGame& game = backgammon::Games()[1];
  game = TGame{};
  game.WhiteLocal = game.BlackLocal = true;
  backgammon::SetupPosition(game);
  game.DiceSeed = static_cast<std::int32_t>(seed);
  game.Turn = backgammon::SideWhite;
  backgammon::RandomPlayer random(seed);
  for (int turn = 0; turn < turns; ++turn) {
    backgammon::RollDice(game);
    const bool dance = backgammon::ArrangeDice(game);
    game.TurnStartBoard = game.Board;
    game.State = dance ? backgammon::StateMoveDone : backgammon::StateCheckerMove;
    while (game.State == backgammon::StateCheckerMove) {
      const std::int32_t click = random.ChooseClick(game);
      if (click == backgammon::TargetNone) break;
      backgammon::PlayOneChecker(1, click);
    }
    if (backgammon::CheckersLeft(game.Board, game.Turn) == 0) backgammon::SetupPosition(game);
    game.Turn = -game.Turn;
  }
}

void BM_SevenPointMatchThroughTheHostKit(benchmark::State& state) {
  const std::string bin = ProgramFolder();
  char pattern[] = "/tmp/gameplugins-bench-XXXXXX";
  const std::string folder = std::string(::mkdtemp(pattern)) + "/";
  platform::SetHostFolder(bin + "host/");
  platform::SetRegistryFile(folder + "registry.reg");
  platform::UseVirtualClock(true, 1000);
  double matchCpu = 0, rulesCpu = 0;
  long turns = 0, messages = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    host::MatchSetup setup;
    setup.MatchLength = 7;
    setup.DiceSeed = static_cast<std::int32_t>(seed * 7919);
    setup.PlayerFolders = folder + "players";
    host::RandomRates rates;
    rates.Resign = 0;
    const double start = CpuSeconds();
    int matchTurns = 0;
    {
      host::MatchRunner runner(
          bin + "libbackgammon.so", setup,
          {host::RandomPolicy(seed, rates), host::RandomPolicy(seed + 1, rates)}, seed);
      const host::MatchResult result = runner.Play();
      if (!result.Finished || result.Desyncs) state.SkipWithError("the match did not end cleanly");
      matchTurns = runner.Player(0).TurnsPlayed() + runner.Player(1).TurnsPlayed();
      messages += result.Messages;
    }
    const double middle = CpuSeconds();
    PlayTurns(matchTurns, seed);
    const double end = CpuSeconds();
    matchCpu += middle - start;
    rulesCpu += end - middle;
    turns += matchTurns;
    ++seed;
  }
  platform::UseVirtualClock(false);
  platform::SetRegistryFile("");
  platform::SetHostFolder("");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  const double n = static_cast<double>(state.iterations());
  state.counters["match_ms"] = matchCpu / n * 1000;
  state.counters["rules_ms"] = rulesCpu / n * 1000;
  state.counters["ratio"] = rulesCpu > 0 ? matchCpu / rulesCpu : 0;
  state.counters["turns"] = static_cast<double>(turns) / n;
  state.counters["messages"] = static_cast<double>(messages) / n;
}
BENCHMARK(BM_SevenPointMatchThroughTheHostKit)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
