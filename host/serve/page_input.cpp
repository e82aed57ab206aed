/*
 * Checks every message a browser page sends before anything acts on it. PageInputGuard::Check runs
 * first on the raw text: it counts messages in a one-second window, refuses binary, oversized or
 * unparsable text, and returns the parsed JSON. ReadPageCommand then checks that value field by
 * field according to its "t" type, using the helpers in the anonymous namespace. For the types it
 * forwards, it rebuilds Message from the checked values alone, so no unchecked field reaches the
 * player's host. Any failure sets Problem and returns the command as filled so far.
 */
#include "host/serve/page_input.h"

#include "host/serve/player_process.h"

#include <algorithm>
#include <cctype>

namespace host::serve {
namespace {

using nlohmann::json;

// The text must be non-empty, at most maxLength bytes, and ASCII digits only; the cast to unsigned
// char keeps isdigit defined for bytes above 127.
bool IsDigits(std::string_view text, std::size_t maxLength) {
  return !text.empty() && text.size() <= maxLength &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The field `key` as a whole number in [low, high]; false when absent or otherwise.
bool IntField(const json& message, const char* key, int low, int high, int* out) {
  // A float such as 3.0 is refused, since is_number_integer is false for it.
  const auto found = message.find(key);
  if (found == message.end() || !found->is_number_integer()) return false;
  const auto value = found->get<std::int64_t>();
  // The range is checked on the 64-bit value before narrowing, so the cast below cannot truncate.
  if (value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

bool StringField(const json& message, const char* key, std::size_t maxLength, std::string* out) {
  const auto found = message.find(key);
  if (found == message.end() || !found->is_string()) return false;
  const auto& text = found->get_ref<const std::string&>();
  // Length is counted in bytes of UTF-8, not characters; a string that is too long fails rather
  // than being cut.
  if (text.size() > maxLength) return false;
  *out = text;
  return true;
}

bool IsMenuName(std::string_view name) {
  // "M" and then 1 to 3 digits: "M26" passes, while "M" and "MX1" fail.
  return name.size() >= 2 && name[0] == 'M' && IsDigits(name.substr(1), 3);
}

// The action codes of the host's buttons and the plug-ins' menu items.
bool IsActionCode(int code) {
  // Negative codes are checked against the same sets: -52 gives 52 and passes, 17 fails. The
  // caller bounds code to ±1000, so negating it cannot overflow.
  const int magnitude = code < 0 ? -code : code;
  return (magnitude >= 1 && magnitude <= 16) || (magnitude >= 50 && magnitude <= 54) ||
         magnitude == 100;
}

bool IsMoveText(std::string_view move) {
  // From-square, to-square and an optional lowercase promotion piece: "e7e8q" passes, while
  // "e7e8k" and "E2E4" fail.
  if (move.size() < 4 || move.size() > 5) return false;
  auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  auto rank = [](char c) { return c >= '1' && c <= '8'; };
  return file(move[0]) && rank(move[1]) && file(move[2]) && rank(move[3]) &&
         (move.size() == 4 || std::string_view("qrbn").find(move[4]) != std::string_view::npos);
}

}  // namespace

bool IsPlayerName(std::string_view name) {
  return !name.empty() && name.size() <= 16 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

PageCommand ReadPageCommand(const json& message) {
  PageCommand command;
  // Returns a copy that keeps the fields read before the failure, so callers must test Problem
  // before using any other field.
  auto fail = [&](std::string problem) {
    command.Problem = std::move(problem);
    return command;
  };
  if (!message.is_object() || !StringField(message, "t", 16, &command.Type))
    return fail("a message is a JSON object with a type \"t\"");
  const std::string& type = command.Type;
  // These three types share one check and differ only in which key holds the name.
  if (type == "login" || type == "accept" || type == "decline") {
    const char* key = type == "login" ? "name" : "from";
    if (!StringField(message, key, 16, &command.Text) || !IsPlayerName(command.Text))
      return fail(type + ": \"" + key + "\" must be 1 to 16 letters, digits, _ or -");
  } else if (type == "logout") {
  } else if (type == "invite") {
    if (!StringField(message, "to", 16, &command.Text) || !IsPlayerName(command.Text))
      return fail("invite: \"to\" must name a player");
    if (!StringField(message, "game", 16, &command.Game) ||
        (command.Game != "backgammon" && command.Game != "chess"))
      return fail("invite: \"game\" is backgammon or chess");
    // Only the chosen game's fields are required; the other game's fields keep their defaults.
    if (command.Game == "backgammon" && !IntField(message, "length", 1, 25, &command.Length))
      return fail("invite: \"length\" is a match length from 1 to 25");
    // A clock with no time at all is refused: 0 minutes with 5 seconds passes, 0 with 0 fails.
    if (command.Game == "chess" && (!IntField(message, "minutes", 0, 180, &command.Minutes) ||
                                    !IntField(message, "seconds", 0, 60, &command.Seconds) ||
                                    command.Minutes + command.Seconds == 0))
      return fail("invite: \"minutes\" (0 to 180) and \"seconds\" (0 to 60), not both 0");
  } else if (type == "invform") {
    if (!StringField(message, "to", 16, &command.Text) || !IsPlayerName(command.Text))
      return fail("invform: \"to\" must name a player");
    if (!StringField(message, "game", 16, &command.Game) ||
        (command.Game != "backgammon" && command.Game != "chess"))
      return fail("invform: \"game\" is backgammon or chess");
    command.Message = {{"t", "invform"}, {"to", command.Text}, {"game", command.Game}};
  } else if (type == "invsend") {
    // The dialog's values: "name/value" items joined by ":", as the plug-ins read them.
    std::string values;
    // Up to 1024 bytes, with no "|", CR or LF anywhere.
    if (!StringField(message, "values", 1024, &values) ||
        values.find_first_of("|\r\n") != std::string::npos)
      return fail("invsend: \"values\" are the dialog's name/value items, without \"|\"");
    command.Message = {{"t", "invsend"}, {"values", values}};
  } else if (type == "watch") {
    if (!StringField(message, "number", 10, &command.Text) || !IsDigits(command.Text, 10))
      return fail("watch: \"number\" names a game");
  } else if (type == "pointer") {
    std::string action;
    int x = 0, y = 0, button = 0;
    if (!StringField(message, "a", 4, &action) ||
        (action != "down" && action != "up" && action != "move" && action != "dbl"))
      return fail("pointer: \"a\" is down, up, move or dbl");
    // Both coordinates must be on the screen, x from 0 to kScreenWidth - 1.
    if (!IntField(message, "x", 0, kScreenWidth - 1, &x) ||
        !IntField(message, "y", 0, kScreenHeight - 1, &y))
      return fail("pointer: \"x\" and \"y\" lie on the screen");
    // "b" is optional; when it is absent, button stays 0 (left), and the rebuilt message always
    // carries it.
    if (message.contains("b") && !IntField(message, "b", 0, 1, &button))
      return fail("pointer: \"b\" is 0 (left) or 1 (right)");
    command.Message = {{"t", "pointer"}, {"a", action}, {"x", x}, {"y", y}, {"b", button}};
  } else if (type == "key") {
    int key = 0, character = 0;
    // "char" is optional and defaults to 0, unlike "key", which is required.
    if (!IntField(message, "key", 1, 255, &key) ||
        (message.contains("char") && !IntField(message, "char", 0, 255, &character)))
      return fail("key: \"key\" and \"char\" are codes from 1 to 255");
    command.Message = {{"t", "key"}, {"key", key}, {"char", character}};
  } else if (type == "act" || type == "menu") {
    if (!StringField(message, "number", 10, &command.Number) || !IsDigits(command.Number, 10))
      return fail(type + ": \"number\" names your game");
    // These flags tell the server that the sender must be a seated player of game Number.
    command.NeedsGame = true;
    command.NeedsSeat = true;
    if (type == "act") {
      int code = 0;
      if (!IntField(message, "code", -1000, 1000, &code) || !IsActionCode(code))
        return fail("act: \"code\" is a button or menu action code");
      command.Message = {{"t", "act"}, {"code", code}};
    } else {
      std::string name;
      if (!StringField(message, "name", 4, &name) || !IsMenuName(name))
        return fail("menu: \"name\" is a menu item (M26)");
      command.Message = {{"t", "menu"}, {"name", name}};
    }
  } else if (type == "answer") {
    int id = 0;
    const auto yes = message.find("yes");
    // "yes" must be a JSON boolean; 0 or 1 is refused.
    if (!IntField(message, "id", 1, 1 << 30, &id) || yes == message.end() || !yes->is_boolean())
      return fail("answer: \"id\" of the question and \"yes\" true or false");
    command.Message = {{"t", "answer"}, {"id", id}, {"yes", yes->get<bool>()}};
  } else if (type == "hint") {
    int id = 0;
    std::string move;
    // "move" is optional; without it, an empty string is forwarded.
    if (!IntField(message, "id", 1, 1 << 30, &id) ||
        (message.contains("move") &&
         (!StringField(message, "move", 5, &move) || !IsMoveText(move))))
      return fail("hint: \"id\" and an optional \"move\" (e2e4)");
    command.Message = {{"t", "hint"}, {"id", id}, {"move", move}};
  } else {
    return fail("unknown message type \"" + type + "\"");
  }
  return command;
}

std::optional<json> PageInputGuard::Check(std::string_view text, bool binary, Clock::time_point now,
                                          std::string* problem) {
  // A fixed window rather than a sliding one: the first message at least a second after
  // windowStart_ opens a new window. The default time point makes the first call open one.
  if (now - windowStart_ >= std::chrono::seconds(1)) {
    windowStart_ = now;
    inWindow_ = 0;
  }
  // Refused messages count too: in one window the 201st gets the error, and the 202nd onward get
  // an empty problem, which the caller must treat as a silent drop.
  if (++inWindow_ > kMaxPageMessagesPerSecond) {
    // One error a second is enough; the rest are dropped silently.
    *problem = inWindow_ == kMaxPageMessagesPerSecond + 1 ? "too many messages: slow down" : "";
    return std::nullopt;
  }
  if (binary) {
    *problem = "messages are JSON text";
    return std::nullopt;
  }
  if (text.size() > kMaxPageMessageBytes) {
    *problem = "message too long (" + std::to_string(text.size()) + " bytes, at most " +
               std::to_string(kMaxPageMessageBytes) + ")";
    return std::nullopt;
  }
  // Parsing without exceptions yields a discarded value on bad text. The result may be any JSON
  // value, not only an object; ReadPageCommand checks for an object.
  json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) {
    *problem = "malformed JSON";
    return std::nullopt;
  }
  return message;
}

}  // namespace host::serve
