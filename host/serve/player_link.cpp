#include "host/serve/player_link.h"

#include "host/serve/ansi_text.h"

#include <nlohmann/json.hpp>

namespace host::serve {
namespace {

// ServerLink hands each relay call to the server as a message; the server routes it between
// the player processes by game number, as a game server routes between machines.
class ServerLink : public RelayLink {
 public:
  explicit ServerLink(ServerSend send) : send_(std::move(send)) {}

  void Join(GameHost*, int slot, std::string gameNumber, std::string player) override {
    send_(nlohmann::json{
        {"t", "join"}, {"slot", slot}, {"number", gameNumber}, {"player", AnsiToUtf8(player)}}
              .dump());
  }
  void Observe(GameHost*, int slot, std::string gameNumber) override {
    send_(nlohmann::json{{"t", "observe"}, {"slot", slot}, {"number", gameNumber}}.dump());
  }
  void Leave(GameHost*) override { send_(nlohmann::json{{"t", "leave"}}.dump()); }
  void Route(GameHost*, int slot, const Command& command) override {
    send_(
        nlohmann::json{{"t", "route"}, {"slot", slot}, {"text", AnsiToUtf8(command.text)}}.dump());
  }

 private:
  ServerSend send_;
};

}  // namespace

std::unique_ptr<RelayLink> MakePlayerLink(ServerSend send) {
  return std::make_unique<ServerLink>(std::move(send));
}

}  // namespace host::serve
