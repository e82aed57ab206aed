/*
 * Sets up and runs the screenshot stage. Open checks the arguments, makes both folder paths end in
 * a slash and creates the output folder. It then installs the Midnight skin as the global skin
 * store and builds the form with a board image and a paint box covering it. Save renders that form
 * to a PNG file and counts each success. The destructor destroys the form and clears the global
 * store once Open has made them.
 */
#include "ui/shot_stage.h"

#include "abi/gamehost_windows.h"
#include "platform/compositor.h"
#include "platform/files.h"
#include "platform/host_controls.h"
#include "platform/host_folder.h"
#include "toolkit/png_file.h"

#include <cstdio>

namespace ui {

namespace {

// The host form's colour where the board does not reach.
constexpr std::int32_t kFormColour = 0x203028;

// "out" and "out/" both give "out/"; an empty folder gives "/".
std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

ShotStage::~ShotStage() {
  if (form_) HostWinDestroy(form_);
  // The global store points into skin_, which is freed right after this.
  if (skin_) SetSkinStore(nullptr);
}

bool ShotStage::Open(int argc, char** argv, const char* program, const char* caption, int width,
                     int height) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT [HOSTFOLDER]\n", program);
    return false;
  }
  // Without a third argument, the host folder is the "host/" subfolder of the platform's host
  // folder.
  hostFolder_ = WithSeparator(argc == 3 ? argv[2] : platform::HostFolder() + "host/");
  out_ = WithSeparator(argv[1]);
  if (!platform::CreateFolders(out_)) {
    std::fprintf(stderr, "%s: cannot create %s\n", program, out_.c_str());
    return false;
  }
  skin_ = std::make_unique<TFImage>(hostFolder_);
  skin_->SetImage("Midnight", "Midnight");
  SetSkinStore(skin_.get());
  form_ = HostWinCreateForm("MainForm", caption, 0, 0, width, height, kFormColour);
  image_ = HostWinCreateImage(form_, "BoardImage", 0, 0, width, height);
  paintBox_ =
      HostWinCreatePaintBox(form_, "BoardPaintBox", 0, 0, width, height, nullptr, nullptr, nullptr);
  return true;
}

void ShotStage::Save(const std::string& name) {
  platform::Bitmap picture;
  // A failed render or write prints nothing and leaves written_ as it was, so ExitStatus fails
  // only when no shot succeeded.
  if (platform::RenderWindow(platform::WindowOfHandle(form_), picture) &&
      toolkit::SavePngFile(out_ + name + ".png", picture)) {
    std::printf("%s%s.png\n", out_.c_str(), name.c_str());
    ++written_;
  }
}

}  // namespace ui
