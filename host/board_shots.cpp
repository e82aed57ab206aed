#include "host/board_shots.h"

#include "host/board_window.h"
#include "host/plugin_instance.h"
#include "host/screenshot.h"

#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "toolkit/bmp_file.h"
#include "toolkit/png_file.h"

#include <string_view>

namespace host {

namespace {

constexpr const char* kBasePath = "Software\\GameHost\\BoardShots";
constexpr const char* kOptionsKey = "Software\\GameHost\\BoardShots\\Backgammon\\Options";

// A start text: White, Black, match length, dice seed, first side, unrated, -, options,
// variant x 1000, game number, the local player.
std::string StartText(int variant) {
  return "White:Black:7:42:1:0:x:0:" + std::to_string(variant * 1000) + ":55:white";
}

// A board field from (index, count) pairs in the real numbering: upper case White, lower
// case Black, "-" empty.
std::string BoardLetters(std::initializer_list<std::pair<int, int>> points) {
  std::string letters(26, '-');
  for (auto [index, count] : points)
    letters[index] =
        count > 0 ? static_cast<char>('A' + count - 1) : static_cast<char>('a' - count - 1);
  return letters;
}

// A resume text: scores, board, turn, state, seed, cube, Crawford, opening roll, Jacoby,
// Beaver, variant.
std::string Resume(const std::string& board, int turn, int state, int cube, int variant = 0) {
  return "2/3/" + board + "/" + std::to_string(turn) + "/" + std::to_string(state) + "/42/" +
         std::to_string(cube) + "/0/0/0/1/" + std::to_string(variant);
}

// A mid-game position with a few checkers borne off neither side yet.
const std::string& MidGame() {
  static const std::string board = BoardLetters({{1, -2},
                                                 {4, 2},
                                                 {6, 5},
                                                 {8, 2},
                                                 {9, -1},
                                                 {12, -4},
                                                 {13, 4},
                                                 {17, -3},
                                                 {19, -4},
                                                 {20, 1},
                                                 {24, 1}});
  return board;
}

struct Shot {
  std::string name;
  int variant = 0;
  std::string resume;  // empty: a new game of the variant
};

class Renderer {
 public:
  Renderer(const std::string& pluginPath, const std::string& outFolder)
      : pluginPath_(pluginPath), out_(outFolder) {}

  // One plug-in copy with a board window of the given size and orientation.
  bool Open(int width, int height, int invert, std::string* error) {
    Close();
    (void)platform::RegistryWrite(kOptionsKey, "InvertBoard", std::to_string(invert));
    plugin_ = PluginInstance::Load(pluginPath_, error);
    if (!plugin_) return false;
    plugin_->InitDLL(kBasePath);
    plugin_->SetImage("Midnight", "Midnight");
    window_ = std::make_unique<BoardWindow>("Backgammon", width, height, BoardWindow::Hooks{});
    std::int32_t size[2] = {0, 0};
    plugin_->Init3D(size, window_->PaintBoxHandle(), window_->ImageHandle());
    return true;
  }
  void Close() {
    if (plugin_) plugin_->Clear3D();
    window_.reset();
    plugin_.reset();
  }
  ~Renderer() { Close(); }

  void Take(const Shot& shot) {
    plugin_->Initgame(1, StartText(shot.variant), shot.resume);
    Keep(out_ + shot.name + ".png", SaveWindowShot(window_->Form(), out_ + shot.name + ".png"));
  }

  // The thumbnail and the variant list items, converted from the bitmap files the plug-in
  // writes into PNG beside the other shots.
  void Thumbnails() {
    plugin_->Initgame(1, StartText(0), Resume(MidGame(), 1, 1, 1));
    auto [path, caption] = plugin_->SmallPos(1);
    (void)caption;
    Convert(path, "thumbnail.png");
    static const char* kNames[] = {"Backgammon", "NackGammon", "HyperGammon", "LongGammon", "Tapa"};
    for (int variant = 0; variant < 5; ++variant)
      for (bool selected : {false, true}) {
        const std::string picture = plugin_->PaintComb("", 0, 20 * variant, 200, 20 * variant + 20,
                                                       kNames[variant], selected, variant);
        Convert(picture, std::string("variant-") + std::to_string(variant) +
                             (selected ? "-selected" : "") + ".png");
      }
  }

