/*
 * Runs the game site's server on one Boost.Asio loop. An HttpSession answers plain file requests
 * and hands a "/ws" upgrade to a PageSession, whose checked commands reach Server::FromPage.
 * Logging in forks one host process per player, reached through a PlayerProcessLink over a Unix
 * socket pair. That process's frames come back through Server::FromPlayer: pictures and texts go
 * to the player's page, while seat, route and invitation messages are acted on by the server. The
 * server owns the shared state (players by name, the seat table that routes texts between
 * processes, open invitations, games by number), and all handlers run on the single thread that
 * calls io_.run().
 */
#include "host/serve/server.h"

#include "channel/parse.h"
#include "host/command_reader.h"
#include "host/match_runner.h"
#include "host/relay_link.h"
#include "host/serve/ansi_text.h"
#include "host/serve/frame.h"
#include "host/serve/page_input.h"
#include "host/serve/player_process.h"
#include "host/serve/site_files.h"

#include "platform/files.h"
#include "platform/safe_name.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host::serve {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;

class Server;

// ---- A player's host process, seen from the server ----

// PlayerProcessLink is the server's end of one player's host process: it starts the process,
// reads its frames and writes the server's, in order, without ever blocking the server.
class PlayerProcessLink : public std::enable_shared_from_this<PlayerProcessLink> {
 public:
  // The link is usable only after Start succeeds; until then alive_ is false and Send drops every
  // message.
  PlayerProcessLink(Server& server, net::io_context& io, std::string name)
      : server_(server), socket_(io), name_(std::move(name)) {}

  bool Start(const ServerOptions& options, const std::string& folder);
  // Each JSON message goes out as one frame of kind kJsonFrame, queued behind any frame still
  // being written.
  void Send(const json& message) { Queue(EncodeFrame(kJsonFrame, message.dump())); }
  // Queues a quit message and shuts the sending half of the socket; the link is dropped only when
  // a failing read reports the end through Server::PlayerGone.
  void Stop();

  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }
  // True from a successful Start until a read fails.
  bool Alive() const { return alive_; }

 private:
  void Read();
  void Queue(std::string bytes);
  void Write();

  Server& server_;
  net::local::stream_protocol::socket socket_;
  std::string name_;
  pid_t pid_ = -1;
  bool alive_ = false;
  // Carries bytes across reads, since one read may hold part of a frame or several frames.
  FrameReader reader_;
  // Filled by each async read and handed to reader_ before the next read reuses it.
  std::array<char, 65536> buffer_{};
  // Frames waiting to be written; the front one is the write in progress, so at most one async
  // write is outstanding.
  std::deque<std::string> writes_;
};

// ---- A page ----

// PageSession is one browser page on the WebSocket: what it sends is checked (page_input.h)
// before the server acts on it; what the player's host shows goes back to it in order.
class PageSession : public std::enable_shared_from_this<PageSession> {
 public:
  // Takes over the socket of an HTTP session whose request asked for the WebSocket upgrade.
  PageSession(tcp::socket socket, Server& server) : ws_(std::move(socket)), server_(server) {}

