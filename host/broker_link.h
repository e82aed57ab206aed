// BrokerLink: the host's relay across machines, through an MQTT broker (mosquitto).
#pragma once

#include "host/command_reader.h"
#include "host/relay_link.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace host {

class GameHost;
class BrokerLink;

// ---- Connecting ----

// BrokerOptions: where the broker listens and who this host is there. The user is the
// player's name on the site and the sender's name in every topic this host writes; the
// broker's access list lets it write only as itself. The client id stays the same for a
// player, so the broker keeps the player's session (subscriptions and the messages that
// arrive while the host is away) across a reconnect.
struct BrokerOptions {
  std::string Host = "localhost";
  int Port = 1883;
  std::string User;
  std::string Password;
  std::string ClientId;  // empty: "gamehost-" + User
  int KeepAliveSeconds = 10;
  int ConnectTimeoutMs = 5000;
};

// Connects, subscribes and announces the player online; null with `error` filled when the
// broker cannot be reached in time or refuses the user. The process's message loop must
// take what arrives: see BrokerLink::TakeArrivals.
std::unique_ptr<BrokerLink> MakeBrokerLink(const BrokerOptions& options, std::string* error);

// ---- Topics ----

// Every topic starts with "gp/". What one player sends to another goes to the receiver's
// inbox, "gp/in/<receiver>/<sender>": only the receiver may read it, and anyone logged in
// may write it with their own name as the sender. So a game's messages reach only the
// players and observers the sender addresses, and one (sender, receiver) pair is one MQTT
// topic, which the broker keeps in order. The lobby, "gp/lobby/...", is read by everyone
// and holds retained entries each user writes only for itself: "online/<user>",
// "invite/<user>" (an open invitation) and "game/<number>/<user>" (a seat: "player" or
// "observer"). What a player tells the game server goes to "gp/out/<user>/server".
std::string InboxTopic(const std::string& receiver, const std::string& sender);
// True when `name` can stand as one topic level and as a broker user in the access list:
// letters, digits, '_', '-' and '.'.
bool ValidBrokerName(const std::string& name);

// The header every inbox message carries before its text: the sender link's epoch (new for
// each link, so a restarted sender is not taken for a repeat), its sequence number towards
// this receiver (a duplicate after a reconnect is dropped, a gap is counted), the time it
// was sent (microseconds of the system clock), the kind ('g' a game message, 'i' an
// invitation, 'a' an answer), the game number and which of the receiver's seats it is for
// ("*" every seat of the game, "p" its player seats, "o" its observer seats).
struct BrokerEnvelope {
  std::uint64_t Epoch = 0;
  std::uint64_t Seq = 0;
  std::int64_t SentUs = 0;
  char Kind = 'g';
  std::string Game = "-";
  std::string Target = "*";
  std::string Text;
};
std::string EncodeEnvelope(const BrokerEnvelope& envelope);
bool DecodeEnvelope(const std::string& payload, BrokerEnvelope* envelope);

// ---- The lobby ----

// BrokerLobby is what every player sees of the site: who is online, the open invitations
// and the games in progress with their seats, all kept by the broker as retained messages;
// and invitations sent to one player, with their answers, as inbox messages. It lives in
// its link and changes only on the loop thread, when the link takes what arrived.
class BrokerLobby {
 public:
  explicit BrokerLobby(BrokerLink& link) : link_(link) {}

  const std::set<std::string>& Online() const { return online_; }
  // Open invitations by the user who opened them.
  const std::map<std::string, std::string>& OpenInvitations() const { return invitations_; }
  // Games in progress: game number -> user -> true for an observer.
  const std::map<std::string, std::map<std::string, bool>>& Games() const { return games_; }
  bool Seated(const std::string& game, const std::string& user, bool* observer = nullptr) const;

