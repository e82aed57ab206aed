// Page input: what a browser page may send, checked before anything acts on it.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace host::serve {

// ---- One message of a page ----

// A page's message is one JSON object of at most this many bytes.
inline constexpr std::size_t kMaxPageMessageBytes = 4096;
// A page sends at most this many messages a second (pointer moves included); more are
// dropped with an error.
inline constexpr int kMaxPageMessagesPerSecond = 200;

// PageCommand is a page's message after checking: its type, the fields the server needs, and
// the message as the player's host gets it, rebuilt from the checked fields only. Problem
// says what was wrong (and then nothing else counts).
struct PageCommand {
  std::string Type;
  std::string Problem;
  nlohmann::json Message;
  std::string Text;    // login: the name; invite: whom; accept, decline: from whom; watch: game
  std::string Number;  // the game an action is meant for
  std::string Game;    // invite: "backgammon" or "chess"
  int Length = 1;      // invite, backgammon: match length
  int Minutes = 5;     // invite, chess: minutes each and seconds added per move
  int Seconds = 0;
  bool NeedsGame = false;  // only for a player in game Number
  bool NeedsSeat = false;  // only for one of its players, not an observer
};

PageCommand ReadPageCommand(const nlohmann::json& message);

// A name players log in with: 1 to 16 letters, digits, "_" or "-" (it goes into the
// plug-ins' ":"-separated texts and names a folder).
bool IsPlayerName(std::string_view name);

// ---- The stream of a page ----

// PageInputGuard stands at a page's connection: it refuses binary, oversized, malformed and
// too many messages, each with the reason.
class PageInputGuard {
 public:
  using Clock = std::chrono::steady_clock;
  std::optional<nlohmann::json> Check(std::string_view text, bool binary, Clock::time_point now,
                                      std::string* problem);

 private:
  Clock::time_point windowStart_{};
  int inWindow_ = 0;
};

}  // namespace host::serve
