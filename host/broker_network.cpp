/*
 * Keeps one BrokerLink per player, created on first use, and wraps each in a SeatingLink whose
 * every join, observe, route or leave then blocks in WaitQuiet. Each link's arrival signal bumps
 * signals_ under mutex_ and wakes arrived_. WaitQuiet takes arrivals and checks Quiet until no
 * message between local links is in flight and every lobby matches the seats held, or until
 * waitMs_ runs out. Deliver hands over ready messages one at a time, from whichever link holds the
 * oldest. The counters and the server record are gathered across the links in player-name order.
 */
#include "host/broker_network.h"

#include "platform/message_queue.h"

#include <chrono>

namespace host {

BrokerNetwork::BrokerNetwork(BrokerOptions base, std::map<std::string, std::string> passwords,
                             std::string clientPrefix, int waitMs)
    : base_(std::move(base)),
      passwords_(std::move(passwords)),
      clientPrefix_(std::move(clientPrefix)),
      waitMs_(waitMs) {}

BrokerNetwork::~BrokerNetwork() {
  // Clears the idle wait only when this network installed it, because that callback captures this.
  if (fromLoop_) platform::SetIdleWait(nullptr);
  // Each signal callback captures this, so they are cleared before the members go away.
  for (auto& [name, link] : links_) link->SetArrivalSignal(nullptr);
}

BrokerLink* BrokerNetwork::Link(const std::string& player) {
  // A link that connected is reused; a failed one is not stored, so a later call tries again.
  if (auto it = links_.find(player); it != links_.end()) return it->second.get();
  BrokerOptions options = base_;
  options.User = player;
  // operator[] gives an empty password to a player with no entry.
  options.Password = passwords_[player];
  options.ClientId = clientPrefix_ + player;
  std::string error;
  std::unique_ptr<BrokerLink> link = MakeBrokerLink(options, &error);
  if (!link) {
    // error_ keeps only the latest failure.
    error_ = error;
    return nullptr;
  }
  // A new link takes the loop mode already chosen, so it matches the links DeliverFromMessageLoop
  // switched earlier.
  link->DeliverFromMessageLoop(fromLoop_);
  // signals_ only ever grows, so WaitQuiet can tell that any arrival came after it read the count.
  link->SetArrivalSignal([this] {
    std::lock_guard lock(mutex_);
    ++signals_;
    arrived_.notify_all();
  });
  return (links_[player] = std::move(link)).get();
}

RelayLink* BrokerNetwork::LinkFor(const std::string& player) {
  BrokerLink* link = Link(player);
  if (!link) return nullptr;
  auto& seating = seating_[player];
  // One wrapper per player, made once, so repeated calls return the same pointer.
  if (!seating) seating = std::make_unique<SeatingLink>(*this, *link);
  return seating.get();
}

void BrokerNetwork::SeatingLink::Join(GameHost* host, int slot, std::string gameNumber,
                                      std::string player) {
  link_.Join(host, slot, std::move(gameNumber), std::move(player));
  // The result of WaitQuiet is ignored here; a time-out shows only in TimeOuts.
  network_.WaitQuiet();
}

void BrokerNetwork::SeatingLink::Observe(GameHost* host, int slot, std::string gameNumber) {
  link_.Observe(host, slot, std::move(gameNumber));
  network_.WaitQuiet();
}

void BrokerNetwork::SeatingLink::Route(GameHost* from, int slot, const Command& command) {
  link_.Route(from, slot, command);
  network_.WaitQuiet();
}

void BrokerNetwork::SeatingLink::Leave(GameHost* host) {
  link_.Leave(host);
  network_.WaitQuiet();
}

long BrokerNetwork::InFlight() const {
  long inFlight = 0;
  // Sums sent minus taken over every ordered pair of distinct links; if A sent 5 to B and B took 3
  // from A, 2 are in flight.
  for (const auto& [from, sender] : links_)
    for (const auto& [to, receiver] : links_)
      if (from != to)
        inFlight +=
            static_cast<long>(sender->SentTo(to) - receiver->TakenFrom(from, sender->Epoch()));
  return inFlight;
}

// Everything sent has been taken by its receiver, and each link's lobby shows exactly the
// seats the other links of this process hold.
bool BrokerNetwork::Quiet() {
  if (InFlight() != 0) return false;
  std::map<std::string, bool> seats;
  // merge leaves an existing key alone, so for a seat listed twice the first link in name order
  // wins.
  for (auto& [name, link] : links_) seats.merge(link->OwnSeats());
  for (auto& [name, link] : links_) {
    std::map<std::string, bool> seen;
    for (const auto& [game, users] : link->Lobby().Games())
      for (const auto& [user, observer] : users)
        if (links_.contains(user)) seen[game + "/" + user] = observer;
    if (seen != seats) return false;
  }
  return true;
}

bool BrokerNetwork::WaitQuiet() {
  // The deadline is fixed once, so wake-ups that find the network still busy do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs_);
  for (;;) {
    long before;
    {
      std::lock_guard lock(mutex_);
      // The count is read before the arrivals are taken, so a signal that comes after the read
      // changes it and the wait below returns at once instead of sleeping through it.
      before = signals_;
    }
    for (auto& [name, link] : links_) link->TakeArrivals();
    if (Quiet()) return true;
    std::unique_lock lock(mutex_);
    // With the predicate, this is false only when the deadline passes with no new signal.
    if (!arrived_.wait_until(lock, deadline, [&] { return signals_ != before; })) {
      ++timeOuts_;
      return false;
    }
  }
}

int BrokerNetwork::Deliver(int limit) {
  WaitQuiet();
  int delivered = 0;
  // Each pass picks the link with the smallest non-negative OldestReady, where negative means
  // nothing is ready; with A at 12, B at -1 and C at 7, C delivers one. On a tie the first name
  // wins.
  while (delivered < limit) {
    BrokerLink* oldest = nullptr;
    for (auto& [name, link] : links_)
      if (link->OldestReady() >= 0 && (!oldest || link->OldestReady() < oldest->OldestReady()))
        oldest = link.get();
    if (!oldest) break;
    delivered += oldest->DeliverReady(1);
  }
  return delivered;
}

void BrokerNetwork::DeliverFromMessageLoop(bool on) {
  // Repeating the current mode does nothing, so the idle wait is not set up again.
  if (on == fromLoop_) return;
  fromLoop_ = on;
  for (auto& [name, link] : links_) link->DeliverFromMessageLoop(on);
  // A plug-in's nested loop that has nothing else to do takes what arrived, as a host's
  // loop watching its sockets would.
  if (on) platform::SetIdleWait([this](std::uint32_t) { WaitQuiet(); });
  else platform::SetIdleWait(nullptr);
}

int BrokerNetwork::PendingCount() {
  long pending = 0;
  for (auto& [name, link] : links_) {
    // Arrivals are taken first, so the count includes messages that just came in.
    link->TakeArrivals();
    pending += link->ReadyCount() + link->HeldCount();
  }
  return static_cast<int>(pending + InFlight());
}

int BrokerNetwork::DeliveredCount() const {
  int delivered = 0;
  for (const auto& [name, link] : links_) delivered += link->DeliveredCount();
  return delivered;
}

const std::vector<std::string>& BrokerNetwork::ServerRecord() {
  for (auto& [name, link] : links_) {
    const auto& record = link->ServerRecord();
    // A link new to recordTaken_ starts at 0 and so copies its whole record; later calls append
    // only the lines added since.
    for (std::size_t& taken = recordTaken_[name]; taken < record.size(); ++taken)
      record_.push_back(record[taken]);
  }
  return record_;
}

std::vector<double> BrokerNetwork::DelaysUs() const {
  std::vector<double> delays;
  for (const auto& [name, link] : links_)
    delays.insert(delays.end(), link->DelaysUs().begin(), link->DelaysUs().end());
  return delays;
}

long BrokerNetwork::SentCount() const {
  long count = 0;
  for (const auto& [name, link] : links_) count += link->SentCount();
  return count;
}

long BrokerNetwork::Duplicates() const {
  long count = 0;
  for (const auto& [name, link] : links_) count += link->Duplicates();
  return count;
}

long BrokerNetwork::Gaps() const {
  long count = 0;
  for (const auto& [name, link] : links_) count += link->Gaps();
  return count;
}

}  // namespace host
