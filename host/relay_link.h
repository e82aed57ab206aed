// RelayLink: what a host needs of the game server that carries its plug-ins' messages.
#pragma once

#include "host/command_reader.h"

#include <string>

namespace host {

class GameHost;

// ---- The host's side of the game server ----

// RelayLink is the narrow interface a GameHost sends through: it joins a game number as a
// player or an observer, leaves, and hands over each Send, SendG or SendW its plug-in
// writes. What arrives for the host comes back through GameHost::Deliver. The in-process
// Relay implements it for tests, the demo and one machine; other links carry the same
// calls to another process or across machines.
class RelayLink {
 public:
  virtual ~RelayLink() = default;

  virtual void Join(GameHost* host, int slot, std::string gameNumber, std::string player) = 0;
  virtual void Observe(GameHost* host, int slot, std::string gameNumber) = 0;
  virtual void Leave(GameHost* host) = 0;
  // Takes one Send, SendG or SendW command written by the plug-in of `from` in `slot`.
  virtual void Route(GameHost* from, int slot, const Command& command) = 0;
};

}  // namespace host
