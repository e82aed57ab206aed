/*
 * Runs one plug-in copy at a time on a board window and records each PNG file it manages to write.
 * The constructor points the settings store at settings.reg in the output folder, and the
 * destructor puts the previous store back. Open must succeed before Shoot or Plugin is used.
 * Close, which Open and the destructor also call, clears the 3D view before the window and then
 * the plug-in are released.
 */
#include "host/shot_session.h"

#include "host/screenshot.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "toolkit/bmp_file.h"
#include "toolkit/png_file.h"

#include <exception>

namespace host {

ShotSession::ShotSession(std::string pluginPath, std::string outFolder)
    : pluginPath_(std::move(pluginPath)), out_(std::move(outFolder)) {
  if (out_.empty() || out_.back() != '/') out_ += '/';
  ready_ = platform::CreateFolders(out_);
  // Without the folder the store is never swapped, which is why the destructor restores it only
  // when ready_ is set.
  if (!ready_) return;
  previousRegistry_ = platform::RegistryFile();
  platform::SetRegistryFile(out_ + "settings.reg");
}

ShotSession::~ShotSession() {
  Close();
  if (ready_) platform::SetRegistryFile(previousRegistry_);
}

bool ShotSession::Ready(std::string* error) const {
  if (!ready_ && error) *error = "cannot create " + out_;
  return ready_;
}

bool ShotSession::Open(const std::string& basePath, const std::string& caption, int width,
                       int height, std::string* error) {
  Close();
  plugin_ = PluginInstance::Load(pluginPath_, error);
  if (!plugin_) return false;
  plugin_->InitDLL(basePath);
  plugin_->SetImage("Midnight", "Midnight");
  window_ = std::make_unique<BoardWindow>(caption, width, height, BoardWindow::Hooks{});
  std::int32_t size[2] = {0, 0};
  plugin_->Init3D(size, window_->PaintBoxHandle(), window_->ImageHandle());
  return true;
}

void ShotSession::Close() {
  if (plugin_) plugin_->Clear3D();
  window_.reset();
  plugin_.reset();
}

void ShotSession::Shoot(const std::string& name) {
  const std::string path = out_ + name + ".png";
  Keep(path, SaveWindowShot(window_->Form(), path));
}

void ShotSession::Convert(const std::string& bmpPath, const std::string& name) {
  try {
    // Unlike Shoot, `name` carries its own extension here. A missing or unreadable bitmap throws,
    // and then nothing is recorded.
    Keep(out_ + name, toolkit::SavePngFile(out_ + name, toolkit::LoadBmpFile(bmpPath)));
  } catch (const std::exception&) {
    // Nothing to convert: the set goes without it.
  }
}

void ShotSession::Keep(const std::string& path, bool saved) {
  if (saved) written_.push_back(path);
}

}  // namespace host
