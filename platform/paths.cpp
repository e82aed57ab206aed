#include "platform/paths.h"

#include "platform/ascii.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case, or "" when none.
std::string FindIgnoringCase(const std::string& folder, std::string_view name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                          ::closedir);
  if (!dir) return {};
  while (dirent* entry = ::readdir(dir.get())) {
    if (SameIgnoringCase(entry->d_name, name)) return entry->d_name;
  }
  return {};
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string NativePath(std::string_view path) {
  if (path.empty() || path.size() > MaxPathLength) return {};
  std::string result = IsSeparator(path.front()) ? "/" : "";
  result.reserve(path.size() + 1);
  bool resolving = true;  // stops at the first component that does not exist
  // The result grows in place, one component at a time: no component copies what came before.
  std::size_t at = 0;
  for (;;) {
    while (at < path.size() && IsSeparator(path[at])) ++at;
    if (at == path.size()) break;
    std::size_t end = at;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view part = path.substr(at, end - at);
    at = end;
    if (!result.empty() && result.back() != '/') result += '/';
    const std::size_t folderLength = result.size();
    result += part;
    if (resolving && part != "." && part != ".." && !Exists(result)) {
      const std::string folder = folderLength == 0 ? "." : result.substr(0, folderLength);
      std::string found = FindIgnoringCase(folder, part);
      if (!found.empty()) {
        result.replace(folderLength, std::string::npos, found);
      } else {
        resolving = false;
      }
    }
  }
  if (IsSeparator(path.back()) && (result.empty() || result.back() != '/')) result += '/';
  return result;
}

}  // namespace platform
