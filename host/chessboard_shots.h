// Pictures of the chess board as a host shows it, for a person to look at.
#pragma once

#include <string>
#include <vector>

namespace host {

// ---- Chess board screenshots ----

// Loads the chess plug-in at `pluginPath` and renders chosen boards through its exports
// (InitDLL, SetImage, Init3D, Initgame, MouseDown, MouseMove, SmallPos) into PNG files in
// `outFolder`: the start from both sides, with and without the margin of coordinates, every
// board picture, the last-move mark, a piece picked up with the move help and dragged, and
// the thumbnail. The plug-in's settings live in a registry file inside `outFolder`, so a
// person's own settings are never read or changed. Returns the files written; `error` says
// why when none could be.
std::vector<std::string> RenderChessBoardShots(const std::string& pluginPath,
                                               const std::string& outFolder, std::string* error);

}  // namespace host
