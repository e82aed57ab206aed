// Relay: the game server's part between the hosts of one process.
#pragma once

#include "host/command_reader.h"
#include "host/relay_link.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class GameHost;

// ---- Routing messages between hosts ----

// Relay stands in for the game server: hosts join a game number as a player (by name) or
// as an observer, and the relay forwards what their plug-ins send, as the server would.
// "Send:Play" reaches the other seats of that game as a "Play" message; "SendG" reaches
// the named player as "PlayG"; "SendW" reaches the named player and the observers as
// "PlayW". Everything else a plug-in sends to the server (Win, AddHistory, Time,
// ErrorGame, ServerOk) is kept as the server's record. Messages wait in a queue until
// Deliver() runs, as they would on a network, so no plug-in is re-entered by its own send.
class Relay : public RelayLink {
 public:
  struct Seat {
    GameHost* host = nullptr;
    int slot = 0;
    std::string gameNumber;
    std::string player;  // empty for an observer
  };
  struct Message {
    GameHost* to = nullptr;
    int slot = 0;
    std::string text;
  };

  void Join(GameHost* host, int slot, std::string gameNumber, std::string player) override;
  void Observe(GameHost* host, int slot, std::string gameNumber) override;
  void Leave(GameHost* host) override;
  void Route(GameHost* from, int slot, const Command& command) override;

  // Delivers queued messages (and those they cause) until the queue is empty or `limit`
  // messages went out; returns how many were delivered.
  int Deliver(int limit = 100000);

  // Hands each queued message to the process's message loop as it arrives, as a network
  // connection would, so messages keep arriving while a plug-in's dialog runs a nested loop.
  void DeliverFromMessageLoop(bool on) { fromLoop_ = on; }

  // Sees (and may change) every message as it is queued: a test stands in for a peer that
  // sends something else than its plug-in wrote.
  using Filter = std::function<void(Message& message)>;
  void SetFilter(Filter filter) { filter_ = std::move(filter); }

  const std::vector<std::string>& ServerRecord() const { return serverRecord_; }
  const std::deque<Message>& Pending() const { return queue_; }
  // Messages handed to their hosts so far, by Deliver or from the message loop.
  int DeliveredCount() const { return delivered_; }

 private:
  void Queue(const Seat& seat, std::string text);
  std::vector<Seat> seats_;
  std::deque<Message> queue_;
  std::vector<std::string> serverRecord_;
  bool fromLoop_ = false;
  int delivered_ = 0;
  Filter filter_;
  // Tasks posted to the message loop hold a weak reference, so a relay destroyed before the
  // loop runs them is never touched.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
