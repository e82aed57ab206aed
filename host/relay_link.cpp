/*
 * Reads a plug-in's Send, SendG or SendW into a RelayedMessage. The text the receivers get is
 * rebuilt from the raw command text past the verb and routing fields, and Reaches decides for each
 * seat whether the message goes there.
 */
#include "host/relay_link.h"

#include <cstddef>

namespace host {
namespace {

// The text after the verb's own "verb:" prefix and `fieldsToSkip` fields
// ("Send:Play:12:Ann:..." with 2 -> "12:Ann:...").
std::string AfterFields(const std::string& text, std::size_t fieldsToSkip) {
  // With "Send:Play:12:Ann:x" and 2 fields, the first colon is at 4 and the second at 9, so the
  // result starts at 10 and reads "12:Ann:x".
  std::size_t at = 0;
  for (std::size_t i = 0; i < fieldsToSkip; ++i) {
    at = text.find(':', at);
    // A text with fewer colons than fields gives an empty rest.
    if (at == std::string::npos) return {};
    ++at;
  }
  return text.substr(at);
}

}  // namespace

RelayedMessage ReadRelayed(const Command& command) {
  const auto& f = command.fields;
  RelayedMessage message;
  if (command.verb == "Send") {
    if (f.size() >= 2 && f[0] == "Play") {
      message.kind = RelayedMessage::Kind::ToGame;
      message.game = f[1];
      message.text = "Play:" + AfterFields(command.text, 2);
    } else {
      message.kind = RelayedMessage::Kind::ServerRecord;
      message.text = command.text;
    }
    return message;
  }
  if ((command.verb != "SendG" && command.verb != "SendW") || f.size() < 2) return message;
  message.kind = RelayedMessage::Kind::ToNamed;
  message.observersToo = command.verb == "SendW";
  message.game = f[0];
  message.named = f[1];
  // Only the verb is skipped here, so "SendG:12:Bob:x" becomes "PlayG:12:Bob:x", with the game and
  // the name kept.
  message.text = (command.verb == "SendG" ? "PlayG:" : "PlayW:") + AfterFields(command.text, 1);
  return message;
}

bool RelayedMessage::Reaches(const std::string& seatPlayer) const {
  const bool observer = seatPlayer.empty();
  // An observer's empty name never takes the named branch, so it receives a named message only
  // through SendW.
  return kind == Kind::ToGame || (kind == Kind::ToNamed && !observer && seatPlayer == named) ||
         (kind == Kind::ToNamed && observersToo && observer);
}

}  // namespace host
