/*
 * Maps the server's GET targets to files on disk and builds each player's host folder out of links
 * into the installation. ServedFile decodes a target with Unescaped and checks every byte with
 * IsPathByte before picking the web folder or a player's folder. MakePlayerFolder uses
 * IsPlayersOwn to keep the plug-ins' written files out of the links. File system errors go into an
 * error_code that is never read, so a failed step is passed over silently.
 */
#include "host/serve/site_files.h"

#include "host/serve/page_input.h"
#include "host/serve/server.h"

#include "platform/safe_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host::serve {
namespace {

namespace fs = std::filesystem;

// What the plug-ins write and so never link from the installation.
bool IsPlayersOwn(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".mat" || ext == ".tmp" || ext == ".gs" || ext == ".pgn" || ext == ".log" ||
         ext == ".reg";
}

bool IsPathByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
         c == ' ' || c == '(' || c == ')' || c == '/';
}

// The path with its %XX escapes decoded; nothing when an escape is broken.
std::optional<std::string> Unescaped(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      out.push_back(path[i]);
      continue;
    }
    // Two hex digits must follow the '%', so a target ending in "%4", or one holding "%zz", gives
    // nothing.
    if (i + 2 >= path.size() || !std::isxdigit(static_cast<unsigned char>(path[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(path[i + 2])))
      return std::nullopt;
    out.push_back(static_cast<char>(std::stoi(std::string(path.substr(i + 1, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

}  // namespace

void MakePlayerFolder(const std::string& installation, const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  for (const auto& entry : fs::directory_iterator(installation, error)) {
    const fs::path target = fs::path(folder) / entry.path().filename();
    // symlink_status also counts a dangling link as present, so anything already at that name,
    // link or not, is left as it is.
    if (fs::exists(fs::symlink_status(target))) continue;
    // Top-level files are linked whole; IsPlayersOwn is checked only for the files inside game
    // folders.
    if (!entry.is_directory()) {
      // An absolute target keeps the link valid whatever the current folder of the player process.
      fs::create_symlink(fs::absolute(entry.path()), target, error);
      continue;
    }
    fs::create_directories(target, error);
    for (const auto& file : fs::directory_iterator(entry.path(), error)) {
      const fs::path link = target / file.path().filename();
      if (IsPlayersOwn(file.path()) || fs::exists(fs::symlink_status(link))) continue;
      fs::create_symlink(fs::absolute(file.path()), link, error);
    }
  }
}

std::optional<std::string> ServedFile(std::string_view target, const ServerOptions& options) {
  const std::optional<std::string> decoded = Unescaped(target.substr(0, target.find('?')));
  if (!decoded) return std::nullopt;
  const std::string_view path = *decoded;
  // This runs after decoding, so "%2E%2E" is refused just like "..".
  if (path.find("..") != std::string_view::npos || path.empty() || path[0] != '/')
    return std::nullopt;
  // A decoded control byte such as "%00" fails here.
  if (!std::all_of(path.begin(), path.end(), IsPathByte)) return std::nullopt;
  if (path == "/") return options.WebFolder + "index.html";
  constexpr std::string_view kFiles = "/files/";
  if (path.starts_with(kFiles)) {
    const std::string_view rest = path.substr(kFiles.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !IsPlayerName(rest.substr(0, slash)))
      return std::nullopt;
    // The rest may hold more slashes: "/files/p1/sub/a.wav?x=1" reads sub/a.wav inside the folder
    // for "p1" (made safe) under DataFolder + "players/".
    const std::string file(rest.substr(slash + 1));
    const std::string ext = fs::path(file).extension().string();
    std::string lower = ext;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The extension is compared in lower case, so ".WAV" passes.
    if (lower != ".wav" && lower != ".mat" && lower != ".pgn" && lower != ".log")
      return std::nullopt;
    return options.DataFolder + "players/" + platform::SafeFileName(rest.substr(0, slash)) + "/" +
           file;
  }
  // The page's own files lie flat in the web folder.
  if (path.find('/', 1) != std::string_view::npos) return std::nullopt;
  return options.WebFolder + std::string(path.substr(1));
}

}  // namespace host::serve
