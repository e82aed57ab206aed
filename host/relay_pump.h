// RelayPump: the relay a runner of automatic players plays over, seen from the runner.
#pragma once

#include "host/relay.h"
#include "host/relay_link.h"

#include <string>
#include <vector>

namespace host {

// ---- What a runner needs of the relay ----

// RelayPump gives each host of a table the link it sends through and hands over what has
// arrived for the hosts. The in-process relay has it all at once; a relay across processes
// has messages in flight, so Deliver waits (bounded) until what was sent has arrived before
// it says that nothing is waiting: a runner in lock step then behaves the same over both.
class RelayPump {
 public:
  virtual ~RelayPump() = default;

  // The link the host of `player` sends through.
  virtual RelayLink* LinkFor(const std::string& player) = 0;
  // Delivers up to `limit` arrived messages to their hosts; returns how many.
  virtual int Deliver(int limit) = 0;
  // Messages arrive from the process's message loop as from a network (see Relay).
  virtual void DeliverFromMessageLoop(bool on) = 0;
  // Sent but not yet delivered.
  virtual int PendingCount() = 0;
  virtual int DeliveredCount() const = 0;
  // What the hosts told the server (Send verbs other than Play), in order; append-only.
  virtual const std::vector<std::string>& ServerRecord() = 0;
};

// The pump of the in-process relay: one link for every host, nothing ever in flight.
class InProcessPump : public RelayPump {
 public:
  explicit InProcessPump(Relay& relay) : relay_(relay) {}
  RelayLink* LinkFor(const std::string&) override { return &relay_; }
  int Deliver(int limit) override { return relay_.Deliver(limit); }
  void DeliverFromMessageLoop(bool on) override { relay_.DeliverFromMessageLoop(on); }
  int PendingCount() override { return static_cast<int>(relay_.Pending().size()); }
  int DeliveredCount() const override { return relay_.DeliveredCount(); }
  const std::vector<std::string>& ServerRecord() override { return relay_.ServerRecord(); }

 private:
  Relay& relay_;
};

}  // namespace host
