/*
 * Relays game messages between machines over MQTT. Each inbox message is an envelope: a six-word
 * header line, then the text. The lobby is built from the retained "gp/lobby/" entries. The
 * library's network thread does little: its callbacks queue arrivals under `mutex_`, bump the
 * eventfd and record connect, subscribe and publish results for Start and the destructor. The loop
 * thread takes arrivals through TakeArrivals, Take and Accept into `ready_`, then hands them to
 * GameHost::Deliver. Outgoing messages go Route, Send or SendWhenSeated, then Publish. Messages
 * still waiting for a seat are retried by FlushHeld whenever the lobby's seats version changes.
 */
#include "host/broker_link.h"

#include "host/game_host.h"

#include "platform/message_queue.h"

#include <mosquitto.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace host {
namespace {

// At least once, for every publication and subscription; the sequence numbers in the envelopes
// undo the repeats.
constexpr int kQos = 1;
constexpr const char* kInbox = "gp/in/";
constexpr const char* kLobby = "gp/lobby/";

// The order of arrival across all links of the process.
std::int64_t NextStamp() {
  // Shared by every link in the process, so stamps from different links can be compared. The first
  // stamp is 1.
  static std::atomic<std::int64_t> stamp = 0;
  return ++stamp;
}

std::int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void LibraryOnce() {
  // The static local makes mosquitto_lib_init run once per process, even when links are made on
  // several threads.
  static const int once = mosquitto_lib_init();
  (void)once;
}

}  // namespace

// ---- Topics and envelopes ----

std::string InboxTopic(const std::string& receiver, const std::string& sender) {
  // InboxTopic("bob", "ann") gives "gp/in/bob/ann". Both names must pass ValidBrokerName to stay
  // one topic level each.
  return kInbox + receiver + "/" + sender;
}

