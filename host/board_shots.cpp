#include "host/board_shots.h"

#include "host/shot_session.h"

#include "backgammon/backgammon_setup.h"
#include "platform/registry.h"

#include <string_view>
#include <utility>
#include <vector>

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
std::string BoardLetters(const std::vector<std::pair<int, int>>& points) {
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
  static const std::string board =
      BoardLetters({backgammon::MidGameCheckers.begin(), backgammon::MidGameCheckers.end()});
  return board;
}

struct Shot {
  std::string name;
  int variant = 0;
  std::string resume;  // empty: a new game of the variant
};

// Renderer shows backgammon positions through a screenshot session.
class Renderer {
 public:
  explicit Renderer(ShotSession& session) : session_(session) {}

  // A plug-in copy with a board window of the given size and orientation.
  bool Open(int width, int height, int invert, std::string* error) {
    session_.Close();  // its Clear3D saves the settings, which the new ones must follow
    (void)platform::RegistryWrite(kOptionsKey, "InvertBoard", std::to_string(invert));
    return session_.Open(kBasePath, "Backgammon", width, height, error);
  }
  void Take(const Shot& shot) {
    session_.Plugin().Initgame(1, StartText(shot.variant), shot.resume);
    session_.Shoot(shot.name);
  }
  // The thumbnail and the variant list items, converted from the bitmap files the plug-in
  // writes into PNG beside the other shots.
  void Thumbnails() {
    PluginInstance& plugin = session_.Plugin();
    plugin.Initgame(1, StartText(0), Resume(MidGame(), 1, 1, 1));
    auto [path, caption] = plugin.SmallPos(1);
    (void)caption;
    session_.Convert(path, "thumbnail.png");
    static const char* kNames[] = {"Backgammon", "NackGammon", "HyperGammon", "LongGammon", "Tapa"};
    for (int variant = 0; variant < 5; ++variant)
      for (bool selected : {false, true}) {
        const std::string picture = plugin.PaintComb("", 0, 20 * variant, 200, 20 * variant + 20,
                                                     kNames[variant], selected, variant);
        session_.Convert(picture, std::string("variant-") + std::to_string(variant) +
                                      (selected ? "-selected" : "") + ".png");
      }
  }

 private:
  ShotSession& session_;
};

}  // namespace

std::vector<std::string> RenderBoardShots(const std::string& pluginPath,
                                          const std::string& outFolder, std::string* error) {
  ShotSession session(pluginPath, outFolder);
  if (!session.Ready(error)) return {};
  Renderer renderer(session);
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

  if (!renderer.Open(800, 600, 1, error)) return {};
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
  session.Close();
  return session.Written();
}

}  // namespace host
