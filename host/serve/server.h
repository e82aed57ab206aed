// The game server of `gamehost serve`: web pages in, one player process per player.
#pragma once

#include <string>

namespace host::serve {

// ---- Serving ----

// ServerOptions: where the server listens and what it serves. Each player who logs in gets a
// host process of their own (`gamehost player`, started from `Program`) with a host folder
// of their own under DataFolder, made from the installation in `Installation`.
struct ServerOptions {
  std::string Address = "127.0.0.1";
  int Port = 8080;
  std::string Program;       // this program, to start the player processes
  std::string WebFolder;     // the page's files, with a separator
  std::string Installation;  // the host installation (pictures, skins, sounds), with a separator
  std::string PluginFolder;  // libbackgammon.so and libchess.so, with a separator
  std::string DataFolder;    // the players' folders, with a separator
  bool TestHints = false;    // let pages ask for board places (browser tests only)
};

// Serves until the process is stopped (SIGINT or SIGTERM); the exit status. Prints the
// address it listens on as its first line, so a test can wait for it.
int RunServer(const ServerOptions& options);

}  // namespace host::serve