  void Run(http::request<http::string_body> request);
  // Texts and pictures share one queue, so they reach the page in the order they were sent.
  void SendText(std::string text) { Queue(false, std::move(text)); }
  void SendJson(const json& message) { SendText(message.dump()); }
  void SendPicture(std::string bytes) { Queue(true, std::move(bytes)); }
  void Error(const std::string& text) { SendJson({{"t", "error"}, {"text", text}}); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // False once the page closed (its session may linger until its last write ends).
  bool Open() const { return !closed_; }

 private:
  void Read();
  void Queue(bool binary, std::string data);
  void Write();

  websocket::stream<beast::tcp_stream> ws_;
  Server& server_;
  beast::flat_buffer buffer_;
  // Pending messages, each marked with whether it goes as a binary frame; the front one is being
  // written.
  std::deque<std::pair<bool, std::string>> writes_;
  // Empty until a login succeeds, and again after logout or when the host ends; FromPage treats an
  // empty name as not logged in.
  std::string name_;
  // Holds per-page state across messages; Check is given the arrival time of each one.
  PageInputGuard guard_;
  bool closed_ = false;
};

// ---- The server ----

// Server is the game site: it logs players in (one host process each), keeps the lobby,
// turns an accepted invitation into a game with both start texts, routes what the players'
// plug-ins send between their processes by game number and seat, and plays the server's
// part at the end of a game (the result notice, the match log, the saved game).
class Server {
 public:
  // The signal set also takes SIGCHLD so ended player processes are reaped on the loop.
  explicit Server(const ServerOptions& options)
      : options_(options), acceptor_(io_), signals_(io_, SIGINT, SIGTERM, SIGCHLD) {
    // Seeded from the clock, so dice seeds, first sides and random colours differ from run to run.
    random_.seed(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  int Run();

  // From the pages.
  void FromPage(const std::shared_ptr<PageSession>& page, const json& message);
  void PageGone(PageSession& page);
  // From the player processes.
  void FromPlayer(PlayerProcessLink& player, const Frame& frame);
  void PlayerGone(PlayerProcessLink& player);

  const ServerOptions& Options() const { return options_; }

 private:
  // A place where one process takes part in a game. FromPlayer keeps at most one per player, and
  // slot tells that process which of its own places a delivered text is for.
  struct Seat {
    std::string player;  // whose process
    int slot = 1;
    std::string number;
    std::string seatName;  // the name it plays under; empty for an observer
  };
  struct Game {
    std::string number;
    std::string kind;  // "backgammon" or "chess"
    std::array<std::string, 2> names;
    // Backgammon match length in points; minutes and seconds are the chess time and the seconds
    // added per move.
    int length = 1;
    int minutes = 5;
    int seconds = 0;
    int options = 0;  // backgammon: variant x 1000 + Jacoby + 2 x Beaver
    // The same seed goes into every start text of the game.
    std::int32_t diceSeed = 0;
    // 1 or -1, drawn at random in AcceptInvitation.
    int firstSide = 1;
    // Set by the first chess Win record, so later ones for the same game change nothing.
    bool resultServed = false;
    std::vector<std::string> record;  // what the plug-ins told the server
    std::string result;
    std::string invitation;  // the record the inviter's plug-in wrote, when it did
  };
  // The page is held weakly: a closed page does not keep the player, and the player outlives its
  // page so a reload reaches the same running host.
  struct Player {
    std::shared_ptr<PlayerProcessLink> process;
    std::weak_ptr<PageSession> page;
    std::string game;  // the game number it plays or watches, "" when in the lobby
    bool observer = false;
    // The player's host folder under DataFolder, ending with a separator.
    std::string folder;
  };

  void Accept();
  void WaitForSignals();
  void Login(const std::shared_ptr<PageSession>& page, const std::string& name);
  void Logout(const std::string& name);
  void Invite(PageSession& page, const PageCommand& command);
  void AcceptInvitation(PageSession& page, const std::string& from);
  void Watch(PageSession& page, const std::string& number);
  void StartGame(Game game);
  // The start text of a game for one of its seats (0 or 1), or for an observer (-1, named
  // `watcher`): names, match or time, variant and options, the shared dice seed, the first
  // side, the game number and whose host reads it.
  static std::string StartTextFor(const Game& game, int seat, const std::string& watcher);
  void Route(PlayerProcessLink& from, int slot, const std::string& text);
  void Deliver(const Seat& seat, const std::string& ansiText);
  void GameEnded(Game& game, const std::string& player, const Command& win);
  void SendLobby();
  std::shared_ptr<PageSession> PageOf(const std::string& name);

  ServerOptions options_;
  net::io_context io_;
  tcp::acceptor acceptor_;
  net::signal_set signals_;
  // Keyed by login name; an entry lives from a successful Login until PlayerGone.
  std::map<std::string, Player> players_;
  // Built from join, observe and leave messages sent by the processes; Route reads it to find the
  // other seats of a game.
  std::vector<Seat> seats_;
  // Entries stay after a match ends, so the lobby keeps listing the game with its result.
  std::map<std::string, Game> games_;
  // An invitation waiting for an answer, holding the game it would start, filled from the page's
  // command or from the inviter's plug-in record.
  struct Invitation {
    std::string from, to;
    Game game;
  };
  // At most one per inviter: a new invitation replaces the inviter's earlier one.
  std::vector<Invitation> invitations_;
  // Game numbers are decimal strings counting up from 101 for the life of the server.
  int nextGame_ = 101;
  std::mt19937 random_;
};

// ---- PlayerProcessLink ----

bool PlayerProcessLink::Start(const ServerOptions& options, const std::string& folder) {
  int fds[2];
  // SOCK_CLOEXEC keeps both ends out of any exec; the child below makes its own end inheritable
  // again.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  // In the child, dup2 onto 3 clears close-on-exec on the copy. If the end already is 3, dup2
  // would do nothing, so fcntl clears the flag instead. close_range then closes every inherited
  // descriptor from 4 up.
  if (pid == 0) {
    // The child keeps only its end of the pair, as descriptor 3.
    if (fds[1] == 3) ::fcntl(3, F_SETFD, 0);
    else ::dup2(fds[1], 3);
    ::close_range(4, ~0u, 0);
    // Without test hints the argument list ends at this null pointer and execl never reads the
    // trailing one; with them "--test-hints" comes last. If execl returns, the child exits with
    // 127 without running the parent's cleanup.
    const char* hints = options.TestHints ? "--test-hints" : nullptr;
    ::execl(options.Program.c_str(), options.Program.c_str(), "player", "--fd", "3", "--name",
            name_.c_str(), "--folder", folder.c_str(), "--plugins", options.PluginFolder.c_str(),
            hints, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent keeps only fds[0], now owned by the Asio socket.
  socket_.assign(net::local::stream_protocol(), fds[0]);
  pid_ = pid;
  alive_ = true;
  // The read handler holds a shared pointer to the link, so Start must be called on a link already
  // owned by a shared_ptr, as Login does.
  Read();
  return true;
}

void PlayerProcessLink::Stop() {
  // A second Stop, or one after the process ended, does nothing.
  if (!alive_) return;
  Send({{"t", "quit"}});
  beast::error_code ignored;
  // Errors are ignored because the peer may already be gone.
  socket_.shutdown(net::socket_base::shutdown_send, ignored);
}

// Each read's handler issues the next one, so one read is pending while the host lives.
void PlayerProcessLink::Read() {
  socket_.async_read_some(net::buffer(buffer_),
                          [self = shared_from_this()](beast::error_code error, std::size_t n) {
                            // Any error, including the end of the stream when the process exits,
                            // marks the link dead and lets the server drop the player.
                            if (error) {
                              self->alive_ = false;
                              self->server_.PlayerGone(*self);
                              return;
                            }
                            // Next drains every whole frame the new bytes completed, in order; a
                            // partial frame stays in reader_ for the next read.
                            self->reader_.Feed(self->buffer_.data(), n);
                            while (auto frame = self->reader_.Next())
                              self->server_.FromPlayer(*self, *frame);
                            // Frames decoded before the broken data were already handled; the read
                            // loop ends here.
                            if (self->reader_.Broken()) {
                              // A host that writes garbage is ended; the others play on.
                              ::kill(self->pid_, SIGKILL);
                              return;
                            }
                            self->Read();
                          });
}

void PlayerProcessLink::Queue(std::string bytes) {
  // Frames for an ended host are dropped.
  if (!alive_) return;
  writes_.push_back(std::move(bytes));
  // Only the first frame of an empty queue starts the write chain; later ones wait their turn.
  if (writes_.size() == 1) Write();
}

// The front frame stays in the deque until its write completes, so the buffer passed to
// async_write stays valid.
void PlayerProcessLink::Write() {
  net::async_write(socket_, net::buffer(writes_.front()),
                   [self = shared_from_this()](beast::error_code error, std::size_t) {
                     if (error) {
                       // After a failed write the rest are dropped; a later Queue starts a fresh
                       // chain.
                       self->writes_.clear();
                       return;
                     }
                     self->writes_.pop_front();
                     if (!self->writes_.empty()) self->Write();
                   });
}

// ---- PageSession ----

void PageSession::Run(http::request<http::string_body> request) {
  // A message past this is refused by the WebSocket itself; shorter ones that are still too
  // long for a page's input get an error message (page_input.h).
  ws_.read_message_max(kMaxPageMessageBytes * 16);
  // Reads begin only after the handshake succeeds; on failure nothing else holds the session and
  // it is released.
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
    if (error) return;
    self->Read();
  });
}

void PageSession::Read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) {
      // Set before PageGone, so the lobby sent from there already shows this player as offline and
      // skips this page.
      self->closed_ = true;
      self->server_.PageGone(*self);
      return;
    }
    // The whole message is copied out and the buffer emptied, so each read starts from an empty
    // buffer.
    std::string text = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.consume(self->buffer_.size());
    std::string problem;
    // Check gets whether the frame was binary and when it arrived, and yields either a command or
    // a problem text.
    const auto command =
        self->guard_.Check(text, !self->ws_.got_text(), std::chrono::steady_clock::now(), &problem);
    if (!command) {
      // No command and an empty problem means the message is dropped without an answer.
      if (!problem.empty()) self->Error(problem);
    } else {
      self->server_.FromPage(self, *command);
    }
    self->Read();
  });
}

