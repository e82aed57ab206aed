// Two players' plug-ins at one table without windows: two slots of the record table play
// one game against each other (slot 1 Ann, slot 2 Bob, opposite FirstSide), a third may
// watch, and a small host between them passes on what each sends.
#pragma once

#include "tests/platform/test_folder.h"

#include "backgammon/actions.h"
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "backgammon/checker_play.h"
#include "backgammon/game_flow.h"
#include "backgammon/game_observers.h"
#include "backgammon/game_process.h"
#include "backgammon/position_text.h"
#include "backgammon/prompter.h"
#include "backgammon/random_player.h"

#include "channel/crypt.h"
#include "channel/parse.h"
#include "platform/clock.h"
#include "plugin/frame.h"
#include "runtime/host_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bgtest {

using namespace backgammon;

inline constexpr int Ann = 1;      // the slot of the first player, FirstSide +1
inline constexpr int Bob = 2;      // the second player, FirstSide -1
inline constexpr int Watcher = 3;  // an observer of the same game
inline constexpr int TableGameId = 77;

// ---- The scripted prompter ----

// Answers the flow's questions from the test's script and remembers them with the slot
// that asked (the one the table was calling).
class ScriptedPrompter final : public Prompter {
 public:
  struct Question {
    int Slot;
    std::string Text;
    std::uint16_t Buttons;
  };

  std::uint16_t Ask(std::string_view text, std::uint16_t buttons, std::string_view extra) override {
    (void)extra;
    asked.push_back({*currentSlot, std::string(text), buttons});
    return answer(asked.back());
  }
  int ChooseResignLevel(const TGame& game, const ResignChoices& choices) override {
    offered.push_back(choices);
    return resignLevel(game);
  }
  void ShowEndOfGame(const EndOfGame& ending, bool observer) override {
    endings.push_back({*currentSlot, ending, observer});
  }

  // The first question whose text starts with `start`, or nullptr.
  const Question* Find(std::string_view start) const {
    for (const Question& q : asked)
      if (q.Text.rfind(start, 0) == 0) return &q;
    return nullptr;
  }
  // The questions whose text starts with `start`.
  int CountAsked(std::string_view start) const {
    int n = 0;
    for (const Question& q : asked)
      if (q.Text.rfind(start, 0) == 0) ++n;
    return n;
  }

  struct Ending {
    int Slot;
    EndOfGame Ending;
    bool Observer;
  };
  std::function<std::uint16_t(const Question&)> answer = [](const Question&) {
    return AnswerFirst;
  };
  std::function<int(const TGame&)> resignLevel = [](const TGame&) { return ResignCancelled; };
  std::vector<Question> asked;
  std::vector<ResignChoices> offered;
  std::vector<Ending> endings;
  const int* currentSlot = nullptr;
};

// ---- The observer ----

// Counts what the record-keeping windows would hear.
class CountingObserver final : public GameObserver {
 public:
  void RecordRoll(int a, int b, bool own) override {
    ++rolls;
    if (own) ++ownRolls;
    if (a < 1 || a > 6 || b < 1 || b > 6) ++badRolls;
  }
  void MatchEnded() override { ++matchesEnded; }
  int rolls = 0, ownRolls = 0, badRolls = 0, matchesEnded = 0;
};

// ---- Positions ----

// A resume text as both seats' hosts give it: the first player's (Ann's, White's) score and
// the second's, then the position seen from Ann: `board` pairs of real index and count,
// positive for Ann's checkers. `turn` is the side that has just moved (its move recorded
// as sent), so the other side acts next.
struct Resumed {
  int AnnScore = 0;
  int BobScore = 0;
  std::vector<std::pair<int, int>> Board;
  int Turn = SideBlack;
  int Cube = 0;
  bool Crawford = false;
  bool Jacoby = false;
  int Variant = VariantBackgammon;
  std::int32_t Seed = 5;

  std::string Text() const {
    std::string letters(BoardSize, '-');
    for (auto [index, count] : Board)
      letters[static_cast<std::size_t>(index)] =
          static_cast<char>(count > 0 ? 'A' + count - 1 : 'a' - count - 1);
    return std::to_string(AnnScore) + "/" + std::to_string(BobScore) + "/" + letters + "/" +
           std::to_string(Turn) + "/" + std::to_string(StateSendMove) + "/" + std::to_string(Seed) +
           "/" + std::to_string(Cube) + "/" + (Crawford ? "1" : "0") + "/0/" +
           (Jacoby ? "1" : "0") + "/0/" + std::to_string(Variant);
  }
};

// ---- The table ----

class FlowTable : public ::testing::Test {
 public:
  void SetUp() override {
    platform::UseVirtualClock(true);
    table_ = this;
    plugin::Frame().hostCallback = Pushed;
    plugin::Frame().modalActive = false;
    Settings() = BackgammonSettings{};
    Shared() = SharedState{};
    prompter.currentSlot = &current_;
    SetPrompter(&prompter);
    SetGameObserver(&observer);
    for (TGame& game : Games()) game = TGame{};
  }
  void TearDown() override {
    SetPrompter(nullptr);
    SetGameObserver(nullptr);
    plugin::Frame().hostCallback = nullptr;
    plugin::Frame().gameFolder.clear();
    table_ = nullptr;
  }

