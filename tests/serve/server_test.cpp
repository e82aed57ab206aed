// The server of `gamehost serve`, driven over its WebSocket as pages drive it: two scripted
// players log in, one invites the other, and they play a whole backgammon match pressing
// where the test hints say, a third one watching; a host that dies takes nobody with it.
// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <gtest/gtest.h>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;

// ---- The server as a process ----

class ServerProcess {
 public:
  explicit ServerProcess(const std::string& dataFolder) {
    const char* bin = std::getenv("GAMEPLUGINS_BIN");
    const std::string program = std::string(bin ? bin : ".") + "/gamehost";
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execl(program.c_str(), program.c_str(), "serve", "--port", "0", "--data",
              dataFolder.c_str(), "--test-hints", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const auto colon = line.rfind(':');
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~ServerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// The player processes the server started, by their names.
std::vector<std::pair<pid_t, std::string>> PlayerProcesses(pid_t server) {
  std::vector<std::pair<pid_t, std::string>> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent != server || state == 'Z') continue;
    std::ifstream cmdline(entry.path() / "cmdline");
    std::string args((std::istreambuf_iterator<char>(cmdline)), {});
    const auto at = args.find(std::string("--name\0", 7));
    if (at != std::string::npos)
      found.emplace_back(std::stoi(name), std::string(args.c_str() + at + 7));
  }
  return found;
}

// ---- A page ----

// Page is one WebSocket client standing in for a browser page: it sends messages and reads
// until the one it waits for, keeping the results and errors it hears on the way.
class Page {
 public:
  explicit Page(int port) : ws_(io_) {
    tcp::resolver resolver(io_);
    net::connect(ws_.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
    ws_.handshake("127.0.0.1", "/ws");
  }
  void Send(const json& message) { ws_.write(net::buffer(message.dump())); }
  void SendRaw(const std::string& text) { ws_.write(net::buffer(text)); }

  // Reads until a message of type `type`; nothing when the connection ends or time runs out.
  std::optional<json> WaitFor(const std::string& type,
                              std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      beast::flat_buffer buffer;
      beast::error_code error;
      ws_.read(buffer, error);
      if (error) return std::nullopt;
      if (!ws_.got_text()) {
        ++pictures_;
        continue;
      }
      json message = json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
      const std::string t = message.value("t", "");
      if (t == "result") results_.push_back(message.value("result", ""));
      if (t == "error" || t == "loggedOut") errors_.push_back(message.value("text", ""));
      if (t == "state") state_ = message;
      if (t == type) return message;
    }
    return std::nullopt;
  }
  json Hint() {
    Send({{"t", "hint"}, {"id", ++hints_}});
    return WaitFor("hint").value_or(json::object());
  }
  void Press(int x, int y) {
    Send({{"t", "pointer"}, {"a", "down"}, {"x", x}, {"y", y}});
    Send({{"t", "pointer"}, {"a", "up"}, {"x", x}, {"y", y}});
  }

  const std::vector<std::string>& Results() const { return results_; }
  const std::vector<std::string>& Errors() const { return errors_; }
  const json& State() const { return state_; }
  int Pictures() const { return pictures_; }