void PageSession::Queue(bool binary, std::string data) {
  // Nothing is queued for a closed page.
  if (closed_) return;
  writes_.emplace_back(binary, std::move(data));
  if (writes_.size() == 1) Write();
}

void PageSession::Write() {
  // The frame type is set just before each write; this works because only the front message is
  // ever being written.
  ws_.binary(writes_.front().first);
  ws_.async_write(net::buffer(writes_.front().second),
                  [self = shared_from_this()](beast::error_code error, std::size_t) {
                    if (error) {
                      self->writes_.clear();
                      return;
                    }
                    self->writes_.pop_front();
                    if (!self->writes_.empty()) self->Write();
                  });
}

// ---- Plain HTTP: the page's files, the players' files ----

std::string ContentType(const std::string& path) {
  static const std::map<std::string, std::string> kTypes = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".png", "image/png"},
      {".wav", "audio/wav"},
      {".mat", "text/plain; charset=iso-8859-1"},
      {".pgn", "text/plain; charset=iso-8859-1"},
      {".log", "text/plain; charset=iso-8859-1"}};
  // Only the last dot counts: "/files/Ann/match.mat" gives ".mat", while a name without a dot or
  // with an unknown extension is served as application/octet-stream.
  const auto dot = path.rfind('.');
  const auto found = dot == std::string::npos ? kTypes.end() : kTypes.find(path.substr(dot));
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

