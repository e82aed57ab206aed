// exit_child PLUGIN WAY: a small host that sets a plug-in up the way a game window does
// (InitDLL, its form with the board image and the paint box, Init3D, a game) and then ends
// one way. exit_test runs it and reads its exit status and its sanitizer output.
//
//   return          returns from main with everything loaded and open
//   exit            calls exit() from inside the work, as a failing host would
//   dlclose         unloads the plug-in without Clear3D, runs the loop, returns
//   clear3d-dlclose Clear3D, unload, runs the loop, returns
//   atexit-clear3d  returns from main; an exit handler the host registered before it
//                   loaded the plug-in calls Clear3D and unloads it, after the plug-in's
//                   own objects are gone
//
// Exit status 0 means the set-up went through and the way out was clean; 2 a set-up step
// failed; anything else (a signal, a sanitizer's status) the way out was not clean.
#include "channel/crypt.h"
#include "platform/clock.h"
#include "platform/host_controls.h"
#include "platform/host_folder.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "runtime/host_text.h"

#include "abi/gameplugin.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kBoardWidth = 400;
constexpr int kBoardHeight = 300;

// The plug-in's Repaint while it is loaded; the paint box's hook must not call into a
// plug-in that is gone.
RepaintFn repaintExport = nullptr;

void IgnorePush(GpText) {}

// What the exit handler of the atexit-clear3d way unloads.
void* lateModule = nullptr;
Clear3DFn lateClear3D = nullptr;

void ClearAndUnloadAtExit() {
  if (!lateModule) return;
  GpText reply = nullptr;
  lateClear3D(&reply);
  GpTextRelease(reply);
  ::dlclose(lateModule);
}

int Fail(const char* step) {
  std::fprintf(stderr, "exit_child: %s failed\n", step);
  return 2;
}

template <typename Fn>
Fn Export(void* module, const char* name) {
  return reinterpret_cast<Fn>(::dlsym(module, name));
}

void DropReply(GpText& reply) {
  GpTextRelease(reply);
  reply = nullptr;
}

int Run(const std::string& pluginPath, std::string_view way) {
  void* module = ::dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return Fail("dlopen");
  auto initDll = Export<InitDLLFn>(module, "InitDLL");
  auto init3d = Export<Init3DFn>(module, "Init3D");
  auto initgame = Export<InitgameFn>(module, "Initgame");
  auto clear3d = Export<Clear3DFn>(module, "Clear3D");
  repaintExport = Export<RepaintFn>(module, "Repaint");
  if (!initDll || !init3d || !initgame || !clear3d || !repaintExport) return Fail("dlsym");

  GpText reply = nullptr;
  HostText basePath("Software\\GameHost\\ExitChild");
  initDll(&reply, &IgnorePush, basePath.Get());
  if (GpTextLength(reply) == 0) return Fail("InitDLL");
  DropReply(reply);

  // The host's form and the two controls, left open on every way out.
  platform::Rect board = platform::Rect::Sized(0, 0, kBoardWidth, kBoardHeight);
  platform::WindowId form = platform::CreateWindow(
      {"MainForm", "exit_child", "TForm", board, 0, true, true, false, nullptr});
  platform::WindowId image = platform::CreateImageControl({"BoardImage", form, board, true});
  platform::PaintBoxHooks hooks;
  hooks.Painted = [](platform::Canvas&) {
    if (repaintExport) repaintExport(0);
  };
  platform::WindowId paintBox =
      platform::CreatePaintBox({"BoardPaintBox", form, board, true}, hooks);
  std::int32_t size[2] = {0, 0};
  init3d(size, platform::HandleOf(paintBox), platform::HandleOf(image));
  if (size[0] != kBoardWidth || size[1] != kBoardHeight) return Fail("Init3D");

  const char* game = pluginPath.find("chess") != std::string::npos
                         ? "Ann:Bob:170000:160000:3:0:5:99:x:ann"
                         : "Ann:Bob:5:42:1:0:x:0:0:55:ann";
  HostText gameText(channel::CryptEncode(game));
  initgame(&reply, 1, gameText.Get(), nullptr);
  DropReply(reply);
  platform::ProcessPendingMessages();

  if (way == "return") return 0;
  if (way == "atexit-clear3d") {
    lateModule = module;
    lateClear3D = clear3d;
    return 0;
  }
  if (way == "exit") std::exit(0);
  if (way == "clear3d-dlclose") {
    clear3d(&reply);
    DropReply(reply);
  } else if (way != "dlclose") {
    return Fail("naming the way out");
  }
  repaintExport = nullptr;
  if (::dlclose(module) != 0) return Fail("dlclose");
  // Whatever the plug-in left in the window system (a timer, a task, a window) would run
  // its unloaded code now.
  platform::RefreshWindow(form);
  platform::RunFor(10000);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: exit_child PLUGIN return|exit|dlclose|clear3d-dlclose|atexit-clear3d\n");
    return 2;
  }
  std::atexit(&ClearAndUnloadAtExit);  // before anything of the plug-in is made
  platform::UseVirtualClock(true);
  if (const char* bin = std::getenv("GAMEPLUGINS_BIN"))
    platform::SetHostFolder(std::string(bin) + "/host/");
  return Run(argv[1], argv[2]);
}
