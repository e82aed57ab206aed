// The demo: a whole backgammon match between two automatic players, shown as it goes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace host {

// ---- The demo match ----

// Plays a 5-point match between two automatic players through two copies of the plug-in at
// `pluginPath` joined by the relay, on the virtual clock. Prints the score after every game
// to `out`, saves a PNG of the first player's board window at the end of every game into
// `outFolder` ("game-N.png"), and at the end has the plug-in save the match (SaveGame), whose
// ".mat" file is copied into `outFolder` as well. The plug-ins write into host folders of
// their own below `outFolder` ("players/"). Returns the files written; empty (with the
// reason printed) when the match could not be played.
std::vector<std::string> RunDemoMatch(const std::string& pluginPath, const std::string& outFolder,
                                      std::FILE* out);

}  // namespace host
