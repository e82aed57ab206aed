// Site files: the players' own host folders, and which files the server hands out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::serve {

struct ServerOptions;

// ---- The players' folders ----

// A host folder of a player's own at `folder`, made from the installation: every file of
// the installation is linked in, each game folder is a real folder whose files are linked
// one by one, so what the player's plug-ins write there (saved games, the match log,
// settings) stays theirs. Written files replace the links (files are written beside and
// renamed), never the installation's files. What the folder already holds is kept.
void MakePlayerFolder(const std::string& installation, const std::string& folder);

// ---- What the server hands out ----

// The file a plain GET of `target` reads, or nothing: "/" and the page's own files from
// the web folder, and "/files/<player>/<path>" for the sounds and saved files of a player's
// host folder (only .wav, .mat, .pgn and .log files, no ".." anywhere).
std::optional<std::string> ServedFile(std::string_view target, const ServerOptions& options);

}  // namespace host::serve