// One plain HTTP connection: requests are read one after another while the client keeps it alive,
// until one asks for the WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, Server& server) : stream_(std::move(socket)), server_(server) {}
  void Read() {
    request_ = {};
    // Each request gets 30 seconds to arrive in full; the timer restarts for each request.
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, request_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                       // On an error or timeout no further handler is queued and the session is
                       // released.
                       if (!error) self->Handle();
                     });
  }

 private:
  void Handle() {
    // Only an upgrade on "/ws" becomes a page; any other upgrade request is answered as a file
    // request.
    if (websocket::is_upgrade(request_) && request_.target() == "/ws") {
      // A page connection may stay idle indefinitely, so the timeout is lifted before the socket
      // is handed over.
      stream_.expires_never();
      std::make_shared<PageSession>(stream_.release_socket(), server_)->Run(std::move(request_));
      return;
    }
    auto response = std::make_shared<http::response<http::string_body>>();
    response->version(request_.version());
    response->keep_alive(request_.keep_alive());
    const std::string target(request_.target());
    // A non-GET request, a target ServedFile refuses, or an unreadable file all get 404.
    const std::optional<std::string> path = ServedFile(target, server_.Options());
    std::optional<std::string> body;
    if (request_.method() == http::verb::get && path) body = platform::ReadWholeFile(*path);
    if (body) {
      response->result(http::status::ok);
      response->set(http::field::content_type, ContentType(*path));
      response->set(http::field::cache_control, "no-store");
      response->body() = std::move(*body);
    } else {
      response->result(http::status::not_found);
      response->set(http::field::content_type, "text/plain");
      response->body() = "not found\n";
    }
    response->prepare_payload();
    // The response is kept alive by the handler's capture until the write completes; the next
    // request is read only if keep-alive was asked for.
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                        if (!error && response->keep_alive()) self->Read();
                      });
  }

  beast::tcp_stream stream_;
  Server& server_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
};

// ---- Server ----

int Server::Run() {
  // Returns 2 for an unparsable address, 1 when the socket cannot be opened, bound or listened on,
  // and 0 once the loop stops.
  beast::error_code error;
  const tcp::endpoint endpoint(net::ip::make_address(options_.Address, error),
                               static_cast<unsigned short>(options_.Port));
  if (error) {
    std::fprintf(stderr, "gamehost: not an address: %s\n", options_.Address.c_str());
    return 2;
  }
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    std::fprintf(stderr, "gamehost: cannot listen on %s:%d: %s\n", options_.Address.c_str(),
                 options_.Port, error.message().c_str());
    return 1;
  }
  // The port printed is the one actually bound, so a configured port 0 shows the port the system
  // chose.
  std::printf("serving http://%s:%d/\n", options_.Address.c_str(),
              acceptor_.local_endpoint().port());
  std::fflush(stdout);
  Accept();
  WaitForSignals();
  // Returns when the shutdown timer stops the loop.
  io_.run();
  return 0;
}

void Server::Accept() {
  acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (!error) std::make_shared<HttpSession>(std::move(socket), *this)->Read();
    // Once the acceptor is closed the pending accept fails and no new one is started.
    if (acceptor_.is_open()) Accept();
  });
}

void Server::WaitForSignals() {
  signals_.async_wait([this](beast::error_code error, int signal) {
    if (error) return;
    // One SIGCHLD can stand for several ended children, so waitpid with WNOHANG reaps until none
    // is left; the wait is then re-armed.
    if (signal == SIGCHLD) {
      // Reap every ended player process; its socket tells the rest.
      while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
      WaitForSignals();
      return;
    }
    // On SIGINT or SIGTERM each host is asked to quit and no new connection is accepted; the
    // signal wait is not re-armed.
    for (auto& [name, player] : players_) player.process->Stop();
    acceptor_.close();
    // The players' hosts get a moment to save; then the loop ends with the last of them.
    auto timer = std::make_shared<net::steady_timer>(io_, std::chrono::seconds(3));
    // After three seconds the loop stops whether or not the hosts have closed; the timer lives as
    // long as its own handler holds it.
    timer->async_wait([this, timer](beast::error_code) { io_.stop(); });
  });
}

std::shared_ptr<PageSession> Server::PageOf(const std::string& name) {
  auto found = players_.find(name);
  if (found == players_.end()) return nullptr;
  auto page = found->second.page.lock();
  // A player counts as online only while its page exists and has not closed.
  return page && page->Open() ? page : nullptr;
}