  // An invitation anyone may take, until withdrawn (or answered by the inviter's client).
  void OpenInvitation(const std::string& text);
  void WithdrawInvitation();
  // An invitation to one player, and the answer to one.
  void Invite(const std::string& to, const std::string& text);
  void Answer(const std::string& to, const std::string& text);
  // Hears invitations ('i') and answers ('a') sent to this player.
  using Listener = std::function<void(char kind, const std::string& from, const std::string& text)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // Counts every change of the seats, so a waiter knows when to look again.
  int SeatsVersion() const { return seatsVersion_; }

 private:
  friend class BrokerLink;
  // Takes one retained lobby entry (topic after "gp/lobby/"); an empty payload removes it.
  void Apply(const std::string& entry, const std::string& payload);
  void Hear(char kind, const std::string& from, const std::string& text);

  BrokerLink& link_;
  std::set<std::string> online_;
  std::map<std::string, std::string> invitations_;
  std::map<std::string, std::map<std::string, bool>> games_;
  int seatsVersion_ = 0;
  Listener listener_;
};

// ---- The link ----

// BrokerLink carries a host's Send, SendG and SendW through the broker to the hosts of the
// other players and observers of the game, and hands what arrives for its own hosts to
// GameHost::Deliver on the loop thread. Messages go with QoS 1 (at least once) on a
// persistent session: the broker keeps what arrives while a host is away and the client
// library sends again what the broker did not acknowledge, so nothing is lost; the sequence
// number drops the repeat that a reconnect can cause, so nothing arrives twice; and one
// topic per sender and receiver keeps a game's messages in order. A message for a player
// who has not yet taken a seat in the game waits until the lobby shows the seat.
class BrokerLink : public RelayLink {
 public:
  ~BrokerLink() override;
  BrokerLink(const BrokerLink&) = delete;
  BrokerLink& operator=(const BrokerLink&) = delete;

  // ---- RelayLink ----

  void Join(GameHost* host, int slot, std::string gameNumber, std::string player) override;
  void Observe(GameHost* host, int slot, std::string gameNumber) override;
  void Leave(GameHost* host) override;
  void Route(GameHost* from, int slot, const Command& command) override;

  // ---- What arrives ----

  // On the loop thread: takes what the network thread received (lobby changes, messages
  // for the hosts) and delivers up to `limit` messages to their hosts, or posts each to the
  // message loop when DeliverFromMessageLoop is on. Returns how many were delivered here.
  int Deliver(int limit = 100000);
  // Takes what arrived without delivering; true when anything did.
  bool TakeArrivals();
  // Delivers up to `limit` of the messages taken so far, oldest first.
  int DeliverReady(int limit);
  // Hands each message to the process's message loop as it is taken, as Relay does.
  void DeliverFromMessageLoop(bool on) { fromLoop_ = on; }
  // A descriptor that turns readable when something arrived (a host polling its sockets adds
  // it, then calls TakeArrivals); and a wait for it of at most `timeoutMs` (-1: no limit).
  int WakeFd() const { return wakeFd_; }
  void WaitForArrival(int timeoutMs);
  // The idle wait of a host whose only outside source is this link: with
  // DeliverFromMessageLoop on, `platform::SetIdleWait([&](auto ms) { link->IdleWait(ms); })`
  // has every message delivered from the loop as it arrives.
  void IdleWait(std::uint32_t timeoutMs);
  // Called on the network thread whenever something arrived (a waiter across links).
  void SetArrivalSignal(std::function<void()> signal);

  // ---- State ----

