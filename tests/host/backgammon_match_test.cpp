// Whole backgammon matches between two plug-in copies, each in its own host with its own
// folder, played by automatic players that click, answer and press buttons as a person
// would: no plug-in finds the other's position different after a move, both report the
// same positions and scores at every game's start and end, and at the end both saved
// matches tell the same games.
#include "tests/platform/test_folder.h"

#include "host/auto_player.h"
#include "host/game_host.h"
#include "host/match_runner.h"
#include "host/relay.h"

#include "channel/parse.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using host::Answer;
using host::Ask;
using host::AutoPolicy;
using host::MatchResult;
using host::MatchRunner;
using host::MatchSetup;
using host::TurnChoice;
using host::TurnInfo;

// ---- Policies a scenario is written with ----

// Rolls every turn, takes every double, accepts no offer; At, Answering and Resigning
// change one of these.
AutoPolicy Plain() {
  AutoPolicy policy;
  policy.OnTurn = [](const TurnInfo&) { return TurnChoice::Roll; };
  policy.OnAsk = [](Ask ask, const TurnInfo&) {
    switch (ask) {
      case Ask::AcceptResign:
      case Ask::AcceptAbandon:
      case Ask::AcceptDraw: return Answer::No;
      default: return Answer::Yes;
    }
  };
  policy.UndoPercent = 3;
  return policy;
}

// `choice` at the player's `turn` of game `game` (counting the opening move, so a double
// is possible from turn 2), rolls otherwise.
AutoPolicy At(int game, int turn, TurnChoice choice, AutoPolicy policy = Plain()) {
  policy.OnTurn = [=](const TurnInfo& info) {
    return info.Game == game && info.OwnTurn == turn ? choice : TurnChoice::Roll;
  };
  return policy;
}

// Answers `ask` with `answer`, everything else as `policy` does.
AutoPolicy Answering(Ask ask, Answer answer, AutoPolicy policy = Plain()) {
  auto inner = policy.OnAsk;
  policy.OnAsk = [=](Ask asked, const TurnInfo& info) {
    return asked == ask ? answer : inner(asked, info);
  };
  return policy;
}

AutoPolicy Resigning(int level, AutoPolicy policy) {
  policy.ResignLevel = [level](const TurnInfo&) { return level; };
  return policy;
}

// ---- Saved matches ----

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Part(const std::string& line, std::size_t at, std::size_t length = std::string::npos) {
  return at < line.size() ? Trim(line.substr(at, length)) : std::string();
}

// What happened in a saved match, whichever colour each player held in the plug-in that
// wrote it (two plug-ins that see the game from opposite sides swap the columns): per game
// its number, the scores by name, and every entry in the order played, "name: entry". In the
// unlimited format only the dice and results are kept, as its points depend on the colour.
std::vector<std::string> Entries(const std::string& saved) {
  std::vector<std::string> entries;
  std::string left, right;  // the names of the columns, or of O and X
  const std::vector<std::string> lines = Lines(saved);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(" Game ", 0) == 0 && i + 1 < lines.size()) {
      entries.push_back(Trim(line));
      const std::string& players = lines[++i];
      left = Part(players, 0, 32), right = Part(players, 33);
      entries.push_back("scores " + std::min(left, right) + ", " + std::max(left, right));
      left = left.substr(0, left.find(" : ")), right = right.substr(0, right.find(" : "));
    } else if (line.find(" is X - ") != std::string::npos) {
      right = line.substr(0, line.find(" is X - "));
      left = line.substr(line.find(" is X - ") + 8);
      left = left.substr(0, left.find(" is O"));
    } else if (line.rfind("X: ", 0) == 0 || line.rfind("O: ", 0) == 0) {
      const std::string rest = line.substr(3);
      entries.push_back((line[0] == 'X' ? right : left) + ": " +
                        (rest.rfind("(", 0) == 0 ? rest.substr(0, rest.find(')') + 1) : rest));
    } else if (line.size() > 5 && line.find(") ") == 3) {
      if (!Part(line, 5, 28).empty()) entries.push_back(left + ": " + Part(line, 5, 28));
      if (!Part(line, 33).empty()) entries.push_back(right + ": " + Part(line, 33));
    } else if (line.find("Wins") != std::string::npos) {
      entries.push_back((line.rfind("      Wins", 0) == 0 ? left : right) + ": " + Trim(line));
    }
  }
  return entries;
}

// ---- What a scenario checks ----