bool ValidBrokerName(const std::string& name) {
  // No '/', '+', '#' or space can pass, so a valid name is exactly one topic level and one header
  // word.
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

std::string EncodeEnvelope(const BrokerEnvelope& envelope) {
  // For example, Epoch 7, Seq 3, SentUs 100, Kind 'g', Game "12", Target "*" and text "hi" give "7
  // 3 100 g 12 *\nhi". The text may hold spaces and newlines, since only the first newline ends
  // the header. Game and Target must hold none.
  return std::to_string(envelope.Epoch) + " " + std::to_string(envelope.Seq) + " " +
         std::to_string(envelope.SentUs) + " " + envelope.Kind + " " + envelope.Game + " " +
         envelope.Target + "\n" + envelope.Text;
}

bool DecodeEnvelope(const std::string& payload, BrokerEnvelope* envelope) {
  const std::size_t end = payload.find('\n');
  if (end == std::string::npos) return false;
  std::vector<std::string> words;
  std::size_t at = 0;
  // Splits the header at each space. Two spaces in a row make an empty word, so the header then
  // fails the checks below.
  while (at < end) {
    std::size_t space = payload.find(' ', at);
    if (space == std::string::npos || space > end) space = end;
    words.push_back(payload.substr(at, space - at));
    at = space + 1;
  }
  // Exactly six words, a one-character kind, and a non-empty game and target.
  if (words.size() != 6 || words[3].size() != 1 || words[4].empty() || words[5].empty())
    return false;
  // std::stoull and std::stoll throw on a word with no digits or one out of range; either case
  // rejects the payload.
  try {
    envelope->Epoch = std::stoull(words[0]);
    envelope->Seq = std::stoull(words[1]);
    envelope->SentUs = std::stoll(words[2]);
  } catch (const std::exception&) {
    return false;
  }
  envelope->Kind = words[3][0];
  envelope->Game = words[4];
  envelope->Target = words[5];
  // The text is everything after the first newline and may be empty.
  envelope->Text = payload.substr(end + 1);
  return true;
}

// ---- The lobby ----

bool BrokerLobby::Seated(const std::string& game, const std::string& user, bool* observer) const {
  // An unknown game or user gives false. `observer` is written only when the user is seated.
  auto g = games_.find(game);
  if (g == games_.end()) return false;
  auto u = g->second.find(user);
  if (u == g->second.end()) return false;
  if (observer) *observer = u->second;
  return true;
}

void BrokerLobby::OpenInvitation(const std::string& text) {
  // Becomes the retained "gp/lobby/invite/<user>". Announce also keeps it for republishing after a
  // reconnect.
  link_.Announce("invite/" + link_.User(), text);
}

// The empty payload clears the retained entry at the broker and drops it from the announced
// entries.
void BrokerLobby::WithdrawInvitation() { link_.Announce("invite/" + link_.User(), ""); }

// Goes to the receiver's inbox with Game "-" and Target "*". Send fills in the epoch, sequence and
// time, and drops the message when `to` is not a valid name.
void BrokerLobby::Invite(const std::string& to, const std::string& text) {
  BrokerEnvelope envelope;
  envelope.Kind = 'i';
  envelope.Text = text;
  link_.Send(to, std::move(envelope));
}

void BrokerLobby::Answer(const std::string& to, const std::string& text) {
  BrokerEnvelope envelope;
  envelope.Kind = 'a';
  envelope.Text = text;
  link_.Send(to, std::move(envelope));
}

// For example, "game/12/ann" splits into kind "game" and rest "12/ann". An entry with no slash is
// ignored.
void BrokerLobby::Apply(const std::string& entry, const std::string& payload) {
  const std::size_t slash = entry.find('/');
  if (slash == std::string::npos) return;
  const std::string kind = entry.substr(0, slash);
  const std::string rest = entry.substr(slash + 1);
  if (kind == "online") {
    // An empty payload is a cleared retained message, so it removes the entry.
    if (payload.empty()) online_.erase(rest);
    else online_.insert(rest);
  } else if (kind == "invite") {
    if (payload.empty()) invitations_.erase(rest);
    else invitations_[rest] = payload;
  } else if (kind == "game") {
    const std::size_t userAt = rest.find('/');
    if (userAt == std::string::npos) return;
    const std::string game = rest.substr(0, userAt);
    const std::string user = rest.substr(userAt + 1);
    if (payload.empty()) {
      auto g = games_.find(game);
      // `erase` returns 0 for an absent user. Once a game's last user is gone the game itself
      // goes, so Games() never lists a game with no seats.
      if (g != games_.end() && g->second.erase(user) && g->second.empty()) games_.erase(g);
    } else {
      // Any payload except "observer" counts as a player; "player" stores false.
      games_[game][user] = payload == "observer";
    }
    // Bumped for every game entry, even one that changed nothing. A waiter may look again for
    // nothing, but it never misses a change.
    ++seatsVersion_;
  }
}

void BrokerLobby::Hear(char kind, const std::string& from, const std::string& text) {
  // With no listener set, invitations and answers are dropped.
  if (listener_) listener_(kind, from, text);
}

// ---- Connecting ----

std::unique_ptr<BrokerLink> MakeBrokerLink(const BrokerOptions& options, std::string* error) {
  // The user becomes a topic level and a header word, so it is checked before anything is made.
  if (!ValidBrokerName(options.User)) {
    if (error)
      *error = "a broker user is letters, digits, '_', '-' and '.': \"" + options.User + "\"";
    return nullptr;
  }
  // The constructor is private, so the link is made with `new` through the friend declaration. A
  // failed Start leaves all cleanup to the destructor when `link` goes.
  std::unique_ptr<BrokerLink> link(new BrokerLink(options));
  if (!link->Start(error)) return nullptr;
  return link;
}

BrokerLink::BrokerLink(BrokerOptions options) : options_(std::move(options)) {
  // A client id that stays the same for a user lets the broker find the user's persistent session
  // again.
  if (options_.ClientId.empty()) options_.ClientId = "gamehost-" + options_.User;
  // A non-blocking counter: OnMessage adds to it and TakeArrivals reads it back to zero. If it
  // cannot be made, it stays -1 and the destructor skips closing it.
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // The first draw is shifted up 32 bits and the second added, so a restarted link very likely
  // gets a new epoch. Receivers then restart its sequence count.
  epoch_ = std::random_device{}() * 4294967296ull + std::random_device{}();
}

bool BrokerLink::Start(std::string* error) {
  LibraryOnce();
  // With clean_session false the broker keeps subscriptions and queued QoS 1 messages while the
  // client is away. `this` comes back to every callback as `self`.
  mosq_ = mosquitto_new(options_.ClientId.c_str(), /*clean_session=*/false, this);
  if (!mosq_) {
    if (error) *error = "the broker client could not be made";
    return false;
  }
  mosquitto_username_pw_set(mosq_, options_.User.c_str(), options_.Password.c_str());
  // Gone without a word (a crash, a cable): the broker takes the player off the online list.
  const std::string presence = std::string(kLobby) + "online/" + options_.User;
  // The will is an empty retained payload on the online entry, which clears it when the broker
  // loses the client without a disconnect.
  mosquitto_will_set(mosq_, presence.c_str(), 0, nullptr, kQos, true);
  // Retries every 1 to 2 seconds, with no exponential back-off.
  mosquitto_reconnect_delay_set(mosq_, 1, 2, false);
  // A move is one small packet, which must not wait for the next one to go out.
  mosquitto_int_option(mosq_, MOSQ_OPT_TCP_NODELAY, 1);
  // All callbacks are set before connecting, so the first answer from the broker is not missed.
  mosquitto_connect_with_flags_callback_set(mosq_, &BrokerLink::OnConnect);
  mosquitto_disconnect_callback_set(mosq_, &BrokerLink::OnDisconnect);
  mosquitto_subscribe_callback_set(mosq_, &BrokerLink::OnSubscribe);
  mosquitto_publish_callback_set(mosq_, &BrokerLink::OnPublish);
  mosquitto_message_callback_set(mosq_, &BrokerLink::OnMessage);
  // No lock is needed here because the network thread starts only below. OnConnect publishes this
  // entry along with any later ones.
  announced_["online/" + options_.User] = "1";
  // The connection is made on the library's network thread. A failure of either call is reported
  // here.
  int rc = mosquitto_connect_async(mosq_, options_.Host.c_str(), options_.Port,
                                   options_.KeepAliveSeconds);
  if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_loop_start(mosq_);
  if (rc != MOSQ_ERR_SUCCESS) {
    if (error) *error = std::string("broker: ") + mosquitto_strerror(rc);
    return false;
  }
  std::unique_lock lock(mutex_);
  // Waits up to ConnectTimeoutMs for the first subscription acknowledgement or a refusal. The
  // predicate also covers a notification that came before the wait began.
  changed_.wait_for(lock, std::chrono::milliseconds(options_.ConnectTimeoutMs),
                    [this] { return subscribed_ || !refusal_.empty(); });
  if (subscribed_) return true;
  if (error)
    *error = refusal_.empty() ? "broker " + options_.Host + ":" + std::to_string(options_.Port) +
                                    " did not answer in time"
                              : refusal_;
  return false;
}

BrokerLink::~BrokerLink() {
  if (mosq_) {
    // Leaving on purpose: off the online list, the invitation and the seats withdrawn, then
    // a clean goodbye (no last will).
    if (connected_) {
      // The swap empties `announced_`, so a reconnect during the goodbye republishes nothing.
      std::map<std::string, std::string> entries;
      {
        std::lock_guard lock(mutex_);
        entries.swap(announced_);
      }
      // The library may drop what is still unsent when the goodbye goes out, so the goodbye
      // waits (briefly) until the broker acknowledged the withdrawals.
      std::set<int> farewell, acknowledged;
      {
        std::lock_guard lock(mutex_);
        // Points at a local set. OnPublish records message ids only while it is set, and it is
        // cleared again before the set goes out of scope.
        acknowledged_ = &acknowledged;
      }
      for (const auto& [entry, payload] : entries) {
        const std::string topic = kLobby + entry;
        int mid = 0;
        // An empty retained payload deletes each entry at the broker. `mid` identifies the
        // acknowledgement to wait for.
        if (mosquitto_publish(mosq_, &mid, topic.c_str(), 0, nullptr, kQos, true) ==
            MOSQ_ERR_SUCCESS)
          farewell.insert(mid);
      }
      std::unique_lock lock(mutex_);
      // std::includes needs sorted ranges, which std::set gives. An id acknowledged before it was
      // inserted into `farewell` still counts. With nothing published, the wait ends at once.
      changed_.wait_for(lock, std::chrono::seconds(2), [&] {
        return std::includes(acknowledged.begin(), acknowledged.end(), farewell.begin(),
                             farewell.end());
      });
      acknowledged_ = nullptr;
      lock.unlock();
    }
    // The network thread ends by itself once the client is disconnecting, also between two
    // tries to reconnect. Only a broker that never answered may hold it in a connect that
    // takes minutes to give up; that thread is cancelled.
    bool answered = connects_ > 0;
    {
      std::lock_guard lock(mutex_);
      answered = answered || !refusal_.empty();
    }
    mosquitto_disconnect(mosq_);
    // Forcing cancels the network thread, and only when the broker never answered.
    mosquitto_loop_stop(mosq_, /*force=*/!answered);
    mosquitto_destroy(mosq_);
  }
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void BrokerLink::OnConnect(mosquitto* mosq, void* self, int rc, int) {
  auto* link = static_cast<BrokerLink*>(self);
  // A refused connect stores its reason for Start and subscribes to nothing.
  if (rc != 0) {
    std::lock_guard lock(link->mutex_);
    link->refusal_ =
        std::string("broker refused ") + link->options_.User + ": " + mosquitto_connack_string(rc);
    link->changed_.notify_all();
    return;
  }
  link->connected_ = true;
  ++link->connects_;
  // Subscribed again on every connect: the session may be new (a broker that lost its
  // store), and the same subscription again is harmless.
  const std::string inbox = kInbox + link->options_.User + "/#";
  const std::string lobby = std::string(kLobby) + "#";
  // Retained lobby entries arrive through OnMessage after the subscription, which fills the lobby.
  mosquitto_subscribe(mosq, nullptr, inbox.c_str(), kQos);
  mosquitto_subscribe(mosq, nullptr, lobby.c_str(), kQos);
  // The player's lobby entries, again for a broker that lost them.
  std::map<std::string, std::string> entries;
  {
    std::lock_guard lock(link->mutex_);
    // Copied under the lock and published after it is released, so `mutex_` is not held across
    // library calls.
    entries = link->announced_;
  }
  for (const auto& [entry, payload] : entries) link->Publish(kLobby + entry, payload, true);
}

void BrokerLink::OnPublish(mosquitto*, void* self, int mid) {
  auto* link = static_cast<BrokerLink*>(self);
  std::lock_guard lock(link->mutex_);
  // Set only during the destructor's goodbye; otherwise acknowledgements are not recorded.
  if (link->acknowledged_) {
    link->acknowledged_->insert(mid);
    link->changed_.notify_all();
  }
}

void BrokerLink::OnDisconnect(mosquitto*, void* self, int) {
  // The library reconnects by itself, at the delay set in Start, and OnConnect sets the flag
  // again.
  static_cast<BrokerLink*>(self)->connected_ = false;
}

void BrokerLink::OnSubscribe(mosquitto*, void* self, int, int, const int*) {
  auto* link = static_cast<BrokerLink*>(self);
  std::lock_guard lock(link->mutex_);
  // Set by any acknowledgement; Start waits only for the first.
  link->subscribed_ = true;
  link->changed_.notify_all();
}

void BrokerLink::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
  auto* link = static_cast<BrokerLink*>(self);
  Arrival arrival;
  // A null topic becomes empty, and Take ignores it. A zero-length payload stays empty, meaning a
  // cleared retained entry.
  arrival.topic = message->topic ? message->topic : "";
  if (message->payload && message->payloadlen > 0)
    arrival.payload.assign(static_cast<const char*>(message->payload),
                           static_cast<std::size_t>(message->payloadlen));
  // Stamped on the network thread as the message arrives, in order across every link of the
  // process.
  arrival.stamp = NextStamp();
  std::function<void()> signal;
  {
    std::lock_guard lock(link->mutex_);
    link->arrivals_.push_back(std::move(arrival));
    // Copied under the lock and called after it is released, so the signal runs without `mutex_`
    // held.
    signal = link->arrivalSignal_;
  }
  const std::uint64_t one = 1;
  (void)!::write(link->wakeFd_, &one, sizeof one);
  if (signal) signal();
}

void BrokerLink::SetArrivalSignal(std::function<void()> signal) {
  std::lock_guard lock(mutex_);
  arrivalSignal_ = std::move(signal);
}

void BrokerLink::WaitForArrival(int timeoutMs) {
  // Only polls. The counter is left unread, so the descriptor stays readable until TakeArrivals
  // reads it.
  pollfd wake{wakeFd_, POLLIN, 0};
  (void)::poll(&wake, 1, timeoutMs);
}

void BrokerLink::IdleWait(std::uint32_t timeoutMs) {
  // kWaitForever becomes poll's -1. Any other value is capped at 2^30 ms so the cast to int cannot
  // go negative.
  WaitForArrival(timeoutMs == platform::kWaitForever
                     ? -1
                     : static_cast<int>(std::min<std::uint32_t>(timeoutMs, 1u << 30)));
  // With DeliverFromMessageLoop on, each message taken here is posted to the loop by Queue.
  TakeArrivals();
}

// ---- Sending ----

void BrokerLink::Publish(const std::string& topic, const std::string& payload, bool retain) {
  // While the broker is away the client library keeps a QoS 1 message and sends it after
  // the reconnect (the call then answers "no connection"), so that is no failure.
  mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                    kQos, retain);
}

