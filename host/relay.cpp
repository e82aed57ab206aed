/*
 * Keeps the joined seats and one first-in-first-out queue. Route reads what a plug-in sent, keeps
 * server-bound texts as the record and queues one copy for each other seat of the game that the
 * message reaches. Deliver then hands the queued messages to their hosts in order, or the message
 * loop does it one message per post.
 */
#include "host/relay.h"

#include "host/game_host.h"

#include "platform/message_queue.h"

#include <algorithm>

namespace host {

void Relay::Join(GameHost* host, int slot, std::string gameNumber, std::string player) {
  seats_.push_back({host, slot, std::move(gameNumber), std::move(player)});
}

void Relay::Observe(GameHost* host, int slot, std::string gameNumber) {
  seats_.push_back({host, slot, std::move(gameNumber), {}});
}

void Relay::Leave(GameHost* host) {
  std::erase_if(seats_, [&](const Seat& seat) { return seat.host == host; });
  // Dropping the host's pending messages as well keeps Deliver from later calling a host that has
  // left.
  std::erase_if(queue_, [&](const Message& message) { return message.to == host; });
}

void Relay::Queue(const Seat& seat, std::string text) {
  queue_.push_back({seat.host, seat.slot, std::move(text)});
  // The filter runs after the message is stored, so a change it makes is what gets delivered.
  if (filter_) filter_(queue_.back());
  if (fromLoop_) {
    // Each post delivers just one message from the front of the queue, not necessarily this one.
    // The weak reference keeps a destroyed relay from being touched.
    platform::Post([this, alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired()) Deliver(1);
    });
  }
}

void Relay::Route(GameHost* from, int slot, const Command& command) {
  const RelayedMessage message = ReadRelayed(command);
  if (message.kind == RelayedMessage::Kind::ServerRecord) serverRecord_.push_back(message.text);
  if (message.kind != RelayedMessage::Kind::ToGame && message.kind != RelayedMessage::Kind::ToNamed)
    return;
  for (const Seat& seat : seats_) {
    // The sender's own seat is skipped, so a plug-in never gets its own send back.
    if (seat.gameNumber != message.game || (seat.host == from && seat.slot == slot)) continue;
    if (message.Reaches(seat.player)) Queue(seat, message.text);
  }
}

int Relay::Deliver(int limit) {
  int delivered = 0;
  while (!queue_.empty() && delivered < limit) {
    // The message is moved out and popped before the host runs, so whatever that host's plug-in
    // queues in reply lands behind it and is handled in this same loop.
    Message message = std::move(queue_.front());
    queue_.pop_front();
    ++delivered_;
    message.to->Deliver(message.slot, message.text);
    ++delivered;
  }
  return delivered;
}

}  // namespace host
