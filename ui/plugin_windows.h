// The windows every plug-in keeps from InitDLL to Clear3D: the skin-layer store, the
// message box and the rating calculator, and the exports that act on them.
#pragma once

#include "ui/dlg_elo.h"
#include "ui/dlg_message_g.h"
#include "ui/skin_store.h"

#include <memory>
#include <string_view>

namespace ui {

// ---- Shared windows of a plug-in ----

// PluginWindows owns the skin-layer store (made the one SkinStore()) and the message box
// of one plug-in. Create runs in InitDLL, Release in Clear3D and at unload (the destructor);
// both may run again.
class PluginWindows {
 public:
  PluginWindows() = default;
  ~PluginWindows() { Release(); }
  PluginWindows(const PluginWindows&) = delete;
  PluginWindows& operator=(const PluginWindows&) = delete;

  void Create(const std::string& hostFolder);
  void Release();
  // The SetImage export: a missing skin picture leaves the skin as it was.
  void SetImage(std::string_view backgroundSet, std::string_view buttonSet);
  // The NormalizeModal export: the plug-in's active window, then the open modal dialog, to
  // the front.
  static void NormalizeModal();

  // The GetElo export: opens the rating calculator, or fills the one already open. Closing
  // the calculator releases it; the next call makes a new one.
  void ShowElo(plugin::RatingGame game, std::string_view first, std::string_view second,
               int matchLength, bool extended);
  TEloDLg* Elo() const { return elo_; }

  TFImage* Store() const { return store_.get(); }

 private:
  void ReleaseElo();

  std::unique_ptr<TFImage> store_;
  std::unique_ptr<TMessageDlgG> messageBox_;
  // Frees itself once closed (ReleaseOnClose); dropped from here as it closes.
  TEloDLg* elo_ = nullptr;
};

}  // namespace ui