void BrokerLink::Announce(const std::string& entry, const std::string& payload) {
  {
    std::lock_guard lock(mutex_);
    // `announced_` is updated before publishing, so a reconnect republishes the latest state.
    if (payload.empty()) announced_.erase(entry);
    else announced_[entry] = payload;
  }
  Publish(kLobby + entry, payload, true);
}

void BrokerLink::Send(const std::string& to, BrokerEnvelope envelope) {
  // An invalid receiver is dropped silently, before a sequence number is spent.
  if (!ValidBrokerName(to)) return;
  envelope.Epoch = epoch_;
  // The map starts each receiver at 0, so the first message is 1, which the receiver's Take
  // expects after 0.
  envelope.Seq = ++nextSeq_[to];
  envelope.SentUs = NowUs();
  // Only game messages count; invitations and answers do not.
  if (envelope.Kind == 'g') ++sent_;
  Publish(InboxTopic(to, options_.User), EncodeEnvelope(envelope), false);
}

void BrokerLink::SendWhenSeated(Outgoing outgoing) {
  // A message to one named receiver goes out only once that receiver sits in the game, as player
  // or observer.
  if (!outgoing.needsPlayerSeat) {
    if (lobby_.Seated(outgoing.envelope.Game, outgoing.to)) Send(outgoing.to, outgoing.envelope);
    else held_.push_back(std::move(outgoing));
    return;
  }
  // A message needing a player seat goes to every other user seated as a player; `to` is not used.
  // With none seated, it is held.
  bool sent = false;
  if (auto g = lobby_.Games().find(outgoing.envelope.Game); g != lobby_.Games().end())
    for (const auto& [user, observer] : g->second)
      if (!observer && user != options_.User) {
        Send(user, outgoing.envelope);
        sent = true;
      }
  if (!sent) held_.push_back(std::move(outgoing));
}

