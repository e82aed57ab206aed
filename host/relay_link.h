// RelayLink: what a host needs of the game server that carries its plug-ins' messages.
#pragma once

#include "host/command_reader.h"

#include <string>

namespace host {

class GameHost;

// ---- What the game server makes of a send ----

// RelayedMessage is one Send, SendG or SendW read as the game server reads it: "Send:Play"
// goes to the other seats of its game as "Play"; "SendG" goes to the named player as
// "PlayG"; "SendW" to the named player and the game's observers as "PlayW"; any other
// "Send" is for the server itself (Win, AddHistory, Time, ErrorGame, ServerOk) and kept as
// its record; a SendG or SendW without game and name goes nowhere.
struct RelayedMessage {
  enum class Kind { Nowhere, ServerRecord, ToGame, ToNamed };
  Kind kind = Kind::Nowhere;
  bool observersToo = false;  // SendW: the game's observers receive it as well
  std::string game;
  std::string named;  // the receiving player of ToNamed
  std::string text;   // what the receivers get ("Play:...", "PlayG:...", "PlayW:...")

  // Whether a seat of the message's game other than the sender's receives it; `seatPlayer`
  // is the seat's player name, empty for an observer.
  bool Reaches(const std::string& seatPlayer) const;
};

RelayedMessage ReadRelayed(const Command& command);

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
