// The chess soak and the chess demo: random games between two automatic players.
#pragma once

#include "host/soak.h"

#include <cstdio>
#include <string>
#include <vector>

namespace host {

// ---- Many games ----

// Plays options.Matches random games one after the other on the virtual clock, each at a
// fresh table (two copies of the chess plug-in, an observer now and then, Confirm and the
// margin-less board for some, clocks of 1 to 5 minutes plus 0 to 3 seconds), game k drawn
// from the seed options.Seed + k. A game ends with a result or after 400 plies. Prints a
// line per game that went wrong (every game with Verbose) and the summary to `out`; a
// disagreement between the seats counts as a desync. The host folder and the settings
// store are the caller's.
SoakSummary RunChessSoak(const SoakOptions& options, std::FILE* out);

// ---- The demo game ----

// Plays one game with 3 minutes and 2 seconds a move between two automatic players through
// two copies of the plug-in at `pluginPath`, prints the moves as the host's move list shows
// them and the result to `out`, and writes the players' PGN file and a PNG of the final
// position into `outFolder`. Returns the files written; empty when the game could not be
// played.
std::vector<std::string> RunDemoChessGame(const std::string& pluginPath,
                                          const std::string& outFolder, std::FILE* out);

}  // namespace host