// Checks run in order: a malformed command, login, whether the page is logged in, the lobby
// commands, and last the game checks before input goes to the player's own host.
void Server::FromPage(const std::shared_ptr<PageSession>& page, const json& message) {
  const PageCommand command = ReadPageCommand(message);
  if (!command.Problem.empty()) {
    page->Error(command.Problem);
    return;
  }
  if (command.Type == "login") {
    Login(page, command.Text);
    return;
  }
  auto found = players_.find(page->Name());
  // No name and a name with no entry both mean the page is not logged in.
  if (page->Name().empty() || found == players_.end()) {
    page->Error("log in first");
    return;
  }
  Player& player = found->second;
  if (command.Type == "logout") {
    Logout(page->Name());
  } else if (command.Type == "invite") {
    Invite(*page, command);
  } else if (command.Type == "accept") {
    AcceptInvitation(*page, command.Text);
  } else if (command.Type == "decline") {
    // Only the invitation from that sender to this page is removed, and the inviter is told if
    // their page is open.
    std::erase_if(invitations_, [&](const Invitation& invitation) {
      if (invitation.from != command.Text || invitation.to != page->Name()) return false;
      if (auto inviter = PageOf(invitation.from))
        inviter->SendJson({{"t", "declined"}, {"by", page->Name()}});
      return true;
    });
  } else if (command.Type == "watch") {
    Watch(*page, command.Text);
  } else if ((command.Type == "invform" || command.Type == "invsend") && !player.game.empty()) {
    page->Error("you are in game " + player.game);
  } else if (command.Type == "hint" && !options_.TestHints) {
    page->Error("no hints on this server");
  } else if (command.NeedsGame && player.game.empty()) {
    page->Error("you are in no game");
  } else if (command.NeedsGame && command.Number != player.game) {
    page->Error("game " + command.Number + " is not yours");
  } else if (command.NeedsSeat && player.observer) {
    page->Error("you watch game " + player.game + ": only its players act in it");
  } else {
    // Input for the player's own host: pointer, keys, buttons, menu, answers.
    player.process->Send(command.Message);
  }
}

void Server::Login(const std::shared_ptr<PageSession>& page, const std::string& name) {
  if (!page->Name().empty()) {
    page->Error("already logged in as " + page->Name());
    return;
  }
  auto found = players_.find(name);
  if (found != players_.end()) {
    // A name is refused only while another page with it is still open.
    if (auto other = found->second.page.lock(); other && other->Open()) {
      page->Error(name + " is logged in on another page");
      return;
    }
    // The same person again (a page reloaded or reconnected): their host still runs, with
    // its game; it paints the whole screen afresh for the new page.
    page->SetName(name);
    // The new page replaces the old one, and the host, which never stopped, is asked to repaint.
    found->second.page = page;
    page->SendJson({{"t", "welcome"},
                    {"name", name},
                    {"game", found->second.game},
                    {"observer", found->second.observer}});
    found->second.process->Send({{"t", "repaint"}});
    SendLobby();
    return;
  }
  Player player;
  player.folder = options_.DataFolder + "players/" + platform::SafeFileName(name) + "/";
  MakePlayerFolder(options_.Installation, player.folder);
  player.process = std::make_shared<PlayerProcessLink>(*this, io_, name);
  // On failure nothing is recorded, so a later login under the same name starts afresh.
  if (!player.process->Start(options_, player.folder)) {
    page->Error("could not start a host for " + name);
    return;
  }
  player.page = page;
  page->SetName(name);
  players_.emplace(name, std::move(player));
  page->SendJson({{"t", "welcome"}, {"name", name}, {"game", ""}});
  SendLobby();
}

void Server::Logout(const std::string& name) {
  auto found = players_.find(name);
  if (found == players_.end()) return;
  // The entry stays in players_ until the host's socket ends and PlayerGone removes it; the page
  // is logged out at once.
  found->second.process->Stop();
  if (auto page = found->second.page.lock()) page->SetName("");
  std::erase_if(invitations_, [&](const Invitation& i) { return i.from == name || i.to == name; });
}

void Server::PageGone(PageSession& page) {
  // The player's host plays on: the page may come back (log in again under the same name).
  (void)page;
  // The lobby is resent so the others see this player as offline, since PageOf skips a closed
  // page.
  SendLobby();
}

void Server::Invite(PageSession& page, const PageCommand& command) {
  const std::string& to = command.Text;
  auto invited = PageOf(to);
  // The invited player must have an open page; inviting oneself is refused the same way.
  if (to == page.Name() || !invited) {
    page.Error(to + " is not here");
    return;
  }
  // Both entries exist here: the invited one because PageOf found it, the inviter's because
  // FromPage checked it.
  if (!players_[to].game.empty() || !players_[page.Name()].game.empty()) {
    page.Error("one of you is in a game");
    return;
  }
  Invitation invitation{page.Name(), to, {}};
  invitation.game.kind = command.Game;
  invitation.game.names = {page.Name(), to};
  invitation.game.length = command.Length;
  invitation.game.minutes = command.Minutes;
  invitation.game.seconds = command.Seconds;
  std::erase_if(invitations_, [&](const Invitation& i) { return i.from == page.Name(); });
  invitations_.push_back(invitation);
  // Backgammon of length 5 gives "backgammon, a 5-point match"; chess with 5 and 3 gives "chess, 5
  // min + 3 s a move".
  const std::string summary =
      command.Game == "backgammon"
          ? "backgammon, a " + std::to_string(command.Length) + "-point match"
          : "chess, " + std::to_string(command.Minutes) + " min + " +
                std::to_string(command.Seconds) + " s a move";
  invited->SendJson(
      {{"t", "invited"}, {"from", page.Name()}, {"game", command.Game}, {"summary", summary}});
  page.SendJson({{"t", "inviting"}, {"to", to}, {"summary", summary}});
}

