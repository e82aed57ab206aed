#include "host/chessboard_shots.h"

#include "host/board_window.h"
#include "host/plugin_instance.h"
#include "host/screenshot.h"

#include "platform/files.h"
#include "platform/registry.h"
#include "toolkit/bmp_file.h"
#include "toolkit/png_file.h"

#include <memory>
#include <string_view>

namespace host {

namespace {

constexpr const char* kBasePath = "Software\\GameHost\\ChessShots";
constexpr const char* kOptionsKey = "Software\\GameHost\\ChessShots\\Chess\\Options";

// A new game text: White, Black, minutes, seconds added, -, unrated, -, game number, the
// local player.
std::string StartText(const std::string& own) { return "Ann:Ben:3:2:0:0:0:77:" + own; }

// An opening of eight plies ending with White's bishop taking on c6, so the marks stand on
// a capture.
constexpr std::string_view kRuyLopez = "E2E4E7E5G1F3B8C6F1B5A7A6B5C6D7C6";

// The centre of a square on a 640 by 640 board (squares of 64 pixels, the margin one
// square wide), seen from White or from Black.
int CentreX(int file, bool flipped) { return 64 * (flipped ? 9 - file : file) + 32; }
int CentreY(int rank, bool flipped) { return 64 * (9 - (flipped ? 9 - rank : rank)) + 32; }

// Board options: the picture's name and whether the margin of coordinates is cut away.
struct Look {
  std::string board = "Green";
  bool max = false;
  bool lastMove = true;
};

class Renderer {
 public:
  Renderer(const std::string& pluginPath, const std::string& outFolder)
      : pluginPath_(pluginPath), out_(outFolder) {}
  ~Renderer() { Close(); }

  bool Open(int width, int height, const Look& look, std::string* error) {
    Close();
    (void)platform::RegistryWrite(kOptionsKey, "Board", look.board);
    (void)platform::RegistryWrite(kOptionsKey, "Max", look.max ? "1" : "0");
    (void)platform::RegistryWrite(kOptionsKey, "LastMove", look.lastMove ? "1" : "0");
    (void)platform::RegistryWrite(kOptionsKey, "Move", "1");
    plugin_ = PluginInstance::Load(pluginPath_, error);
    if (!plugin_) return false;
    plugin_->InitDLL(kBasePath);
    plugin_->SetImage("Midnight", "Midnight");
    window_ = std::make_unique<BoardWindow>("Chess", width, height, BoardWindow::Hooks{});
    std::int32_t size[2] = {0, 0};
    plugin_->Init3D(size, window_->PaintBoxHandle(), window_->ImageHandle());
    return true;
  }
  void Close() {
    if (plugin_) plugin_->Clear3D();
    window_.reset();
    plugin_.reset();
  }

  PluginInstance& Plugin() { return *plugin_; }

  void Take(const std::string& name, const std::string& own, const std::string& history) {
    plugin_->Initgame(1, StartText(own), history);
    Shoot(name);
  }
  void Shoot(const std::string& name) {
    Keep(out_ + name + ".png", SaveWindowShot(window_->Form(), out_ + name + ".png"));
  }
  // The thumbnail, converted from the bitmap file the plug-in writes into PNG beside the
  // other shots.
  void Thumbnail(const std::string& name) {
    auto [path, caption] = plugin_->SmallPos(1);
    (void)caption;
    try {
      Keep(out_ + name, toolkit::SavePngFile(out_ + name, toolkit::LoadBmpFile(path)));
    } catch (const std::exception&) {
      // A picture the plug-in did not write is simply missing from the set.
    }
  }

  const std::vector<std::string>& Written() const { return written_; }

 private:
  void Keep(const std::string& path, bool saved) {
    if (saved) written_.push_back(path);
  }

  std::string pluginPath_;
  std::string out_;
  std::unique_ptr<PluginInstance> plugin_;
  std::unique_ptr<BoardWindow> window_;
  std::vector<std::string> written_;
};

}  // namespace

std::vector<std::string> RenderChessBoardShots(const std::string& pluginPath,
                                               const std::string& outFolder, std::string* error) {
  std::string out = outFolder;
  if (out.empty() || out.back() != '/') out += '/';
  if (!platform::CreateFolders(out)) {
    *error = "cannot create " + out;
    return {};
  }
  const std::string previousRegistry = platform::RegistryFile();
  platform::SetRegistryFile(out + "settings.reg");

  Renderer renderer(pluginPath, out);
  if (!renderer.Open(640, 640, Look{}, error)) {
    platform::SetRegistryFile(previousRegistry);
    return {};
  }
  renderer.Take("start-white", "ann", "");
  renderer.Take("start-black", "ben", "");
  renderer.Take("last-move-white", "ann", std::string(kRuyLopez));
  renderer.Thumbnail("thumbnail.png");
  renderer.Take("last-move-black", "ben", std::string(kRuyLopez));
  // White's bishop on b5 picked up with its move help, then dragged over the board; then
  // Black's queen on d8, on Black's turned board. A release puts the piece back.
  renderer.Take("before-move-help-white", "ann", std::string(kRuyLopez.substr(0, 24)));
  renderer.Plugin().MouseDown(1, CentreX(2, false), CentreY(5, false), 1);
  renderer.Shoot("move-help-white");
  renderer.Plugin().MouseMove(1, 300, 200);
  renderer.Shoot("drag-white");
  renderer.Plugin().MouseUp(1, 300, 200, 1);
  renderer.Shoot("dropped-white");
  renderer.Take("before-move-help-black", "ben", std::string(kRuyLopez.substr(0, 28)));
  renderer.Plugin().MouseDown(1, CentreX(4, true), CentreY(8, true), 1);
  renderer.Shoot("move-help-black");
  renderer.Plugin().MouseMove(1, 300, 400);
  renderer.Shoot("drag-black");
  renderer.Plugin().MouseUp(1, 300, 400, 1);

  for (const char* board : {"Green", "Marble", "Wood"})
    for (bool max : {false, true}) {
      renderer.Open(640, 640, Look{board, max}, error);
      const std::string name = std::string("board-") + board + (max ? "-max" : "");
      renderer.Take(name, "ann", std::string(kRuyLopez));
      if (max) renderer.Take(name + "-black", "ben", std::string(kRuyLopez));
    }
  // A wide and a small window: the board stays square and centred.
  renderer.Open(900, 500, Look{}, error);
  renderer.Take("size-900x500", "ann", std::string(kRuyLopez));
  renderer.Open(300, 300, Look{}, error);
  renderer.Take("size-300x300", "ann", std::string(kRuyLopez));
  renderer.Close();
  platform::SetRegistryFile(previousRegistry);
  return renderer.Written();
}

}  // namespace host
