// Whole backgammon matches between two plug-in copies, each in its own host with its own
// folder, played by automatic players that click, answer and press buttons as a person
// would; after every message both sides agree, and at the end both transcripts and scores.
#include "tests/platform/test_folder.h"

#include "host/auto_player.h"
#include "host/match_runner.h"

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

// Rolls every turn, takes every double, accepts no offer; `take`, `offer` and `turn`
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

// `choice` at the player's `turn` of game `game`, rolls otherwise.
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
  bool JournalHas(int player, const std::string& part) const {
    for (const std::string& c : runner.Host(player).Journal())
      if (c.find(part) != std::string::npos) return true;
    return false;
  }
  // White's and Black's score after the first game ("3:0"), from the first result the
  // server got with the players' names.
  std::string FirstGameScore() const {
    for (const std::string& r : server) {
      std::vector<std::string> f;
      for (std::size_t at = 0, end; at <= r.size(); at = end + 1) {
        end = std::min(r.find(':', at), r.size());
        f.push_back(r.substr(at, end - at));
      }
      if (f.size() == 7 && f[0] == "Send" && f[1] == "Win") return f[5] + ":" + f[6];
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
     [](const Played& p) { EXPECT_TRUE(p.JournalHas(0, "M28:Checked:")); }},
    // Match lengths.
    {"SevenPoints", [](MatchSetup& s) { Match(s, 7); },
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
       return std::array{At(1, 1, TurnChoice::Double), Plain()};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.Asked(1, "Your opponent double"));
       EXPECT_TRUE(p.Asked(0, "Do you want to double"));
     }},
    {"DoubleDropped", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{At(1, 1, TurnChoice::DoubleByButton), Answering(Ask::Take, Answer::No)};
     },
     [](const Played& p) { EXPECT_EQ(p.FirstGameScore(), "1:0"); }},
    {"BeaverTaken",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.Beaver = true;
       s.MaxGames = 1;
     },
     [] {
       return std::array{At(1, 1, TurnChoice::Double), Answering(Ask::Take, Answer::Extra)};
     },
     [](const Played& p) { EXPECT_TRUE(p.Asked(0, "Your opponent Beaver")); }},
    {"RaccoonDropped",
     [](MatchSetup& s) {
       Match(s, 99999);
       s.Beaver = true;
       s.MaxGames = 1;
     },
     [] {
       return std::array{Answering(Ask::Beaver, Answer::Extra, At(1, 1, TurnChoice::Double)),
                         Answering(Ask::Raccoon, Answer::No, Answering(Ask::Take, Answer::Extra))};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.Asked(1, "Your opponent Raccon"));
       // Four times the centred cube's value to the raccooner.
       EXPECT_EQ(p.FirstGameScore(), "4:0");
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
         if (info.OwnTurn != 1) return TurnChoice::Roll;
         return info.Game == 3 ? TurnChoice::Resign : TurnChoice::Double;
       };
       leader = Resigning(1, Answering(Ask::Take, Answer::No, leader));
       AutoPolicy trailer =
           Answering(Ask::Take, Answer::No, Answering(Ask::AcceptResign, Answer::Yes));
       trailer.OnTurn = [](const TurnInfo& info) {
         return info.Game == 4 && info.OwnTurn == 1 ? TurnChoice::Double : TurnChoice::Roll;
       };
       return std::array{leader, trailer};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.JournalHas(0, "(C)"));
       EXPECT_GE(p.result.Games, 4);
     }},
    // Resignations of every level (the first player is White), accepted and refused.
    {"ResignSingleAccepted", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{Resigning(1, At(1, 1, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_EQ(p.FirstGameScore(), "0:1"); }},
    {"ResignGammonAccepted", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{Resigning(2, At(1, 2, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_EQ(p.FirstGameScore(), "0:2"); }},
    {"ResignBackgammonAccepted", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{Resigning(3, At(1, 1, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_EQ(p.FirstGameScore(), "0:3"); }},
    {"ResignMatchAccepted", [](MatchSetup& s) { Match(s, 7); },
     [] {
       return std::array{Resigning(999, At(1, 1, TurnChoice::Resign)),
                         Answering(Ask::AcceptResign, Answer::Yes)};
     },
     [](const Played& p) {
       EXPECT_EQ(p.FirstGameScore(), "0:7");
       EXPECT_EQ(p.result.Games, 1);
     }},
    {"ResignRefused", [](MatchSetup& s) { Match(s, 1); },
     [] {
       return std::array{Resigning(2, At(1, 1, TurnChoice::Resign)), Plain()};
     },
     [](const Played& p) {
       EXPECT_TRUE(p.Asked(1, "A gammon"));
       EXPECT_TRUE(p.Asked(0, "Your opponent declines your resignation"));
     }},
    // The simple resignation and the draw end play by agreement, or are refused.
    {"AbandonAccepted", [](MatchSetup& s) { Match(s, 5); },
     [] {
       return std::array{At(1, 1, TurnChoice::Abandon), Answering(Ask::AcceptAbandon, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_TRUE(p.ServerGot(":0-99")); }, true},
    {"AbandonRefused", [](MatchSetup& s) { Match(s, 1); },
     [] {
       return std::array{At(1, 1, TurnChoice::Abandon), Plain()};
     },
     [](const Played& p) { EXPECT_TRUE(p.EventOf(0, "Your opponent refuse your resignation")); }},
    {"DrawAccepted", [](MatchSetup& s) { Match(s, 5); },
     [] {
       return std::array{At(1, 2, TurnChoice::OfferDraw), Answering(Ask::AcceptDraw, Answer::Yes)};
     },
     [](const Played& p) { EXPECT_TRUE(p.ServerGot(":\xBD-0")); }, true},
    {"DrawRefused", [](MatchSetup& s) { Match(s, 1); },
     [] {
       return std::array{At(1, 1, TurnChoice::OfferDraw), Plain()};
     },
     [](const Played& p) { EXPECT_TRUE(p.EventOf(0, "Your opponent refuse the draw proposal")); }},
};

class BackgammonMatchTest : public ::testing::TestWithParam<Scenario> {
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
    setup.CheckPictures = true;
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
    EXPECT_EQ(first, second);
  }
  if (scenario.check) scenario.check(Played{runner, result, runner.TheRelay().ServerRecord()});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BackgammonMatchTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