void Server::AcceptInvitation(PageSession& page, const std::string& from) {
  auto invitation =
      std::find_if(invitations_.begin(), invitations_.end(),
                   [&](const Invitation& i) { return i.from == from && i.to == page.Name(); });
  if (invitation == invitations_.end()) {
    page.Error("no invitation from " + from);
    return;
  }
  Game game = invitation->game;
  // The invitation is removed before the checks below, so a refused acceptance still uses it up.
  invitations_.erase(invitation);
  // The inviter sits first unless the record below says otherwise.
  game.names = {from, page.Name()};
  // Only invitations from a host's "invitation" message carry a record; page invitations keep the
  // values set in Invite.
  if (!game.invitation.empty()) {
    // What the inviter's plug-in put into the record: the match and its options, or the
    // time and the inviter's colour.
    const std::string& r = game.invitation;
    // Reads field n of the ':'-separated record as a number; atoi gives 0 for a missing or
    // non-numeric field.
    auto field = [&](int n) { return std::atoi(channel::GetField(r, n, ':').c_str()); };
    if (game.kind == "backgammon") {
      // A length below 1, or a missing field, becomes 1.
      game.length = std::max(1, field(3));
      game.options = field(4);
    } else {
      game.minutes = field(3);
      game.seconds = field(4);
      // A colour of 3 is drawn as 1 or 2 at random; 2 swaps the names so the accepting player sits
      // first.
      const int colour = field(5) == 3 ? static_cast<int>(random_() % 2) + 1 : field(5);
      if (colour == 2) game.names = {page.Name(), from};
    }
  }
  if (!players_.contains(from) || !players_[from].game.empty()) {
    page.Error(from + " is no longer free");
    return;
  }
  game.number = std::to_string(nextGame_++);
  // Masked to 31 bits so the seed is never negative.
  game.diceSeed = static_cast<std::int32_t>(random_() & 0x7FFFFFFF);
  game.firstSide = random_() % 2 ? 1 : -1;
  StartGame(std::move(game));
}

// The start text of a game for one of its seats (0 or 1), or for an observer (-1, named
// `watcher`): names, match or time, variant and options, the shared dice seed, the first
// side, the game number and whose host reads it.
std::string Server::StartTextFor(const Game& game, int seat, const std::string& watcher) {
  const auto& names = game.names;
  // Observers are named by watcher; seats use their own name.
  const std::string own = seat >= 0 ? names[static_cast<std::size_t>(seat)] : watcher;
  // For Ann and Bob at 5 minutes and 3 seconds in game 101, seat 1 gets "Ann:Bob:5:3:-:0:101:Bob".
  if (game.kind == "chess")
    return names[0] + ":" + names[1] + ":" + std::to_string(game.minutes) + ":" +
           std::to_string(game.seconds) + ":-:0:" + game.number + ":" + own;
  MatchSetup setup;
  setup.Names = names;
  setup.MatchLength = game.length;
  // For options 2003: variant 2, Jacoby because 3 is odd, Beaver because 3 / 2 is 1.
  setup.Variant = game.options / 1000;
  setup.Jacoby = game.options % 2 == 1;
  setup.Beaver = game.options % 1000 / 2 == 1;
  setup.DiceSeed = game.diceSeed;
  setup.FirstSide = game.firstSide;
  setup.GameNumber = game.number;
  // Observers get seat 0's text. Whatever follows its last ':' is replaced by own, so "a:b:X"
  // becomes "a:b:Cy" for watcher Cy, and a text with no ':' becomes just own.
  std::string text = StartText(setup, seat >= 0 ? seat : 0);
  return text.substr(0, text.rfind(':') + 1) + own;
}

void Server::StartGame(Game game) {
  for (int seat = 0; seat < 2; ++seat) {
    // Both names are in players_: the inviter was checked in AcceptInvitation, and the accepter is
    // the logged-in page.
    Player& player = players_[game.names[static_cast<std::size_t>(seat)]];
    player.game = game.number;
    player.observer = false;
    const std::string text = StartTextFor(game, seat, "");
    // The ANSI start text is converted to UTF-8 to travel in JSON.
    player.process->Send({{"t", "start"},
                          {"game", game.kind},
                          {"number", game.number},
                          {"text", AnsiToUtf8(text)},
                          {"observer", false}});
    if (auto page = player.page.lock())
      page->SendJson({{"t", "game"},
                      {"number", game.number},
                      {"game", game.kind},
                      {"players", game.names},
                      {"observer", false}});
  }
  // The game is stored only after both seats were sent their start texts; the lobby then lists it.
  games_[game.number] = std::move(game);
  SendLobby();
}

void Server::Watch(PageSession& page, const std::string& number) {
  auto found = games_.find(number);
  Player& player = players_[page.Name()];
  if (found == games_.end()) {
    page.Error("no game " + number);
    return;
  }
  // A player already in a game, as player or watcher, cannot watch another.
  if (!player.game.empty()) {
    page.Error("you are in game " + player.game);
    return;
  }
  const Game& game = found->second;
  player.game = number;
  player.observer = true;
  const std::string text = StartTextFor(game, -1, page.Name());
  player.process->Send({{"t", "start"},
                        {"game", game.kind},
                        {"number", number},
                        {"text", AnsiToUtf8(text)},
                        {"observer", true}});
  page.SendJson({{"t", "game"},
                 {"number", number},
                 {"game", game.kind},
                 {"players", game.names},
                 {"observer", true}});
  SendLobby();
}

