// The soak: many random matches between automatic players, in lock step.
#pragma once

#include "host/match_runner.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

// ---- Random matches ----

// A match drawn from a seed: variant, match length (1, 3, 5, 7, or unlimited stopped after
// a few games), Jacoby and Beaver, which side the first player's plug-in holds, the dice
// seed, whether messages also arrive while a plug-in waits, whether an observer watches,
// each player's Confirm, AutoRoll, AutoMove and InvertBoard, and the host's timing (bursts,
// held deliveries, pointer events while a question is open).
MatchSetup RandomMatch(std::uint32_t seed);

struct SoakOptions {
  std::string Game = "backgammon";
  std::string PluginPath;
  int Matches = 10;
  std::uint32_t Seed = 1;
  bool Verbose = false;
  // The relay the games are played over; each game's own in-process relay when null.
  RelayPump* Network = nullptr;
};

struct SoakSummary {
  int Matches = 0;
  int Finished = 0;
  int Desyncs = 0;
  int LostMessages = 0;
  int Stuck = 0;
  int Games = 0;
  long Pokes = 0;  // pointer events given to a board while its question was open
  long Messages = 0;
  double TotalMs = 0;  // wall time of all matches
  double MaxMs = 0;    // the longest match
};

// ---- What a soak reports besides the games ----

// The process's peak resident size so far, in kilobytes.
long PeakResidentKb();
// "soak: peak resident size <n> KB after <count> <what>" to `out`.
void PrintPeakResident(std::FILE* out, int count, const char* what);
// The CPU time of each export called since the soak began: calls, p50, p99 and max in
// microseconds, and the calls left out because they waited in a nested loop.
void PrintExportTimings(std::FILE* out);

// Plays the matches one after the other on the virtual clock, each between two fresh
// plug-in copies, and prints a line per match that went wrong (every match with Verbose)
// and the summary to `out`. The host folder and the settings store are the caller's.
SoakSummary RunSoak(const SoakOptions& options, std::FILE* out);

}  // namespace host
