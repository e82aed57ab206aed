// The relay link of a player process: where its host's messages go and come from.
#pragma once

#include "host/relay_link.h"

#include <functional>
#include <memory>
#include <string>

namespace host::serve {

// ---- Choosing the link ----

// What a player process may send to the server it was started by: one JSON object.
using ServerSend = std::function<void(const std::string& json)>;

// The one place that chooses how a player's host reaches the other players' hosts: today
// through the server that started the process (join, observe, leave and route become
// messages to it; what arrives for the host comes back as "deliver" messages).
std::unique_ptr<RelayLink> MakePlayerLink(ServerSend send);

}  // namespace host::serve