void Server::FromPlayer(PlayerProcessLink& process, const Frame& frame) {
  auto found = players_.find(process.Name());
  // Frames from a link whose name is no longer logged in are ignored.
  if (found == players_.end()) return;
  Player& player = found->second;
  auto page = player.page.lock();
  // Pictures skip JSON parsing and go to the page as binary frames; without a page they are
  // dropped.
  if (frame.Kind == kPictureFrame) {
    if (page) page->SendPicture(frame.Payload);
    return;
  }
  // Parsing does not throw: invalid JSON yields a discarded value, which is not an object, so the
  // frame is dropped.
  const json message = json::parse(frame.Payload, nullptr, false);
  if (!message.is_object()) return;
  const std::string type = message.value("t", "");
  // Joining or observing replaces the process's earlier seat; an observer's empty seatName is how
  // SendLobby counts watchers.
  if (type == "join" || type == "observe") {
    std::erase_if(seats_, [&](const Seat& seat) { return seat.player == process.Name(); });
    seats_.push_back({process.Name(), message.value("slot", 1), message.value("number", ""),
                      type == "join" ? Utf8ToAnsi(message.value("player", "")) : ""});
  } else if (type == "leave") {
    std::erase_if(seats_, [&](const Seat& seat) { return seat.player == process.Name(); });
  } else if (type == "route") {
    // Texts arrive in UTF-8 and are converted to the plug-ins' ANSI before routing.
    Route(process, message.value("slot", 1), Utf8ToAnsi(message.value("text", "")));
  } else if (type == "invitation") {
    Invitation invitation{process.Name(), Utf8ToAnsi(message.value("to", "")), {}};
    invitation.game.kind = message.value("game", "");
    invitation.game.invitation = Utf8ToAnsi(message.value("record", ""));
    auto invited = players_.find(invitation.to);
    // Refused when the invited player is the sender, unknown, without an open page, or already in
    // a game.
    if (invitation.to == process.Name() || invited == players_.end() || !PageOf(invitation.to) ||
        !invited->second.game.empty()) {
      if (page) page->Error(invitation.to + " is not free");
      return;
    }
    invited->second.process->Send({{"t", "invited"},
                                   {"from", process.Name()},
                                   {"game", invitation.game.kind},
                                   {"record", message.value("record", "")}});
    if (page)
      page->SendJson({{"t", "inviting"}, {"to", invitation.to}, {"summary", message["summary"]}});
    std::erase_if(invitations_, [&](const Invitation& i) { return i.from == process.Name(); });
    invitations_.push_back(std::move(invitation));
  } else if (type == "sound") {
    if (page)
      page->SendJson(
          {{"t", "sound"}, {"url", "/files/" + process.Name() + "/" + message.value("file", "")}});
  } else if (page) {
    // What the host shows: state, clocks, questions, hints, errors.
    page->SendText(frame.Payload);
  }
}

// As a game server routes (see ReadRelayed); what is sent to the server itself goes into
// the game's record, and a win ends the game.
void Server::Route(PlayerProcessLink& from, int slot, const std::string& text) {
  // The terminator is appended so SplitCommands sees one complete command; text that splits into
  // zero or several commands is dropped.
  const std::vector<Command> commands = SplitCommands(text + "|");
  if (commands.size() != 1) return;
  const Command& command = commands[0];
  const RelayedMessage message = ReadRelayed(command);
  // f[1] names the game; a text for an unknown game is dropped.
  if (message.kind == RelayedMessage::Kind::ServerRecord) {
    const auto& f = command.fields;
    if (f.size() < 2) return;
    auto game = games_.find(f[1]);
    if (game == games_.end()) return;
    game->second.record.push_back(text);
    if (f[0] == "Win") GameEnded(game->second, from.Name(), command);
    return;
  }
  // Other seats of the same game get the text if Reaches accepts their seat name; only the sending
  // process's own slot is skipped, not its other slots.
  for (const Seat& seat : seats_) {
    if (seat.number != message.game || (seat.player == from.Name() && seat.slot == slot)) continue;
    if (message.Reaches(seat.seatName)) Deliver(seat, message.text);
  }
}

void Server::Deliver(const Seat& seat, const std::string& ansiText) {
  auto found = players_.find(seat.player);
  if (found == players_.end()) return;
  // A seat whose player is gone is skipped.
  found->second.process->Send(
      {{"t", "deliver"}, {"slot", seat.slot}, {"text", AnsiToUtf8(ansiText)}});
}

