/*
 * Keeps a plug-in's shared windows. Create clears whatever was there, then makes a skin store for
 * the host folder, installs it as the global skin store and makes the message box. Release frees
 * the calculator, the message box and orphaned forms first, then the store. The calculator is held
 * by a raw pointer because it frees itself once closed.
 */
#include "ui/plugin_windows.h"

#include "platform/window_system.h"
#include "plugin/frame.h"

namespace ui {

void PluginWindows::Create(const std::string& hostFolder) {
  // Going through Release first means a second Create never leaves the global store pointing at a
  // freed store.
  Release();
  store_ = std::make_unique<TFImage>(hostFolder);
  SetSkinStore(store_.get());
  messageBox_ = std::make_unique<TMessageDlgG>();
}

void PluginWindows::Release() {
  ReleaseElo();
  messageBox_.reset();
  toolkit::TForm::ReleaseOrphans();  // notices still counting down
  // Another store may have been installed since; that one is left in place.
  if (SkinStore() == store_.get()) SetSkinStore(nullptr);
  store_.reset();
}

void PluginWindows::ShowElo(plugin::RatingGame game, std::string_view first,
                            std::string_view second, int matchLength, bool extended) {
  if (!elo_) {
    elo_ = new TEloDLg(game);
    elo_->ReleaseOnClose = true;
    // A closed calculator is on its way out: the next GetElo must not find it.
    elo_->OnClose = [this](toolkit::TForm&) { elo_ = nullptr; };
    PrepareDialog(*elo_);
  }
  elo_->Open(first, second, matchLength, extended);
}

void PluginWindows::ReleaseElo() {
  if (!elo_) return;
  TEloDLg* elo = elo_;
  // elo_ is cleared and the close handler, which writes elo_, is detached before the delete.
  elo_ = nullptr;
  elo->OnClose = nullptr;
  delete elo;
}

void PluginWindows::SetImage(std::string_view backgroundSet, std::string_view buttonSet) {
  if (store_) store_->SetImage(backgroundSet, buttonSet);
}

void PluginWindows::NormalizeModal() {
  platform::WindowId active = platform::ActiveWindow();
  for (toolkit::TForm* form : toolkit::TForm::Forms()) {
    // The check on active means no form is raised when there is no active window.
    if (form->Window() == active && active) form->BringToFront();
  }
  // The open modal dialog is raised last, so it ends up above the active form.
  if (auto* open = static_cast<toolkit::TForm*>(plugin::Frame().openModal)) open->BringToFront();
}

}  // namespace ui