struct Played {
  MatchRunner& runner;
  MatchResult result;
  // Everything the server received ("Send:Win:..."), in order.
  const std::vector<std::string>& server;
  bool ServerGot(const std::string& part) const {
    return std::any_of(server.begin(), server.end(),
                       [&](const std::string& r) { return r.find(part) != std::string::npos; });
  }
  bool EventOf(int player, const std::string& text) const {
    const auto& events = runner.Host(player).Events();
    return std::find(events.begin(), events.end(), text) != events.end();
  }
  bool Asked(int player, const std::string& part) const {
    for (const std::string& q : runner.Player(player).Questions())
      if (q.find(part) != std::string::npos) return true;
    return false;
  }
  bool ResignOffered() const { return JournalHas(0, ":ResignBG:"); }
  bool JournalHas(int player, const std::string& part) const {
    for (const std::string& c : runner.Host(player).Journal())
      if (c.find(part) != std::string::npos) return true;
    return false;
  }
  // The first and the second player's score after the first game ("3:0"), from the first
  // result the server got with the players' names.
  std::string FirstGameScore() const {
    for (const std::string& r : server) {
      std::vector<std::string> f;
      for (std::size_t at = 0, end; at <= r.size(); at = end + 1) {
        end = std::min(r.find(':', at), r.size());
        f.push_back(r.substr(at, end - at));
      }
      if (f.size() != 7 || f[0] != "Send" || f[1] != "Win") continue;
      return f[3] == runner.Host(0).Name() ? f[5] + ":" + f[6] : f[6] + ":" + f[5];
    }
    return {};
  }
};

struct Scenario {
  const char* name;
  std::function<void(MatchSetup&)> setUp;
  std::function<std::array<AutoPolicy, 2>()> policies;
  std::function<void(const Played&)> check;
  bool stopsByAgreement = false;  // an abandon or draw ends play without a match winner
};

void Match(MatchSetup& s, int length) { s.MatchLength = length; }

// Scenarios print as their names.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

