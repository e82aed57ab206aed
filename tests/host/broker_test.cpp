// Hosts relaying through a real mosquitto broker on loopback, each with its own link and
// credentials: the relay's routing, the lobby, whole games against the in-process relay,
// a broker restart in the middle of a match, and a host that writes as another player.
#include "tests/host/broker_fixture.h"
#include "tests/host/plugin_paths.h"
#include "tests/platform/test_folder.h"

#include "host/broker_link.h"
#include "host/broker_network.h"
#include "host/chess_auto_player.h"
#include "host/chess_soak.h"
#include "host/game_host.h"
#include "host/match_runner.h"
#include "host/soak.h"
#include "platform/clock.h"
#include "platform/host_folder.h"
#include "platform/message_queue.h"
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <mosquitto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

const std::map<std::string, std::string> kUsers = {
    {"Ann", "ann-secret"}, {"Bob", "bob-secret"},  {"Eve", "eve-secret"},
    {"Zed", "zed-secret"}, {"Alice", "al-secret"}, {"Mallory", "mal-secret"}};

class BrokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!broker_.Installed()) GTEST_SKIP() << "mosquitto is not installed (./run installs it)";
    ASSERT_TRUE(broker_.Started()) << "mosquitto did not start on port " << broker_.Port();
    const char* bin = std::getenv("GAMEPLUGINS_BIN");
    bin_ = bin ? bin : ".";
    platform::UseVirtualClock(true, 1000);
    platform::SetHostFolder(bin_ + "/host/");
    platform::SetRegistryFile(folder_.Path() + "registry.reg");
  }
  void TearDown() override {
    platform::UseVirtualClock(false);
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }
  host::BrokerOptions Broker() const {
    host::BrokerOptions options;
    options.Host = "127.0.0.1";
    options.Port = broker_.Port();
    return options;
  }
  std::unique_ptr<host::BrokerNetwork> Network() {
    return std::make_unique<host::BrokerNetwork>(Broker(), kUsers, "test-", 5000);
  }
  // A host of the scripted plug-in, which sends what its start text says.
  std::unique_ptr<host::GameHost> EchoHost(const std::string& name, host::RelayLink* link) {
    auto host = std::make_unique<host::GameHost>(name, link);
    std::string error;
    EXPECT_TRUE(host->Load(PluginPath("echoplugin"), &error)) << error;
    host->InitDLL("Software\\Site\\Test");
    return host;
  }

  TestBroker broker_{kUsers};
  TestFolder folder_;
  std::string bin_;
};