// Swapped first because SendWhenSeated and Accept may append to `held_` and `unseated_` again.
// Whatever is still unseated goes back to wait.
void BrokerLink::FlushHeld() {
  std::vector<Outgoing> waiting;
  waiting.swap(held_);
  for (Outgoing& outgoing : waiting) SendWhenSeated(std::move(outgoing));
  std::vector<std::pair<std::string, BrokerEnvelope>> unseated;
  unseated.swap(unseated_);
  for (auto& [from, envelope] : unseated) Accept(from, envelope);
}

// ---- The relay's part ----

void BrokerLink::Join(GameHost* host, int slot, std::string gameNumber, std::string player) {
  // Copied before `gameNumber` is moved into the seat.
  const std::string game = gameNumber;
  seats_.push_back({host, slot, std::move(gameNumber), std::move(player)});
  SeatChanged(game);
}

void BrokerLink::Observe(GameHost* host, int slot, std::string gameNumber) {
  const std::string game = gameNumber;
  // An empty player marks an observer seat.
  seats_.push_back({host, slot, std::move(gameNumber), {}});
  SeatChanged(game);
}

void BrokerLink::Leave(GameHost* host) {
  std::set<std::string> games;
  for (const Seat& seat : seats_)
    if (seat.host == host) games.insert(seat.game);
  // Every seat and every ready message of the host goes, so no later delivery reaches it.
  std::erase_if(seats_, [&](const Seat& seat) { return seat.host == host; });
  std::erase_if(ready_, [&](const Ready& ready) { return ready.host == host; });
  for (const std::string& game : games) {
    SeatChanged(game);
    // Nobody here plays or watches that game any more: what waited for its seats is moot.
    if (std::none_of(seats_.begin(), seats_.end(), [&](const Seat& s) { return s.game == game; })) {
      std::erase_if(held_, [&](const Outgoing& o) { return o.envelope.Game == game; });
      std::erase_if(unseated_, [&](const auto& u) { return u.second.Game == game; });
    }
  }
}

