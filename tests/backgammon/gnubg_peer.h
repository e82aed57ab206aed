// GNU Backgammon as a test peer: found where Debian installs it, and run on a saved match.
#pragma once

#include "platform/files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace gnubgpeer {

// The gnubg program on PATH or in /usr/games, where Debian puts it.
inline std::optional<std::string> FindGnubg() {
  std::string dirs = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  dirs += ":/usr/games";
  std::istringstream list(dirs);
  for (std::string dir; std::getline(list, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / "gnubg";
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// What gnubg prints after importing `matchText` (saved as "match.mat" in `folder`, whose
// plain name spares the command line any quoting) and running `commands`, one a line. The
// folder is its home too, so no setting of the person running the tests is read.
inline std::string ImportAndRun(const std::string& gnubg, const std::string& folder,
                                const std::string& matchText, const std::string& commands) {
  if (!platform::WriteWholeFile(folder + "match.mat", matchText) ||
      !platform::WriteWholeFile(folder + "commands",
                                "import mat " + folder + "match.mat\n" + commands))
    return "cannot write the files for gnubg";
  const std::string command =
      "cd " + folder + " && HOME=" + folder + " timeout 300 " + gnubg + " -t -q < commands 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace gnubgpeer
