// Pictures of the backgammon board as a host shows it, for a person to look at.
#pragma once

#include <string>
#include <vector>

namespace host {

// ---- Board screenshots ----

// Loads the backgammon plug-in at `pluginPath` and renders chosen positions through its
// exports (InitDLL, SetImage, Init3D, Initgame, SmallPos, PaintComb) into PNG files in
// `outFolder`: the start of every variant, crowded boards, every cube level and owner with
// the faded cube of a pending double, the inverted board and three window sizes. The
// plug-in's settings live in a registry file inside `outFolder`, so a person's own settings
// are never read or changed. Returns the files written; `error` says why when none could be.
std::vector<std::string> RenderBoardShots(const std::string& pluginPath,
                                          const std::string& outFolder, std::string* error);

}  // namespace host