// The lobby shows this user in a game as a player while any of its hosts plays there, as an
// observer while any only watches, and not at all once none is left.
void BrokerLink::SeatChanged(const std::string& game) {
  // An invalid game number still keeps the seat locally, but it is never announced.
  if (!ValidBrokerName(game)) return;
  bool any = false, playing = false;
  for (const Seat& seat : seats_) {
    if (seat.game != game) continue;
    any = true;
    // One playing seat makes the user a player; a host playing game 12 with another watching it
    // gives "player".
    playing = playing || !seat.player.empty();
  }
  const std::string entry = "game/" + game + "/" + options_.User;
  Announce(entry, !any ? "" : playing ? "player" : "observer");
  // Our own entry counts at once: the broker echoes it later.
  if (any) lobby_.games_[game][options_.User] = !playing;
  else lobby_.Apply(entry, "");
  // Take never passes the broker's echo of this user's own entry to Apply, so own seat changes are
  // counted only here.
  ++lobby_.seatsVersion_;
}

void BrokerLink::Route(GameHost* from, int slot, const Command& command) {
  const RelayedMessage message = ReadRelayed(command);
  // The sender is matched by host and slot, so the same host's other seats still get the message.
  auto isSender = [&](const Seat& seat) { return seat.host == from && seat.slot == slot; };
  // One stamp for every local copy of this message.
  const std::int64_t stamp = NextStamp();
  const std::string& game = message.game;
  const std::string& text = message.text;
  // Kept in the server record and published, not retained, to "gp/out/<user>/server". No seat
  // receives it.
  if (message.kind == RelayedMessage::Kind::ServerRecord) {
    serverRecord_.push_back(text);
    Publish("gp/out/" + options_.User + "/server", text, false);
    return;
  }
  if (message.kind == RelayedMessage::Kind::ToGame) {
    for (const Seat& seat : seats_)
      if (seat.game == game && !isSender(seat)) Queue(seat.host, seat.slot, text, stamp);
    // Every other player and observer of the game; the opponent also when not yet seated.
    std::set<std::string> others;
    if (auto g = lobby_.Games().find(game); g != lobby_.Games().end())
      for (const auto& [user, observer] : g->second)
        if (user != options_.User) others.insert(user);
    bool opponentSeated = false;
    for (const std::string& user : others) {
      bool observer = false;
      // Every user in `others` comes from Games(), so the call always finds the seat; only
      // `observer` matters.
      lobby_.Seated(game, user, &observer);
      opponentSeated = opponentSeated || !observer;
      BrokerEnvelope envelope;
      envelope.Game = game;
      envelope.Text = text;
      Send(user, std::move(envelope));
    }
    // SendWhenSeated applies the same test as `opponentSeated`, so here the copy is always held
    // until FlushHeld finds a player.
    if (!opponentSeated) {
      // The opponent has not sat down yet: the message waits for the first player who does.
      Outgoing outgoing;
      outgoing.envelope.Game = game;
      outgoing.envelope.Text = text;
      outgoing.needsPlayerSeat = true;
      SendWhenSeated(std::move(outgoing));
    }
    return;
  }
  // Any other kind is ignored.
  if (message.kind != RelayedMessage::Kind::ToNamed) return;
  const bool toObservers = message.observersToo;
  const std::string& named = message.named;
  for (const Seat& seat : seats_) {
    if (seat.game != game || isSender(seat)) continue;
    // Reaches decides for each local seat of the game from its player name, which is empty for
    // observers.
    if (message.Reaches(seat.player)) Queue(seat.host, seat.slot, text, stamp);
  }
  // A message named to this user stays local. Otherwise it goes to the named user's inbox for
  // player seats, held until that user sits in the game.
  if (named != options_.User) {
    Outgoing outgoing;
    outgoing.to = named;
    outgoing.envelope.Game = game;
    outgoing.envelope.Target = "p";
    outgoing.envelope.Text = text;
    SendWhenSeated(std::move(outgoing));
  }
  // Other users' observers get their copy at once, with no holding.
  if (!toObservers) return;
  if (auto g = lobby_.Games().find(game); g != lobby_.Games().end())
    for (const auto& [user, observer] : g->second)
      if (observer && user != options_.User) {
        BrokerEnvelope envelope;
        envelope.Game = game;
        envelope.Target = "o";
        envelope.Text = text;
        Send(user, std::move(envelope));
      }
}

