/*
 * Returns the host's folder: the one given to SetHostFolder (with a trailing slash), else the
 * folder holding the running executable.
 */
#include "platform/host_folder.h"

#include <unistd.h>

#include <climits>

namespace platform {
namespace {

std::string& ChosenFolder() {
  static std::string folder;
  return folder;
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // If readlink fails, the current folder "./" is used.
  if (length <= 0) return "./";
  std::string path(buffer, static_cast<std::size_t>(length));
  // Keeps the final slash; a path without any slash gives npos+1, which is 0, so the result is "".
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string HostFolder() {
  const std::string& chosen = ChosenFolder();
  return chosen.empty() ? ProgramFolder() : chosen;
}

void SetHostFolder(const std::string& folder) {
  // An empty folder clears the choice, so the program's own folder is used again.
  ChosenFolder() = folder.empty() ? std::string() : WithSlash(folder);
}

}  // namespace platform