  // The start text of a new game as each seat's host gives it.
  static std::string StartText(int slot, int matchLength, std::int32_t seed, int options = 0,
                               int variant = 0, bool resumed = false) {
    const char* own = slot == Ann ? "ann" : slot == Bob ? "bob" : "carl";
    const int firstSide = slot == Bob ? -1 : 1;
    return "ann:bob:" + std::to_string(matchLength) + ":" + std::to_string(seed) + ":" +
           std::to_string(firstSide) + ":0:x:" + std::to_string(options) + ":" +
           std::to_string(variant * 1000) + ":" + std::to_string(TableGameId) + ":" +
           (resumed ? "0:" : "") + own;
  }

  // A new match at the table; with `watcher` a third slot watches it.
  void Start(int matchLength, std::int32_t seed, int options = 0, int variant = 0,
             bool watcher = false) {
    sent_.clear();
    queue_.clear();
    seats_ = watcher ? std::vector<int>{Ann, Bob, Watcher} : std::vector<int>{Ann, Bob};
    for (int slot : seats_) {
      Call(slot, [&] {
        plugin::CommandList reply;
        backgammon::StartGame(slot, StartText(slot, matchLength, seed, options, variant), "",
                              reply);
        return reply;
      });
    }
  }

  // Every seat resumed from one resume text (first player's score, second's, position).
  void Resume(int matchLength, const std::string& resumeText, bool watcher = false) {
    queue_.clear();
    seats_ = watcher ? std::vector<int>{Ann, Bob, Watcher} : std::vector<int>{Ann, Bob};
    for (int slot : seats_) {
      Call(slot, [&] {
        plugin::CommandList reply;
        backgammon::StartGame(slot, StartText(slot, matchLength, 0, 0, 0, true), resumeText, reply);
        return reply;
      });
    }
  }

  // ---- Calling a slot as its host does ----

  // Runs one call of a seat's plug-in and hands its answer (and what it pushed meanwhile)
  // to that seat's host.
  void Call(int slot, const std::function<plugin::CommandList()>& call) {
    const int outer = current_;
    current_ = slot;
    plugin::Frame().gameFolder = Folder(slot);
    const plugin::CommandList reply = call();
    Absorb(slot, reply.Text());
    current_ = outer;
    if (outer != 0) plugin::Frame().gameFolder = Folder(outer);
  }
  void Message(int slot, const std::string& message) {
    Call(slot, [&] {
      plugin::CommandList reply;
      backgammon::GameProcess(slot, message, reply);
      return reply;
    });
  }
  void Click(int slot, std::int32_t target) {
    Call(slot, [&] { return ClickTarget(slot, target); });
  }
  void Act(int slot, std::int32_t code) {
    Call(slot, [&] {
      plugin::CommandList reply;
      backgammon::Action(slot, code, reply);
      return reply;
    });
  }

  // ---- Running the table ----

  // Delivers what the hosts hold for the plug-ins, one message at a time, until none is left.
  void Deliver() {
    while (!queue_.empty()) {
      auto [slot, message] = queue_.front();
      queue_.pop_front();
      Message(slot, message);
    }
  }

  // One decision of a local player who must act: roll (or what `rollTarget` says), a
  // checker, or the click that sends a finished move. False when nobody can act.
  bool LocalStep() {
    for (int slot : {Ann, Bob}) {
      const TGame& game = *GameAt(slot);
      if (game.Turn == 0 || !IsLocalToAct(game)) continue;
      switch (game.State) {
        case StateRollOrDouble: Click(slot, rollTarget(slot, game)); return true;
        case StateCheckerMove: {
          const std::int32_t click = players_.at(slot).ChooseClick(game);
          if (click == TargetNone) return false;
          ++checkerClicks[slot];
          Click(slot, click);
          return true;
        }
        case StateMoveDone: Click(slot, TargetDie1); return true;
        default: break;
      }
    }
    return false;
  }

  // Plays until `done` holds, nobody can act, or `limit` steps have passed; after every
  // step the seats that stand in the same state must agree on the position.
  void PlayUntil(const std::function<bool()>& done, int limit = 20000) {
    for (int step = 0; step < limit; ++step) {
      Deliver();
      ExpectInStep();
      if (done() || !LocalStep()) return;
    }
    ADD_FAILURE() << "the table did not finish in " << limit << " steps";
  }
  void PlayMatch() {
    PlayUntil([] { return GameAt(Ann)->State == StateMatchOver; });
  }
  // Until the current game of the match ends (the next opening roll has been made).
  void PlayGame() {
    const int number = GameAt(Ann)->GameNumber;
    PlayUntil([&] {
      return GameAt(Ann)->GameNumber != number || GameAt(Ann)->State == StateMatchOver ||
             GameAt(Ann)->Turn == 0;
    });
  }