// ---- What arrives ----

bool BrokerLink::TakeArrivals() {
  // Swapped under the lock and processed after it, so the network thread is not held up.
  std::deque<Arrival> arrivals;
  {
    std::lock_guard lock(mutex_);
    arrivals.swap(arrivals_);
  }
  std::uint64_t count = 0;
  (void)!::read(wakeFd_, &count, sizeof count);
  for (const Arrival& arrival : arrivals) Take(arrival);
  // True for lobby changes as well as messages.
  return !arrivals.empty();
}

void BrokerLink::Take(const Arrival& arrival) {
  const std::string& topic = arrival.topic;
  if (topic.starts_with(kLobby)) {
    const int before = lobby_.SeatsVersion();
    const std::string entry = topic.substr(std::string(kLobby).size());
    // Our own seats are ours to know; the broker's echo of an older state must not undo them,
    // and a seat left behind by an earlier host of ours that went without a word is taken
    // back.
    if (entry.starts_with("game/") && entry.ends_with("/" + options_.User)) {
      if (!arrival.payload.empty()) {
        // Entry "game/12/ann" for user "ann" gives substr(5, 11 - 5 - 3 - 1 = 2), which is "12".
        const std::string game = entry.substr(5, entry.size() - 5 - options_.User.size() - 1);
        if (std::none_of(seats_.begin(), seats_.end(),
                         [&](const Seat& seat) { return seat.game == game; }))
          Announce(entry, "");
      }
      return;
    }
    lobby_.Apply(entry, arrival.payload);
    // Held and unseated messages are retried only when the seats changed.
    if (lobby_.SeatsVersion() != before) FlushHeld();
    return;
  }
  const std::string inbox = kInbox + options_.User + "/";
  if (!topic.starts_with(inbox)) return;
  // "gp/in/ann/bob" gives the sender "bob".
  const std::string from = topic.substr(inbox.size());
  BrokerEnvelope envelope;
  // A malformed payload is dropped before it touches the sender's sequence.
  if (!DecodeEnvelope(arrival.payload, &envelope)) return;
  auto& [epoch, last] = lastSeen_[from];
  // A new epoch means the sender's link restarted, so its count starts again from 0.
  if (envelope.Epoch != epoch) {
    epoch = envelope.Epoch;
    last = 0;
  }
  // With last at 5, a repeated 5 counts as a duplicate and is dropped. An 8 counts a gap and sets
  // last to 8.
  if (envelope.Seq <= last) {
    ++duplicates_;
    return;
  }
  if (envelope.Seq != last + 1) ++gaps_;
  last = envelope.Seq;
  // Invitations and answers pass the same sequence check, then go to the lobby listener, not to
  // seats.
  if (envelope.Kind != 'g') {
    lobby_.Hear(envelope.Kind, from, envelope.Text);
    return;
  }
  ++accepted_;
  // The delay compares two machines' system clocks, so it can come out wrong, even negative, when
  // the clocks differ.
  delaysUs_.push_back(static_cast<double>(NowUs() - envelope.SentUs));
  Accept(from, envelope);
}