// Takes what arrives until `done` (at most two seconds).
void Eventually(host::BrokerNetwork& network, const std::function<bool()>& done) {
  for (int i = 0; i < 400 && !done(); ++i) {
    network.WaitQuiet();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// ---- The envelope ----

TEST(BrokerEnvelopeTest, CarriesItsFieldsAndAnyTextAndRefusesWhatIsNotOne) {
  host::BrokerEnvelope sent;
  sent.Epoch = 18446744073709551615ull;
  sent.Seq = 42;
  sent.SentUs = 1700000000123456;
  sent.Kind = 'g';
  sent.Game = "12";
  sent.Target = "p";
  sent.Text = "Play:12:Bob:Ann:6/24-5/13-:\xBD-1\nsecond line";
  host::BrokerEnvelope got;
  ASSERT_TRUE(host::DecodeEnvelope(host::EncodeEnvelope(sent), &got));
  EXPECT_EQ(
      std::tie(got.Epoch, got.Seq, got.SentUs, got.Kind, got.Game, got.Target, got.Text),
      std::tie(sent.Epoch, sent.Seq, sent.SentUs, sent.Kind, sent.Game, sent.Target, sent.Text));
  for (const char* bad : {"", "1 2 3 g 12 *", "1 2 3 g 12\nPlay", "x 2 3 g 12 *\nPlay",
                          "1 2 3 gg 12 *\nPlay", "1 2 3 g 12 * extra\nPlay"})
    EXPECT_FALSE(host::DecodeEnvelope(bad, &got)) << bad;
}

// ---- Routing ----

// The same game as the in-process relay's test: each host on its own link.
TEST_F(BrokerTest, CarriesPlayAndPrivateMessagesToThePlayersAndObserversOfOneGame) {
  auto network = Network();
  auto ann = EchoHost("Ann", network->LinkFor("Ann"));
  auto bob = EchoHost("Bob", network->LinkFor("Bob"));
  auto eve = EchoHost("Eve", network->LinkFor("Eve"));
  auto zed = EchoHost("Zed", network->LinkFor("Zed"));
  ASSERT_TRUE(network->Error().empty()) << network->Error();
  bob->StartGame(2, "12", "");
  eve->StartGame(5, "12", "", "", /*observer=*/true);
  zed->StartGame(1, "13", "");
  ASSERT_TRUE(network->WaitQuiet());  // everyone sees the seats
  ann->StartGame(1, "12",
                 "Send:Play:12:Bob:Ann:e2e4:179000|SendG:12:Bob:Draw|SendW:12:Bob:ResignBGA:2|"
                 "Send:Win:12:1-0|Send:ServerOk|");
  network->Deliver(100);
  EXPECT_EQ(bob->Events(), (std::vector<std::string>{"GameProcess:2:Play:12:Bob:Ann:e2e4:179000",
                                                     "GameProcess:2:PlayG:12:Bob:Draw",
                                                     "GameProcess:2:PlayW:12:Bob:ResignBGA:2"}));
  EXPECT_EQ(eve->Events(), (std::vector<std::string>{"GameProcess:5:Play:12:Bob:Ann:e2e4:179000",
                                                     "GameProcess:5:PlayW:12:Bob:ResignBGA:2"}));
  EXPECT_TRUE(ann->Events().empty());
  EXPECT_TRUE(zed->Events().empty());
  EXPECT_EQ(network->ServerRecord(),
            (std::vector<std::string>{"Send:Win:12:1-0", "Send:ServerOk"}));
  EXPECT_EQ(network->PendingCount(), 0);
}

// A move sent before the opponent sat down waits for the seat instead of getting lost.
TEST_F(BrokerTest, AMoveForAPlayerNotYetSeatedWaitsForTheSeat) {
  auto network = Network();
  auto ann = EchoHost("Ann", network->LinkFor("Ann"));
  auto bob = EchoHost("Bob", network->LinkFor("Bob"));
  ann->StartGame(1, "21", "Send:Play:21:Ann:Bob:e2e4:179000|SendG:21:Bob:Draw|");
  network->Deliver(100);
  EXPECT_TRUE(bob->Events().empty());
  EXPECT_EQ(network->PendingCount(), 2);
  bob->StartGame(1, "21", "");
  network->Deliver(100);
  EXPECT_EQ(bob->Events(), (std::vector<std::string>{"GameProcess:1:Play:21:Ann:Bob:e2e4:179000",
                                                     "GameProcess:1:PlayG:21:Bob:Draw"}));
}

// A host on its own: its link's messages come in through the message loop's idle wait and
// reach the plug-in on the loop's thread, never on the network thread.
TEST_F(BrokerTest, AHostAloneTakesItsMessagesFromTheMessageLoop) {
  std::string error;
  host::BrokerOptions options = Broker();
  options.User = "Ann";
  options.Password = kUsers.at("Ann");
  auto annLink = host::MakeBrokerLink(options, &error);
  options.User = "Bob";
  options.Password = "wrong";
  EXPECT_FALSE(host::MakeBrokerLink(options, &error));
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
  options.Password = kUsers.at("Bob");
  auto bobLink = host::MakeBrokerLink(options, &error);
  ASSERT_TRUE(annLink && bobLink) << error;
  auto ann = EchoHost("Ann", annLink.get());
  auto bob = EchoHost("Bob", bobLink.get());
  std::vector<std::thread::id> threads;
  bob->SetListeners(
      {}, [&](int, const std::string&) { threads.push_back(std::this_thread::get_id()); });
  bobLink->DeliverFromMessageLoop(true);
  platform::SetIdleWait([&](std::uint32_t ms) { bobLink->IdleWait(std::min(ms, 5u)); });
  bob->StartGame(1, "41", "");
  ann->StartGame(1, "41", "Send:Play:41:Ann:Bob:e2e4:179000|SendG:41:Bob:Draw|");
  int rounds = 0;
  platform::RunUntil([&] {
    annLink->TakeArrivals();  // Ann's link learns Bob's seat and sends what waited for it
    return bob->Events().size() == 2 || ++rounds > 20000;
  });
  platform::SetIdleWait(nullptr);
  EXPECT_EQ(bob->Events(), (std::vector<std::string>{"GameProcess:1:Play:41:Ann:Bob:e2e4:179000",
                                                     "GameProcess:1:PlayG:41:Bob:Draw"}));
  EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

// ---- The lobby ----

TEST_F(BrokerTest, LobbyShowsWhoIsOnlineTheirInvitationsAndSeatsAndCarriesInvitations) {
  auto network = Network();
  host::BrokerLink* ann = network->Link("Ann");
  host::BrokerLink* bob = network->Link("Bob");
  ASSERT_TRUE(ann && bob) << network->Error();
  std::vector<std::string> heard;
  bob->Lobby().SetListener([&](char kind, const std::string& from, const std::string& text) {
    heard.push_back(std::string(1, kind) + ":" + from + ":" + text);
    if (kind == 'i') bob->Lobby().Answer(from, "yes");
  });
  ann->Lobby().SetListener([&](char kind, const std::string& from, const std::string& text) {
    heard.push_back(std::string(1, kind) + ":" + from + ":" + text);
  });
  ann->Lobby().OpenInvitation("backgammon 5 points");
  ann->Lobby().Invite("Bob", "chess 5+3");
  auto host = EchoHost("Ann", ann);
  host->StartGame(1, "31", "");
  Eventually(*network, [&] { return heard.size() == 2 && bob->Lobby().Online().size() == 2; });
  EXPECT_EQ(heard, (std::vector<std::string>{"i:Ann:chess 5+3", "a:Bob:yes"}));
  EXPECT_EQ(bob->Lobby().Online(), (std::set<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(bob->Lobby().OpenInvitations().at("Ann"), "backgammon 5 points");
  EXPECT_TRUE(bob->Lobby().Seated("31", "Ann"));
  // Leaving the game and the site takes Ann's seat, name and invitation off the lobby.
  host.reset();
  network.reset();
  auto again = Network();
  host::BrokerLink* zed = again->Link("Zed");
  ASSERT_TRUE(zed);
  Eventually(*again, [&] { return zed->Lobby().Online().contains("Zed"); });
  EXPECT_EQ(zed->Lobby().Online(), (std::set<std::string>{"Zed"}));
  EXPECT_FALSE(zed->Lobby().Seated("31", "Ann"));
  EXPECT_FALSE(zed->Lobby().OpenInvitations().contains("Ann"));
}

// ---- Whole games ----

struct MatchOutcome {
  host::MatchResult result;
  long duplicates = 0, gaps = 0;
};

class BrokerMatchTest : public BrokerTest {
 protected:
  host::MatchSetup Setup(const std::string& players) {
    host::MatchSetup setup;
    setup.MatchLength = 3;
    setup.Observer = true;
    setup.DiceSeed = 4242;
    setup.GameNumber = "51";
    setup.PlayerFolders = folder_.Path() + players;
    return setup;
  }
  // The match over the in-process relay, as the reference.
  host::MatchResult InProcess() {
    host::MatchRunner runner(bin_ + "/libbackgammon.so", Setup("in-process"),
                             {host::RandomPolicy(11), host::RandomPolicy(12)}, 3);
    return runner.Play();
  }
};

void ExpectSameMatch(const host::MatchResult& got, const host::MatchResult& reference) {
  EXPECT_TRUE(got.Finished) << got.Failure;
  EXPECT_EQ(got.Desyncs, 0);
  EXPECT_EQ(got.LostMessages, 0);
  EXPECT_EQ(got.Stuck, 0);
  EXPECT_EQ(got.Games, reference.Games);
  EXPECT_EQ(got.Scores, reference.Scores);
  // A move lost or delivered twice would change the count (or desynchronise the game).
  EXPECT_EQ(got.Messages, reference.Messages);
}

TEST_F(BrokerMatchTest, PlayersAndAnObserverOnTheirOwnLinksPlayAMatchAsOverTheInProcessRelay) {
  const host::MatchResult reference = InProcess();
  ASSERT_TRUE(reference.Finished) << reference.Failure;
  auto network = Network();
  host::MatchSetup setup = Setup("broker");
  setup.Network = network.get();
  host::MatchRunner runner(bin_ + "/libbackgammon.so", setup,
                           {host::RandomPolicy(11), host::RandomPolicy(12)}, 3);
  ASSERT_TRUE(network->Error().empty()) << network->Error();
  ExpectSameMatch(runner.Play(), reference);
  EXPECT_EQ(network->TimeOuts(), 0);
  EXPECT_EQ(network->Duplicates(), 0);
  EXPECT_EQ(network->Gaps(), 0);
}

TEST_F(BrokerMatchTest, TheMatchGoesOnAcrossARestartOfTheBroker) {
  const host::MatchResult reference = InProcess();
  auto network = Network();
  host::MatchSetup setup = Setup("broker");
  setup.Network = network.get();
  host::MatchRunner runner(bin_ + "/libbackgammon.so", setup,
                           {host::RandomPolicy(11), host::RandomPolicy(12)}, 3);
  ASSERT_TRUE(network->Error().empty()) << network->Error();
  while (network->DeliveredCount() < reference.Messages / 2) ASSERT_TRUE(runner.Round());
  // The broker goes away for a second while the players go on: the next move is sent while
  // it is gone and waits in the client until the broker is back and the links reconnected.
  broker_.Stop();
  std::thread restart([&] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    broker_.Start();
  });
  const long sentBefore = network->SentCount();
  while (network->SentCount() == sentBefore && runner.Round()) {}
  restart.join();
  const host::MatchResult result = runner.Play();
  ExpectSameMatch(result, reference);
  for (const char* name : {"Ann", "Bob", "Eve"}) EXPECT_GE(network->Link(name)->Connects(), 2);
  EXPECT_EQ(network->TimeOuts(), 0);  // the move sent meanwhile arrived, late
  EXPECT_EQ(network->Gaps(), 0);
}

TEST_F(BrokerTest, PlayersAndAnObserverPlayAChessGameAsOverTheInProcessRelay) {
  auto play = [&](host::RelayPump* network) {
    host::ChessTableOptions options;
    options.pluginPath = PluginPath("chess");
    options.folder = folder_.Path();
    options.observer = true;
    options.network = network;
    host::ChessTable table;
    std::string error;
    EXPECT_TRUE(table.Open(options, &error)) << error;
    host::ChessGameRun run = host::PlayRandomGame(table, 2027, 120);
    table.Settle();
    EXPECT_EQ(table.Pump().PendingCount(), 0);
    return std::tuple(run.plies, run.result, run.problem, table.Pump().DeliveredCount());
  };
  const auto reference = play(nullptr);
  auto network = Network();
  const auto got = play(network.get());
  EXPECT_EQ(std::get<2>(got), "");
  EXPECT_EQ(got, reference);
  EXPECT_EQ(network->TimeOuts(), 0);
}

// Random matches and games of the soak, messages arriving also from the message loop, as
// over the in-process relay; the chess games include a move made after the clock ran out.
TEST_F(BrokerTest, ShortSoaksThroughTheBrokerMatchTheInProcessRelay) {
  for (const bool chess : {false, true}) {
    host::SoakOptions options;
    options.PluginPath = PluginPath(chess ? "chess" : "backgammon");
    options.Matches = chess ? 3 : 4;
    options.Seed = chess ? 59 : 1;
    auto soak = [&](host::RelayPump* network) {
      options.Network = network;
      return chess ? host::RunChessSoak(options, stdout) : host::RunSoak(options, stdout);
    };
    const host::SoakSummary reference = soak(nullptr);
    auto network = Network();
    const host::SoakSummary got = soak(network.get());
    EXPECT_EQ(got.Matches, options.Matches);
    EXPECT_EQ(got.Desyncs, 0);
    EXPECT_EQ(got.LostMessages, 0);
    EXPECT_EQ(got.Stuck, 0);
    EXPECT_EQ(std::tie(got.Finished, got.Games, got.Messages),
              std::tie(reference.Finished, reference.Games, reference.Messages));
    EXPECT_EQ(network->TimeOuts(), 0);
  }
}

// ---- Who may write what ----

// A raw MQTT client of a user's own, beside the links.
class RawClient {
 public:
  RawClient(int port, const std::string& user, const std::string& password) {
    mosq_ = mosquitto_new(("raw-" + user).c_str(), true, this);
    mosquitto_username_pw_set(mosq_, user.c_str(), password.c_str());
    mosquitto_message_callback_set(mosq_, [](mosquitto*, void* self, const mosquitto_message* m) {
      static_cast<RawClient*>(self)->received_ += 1;
      (void)m;
    });
    connected_ = mosquitto_connect(mosq_, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS &&
                 mosquitto_loop_start(mosq_) == MOSQ_ERR_SUCCESS;
  }
  ~RawClient() {
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
  }
  bool Connected() const { return connected_; }
  void Publish(const std::string& topic, const std::string& payload, bool retain = false) {
    mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                      payload.data(), 1, retain);
  }
  void Subscribe(const std::string& topic) {
    mosquitto_subscribe(mosq_, nullptr, topic.c_str(), 1);
  }
  int Received() const { return received_; }

 private:
  mosquitto* mosq_ = nullptr;
  bool connected_ = false;
  std::atomic<int> received_ = 0;
};

std::string Forged(std::uint64_t seq, const std::string& text) {
  host::BrokerEnvelope envelope;
  envelope.Epoch = 7;
  envelope.Seq = seq;
  envelope.Game = "12";
  envelope.Text = text;
  return host::EncodeEnvelope(envelope);
}

TEST_F(BrokerTest, AHostThatWritesAsAnotherPlayerIsRefusedByTheBroker) {
  auto network = Network();
  auto ann = EchoHost("Ann", network->LinkFor("Ann"));
  auto bob = EchoHost("Bob", network->LinkFor("Bob"));
  ann->StartGame(1, "12", "");
  bob->StartGame(1, "12", "");
  ASSERT_TRUE(network->WaitQuiet());
  RawClient mallory(broker_.Port(), "Mallory", kUsers.at("Mallory"));
  ASSERT_TRUE(mallory.Connected());
  mallory.Subscribe("gp/in/Bob/#");  // reading Bob's inbox is refused too
  // Mallory claims Ann's name in the topic and takes Ann's seat; then, as herself, sits down
  // to watch and writes to Bob, which the broker lets through (so the test can tell that
  // the forged message would have arrived first).
  mallory.Publish("gp/lobby/game/12/Ann", "", true);
  mallory.Publish(host::InboxTopic("Bob", "Ann"), Forged(1000, "Play:12:forged"));
  mallory.Publish("gp/lobby/game/12/Mallory", "observer", true);
  mallory.Publish(host::InboxTopic("Bob", "Mallory"), Forged(1, "Play:12:own name"));
  for (int i = 0; i < 500 && bob->Events().empty(); ++i) {
    network->Deliver(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(bob->Events(), std::vector<std::string>{"GameProcess:1:Play:12:own name"});
  EXPECT_TRUE(network->Link("Bob")->Lobby().Seated("12", "Ann"));
  // Ann's own messages still arrive, and Mallory read none of them.
  ann->Apply(1, "Send:Play:12:Ann:Bob:e2e4:179000|");
  network->Deliver(10);
  EXPECT_EQ(bob->Events().back(), "GameProcess:1:Play:12:Ann:Bob:e2e4:179000");
  EXPECT_EQ(mallory.Received(), 0);
}

}  // namespace
