#include "host/serve/test_hints.h"

#include "host/auto_player.h"
#include "host/board_layout.h"
#include "host/chess_auto_player.h"
#include "host/game_host.h"

#include "channel/parse.h"
#include "chess/chess_game.h"
#include "platform/ascii.h"
#include "platform/element_tree.h"
#include "platform/window_system.h"

#include <utility>
#include <vector>

namespace host::serve {
namespace {

using nlohmann::json;

// The controls of the plug-in's own windows on the screen now (a message box's Bok), so a
// test can press them on the page's picture.
json DialogElements() {
  json elements = json::array();
  for (const platform::Element& element : platform::ElementTree()) {
    if (!element.Showing || element.Form == "MainForm" || element.Parent < 0) continue;
    const platform::Rect& r = element.ScreenRect;
    elements.push_back({{"name", element.Name},
                        {"caption", element.Caption},
                        {"form", element.Form},
                        {"enabled", element.Enabled},
                        {"x", (r.Left + r.Right) / 2},
                        {"y", (r.Top + r.Bottom) / 2}});
  }
  return elements;
}

// Whether a window of the plug-in's own (a dialog, a notice) shows over the board window.
bool PluginWindowShowing() {
  for (platform::WindowId window : platform::TopLevelWindows())
    if (platform::IsShowing(window) && platform::Name(window) != "MainForm") return true;
  return false;
}

const char* ActionName(platform::PointerAction action) {
  switch (action) {
    case platform::PointerAction::Down: return "down";
    case platform::PointerAction::Up: return "up";
    case platform::PointerAction::DoubleClick: return "dbl";
    default: return "move";
  }
}

// Backgammon: an automatic player that follows the game and, asked, takes its next step
// with the pointer events kept for the test instead of made.
class BackgammonHints : public TestHints {
 public:
  BackgammonHints(GameHost& host, const std::string& startText)
      : host_(host), player_(host, 1, AutoPolicy{}, 1) {
    const int firstSide = channel::TextToInt(channel::GetField(startText, 5, ':'), 1);
    const int fields = channel::CountFields(startText, ':');
    const bool namedFirst =
        channel::GetField(startText, 1, ':') == channel::GetField(startText, fields, ':');
    const platform::Rect box = platform::Bounds(host.Board()->PaintBox());
    player_.Begin(firstSide, namedFirst, BoardLayout::ForImage(box.Width(), box.Height()));
    player_.PointAt = [this](platform::PointerAction action, BoardSpot spot, int button) {
      int x = spot.X, y = spot.Y;
      platform::ClientToScreen(host_.Board()->PaintBox(), x, y);
      acts_.push_back({{"a", ActionName(action)}, {"x", x}, {"y", y}, {"b", button}});
    };
  }

  json Answer(const json& request) override {
    acts_ = json::array();
    // A person waits while a window of the plug-in's lies over the board (a notice that
    // closes by itself catches the presses meant for the board).
    const bool stepped = !PluginWindowShowing() && player_.Step();
    return {{"t", "hint"},
            {"id", request.value("id", 0)},
            {"stepped", stepped},
            {"acts", acts_},
            {"position", player_.LastPosition()},
            {"stuck", player_.StuckSteps()},
            {"elements", DialogElements()}};
  }

 private:
  GameHost& host_;
  AutoPlayer player_;
  json acts_ = json::array();
};

// Chess: the screen places of a move's drag, and the legal moves as the move list shows the
// game.
class ChessHints : public TestHints {
 public:
  ChessHints(GameHost& host, std::int32_t side)
      : player_(host, side, 1, platform::Bounds(host.Board()->PaintBox()).Width(),
                platform::Bounds(host.Board()->PaintBox()).Height()) {}

  json Answer(const json& request) override {
    player_.NewGame();
    player_.Follow();
    json points = json::array();
    const std::string move = request.value("move", "");
    if (move.size() >= 4)
      for (auto [x, y] : player_.DragPoints(move)) points.push_back({x, y});
    return {{"t", "hint"},
            {"id", request.value("id", 0)},
            {"points", points},
            {"legal", player_.LegalMoves()},
            {"elements", DialogElements()}};
  }

 private:
  ChessAutoPlayer player_;
};

}  // namespace

std::unique_ptr<TestHints> MakeTestHints(GameHost& host, const std::string& game,
                                         const std::string& startText, bool observer) {
  if (observer || !host.Board()) return nullptr;
  if (game == "backgammon") return std::make_unique<BackgammonHints>(host, startText);
  if (game == "chess") {
    // The chess start text names the player's colour where the backgammon one has its side.
    const int fields = channel::CountFields(startText, ':');
    const bool white = platform::SameIgnoringCase(channel::GetField(startText, 1, ':'),
                                                  channel::GetField(startText, fields, ':'));
    return std::make_unique<ChessHints>(host, white ? chess::White : chess::Black);
  }
  return nullptr;
}

}  // namespace host::serve
