#include "plugin/frame.h"
#include "plugin/game_module.h"

#include "channel/crypt.h"
#include "channel/parse.h"

#include "platform/clock.h"
#include "platform/host_controls.h"
#include "platform/host_folder.h"
#include "platform/module_version.h"
#include "runtime/host_text.h"

namespace plugin {
namespace {

// Constant-initialised, so it is still there after every other object of the plug-in.
constinit bool moduleUnloaded = false;

}  // namespace

GameModule::~GameModule() { moduleUnloaded = true; }

bool ModuleUnloaded() { return moduleUnloaded; }

FrameState& Frame() {
  static FrameState state;
  return state;
}

void LoadFrame() {
  FrameState& frame = Frame();
  frame = FrameState{};
  frame.hostFolder = platform::HostFolder();
  // The version block lives in our own module file; any of our symbols names that file.
  auto version = platform::ReadModuleVersion(
      platform::ModulePathOf(reinterpret_cast<const void*>(&LoadFrame)));
  if (version) {
    const auto& v = *version;
    frame.versionText = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                        std::to_string(v[2]) + "." + std::to_string(v[3]);
  }
}

void BeginInitDLL(HostCallback callback, std::string_view basePath, std::string_view optionsKeyName,
                  std::string_view gameFolderName) {
  FrameState& frame = Frame();
  frame.hostCallback = callback;
  frame.optionsKey = std::string(basePath) + "\\" + std::string(optionsKeyName) + "\\Options";
  frame.siteName = channel::GetField(basePath, 3, '\\');
  frame.gameFolder = frame.hostFolder + std::string(gameFolderName);
}

void HandOverControls(GpObject paintBox, GpObject image) {
  FrameState& frame = Frame();
  if (!image) return;
  frame.boardImage = image;
  frame.boardPaintBox = paintBox;
  // The old picture goes: the board is painted afresh at the new size.
  if (platform::Bitmap* picture = platform::ImagePicture(platform::WindowOfHandle(image)))
    picture->SetWidth(1);
}

std::array<std::int32_t, 2> BoardImageSize() {
  platform::WindowId image = platform::WindowOfHandle(Frame().boardImage);
  if (!image) return {0, 0};
  platform::Rect bounds = platform::Bounds(image);
  return {bounds.Width(), bounds.Height()};
}

void ForgetControls() {
  Frame().boardImage = nullptr;
  Frame().boardPaintBox = nullptr;
}

void PushToHost(const CommandList& commands) {
  FrameState& frame = Frame();
  if (!frame.hostCallback || commands.Empty()) return;
  HostText text(channel::CryptEncode(commands.Text()));
  frame.hostCallback(text.Get());  // our reference is dropped after the call
}

}  // namespace plugin
