// BrokerNetwork: the broker links of several players in one process, as one relay pump.
#pragma once

#include "host/broker_link.h"
#include "host/relay_pump.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// ---- Several players through one broker ----

// BrokerNetwork connects a link for each player a runner seats (on first use, with the
// player's password) and lets the runner play in lock step through the broker: Deliver
// first waits until every game message sent has arrived and every link's lobby shows the
// seats the others took, then hands over the oldest arrivals. Tests, the soak and the
// benchmark use it; a host on its own machine uses one BrokerLink.
class BrokerNetwork : public RelayPump {
 public:
  // `base` names the broker; each link gets the player's name as user, its password from
  // `passwords` and the client id `clientPrefix` + name.
  BrokerNetwork(BrokerOptions base, std::map<std::string, std::string> passwords,
                std::string clientPrefix = "gamehost-", int waitMs = 10000);
  ~BrokerNetwork() override;

  RelayLink* LinkFor(const std::string& player) override;
  int Deliver(int limit) override;
  void DeliverFromMessageLoop(bool on) override;
  int PendingCount() override;
  int DeliveredCount() const override;
  const std::vector<std::string>& ServerRecord() override;

  // The link of `player`, connecting it first; null (see Error) when that fails.
  BrokerLink* Link(const std::string& player);
  const std::string& Error() const { return error_; }
  // Waits (at most the wait given) until everything sent arrived and the lobbies agree;
  // false on time-out.
  bool WaitQuiet();
  // Delays from sending to arrival of every accepted game message so far, in microseconds.
  std::vector<double> DelaysUs() const;
  long Duplicates() const;
  // Game messages the links published.
  long SentCount() const;
  // Waits that ended on time-out (a message or a seat that never came).
  int TimeOuts() const { return timeOuts_; }
  long Gaps() const;

 private:
  bool Quiet();
  // Messages between the links of this process sent but not yet taken.
  long InFlight() const;

  // A player's link as the runner's hosts see it: taking a seat or sending waits until
  // every link of the process has it, as it would at once in the in-process relay (so a
  // message also reaches the message loop at the same point of play).
  class SeatingLink : public RelayLink {
   public:
    SeatingLink(BrokerNetwork& network, BrokerLink& link) : network_(network), link_(link) {}
    void Join(GameHost* host, int slot, std::string gameNumber, std::string player) override;
    void Observe(GameHost* host, int slot, std::string gameNumber) override;
    void Leave(GameHost* host) override;
    void Route(GameHost* from, int slot, const Command& command) override;

   private:
    BrokerNetwork& network_;
    BrokerLink& link_;
  };

  BrokerOptions base_;
  std::map<std::string, std::string> passwords_;
  std::string clientPrefix_;
  int waitMs_;
  std::map<std::string, std::unique_ptr<BrokerLink>> links_;
  std::map<std::string, std::unique_ptr<SeatingLink>> seating_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  long signals_ = 0;
  bool fromLoop_ = false;
  int timeOuts_ = 0;
  std::string error_;
  std::vector<std::string> record_;
  std::map<std::string, std::size_t> recordTaken_;
};

}  // namespace host
