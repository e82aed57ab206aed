// ShotStage: where the board screenshot programs draw. They show what no export reaches yet
// (a turn's frames, a promotion chooser) with the real painters, on the same kind of board
// image and paint box a host hands to Init3D, and save the host's form as PNG files.
#pragma once

#include "abi/gameplugin.h"
#include "platform/geometry.h"
#include "ui/skin_store.h"

#include <memory>
#include <string>

namespace ui {

// ---- The stage ----

// ShotStage holds a host form of a given size with the board image and the paint box over
// it, the skin of a host installation, and the folder the pictures go to. Made by Open from
// a program's arguments "OUT [HOSTFOLDER]"; released (windows and skin) when it goes.
class ShotStage {
 public:
  ShotStage() = default;
  ~ShotStage();
  ShotStage(const ShotStage&) = delete;
  ShotStage& operator=(const ShotStage&) = delete;

  // Reads the arguments, makes the folder OUT, loads the "Midnight" skin and opens the form
  // captioned `caption`; false, having said why on stderr under `program`'s name, when the
  // arguments are wrong or the folder cannot be made.
  bool Open(int argc, char** argv, const char* program, const char* caption, int width, int height);
  // Saves the form as OUT/<name>.png and prints the file's name.
  void Save(const std::string& name);
  // The exit status of the program: 0 when at least one picture was saved.
  int ExitStatus() const { return written_ > 0 ? 0 : 1; }

  // ---- Accessors ----
  const std::string& HostFolder() const { return hostFolder_; }
  GpObject Image() const { return image_; }
  GpObject PaintBox() const { return paintBox_; }

 private:
  std::string out_;
  std::string hostFolder_;
  std::unique_ptr<TFImage> skin_;
  GpObject form_ = nullptr;
  GpObject image_ = nullptr;
  GpObject paintBox_ = nullptr;
  int written_ = 0;
};

}  // namespace ui