  BrokerLobby& Lobby() { return lobby_; }
  const std::string& User() const { return options_.User; }
  bool Connected() const { return connected_; }
  int Connects() const { return connects_; }
  const std::vector<std::string>& ServerRecord() const { return serverRecord_; }
  // Game messages published to other players' inboxes, and those received and accepted.
  long SentCount() const { return sent_; }
  long AcceptedCount() const { return accepted_; }
  // Inbox messages sent to `user` so far, and the last one taken from `user`'s link of
  // `epoch` (the two agree once all has arrived).
  std::uint64_t SentTo(const std::string& user) const;
  std::uint64_t TakenFrom(const std::string& user, std::uint64_t epoch) const;
  std::uint64_t Epoch() const { return epoch_; }
  // Taken but not yet delivered, and waiting for a seat.
  int ReadyCount() const { return static_cast<int>(ready_.size()); }
  int HeldCount() const { return static_cast<int>(held_.size() + unseated_.size()); }
  int DeliveredCount() const { return delivered_; }
  long Duplicates() const { return duplicates_; }
  long Gaps() const { return gaps_; }
  // The seats this link announced, as "game/user" -> role, for a waiter comparing lobbies.
  std::map<std::string, bool> OwnSeats() const;
  // The order in which the oldest ready message arrived in this process (for merging the
  // links of one process), or -1 when none is ready.
  std::int64_t OldestReady() const { return ready_.empty() ? -1 : ready_.front().Stamp; }
  // Delays from sending to arrival of the accepted game messages, in microseconds.
  const std::vector<double>& DelaysUs() const { return delaysUs_; }

 private:
  friend std::unique_ptr<BrokerLink> MakeBrokerLink(const BrokerOptions&, std::string*);
  friend class BrokerLobby;

  struct Seat {
    GameHost* host = nullptr;
    int slot = 0;
    std::string game;
    std::string player;  // empty for an observer
  };
  struct Ready {
    GameHost* host = nullptr;
    int slot = 0;
    std::string text;
    std::int64_t Stamp = 0;
  };
  struct Outgoing {
    std::string to;
    BrokerEnvelope envelope;
    bool needsPlayerSeat = false;  // waits until `to` sits in the game as a player
  };
  struct Arrival {
    std::string topic;
    std::string payload;
    std::int64_t stamp = 0;
  };

  explicit BrokerLink(BrokerOptions options);
  bool Start(std::string* error);

  static void OnConnect(mosquitto* mosq, void* self, int rc, int flags);
  static void OnDisconnect(mosquitto* mosq, void* self, int rc);
  static void OnSubscribe(mosquitto* mosq, void* self, int mid, int count, const int* granted);
  static void OnMessage(mosquitto* mosq, void* self, const mosquitto_message* message);
  static void OnPublish(mosquitto* mosq, void* self, int mid);

  void Publish(const std::string& topic, const std::string& payload, bool retain);
  void Announce(const std::string& entry, const std::string& payload);
  void Send(const std::string& to, BrokerEnvelope envelope);
  void SendWhenSeated(Outgoing outgoing);
  void FlushHeld();
  void Take(const Arrival& arrival);
  void Accept(const std::string& from, const BrokerEnvelope& envelope);
  void Queue(GameHost* host, int slot, std::string text, std::int64_t stamp);
  void SeatChanged(const std::string& game);

  BrokerOptions options_;
  mosquitto* mosq_ = nullptr;
  int wakeFd_ = -1;
  std::uint64_t epoch_ = 0;

  // Shared with the network thread.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Arrival> arrivals_;
  std::map<std::string, std::string> announced_;  // lobby entry -> payload, sent again on connect
  std::function<void()> arrivalSignal_;
  std::string refusal_;
  std::set<int>* acknowledged_ = nullptr;  // while the goodbye waits for its publications
  bool subscribed_ = false;
  std::atomic<bool> connected_ = false;
  std::atomic<int> connects_ = 0;

  // The loop thread's.
  BrokerLobby lobby_{*this};
  std::vector<Seat> seats_;
  std::map<std::string, std::uint64_t> nextSeq_;                             // per receiver
  std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> lastSeen_;  // per sender
  std::deque<Ready> ready_;
  std::vector<Outgoing> held_;
  std::vector<std::pair<std::string, BrokerEnvelope>> unseated_;  // from senders not yet seated
  std::vector<std::string> serverRecord_;
  std::vector<double> delaysUs_;
  long sent_ = 0, accepted_ = 0, duplicates_ = 0, gaps_ = 0;
  int delivered_ = 0;
  bool fromLoop_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