// A game message goes to this link's seats of its game, once its sender sits there too: the
// sender's seat and its messages take different topics, and one from someone who never
// sits down in the game never reaches a plug-in.
void BrokerLink::Accept(const std::string& from, const BrokerEnvelope& envelope) {
  // A sender the lobby does not show in the game is kept in `unseated_` until a seats change lets
  // FlushHeld retry it.
  if (!lobby_.Seated(envelope.Game, from)) {
    unseated_.emplace_back(from, envelope);
    return;
  }
  // Stamped again here, so a retried message is ordered by when it was accepted.
  const std::int64_t stamp = NextStamp();
  for (const Seat& seat : seats_) {
    if (seat.game != envelope.Game) continue;
    const bool observer = seat.player.empty();
    // Target "o", for example, reaches only the local observer seats of the game.
    const bool wanted = envelope.Target == "*" || (envelope.Target == "p" && !observer) ||
                        (envelope.Target == "o" && observer);
    if (wanted) Queue(seat.host, seat.slot, envelope.Text, stamp);
  }
}

void BrokerLink::Queue(GameHost* host, int slot, std::string text, std::int64_t stamp) {
  ready_.push_back({host, slot, std::move(text), stamp});
  // Each queued message posts one DeliverReady(1), which delivers the oldest ready message. The
  // weak pointer expires with the link, making a late post a no-op.
  if (fromLoop_) {
    platform::Post([this, alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired()) DeliverReady(1);
    });
  }
}

