/*
 * Splits a host message at its first ':' into a kind word and the rest, mapping the known words to
 * a MessageKind, and splits a signed action code into its size and sign.
 */
#include "plugin/host_message.h"

#include "channel/parse.h"

#include <cstdint>
#include <cstdlib>

namespace plugin {

HostMessage SplitMessage(std::string_view message) {
  HostMessage result;
  result.kindText = channel::GetField(message, 1, ':');
  result.rest = channel::GetFieldRest(message, 2, ':');
  const std::string& kind = result.kindText;
  if (kind == "Play") result.kind = MessageKind::Play;
  else if (kind == "PlayG") result.kind = MessageKind::PlayG;
  else if (kind == "PlayW") result.kind = MessageKind::PlayW;
  else if (kind == "Question") result.kind = MessageKind::Question;
  else if (kind == "ActionDelay") result.kind = MessageKind::ActionDelay;
  return result;
}

ActionCode SplitAction(std::int32_t code) {
  // The most negative code has no positive twin; it names no control.
  if (code == INT32_MIN) return {};
  // For example, -7 gives 7 and false, 7 gives 7 and true, and 0 gives 0 and false.
  return {std::abs(code), code > 0};
}

}  // namespace plugin