  const std::vector<std::string>& Written() const { return written_; }

 private:
  void Keep(const std::string& path, bool saved) {
    if (saved) written_.push_back(path);
  }
  void Convert(const std::string& bmpPath, const std::string& name) {
    try {
      Keep(out_ + name, toolkit::SavePngFile(out_ + name, toolkit::LoadBmpFile(bmpPath)));
    } catch (const std::exception&) {
      // A picture the plug-in did not write is simply missing from the set.
    }
  }

  std::string pluginPath_;
  std::string out_;
  std::unique_ptr<PluginInstance> plugin_;
  std::unique_ptr<BoardWindow> window_;
  std::vector<std::string> written_;
};

}  // namespace

std::vector<std::string> RenderBoardShots(const std::string& pluginPath,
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
  std::vector<Shot> shots;
  static const char* kVariants[] = {"backgammon", "nackgammon", "hypergammon", "longgammon",
                                    "tapa"};
  for (int variant = 0; variant < 5; ++variant)
    shots.push_back({std::string("start-") + kVariants[variant], variant, ""});
  // Fifteen on one point, the other side on its bar and in its tray; then the other way.
  shots.push_back(
      {"crowded-white", 0, Resume(BoardLetters({{0, -2}, {5, 15}, {12, -3}, {19, -6}}), 1, 1, 0)});
  shots.push_back({"crowded-black", 0,
                   Resume(BoardLetters({{25, 3}, {1, 2}, {6, 4}, {11, 1}, {20, -15}}), -1, 1, 0)});
  shots.push_back({"crowded-both-bars", 0,
                   Resume(BoardLetters({{0, -2}, {25, 2}, {3, 11}, {22, -10}}), 1, 1, 0)});
  for (int level : {0, 1, -1, 2, -3, 4, -5, 6, 7, -7, 9}) {
    const std::string owner = level > 0 ? "white" : level < 0 ? "black" : "centred";
    shots.push_back({"cube-" + std::to_string(std::abs(level)) + "-" + owner, 0,
                     Resume(MidGame(), 1, 1, level)});
  }
  shots.push_back({"cube-offered-by-white", 0, Resume(MidGame(), 1, 2, 0)});
  shots.push_back({"cube-offered-by-black", 0, Resume(MidGame(), -1, 2, 2)});
  shots.push_back({"cube-beaver", 0, Resume(MidGame(), 1, 10, 1)});
  shots.push_back(
      {"hypergammon-two-off", 2, Resume(BoardLetters({{2, 1}, {23, -2}, {20, -1}}), 1, 1, 0, 2)});

  if (!renderer.Open(800, 600, 1, error)) {
    platform::SetRegistryFile(previousRegistry);
    return {};
  }
  for (const Shot& shot : shots) renderer.Take(shot);
  renderer.Thumbnails();

  renderer.Open(800, 600, -1, error);
  renderer.Take({"inverted-start", 0, ""});
  renderer.Take({"inverted-midgame", 0, Resume(MidGame(), -1, 1, -2)});

  // Three sizes: small, a tall one, and a wide one whose board stops at 793:586.
  for (auto [width, height] : {std::pair{480, 360}, std::pair{1024, 768}, std::pair{1400, 600}}) {
    renderer.Open(width, height, 1, error);
    renderer.Take({"size-" + std::to_string(width) + "x" + std::to_string(height), 0,
                   Resume(MidGame(), 1, 1, 1)});
  }
  renderer.Close();
  platform::SetRegistryFile(previousRegistry);
  return renderer.Written();
}

}  // namespace host
