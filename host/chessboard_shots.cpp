#include "host/chessboard_shots.h"

#include "host/shot_session.h"

#include "platform/registry.h"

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

// Renderer shows chess positions through a screenshot session.
class Renderer {
 public:
  explicit Renderer(ShotSession& session) : session_(session) {}

  bool Open(int width, int height, const Look& look, std::string* error) {
    session_.Close();  // its Clear3D saves the settings, which the new ones must follow
    (void)platform::RegistryWrite(kOptionsKey, "Board", look.board);
    (void)platform::RegistryWrite(kOptionsKey, "Max", look.max ? "1" : "0");
    (void)platform::RegistryWrite(kOptionsKey, "LastMove", look.lastMove ? "1" : "0");
    (void)platform::RegistryWrite(kOptionsKey, "Move", "1");
    return session_.Open(kBasePath, "Chess", width, height, error);
  }
  PluginInstance& Plugin() { return session_.Plugin(); }
  void Take(const std::string& name, const std::string& own, const std::string& history) {
    session_.Plugin().Initgame(1, StartText(own), history);
    Shoot(name);
  }
  void Shoot(const std::string& name) { session_.Shoot(name); }
  // The thumbnail, converted from the bitmap file the plug-in writes into PNG beside the
  // other shots.
  void Thumbnail(const std::string& name) {
    auto [path, caption] = session_.Plugin().SmallPos(1);
    (void)caption;
    session_.Convert(path, name);
  }

 private:
  ShotSession& session_;
};

}  // namespace

std::vector<std::string> RenderChessBoardShots(const std::string& pluginPath,
                                               const std::string& outFolder, std::string* error) {
  ShotSession session(pluginPath, outFolder);
  if (!session.Ready(error)) return {};
  Renderer renderer(session);
  if (!renderer.Open(640, 640, Look{}, error)) return {};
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
  session.Close();
  return session.Written();
}

}  // namespace host