  // Both players' slots, when they stand in the same state with no message under way and no
  // checker moved yet, hold the same position text (one of them mirrored).
  void ExpectInStep() {
    const TGame& a = *GameAt(Ann);
    const TGame& b = *GameAt(Bob);
    if (!queue_.empty() || a.Turn == 0 || b.Turn == 0 || a.State != b.State) return;
    if (a.DiceUsed != 0 || b.DiceUsed != 0) return;
    ASSERT_EQ(PositionText(a, false), PositionText(b, false)) << "state " << a.State;
    ASSERT_EQ(a.WhiteScore, b.BlackScore);
    ASSERT_EQ(a.BlackScore, b.WhiteScore);
    // A watcher holds the game as Ann's seat does.
    const TGame& w = *GameAt(Watcher);
    if (Watching() && w.State == a.State && w.Turn != 0) {
      ASSERT_EQ(PositionText(w, false), PositionText(a, false)) << "watcher, state " << a.State;
      ASSERT_EQ(w.WhiteScore, a.WhiteScore);
    }
  }
  bool Watching() const { return seats_.size() > 2; }

  // ---- What the hosts saw ----

  // Every command a seat's plug-in gave its host, in order.
  std::vector<std::string>& Sent(int slot) { return sent_[slot]; }
  int CountSent(int slot, std::string_view start) {
    int n = 0;
    for (const std::string& command : sent_[slot])
      if (command.rfind(start, 0) == 0) ++n;
    return n;
  }
  bool HasSent(int slot, std::string_view command) {
    for (const std::string& c : sent_[slot])
      if (c == command) return true;
    return false;
  }

  // A message another seat's host will deliver is changed (or dropped, when `change`
  // gives nothing) before it leaves.
  std::function<std::optional<std::string>(int to, const std::string& message)> intercept;
  // Where a player who may roll or double clicks.
  std::function<std::int32_t(int slot, const TGame& game)> rollTarget = [](int, const TGame&) {
    return TargetDie1;
  };
  // The host's own questions ("Question:") answered for its user: 1 Yes.
  std::function<int(int slot, int number)> hostAnswer = [](int, int) { return 1; };

  ScriptedPrompter prompter;
  CountingObserver observer;
  std::map<int, int> checkerClicks;
  std::deque<std::pair<int, std::string>> queue_;
  std::map<int, RandomPlayer> players_{{Ann, RandomPlayer(11)}, {Bob, RandomPlayer(23)}};

 private:
  static FlowTable* table_;
  static void Pushed(GpText text) {
    if (table_ != nullptr) table_->Absorb(table_->current_, channel::CryptDecode(TextView(text)));
  }

  std::string Folder(int slot) {
    const std::string path = folder_.Path() + "seat" + std::to_string(slot) + "/";
    std::filesystem::create_directories(path);
    return path;
  }

  void Post(int to, const std::string& message) {
    std::optional<std::string> out = message;
    if (intercept) out = intercept(to, message);
    if (out) queue_.emplace_back(to, *out);
  }

  // The host of `slot` carries out its commands: messages go to the other seats, delays
  // and questions come back as messages.
  void Absorb(int slot, const std::string& commands) {
    std::size_t start = 0;
    while (start < commands.size()) {
      std::size_t end = commands.find('|', start);
      if (end == std::string::npos) end = commands.size();
      const std::string command = commands.substr(start, end - start);
      start = end + 1;
      sent_[slot].push_back(command);
      const std::string verb = channel::GetField(command, 1);
      const bool player = slot == Ann || slot == Bob;
      const int other = slot == Ann ? Bob : Ann;
      if (verb == "Send" && channel::GetField(command, 2) == "Play" && player) {
        const std::string message = "Play:" + channel::GetFieldRest(command, 3);
        Post(other, message);
        for (int seat : seats_)
          if (seat == Watcher) Post(Watcher, message);
      } else if (verb == "SendG" && player) {
        Post(other, "PlayG:" + channel::GetFieldRest(command, 2));
      } else if (verb == "SendW" && player) {
        for (int seat : seats_)
          if (seat == Watcher) Post(Watcher, "PlayW:" + channel::GetFieldRest(command, 2));
      } else if (verb == "ActionDelay") {
        queue_.emplace_back(channel::GetFieldInt(command, 2), "ActionDelay:1");
      } else if (verb == "Question") {
        const int number = channel::GetFieldInt(command, 3);
        queue_.emplace_back(slot, "Question:" + std::to_string(number) + ":" +
                                      std::to_string(hostAnswer(slot, number)));
      }
    }
  }

  TestFolder folder_;
  std::vector<int> seats_{Ann, Bob};
  std::map<int, std::vector<std::string>> sent_;
  int current_ = 0;
};

inline FlowTable* FlowTable::table_ = nullptr;

}  // namespace bgtest
