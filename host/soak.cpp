/*
 * Drives the soak. RandomMatch turns a seed into a MatchSetup. RunSoak plays one MatchRunner per
 * seed in turn on the virtual clock, adds each MatchResult into a SoakSummary, and prints
 * progress, the lines of wrong matches and the totals. All matches share one scratch folder for
 * the plug-ins' files, removed at the end. The export timings are reset at the start, so they
 * cover only this run.
 */
#include "host/soak.h"

#include "host/plugin_instance.h"
#include "host/virtual_clock_scope.h"

#include "channel/random.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <stdlib.h>
#include <sys/resource.h>

namespace host {

MatchSetup RandomMatch(std::uint32_t seed) {
  // Every choice below is drawn from this one state in order, so moving or adding a draw changes
  // every later choice for all seeds.
  std::uint32_t state = seed * 2654435761u + 1;
  auto next = [&](std::uint32_t range) { return channel::LcgStep(state, range); };
  for (int i = 0; i < 3; ++i) next(2);  // neighbouring seeds start far apart
  MatchSetup setup;
  setup.Variant = static_cast<int>(next(5));
  static constexpr int kLengths[] = {1, 3, 5, 7, 99999};
  // The last length stands for an unlimited match, which MaxGames ends after three games.
  setup.MatchLength = kLengths[next(5)];
  setup.MaxGames = 3;
  setup.Jacoby = next(2) == 1;
  setup.Beaver = next(2) == 1;
  setup.FirstSide = next(2) ? 1 : -1;
  setup.DiceSeed = static_cast<std::int32_t>(next(0x7fffffff));
  setup.GameNumber = std::to_string(1 + next(100000));
  setup.DeliverFromLoop = next(2) == 1;
  setup.Observer = next(2) == 1;
  for (int i = 0; i < 2; ++i) {
    setup.Confirm[i] = next(2) == 1;
    setup.AutoRoll[i] = next(4) == 0;
    setup.AutoMove[i] = next(2) == 1;
  }
  // Drawn after the older choices, so a seed keeps the match it always had and adds the
  // board's side and the host's timing to it.
  for (int i = 0; i < 2; ++i) setup.InvertBoard[i] = next(3) == 0;
  setup.Burst = 1 + static_cast<int>(next(4));
  setup.HoldPercent = static_cast<int>(next(3)) * 25;
  setup.PokePercent = next(2) ? 30 : 0;
  return setup;
}

long PeakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void PrintPeakResident(std::FILE* out, int count, const char* what) {
  std::fprintf(out, "soak: peak resident size %ld KB after %d %s\n", PeakResidentKb(), count, what);
}

void PrintExportTimings(std::FILE* out) {
  std::fprintf(out,
               "soak: export CPU time in microseconds (calls that waited in a nested loop "
               "left out)\n");
  for (const ExportTiming& timing : ExportTimings())
    std::fprintf(out, "  %-14s %9ld calls  p50 %8.1f  p99 %8.1f  max %9.1f  (%ld left out)\n",
                 timing.Name.c_str(), timing.Calls, timing.P50Us, timing.P99Us, timing.MaxUs,
                 timing.Excluded);
}

SoakSummary RunSoak(const SoakOptions& options, std::FILE* out) {
  SoakSummary summary;
  // The scope lasts the whole run, so all matches share one virtual clock that starts at 1000,
  // unless a test's clock is running already.
  VirtualClockScope clock(1000);
  ResetExportTimings();
  // The plug-ins' transcripts and saved games go to folders of their own, never the
  // installation's; in memory where the system has it, since the transcript's mirror is
  // written and flushed to disk after every move.
  char pattern[] = "/dev/shm/gamehost-soak-XXXXXX";
  char fallback[] = "/tmp/gamehost-soak-XXXXXX";
  const char* scratch = ::mkdtemp(pattern);
  // mkdtemp fills in the X's of its array in place. When both calls fail, scratch is null and the
  // matches keep the setup's own PlayerFolders.
  if (!scratch) scratch = ::mkdtemp(fallback);
  for (int m = 0; m < options.Matches; ++m) {
    // Match m (counting from 0) uses seed Seed + m, the seed printed with it, so RandomMatch of
    // that seed rebuilds the same setup.
    const std::uint32_t seed = options.Seed + static_cast<std::uint32_t>(m);
    MatchSetup setup = RandomMatch(seed);
    if (scratch) setup.PlayerFolders = scratch;
    setup.Network = options.Network;
    const auto start = std::chrono::steady_clock::now();
    MatchResult result;
    {
      MatchRunner runner(options.PluginPath, setup,
                         {RandomPolicy(seed * 3 + 1), RandomPolicy(seed * 3 + 2)}, seed);
      std::string error;
      if (!runner.Ready(&error)) {
        std::fprintf(out, "gamehost: %s\n", error.c_str());
        // A runner that cannot start ends the soak; scratch removal, the summary and the timings
        // still follow.
        break;
      }
      result = runner.Play();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++summary.Matches;
    summary.Finished += result.Finished ? 1 : 0;
    summary.Desyncs += result.Desyncs;
    summary.LostMessages += result.LostMessages;
    summary.Stuck += result.Stuck;
    summary.Pokes += result.Pokes;
    summary.Games += result.Games;
    summary.Messages += result.Messages;
    summary.TotalMs += ms;
    summary.MaxMs = std::max(summary.MaxMs, ms);
    // Peak memory is printed once after the hundredth match and again at the end.
    if (summary.Matches == 100) PrintPeakResident(out, summary.Matches, "matches");
    // Progress is printed every hundred matches but not after the last one, which the summary
    // covers; with 250 matches, lines come at 100 and 200.
    if (summary.Matches % 100 == 0 && summary.Matches < options.Matches) {
      std::fprintf(out, "soak: %d of %d matches played, %d desyncs so far\n", summary.Matches,
                   options.Matches, summary.Desyncs);
      std::fflush(out);
    }
    // A match is wrong when it is unfinished or has any desync, lost message or stuck step; pokes
    // alone do not make it wrong.
    const bool wrong = !result.Finished || result.Desyncs || result.LostMessages || result.Stuck;
    if (wrong || options.Verbose)
      std::fprintf(
          out,
          "match %d (seed %u): variant %d, %d points, boards %s/%s, %s; games %d, score %d-%d, "
          "messages %d (bursts of up to %d, %d%% held), %d pokes, desyncs %d, lost %d, stuck %d, "
          "%.1f ms%s%s\n",
          m + 1, seed, setup.Variant, setup.MatchLength,
          setup.InvertBoard[0] ? "inverted" : "upright",
          setup.InvertBoard[1] ? "inverted" : "upright",
          result.Finished ? "finished" : "unfinished", result.Games, result.Scores[0],
          result.Scores[1], result.Messages, setup.Burst, setup.HoldPercent, result.Pokes,
          result.Desyncs, result.LostMessages, result.Stuck, ms, result.Failure.empty() ? "" : ": ",
          result.Failure.c_str());
  }
  if (scratch) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
  std::fprintf(
      out,
      "soak: %d matches (%d finished, %d games, %ld messages), %d desyncs, %d lost "
      "messages, %d stuck steps, %ld pointer events while a question was open; %.1f ms per "
      "match, %.1f ms the longest\n",
      summary.Matches, summary.Finished, summary.Games, summary.Messages, summary.Desyncs,
      summary.LostMessages, summary.Stuck, summary.Pokes,
      summary.Matches ? summary.TotalMs / summary.Matches : 0.0, summary.MaxMs);
  PrintPeakResident(out, summary.Matches, "matches");
  PrintExportTimings(out);
  return summary;
}

}  // namespace host
