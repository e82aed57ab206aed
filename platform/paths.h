// Windows-style paths, as the plug-ins build them, turned into paths of this system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// ---- Path translation ----

// The longest path a file function takes, in bytes: as long as the system lets a path be.
// Texts that name files are short; a longer one is refused before any work is done on it.
constexpr std::size_t MaxPathLength = 4096;

// Turns every "\" into "/", folds repeated separators, and resolves each component that
// exists on disk without regard to case, so "Backgammon\boardGreen.jpg" finds
// "backgammon/BoardGreen.jpg". Components that do not exist keep the name as written, so a
// new file takes the name its creator gave it. A path longer than MaxPathLength gives "",
// which every file function takes for a failure. The work grows with the path's length.
std::string NativePath(std::string_view path);

}  // namespace platform