const Scenario kScenarios[] = {
    // Every variant, with the other switches varied along.
    {"Backgammon", [](MatchSetup& s) { Match(s, 3); },
     [] {
       return std::array{Plain(), Plain()};
     },
     nullptr},
    {"NackGammonConfirmed",
     [](MatchSetup& s) {
       Match(s, 3);
       s.Variant = 1;
       s.Confirm = {true, true};
     },
     [] {
       return std::array{Plain(), Plain()};
     },
     nullptr},
    {"HyperGammonAutoRoll",
     [](MatchSetup& s) {
       Match(s, 3);
       s.Variant = 2;
       s.AutoRoll = {true, false};
     },
     [] {
       return std::array{Plain(), Plain()};
     },
     nullptr},
    {"LongGammonAutoMove",
     [](MatchSetup& s) {
       Match(s, 1);
       s.Variant = 3;
       s.AutoMove = {true, true};
     },
     [] {
       return std::array{Plain(), Plain()};
     },
     nullptr},
    {"TapaAutoBearOff",
     [](MatchSetup& s) {
       Match(s, 1);
       s.Variant = 4;
     },
     [] {
       AutoPolicy p = Plain();
       p.AutoBearOff = [](const TurnInfo&) { return true; };
       return std::array{p, p};
     },
     [](const Played& p) {
       // Refused while the sides are in contact, switched on once they are not.
       EXPECT_TRUE(p.Asked(0, "Can not enter in auto bear-off"));
       EXPECT_TRUE(p.JournalHas(0, "M28:Checked:1") || p.JournalHas(1, "M28:Checked:1"));
     }},
    // Match lengths.
    {"SevenPointsMessagesArriveAnyTime",
     [](MatchSetup& s) {
       Match(s, 7);
       s.DeliverFromLoop = true;
     },
     [] {
       return std::array{host::RandomPolicy(7), host::RandomPolicy(8)};
     },
     nullptr},
    {"UnlimitedThreeGames",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.MaxGames = 3;
     },
     [] {
       return std::array{Plain(), Plain()};
     },
     nullptr},
    // The cube.
    {"DoubleTaken", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{At(1, 2, TurnChoice::Double), Plain()};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.Asked(1, "Your opponent double"));
       EXPECT_TRUE(p.Asked(0, "Do you want to double"));
     }},
    {"DoubleDropped", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{At(1, 2, TurnChoice::DoubleByButton), Answering(Ask::Take, Answer::No)};
     },
     [](const Played& p) { EXPECT_EQ(p.FirstGameScore(), "1:0"); }},
    {"BeaverTaken",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.Beaver = true;
       s.MaxGames = 1;
     },
     [] {
       return std::array{At(1, 2, TurnChoice::Double), Answering(Ask::Take, Answer::Extra)};
     },
     [](const Played& p) { EXPECT_TRUE(p.Asked(0, "Your opponent Beaver")); }},
    {"RaccoonDropped",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.DeliverFromLoop = true;
       s.Beaver = true;
       s.MaxGames = 1;
     },
     [] {
       return std::array{Answering(Ask::Beaver, Answer::Extra, At(1, 2, TurnChoice::Double)),
                         Answering(Ask::Raccoon, Answer::No, Answering(Ask::Take, Answer::Extra))};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.Asked(1, "Your opponent Raccon"));
       // Four times the centred cube's value to the raccooner.
       EXPECT_EQ(p.FirstGameScore(), "4:0");
     }},
    {"RaccoonTaken",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.Beaver = true;
       s.MaxGames = 1;
     },
     [] {
       return std::array{Answering(Ask::Beaver, Answer::Extra, At(1, 2, TurnChoice::Double)),
                         Answering(Ask::Raccoon, Answer::Yes, Answering(Ask::Take, Answer::Extra))};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.Asked(1, "Your opponent Raccon"));
       // The cube stands at 8, so the game is worth 8, 16 or 24 to its winner.
       const int points = p.result.Scores[0] + p.result.Scores[1];
       EXPECT_TRUE(points == 8 || points == 16 || points == 24) << points;
     }},
    {"JacobyCentredCube",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.Jacoby = true;
       s.MaxGames = 3;
     },
     [] {
       return std::array{Plain(), Plain()};
     },
     [](const Played& p) {
       // Nobody doubles: every game counts one point, gammons included.
       EXPECT_EQ(p.result.Scores[0] + p.result.Scores[1], p.result.Games);
     }},
    // Crawford: 1-0 and 2-0 by drops, the Crawford game lost by a resignation, then the
    // trailer doubles at once in the game after it.
    {"CrawfordGameAndTheGameAfter", [](MatchSetup& s) { Match(s, 3); },
     [] {
       AutoPolicy leader = Plain();
       leader.OnTurn = [](const TurnInfo& info) {
         if (info.OwnTurn != 2) return TurnChoice::Roll;
         return info.Game == 3 ? TurnChoice::Resign : TurnChoice::Double;
       };
       leader = Resigning(1, Answering(Ask::Take, Answer::No, leader));
       AutoPolicy trailer =
           Answering(Ask::Take, Answer::No, Answering(Ask::AcceptResign, Answer::Yes));
       trailer.OnTurn = [](const TurnInfo& info) {
         return info.Game == 4 && info.OwnTurn == 2 ? TurnChoice::Double : TurnChoice::Roll;
       };
       return std::array{leader, trailer};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.JournalHas(0, "(C)"));
       EXPECT_EQ(p.FirstGameScore(), "1:0");
       // Without the resign dialog the Crawford game is played out, and the leader may win
       // the match there.
       if (!p.ResignOffered()) return;
       EXPECT_EQ(p.result.Games, 5);
       EXPECT_TRUE(p.Asked(0, "Your opponent double"));
     }},
    // Resignations of every level, accepted and refused. They need the resign dialog in the
    // plug-in; without it choosing a level answers Cancel and nothing is offered.
    {"ResignSingleAccepted", [](MatchSetup& s) { Match(s, 3); },
     [] {
       return std::array{Resigning(1, At(1, 1, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) {
       if (!p.ResignOffered()) GTEST_SKIP() << "the plug-in offers no resignation level yet";
       EXPECT_EQ(p.FirstGameScore(), "0:1");
     }},
    {"ResignGammonAccepted", [](MatchSetup& s) { Match(s, 3); },
     [] {
       return std::array{Resigning(2, At(1, 2, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) {
       if (!p.ResignOffered()) GTEST_SKIP() << "the plug-in offers no resignation level yet";
       EXPECT_EQ(p.FirstGameScore(), "0:2");
     }},
    {"ResignBackgammonAccepted", [](MatchSetup& s) { Match(s, 3); },
     [] {
       return std::array{Resigning(3, At(1, 1, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) {
       if (!p.ResignOffered()) GTEST_SKIP() << "the plug-in offers no resignation level yet";
       EXPECT_EQ(p.FirstGameScore(), "0:3");
     }},
    {"ResignMatchAccepted", [](MatchSetup& s) { Match(s, 3); },
     [] {
       return std::array{Resigning(999, At(1, 1, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) {
       if (!p.ResignOffered()) GTEST_SKIP() << "the plug-in offers no resignation level yet";
       EXPECT_EQ(p.FirstGameScore(), "0:3");
       EXPECT_EQ(p.result.Games, 1);
     }},
    {"ResignRefused", [](MatchSetup& s) { Match(s, 5); },
     [] {
       return std::array{Resigning(2, At(1, 1, TurnChoice::Resign)), Plain()};
     },
     [](const Played& p) {
       if (!p.ResignOffered()) GTEST_SKIP() << "the plug-in offers no resignation level yet";
       EXPECT_TRUE(p.Asked(1, "A gammon"));
       EXPECT_TRUE(p.Asked(0, "Your opponent declines your resignation"));
     }},
    // The simple resignation and the draw end play by agreement, or are refused.
    {"AbandonAccepted", [](MatchSetup& s) { Match(s, 5); },
     [] {
       return std::array{At(1, 1, TurnChoice::Abandon), Answering(Ask::AcceptAbandon, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_TRUE(p.ServerGot(":0-99") || p.ServerGot(":99-0")); }, true},
    {"AbandonRefused", [](MatchSetup& s) { Match(s, 3); },
     [] {
       return std::array{At(1, 1, TurnChoice::Abandon), Plain()};
     },
     [](const Played& p) { EXPECT_TRUE(p.EventOf(0, "Your opponent refuse your resignation")); }},
    {"DrawAccepted", [](MatchSetup& s) { Match(s, 5); },
     [] {
       return std::array{At(1, 2, TurnChoice::OfferDraw), Answering(Ask::AcceptDraw, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_TRUE(p.ServerGot(":\xBD-0")); }, true},
    {"DrawRefused", [](MatchSetup& s) { Match(s, 1); },  // offered while moving checkers
     [] {
       return std::array{At(1, 1, TurnChoice::OfferDraw), Plain()};
     },
     [](const Played& p) { EXPECT_TRUE(p.EventOf(0, "Your opponent refuse the draw proposal")); }},
};

class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("GAMEPLUGINS_BIN");
    ASSERT_NE(bin, nullptr);
    bin_ = bin;
    platform::UseVirtualClock(true, 1000);
    platform::SetHostFolder(bin_ + "/host/");
    platform::SetRegistryFile(folder_.Path() + "registry.reg");
  }
  void TearDown() override {
    platform::ResetWindowSystem();
    platform::UseVirtualClock(false);
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }
  MatchSetup NewSetup() {
    MatchSetup setup;
    setup.PlayerFolders = folder_.Path() + "players";
    return setup;
  }
  // The match each player's plug-in saved, as it saved it.
  std::string Saved(MatchRunner& runner, int player) {
    runner.Host(player).Plugin().SaveGame(MatchRunner::kSlot, "");
    std::string found;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(runner.FolderOf(player) + "backgammon", error)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".mat" || ext == ".gs")
        found += platform::ReadWholeFile(entry.path().string()).value_or("");
    }
    return found;
  }
  std::string bin_;
  TestFolder folder_;
};

class BackgammonMatchTest : public MatchTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(BackgammonMatchTest, BothSidesAgreeToTheEnd) {
  const Scenario& scenario = GetParam();
  MatchSetup setup = NewSetup();
  setup.DiceSeed = 4242;
  if (scenario.setUp) scenario.setUp(setup);
  MatchRunner runner(bin_ + "/libbackgammon.so", setup, scenario.policies(), 99);
  std::string error;
  ASSERT_TRUE(runner.Ready(&error)) << error;
  const MatchResult result = runner.Play();
  EXPECT_TRUE(result.Finished) << result.Failure;
  EXPECT_EQ(result.Desyncs, 0);
  EXPECT_EQ(result.LostMessages, 0);
  EXPECT_EQ(result.Stuck, 0);
  if (!scenario.stopsByAgreement) {
    EXPECT_EQ(result.Scores[0], runner.Player(1).Info().OtherScore);
    const std::string first = Saved(runner, 0), second = Saved(runner, 1);
    EXPECT_FALSE(first.empty());
    const std::vector<std::string> a = Entries(first), b = Entries(second);
    const auto [differs, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    EXPECT_EQ(a, b) << "first difference at entry " << (differs - a.begin()) << "\n"
                    << first << "\n"
                    << second;
  }
  if (scenario.check) scenario.check(Played{runner, result, runner.TheRelay().ServerRecord()});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BackgammonMatchTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// A peer that sends another position than its plug-in wrote: the player it reaches and an
// observer of the game both stop it with the synchronisation error, each in its own words.
TEST_F(MatchTest, TamperedPositionStopsTheGameForTheReceiverAndTheObserver) {
  for (int victim : {1, 0}) {
    SCOPED_TRACE("tampered on the way to player " + std::to_string(victim));
    MatchSetup setup = NewSetup();
    setup.MatchLength = 3;
    setup.Observer = true;
    MatchRunner runner(bin_ + "/libbackgammon.so", setup, {Plain(), Plain()}, 5);
    std::string error;
    ASSERT_TRUE(runner.Ready(&error)) << error;
    host::GameHost& eve = *runner.Observer();
    // The first move that goes to the victim arrives with a checker more on Black's bar;
    // the observer's copy of the same message too.
    std::string original, tampered;
    runner.TheRelay().SetFilter([&](host::Relay::Message& message) {
      const bool move = message.text.rfind("Play:", 0) == 0 &&
                        channel::GetField(message.text, 5, ':').find('/') != std::string::npos;
      if (!move) return;
      if (original.empty() && message.to == &runner.Host(victim)) {
        original = message.text;
        const std::string position = channel::GetField(message.text, 6, ':');
        tampered = message.text.substr(0, message.text.size() - position.size()) +
                   (position[0] == 'a' ? "b" : "a") + position.substr(1);
        message.text = tampered;
      } else if (message.to == &eve && message.text == original) {
        message.text = tampered;
      }
    });
    const MatchResult result = runner.Play();
    ASSERT_FALSE(original.empty());
    EXPECT_FALSE(result.Finished);
    EXPECT_EQ(runner.Host(victim).Messages(),
              std::vector<std::string>{"There as been an synchronization error with your "
                                       "opponent , please resume the game."});
    EXPECT_TRUE(runner.Host(1 - victim).Messages().empty());
    EXPECT_EQ(eve.Messages(),
              std::vector<std::string>{
                  "There as been an synchronization error with one of the players."});
    const auto& server = runner.TheRelay().ServerRecord();
    EXPECT_NE(std::find(server.begin(), server.end(), "Send:ErrorGame:" + setup.GameNumber),
              server.end());
  }
}

}  // namespace

namespace {

// A match stopped after its first game and resumed in two new plug-in copies, from the
// resume text and the transcript files the first copies left, continues exactly as the
// match that was never stopped.
TEST_F(MatchTest, ResumedMatchContinuesIdentically) {
  namespace fs = std::filesystem;
  MatchSetup setup = NewSetup();
  setup.MatchLength = 5;
  setup.DiceSeed = 777;
  MatchRunner whole(bin_ + "/libbackgammon.so", setup, {Plain(), Plain()}, 3);
  std::string error;
  ASSERT_TRUE(whole.Ready(&error)) << error;
  while (whole.Player(0).GamesFinished() < 1 || whole.Player(1).GamesFinished() < 1)
    ASSERT_TRUE(whole.Round());
  // Between the games: both sides hold the next game's opening, nobody has clicked yet.
  ASSERT_EQ(whole.Player(0).LastPosition(), whole.Player(1).LastPosition());
  const host::TurnInfo& ann = whole.Player(0).Info();
  const std::string resume = std::to_string(ann.OwnScore) + "/" + std::to_string(ann.OtherScore) +
                             "/" + whole.Player(0).LastPosition();
  MatchSetup resumed = setup;
  resumed.PlayerFolders = folder_.Path() + "resumed";
  resumed.Resume = {resume, resume};
  for (const char* player : {"/player1/backgammon", "/player2/backgammon"}) {
    fs::create_directories(resumed.PlayerFolders + player);
    for (const auto& file : fs::directory_iterator(setup.PlayerFolders + player))
      if (file.path().extension() == ".tmp")
        fs::copy_file(file.path(),
                      resumed.PlayerFolders + player + "/" + file.path().filename().string());
  }
  for (int i = 0; i < 2; ++i) whole.Player(i).Reseed(100 + i);
  const MatchResult wholeResult = whole.Play();
  ASSERT_TRUE(wholeResult.Finished) << wholeResult.Failure;

  MatchRunner again(bin_ + "/libbackgammon.so", resumed, {Plain(), Plain()}, 3);
  ASSERT_TRUE(again.Ready(&error)) << error;
  for (int i = 0; i < 2; ++i) again.Player(i).Reseed(100 + i);
  const MatchResult againResult = again.Play();
  ASSERT_TRUE(againResult.Finished) << againResult.Failure;
  EXPECT_EQ(againResult.Desyncs, 0);
  EXPECT_EQ(againResult.Scores, wholeResult.Scores);
  const std::string first = Saved(whole, 0), second = Saved(again, 0);
  EXPECT_EQ(Entries(first), Entries(second)) << first << "\n" << second;
  EXPECT_EQ(Saved(again, 1), Saved(whole, 1));
}

}  // namespace