 private:
  net::io_context io_;
  websocket::stream<tcp::socket> ws_;
  std::vector<std::string> results_, errors_;
  json state_;
  int pictures_ = 0;
  int hints_ = 0;
};

std::unique_ptr<Page> LogIn(int port, const std::string& name) {
  auto page = std::make_unique<Page>(port);
  page->Send({{"t", "login"}, {"name", name}});
  EXPECT_TRUE(page->WaitFor("welcome")) << name;
  return page;
}

// One step of a scripted player: close a notice of the plug-in's, or make the step the hints
// give. False when there was nothing to do.
bool Step(Page& page) {
  const json hint = page.Hint();
  for (const json& element : hint.value("elements", json::array()))
    if (element.value("name", "") == "Bok" && element.value("enabled", false)) {
      page.Press(element["x"], element["y"]);
      return true;
    }
  if (!hint.value("stepped", false)) return false;
  for (const json& act : hint["acts"]) {
    json pointer = act;
    pointer["t"] = "pointer";
    page.Send(pointer);
  }
  // A person's pace: the server refuses floods of messages (see the page input tests).
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return true;
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("gamehost-serve-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    server_ = std::make_unique<ServerProcess>(folder_.string());
    ASSERT_GT(server_->Port(), 0) << "the server did not start";
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(ServerTest, TwoScriptedPlayersPlayAWholeMatchWhileAThirdWatches) {
  auto ann = LogIn(server_->Port(), "Ann");
  auto bob = LogIn(server_->Port(), "Bob");
  auto eve = LogIn(server_->Port(), "Eve");
  ann->Send({{"t", "invite"}, {"to", "Bob"}, {"game", "backgammon"}, {"length", 1}});
  ASSERT_TRUE(bob->WaitFor("invited"));
  bob->Send({{"t", "accept"}, {"from", "Ann"}});
  const auto game = ann->WaitFor("game");
  ASSERT_TRUE(game);
  const std::string number = (*game)["number"];
  ASSERT_TRUE(bob->WaitFor("game"));
  eve->Send({{"t", "watch"}, {"number", number}});
  ASSERT_TRUE(eve->WaitFor("game"));

  // Someone else's game is not Eve's to act in, nor is the one she watches.
  eve->Send({{"t", "act"}, {"number", "999"}, {"code", 12}});
  eve->Send({{"t", "act"}, {"number", number}, {"code", 12}});
  ASSERT_TRUE(eve->WaitFor("error"));
  ASSERT_TRUE(eve->WaitFor("error"));
  EXPECT_NE(eve->Errors()[0].find("not yours"), std::string::npos) << eve->Errors()[0];
  EXPECT_NE(eve->Errors()[1].find("only its players act"), std::string::npos) << eve->Errors()[1];

  int steps = 0, idle = 0;
  for (; steps < 5000 && idle < 200; ++steps) {
    const bool annActed = Step(*ann);
    const bool bobActed = Step(*bob);
    const bool acted = annActed || bobActed;
    if (!acted && !ann->Results().empty() && !bob->Results().empty()) break;
    idle = acted ? 0 : idle + 1;
    if (!acted) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(steps < 5000 && idle < 200)
      << "the match did not end; Ann sees \"" << ann->State().value("status", "") << "\" "
      << ann->Hint().dump() << ", Bob \"" << bob->State().value("status", "") << "\" "
      << bob->Hint().dump() << "; errors: " << ann->Errors().size() + bob->Errors().size();
  EXPECT_EQ(ann->Results().back(), bob->Results().back());
  EXPECT_TRUE(eve->WaitFor("result"));
  EXPECT_EQ(eve->Results().back(), ann->Results().back());
  EXPECT_GT(eve->Pictures(), 1);
  EXPECT_TRUE(ann->Errors().empty() && bob->Errors().empty());
}

TEST_F(ServerTest, TheInvitationIsThePluginsDialogRecordAndSummary) {
  auto ann = LogIn(server_->Port(), "Ann");
  auto bob = LogIn(server_->Port(), "Bob");
  const struct {
    const char* game;
    const char* values;  // what the page reads from the dialog
    const char* summary;
    const char* shown;  // a control the plug-in shows in its dialog
  } cases[] = {
      {"backgammon", "PlayerName/Bob:InvTimeST1/3:Unlim/0:InvComb/0:InvJacoby/0:InvBeaver/0",
       "From Ann, 3 pt match", "InvComb"},
      {"chess", "PlayerName/Bob:InvTimeST1/2:InvTimeST2/5:InvR1/0:InvR2/1:InvUnrated/1",
       "From Ann, 2min+5s/move unrated", "InvR2"},
  };
  for (const auto& c : cases) {
    ann->Send({{"t", "invform"}, {"to", "Bob"}, {"game", c.game}});
    const auto form = ann->WaitFor("invform");
    ASSERT_TRUE(form) << c.game;
    EXPECT_EQ((*form)["controls"][c.shown].value("Visible", ""), "1") << form->dump();
    ann->Send({{"t", "invsend"}, {"values", c.values}});
    const auto invited = bob->WaitFor("invited");
    ASSERT_TRUE(invited) << c.game;
    EXPECT_EQ((*invited)["summary"], c.summary);
  }
  // The chess invitation asked for Ann to play Black: the game's first name is Bob's.
  bob->Send({{"t", "accept"}, {"from", "Ann"}});
  const auto game = ann->WaitFor("game");
  ASSERT_TRUE(game);
  EXPECT_EQ((*game)["players"], json::array({"Bob", "Ann"}));
}

TEST_F(ServerTest, AHostThatDiesTakesNeitherTheServerNorTheOtherPlayers) {
  auto ann = LogIn(server_->Port(), "Ann");
  auto bob = LogIn(server_->Port(), "Bob");
  ann->Send({{"t", "invite"}, {"to", "Bob"}, {"game", "chess"}, {"minutes", 1}, {"seconds", 0}});
  ASSERT_TRUE(bob->WaitFor("invited"));
  bob->Send({{"t", "accept"}, {"from", "Ann"}});
  ASSERT_TRUE(ann->WaitFor("state"));
  for (const auto& [pid, name] : PlayerProcesses(server_->Pid()))
    if (name == "Bob") ::kill(pid, SIGKILL);
  ASSERT_TRUE(bob->WaitFor("loggedOut"));
  EXPECT_EQ(bob->Errors().back(), "your host ended");
  // Ann's host still answers, and the server still lets people in.
  EXPECT_EQ(ann->Hint().value("t", ""), "hint");
  auto cy = LogIn(server_->Port(), "Cy");
  EXPECT_TRUE(cy->WaitFor("lobby"));
  bob->Send({{"t", "login"}, {"name", "Bob"}});
  EXPECT_TRUE(bob->WaitFor("welcome"));
}

}  // namespace