// The end of a game as the server sees it: a chess result goes back to every seat as the
// result notice; each player's match log gets the game, and each player's plug-in saves it.
void Server::GameEnded(Game& game, const std::string& player, const Command& win) {
  const auto& f = win.fields;
  // The current time in seconds serves as the key field of each history item.
  const std::string key = std::to_string(std::time(nullptr));
  // Each item is followed by a save request to the same host.
  auto addHist = [&](const std::string& name, const std::string& item) {
    auto found = players_.find(name);
    if (found == players_.end()) return;
    found->second.process->Send({{"t", "addhist"}, {"history", AnsiToUtf8(item)}});
    found->second.process->Send({{"t", "save"}});
  };
  if (game.kind == "chess") {
    // A chess result is served once; later Win records for the game, or one with fewer than three
    // fields, change nothing.
    if (game.resultServed || f.size() < 3) return;
    game.resultServed = true;
    game.result = f[2];
    // Every seat of the game, watchers included, gets the result notice.
    for (const Seat& seat : seats_)
      if (seat.number == game.number) Deliver(seat, "PlayW:" + game.number + ":" + f[2]);
    // 5 minutes and 3 seconds give "5Min+3s/m."; 5 and 0 give "5Min".
    const std::string timeControl =
        std::to_string(game.minutes) + "Min" +
        (game.seconds ? "+" + std::to_string(game.seconds) + "s/m." : "");
    // Each player gets an item with their own colour letter and the other player as opponent.
    for (int seat = 0; seat < 2; ++seat)
      addHist(game.names[static_cast<std::size_t>(seat)],
              "x:y:" + key + ":" + (seat == 0 ? "W" : "B") + ":" +
                  game.names[static_cast<std::size_t>(1 - seat)] + ":1500:0:1500:0:" + timeControl +
                  ":r;:" + f[2] + "|");
  } else if (f.size() >= 6) {
    // Backgammon: White's name, Black's name, White's score, Black's score, after each game.
    const bool white = f[2] == player;
    // Only the reporter's log gets the item. Fields Win:101:Ann:Bob:3:1 reported by Ann in a
    // 5-point match give the result "Ann 3 - Bob 1" and "3-1 5p"; reported by Bob, "1-3 5p"
    // against Ann.
    const std::string& own = white ? f[4] : f[5];
    const std::string& other = white ? f[5] : f[4];
    const std::string opponent = white ? f[3] : f[2];
    game.result = f[2] + " " + f[4] + " - " + f[3] + " " + f[5];
    addHist(player, "x:y:" + key + ":" + opponent + ":1500:0:1500:0:" + own + "-" + other + " " +
                        std::to_string(game.length) + "p:r;|");
  }
  // Chess ends the match at once; backgammon ends when either score reaches the length, as with
  // 5-2 in a 5-point match.
  bool over = game.kind == "chess";
  if (!over && f.size() >= 6) {
    const int white = std::atoi(f[4].c_str()), black = std::atoi(f[5].c_str());
    over = std::max(white, black) >= game.length;
  }
  // Everyone at the table hears the result; at the end of the match the players (and the
  // watchers) are free again, their hosts still showing the last position.
  for (auto& [name, seated] : players_) {
    // Players and watchers of this game get the result; clearing their game frees them for new
    // invitations.
    if (seated.game != game.number) continue;
    if (auto page = seated.page.lock())
      page->SendJson({{"t", "result"},
                      {"number", game.number},
                      {"result", AnsiToUtf8(game.result)},
                      {"over", over}});
    if (over) seated.game.clear();
  }
  if (over) SendLobby();
}

void Server::PlayerGone(PlayerProcessLink& process) {
  const std::string name = process.Name();
  auto found = players_.find(name);
  // Only the link currently registered under the name counts; a stale one is ignored.
  if (found == players_.end() || found->second.process.get() != &process) return;
  if (auto page = found->second.page.lock()) {
    // The page stays open but logged out, so it can log in again and start a new host.
    page->SetName("");
    page->SendJson({{"t", "loggedOut"}, {"text", "your host ended"}});
  }
  std::erase_if(seats_, [&](const Seat& seat) { return seat.player == name; });
  std::erase_if(invitations_, [&](const Invitation& i) { return i.from == name || i.to == name; });
  players_.erase(found);
  SendLobby();
}

void Server::SendLobby() {
  json players = json::array();
  for (const auto& [name, player] : players_)
    players.push_back({{"name", name},
                       {"game", player.game},
                       {"observer", player.observer},
                       {"online", PageOf(name) != nullptr}});
  json games = json::array();
  for (const auto& [number, game] : games_) {
    // Watchers are the seats of this game with an empty seat name.
    int watchers = 0;
    for (const Seat& seat : seats_)
      if (seat.number == number && seat.seatName.empty()) ++watchers;
    games.push_back({{"number", number},
                     {"game", game.kind},
                     {"players", game.names},
                     {"watchers", watchers},
                     {"result", AnsiToUtf8(game.result)}});
  }
  const std::string lobby = json{{"t", "lobby"}, {"players", players}, {"games", games}}.dump();
  // Every player's page gets the lobby; Queue drops it for a closed page.
  for (auto& [name, player] : players_)
    if (auto page = player.page.lock()) page->SendText(lobby);
}

}  // namespace

// Blocks until the server's loop stops and returns its exit status.
int RunServer(const ServerOptions& options) {
  Server server(options);
  return server.Run();
}

}  // namespace host::serve