int BrokerLink::DeliverReady(int limit) {
  int count = 0;
  while (!ready_.empty() && count < limit) {
    Ready ready = std::move(ready_.front());
    // Popped before delivering, so a Deliver that calls back into the link does not see this
    // message again.
    ready_.pop_front();
    ++delivered_;
    ++count;
    ready.host->Deliver(ready.slot, ready.text);
  }
  return count;
}

int BrokerLink::Deliver(int limit) {
  TakeArrivals();
  return DeliverReady(limit);
}

std::uint64_t BrokerLink::SentTo(const std::string& user) const {
  auto it = nextSeq_.find(user);
  // The last sequence number sent to `user`, or 0 if none.
  return it == nextSeq_.end() ? 0 : it->second;
}

std::uint64_t BrokerLink::TakenFrom(const std::string& user, std::uint64_t epoch) const {
  auto it = lastSeen_.find(user);
  // 0 for an unknown sender, or one last seen under another epoch.
  return it == lastSeen_.end() || it->second.first != epoch ? 0 : it->second.second;
}

std::map<std::string, bool> BrokerLink::OwnSeats() const {
  std::map<std::string, bool> seats;
  for (const Seat& seat : seats_) {
    // The key is "12/ann". It starts as observer and turns player once any seat of the game plays.
    bool& observer = seats.try_emplace(seat.game + "/" + options_.User, true).first->second;
    observer = observer && seat.player.empty();
  }
  return seats;
}

}  // namespace host
