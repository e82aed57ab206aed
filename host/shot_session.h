// ShotSession: what the board screenshot commands of both games share: a plug-in copy on a
// board window, driven through its exports, and the PNG files made of what it shows.
#pragma once

#include "host/board_window.h"
#include "host/plugin_instance.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

// ---- A screenshot session ----

// ShotSession holds the folder the pictures go to and, while open, one copy of a plug-in
// with a board window handed to its Init3D. While the session lives the plug-ins keep their
// settings in a store of its own inside the folder, so a person's own settings are neither
// read nor changed; the previous store comes back when the session goes.
class ShotSession {
 public:
  ShotSession(std::string pluginPath, std::string outFolder);
  ~ShotSession();
  ShotSession(const ShotSession&) = delete;
  ShotSession& operator=(const ShotSession&) = delete;

  // False (with `error` saying why) when the folder cannot be made.
  bool Ready(std::string* error) const;
  // Loads a fresh plug-in copy: InitDLL under `basePath`, the "Midnight" skin, a board
  // window of that size captioned `caption`, Init3D. Settings written to the store after the
  // previous copy was closed take effect (closing one saves its settings). False (with `error`)
  // when the plug-in cannot be loaded.
  bool Open(const std::string& basePath, const std::string& caption, int width, int height,
            std::string* error);
  // Lets the plug-in copy go (Clear3D first).
  void Close();

  // The board window as <name>.png.
  void Shoot(const std::string& name);
  // A bitmap file the plug-in wrote (a thumbnail, a list item), as the PNG file `name`; a
  // picture the plug-in did not write is simply missing from the set.
  void Convert(const std::string& bmpPath, const std::string& name);

  // ---- Accessors ----
  PluginInstance& Plugin() { return *plugin_; }
  const std::vector<std::string>& Written() const { return written_; }

 private:
  void Keep(const std::string& path, bool saved);

  std::string pluginPath_;
  std::string out_;
  bool ready_ = false;
  std::string previousRegistry_;
  std::unique_ptr<PluginInstance> plugin_;
  std::unique_ptr<BoardWindow> window_;
  std::vector<std::string> written_;
};

}  // namespace host
