// The player process: one player's host, as it would run on the player's own machine.
#pragma once

#include <string>

namespace host::serve {

// ---- One player's host in a process of its own ----

// PlayerOptions: what the server hands a player process it starts. The process has its own
// window system, message loop and plug-in instances; it talks to the server through `Fd`
// (frames, frame.h) and ends when the server closes it.
struct PlayerOptions {
  int Fd = -1;
  std::string Name;          // the player's name as the plug-ins get it (ANSI)
  std::string Folder;        // the player's own host folder, with a separator
  std::string PluginFolder;  // where libbackgammon.so and libchess.so lie, with a separator
  bool TestHints = false;    // answer the browser test's questions about board places
};

// Runs the player's host until the server closes the connection; the exit status.
int RunPlayerProcess(const PlayerOptions& options);

// The size of the player's screen and of the board window at its top-left corner; the
// plug-ins' own windows open over it, and the page shows the whole screen.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kBoardWidth = 640;
inline constexpr int kBoardHeight = 480;

}  // namespace host::serve
