// Test hints: where on the screen a browser test clicks for the next legal step.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace host {
class GameHost;
}

namespace host::serve {

// ---- Board places for a browser test ----

// TestHints answers a browser test that plays through the page: the rules and board layout
// of the host kit (the automatic players') say where a person would press next, and the
// test presses there on the page's picture. Only a server started for tests makes them.
class TestHints {
 public:
  virtual ~TestHints() = default;
  // Answers a "hint" request with a "hint" reply carrying the same id.
  virtual nlohmann::json Answer(const nlohmann::json& request) = 0;
};

// Hints for the game `game` just started at `host` with the start text `startText` (whose
// fields say the player's side); nothing for an observer or an unknown game.
std::unique_ptr<TestHints> MakeTestHints(GameHost& host, const std::string& game,
                                         const std::string& startText, bool observer);

}  // namespace host::serve
