// MatchRunner: two players' hosts in one process playing a backgammon match.
#pragma once

#include "host/auto_player.h"
#include "host/game_host.h"
#include "host/relay.h"
#include "host/relay_pump.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// ---- A match to play ----

// MatchSetup is what the site would have agreed for a match: the two players (the first
// one's plug-in holds the game with `FirstSide`, the second's with the opposite side), the
// variant and options, the shared dice seed, and each player's switches.
struct MatchSetup {
  std::array<std::string, 2> Names = {"Ann", "Bob"};
  int FirstSide = 1;
  int Variant = 0;
  int MatchLength = 5;  // above 10000: unlimited
  bool Jacoby = false;
  bool Beaver = false;
  std::int32_t DiceSeed = 12345;
  std::string GameNumber = "7";
  // Per player: Confirm (wait for a click on the dice), AutoRoll (button 16), AutoMove
  // (menu M27, forced moves played by the plug-in).
  std::array<bool, 2> Confirm = {false, false};
  std::array<bool, 2> AutoRoll = {false, false};
  std::array<bool, 2> AutoMove = {false, false};
  // Per player: the board drawn upside down (the InvertBoard setting in the settings store
  // before the plug-in starts).
  std::array<bool, 2> InvertBoard = {false, false};
  int BoardWidth = 480;
  int BoardHeight = 360;
  // An unlimited match stops after this many games; any match after this many steps.
  int MaxGames = 5;
  int MaxSteps = 200000;
  // When set, each player's plug-in gets a host folder of its own below this folder
  // ("player1/", "player2/"): the host installation's files linked in, and a game folder
  // of its own for the transcripts and saved matches, as on two machines. Files already
  // there stay (a resumed game reloads its transcript from them).
  std::string PlayerFolders;
  // A third host watches the game ("Eve"); its plug-in checks every move as the players'
  // do, and any synchronisation error it reports counts as a desync. Not with Resume.
  bool Observer = false;
  // Messages arrive from the message loop as from a network, also while a plug-in waits in
  // a question or a pause; otherwise only between the players' steps.
  bool DeliverFromLoop = false;
  // The host's timing, drawn from the runner's seed: up to this many relayed messages
  // delivered at once; this per cent of rounds let the players act before the relay
  // delivers; and this per cent of the ticks of a 3 ms timer click or move the pointer on the
  // board of a player whose question is open (the plug-in must ignore it).
  int Burst = 1;
  int HoldPercent = 0;
  int PokePercent = 0;
  // Resume texts (the player's score, the other's, a position text); empty for a new match.
  std::array<std::string, 2> Resume;
  // The relay the hosts play over (each host takes its link by name); the runner's own
  // in-process relay when null.
  RelayPump* Network = nullptr;
};

// A host folder of its own for one plug-in (`to`): everything of the installation (`from`)
// linked in, but a game folder whose files are linked one by one, so what the plug-in
// writes there stays its own. What the folder holds already (a transcript to resume from)
// is kept.
void LinkHostFolder(const std::string& from, const std::string& to);

// The start text the host composes for one of the two players (0 or 1).
std::string StartText(const MatchSetup& setup, int player);

// ---- How it went ----

struct MatchResult {
  bool Finished = false;  // the match ended (by score, or a game stopped by agreement)
  int Games = 0;
  std::array<int, 2> Scores = {0, 0};  // as each player's host last saw them ("Send:Win")
  int Desyncs = 0;                     // synchronisation errors and disagreeing pictures or scores
  int LostMessages = 0;                // messages left undelivered when play stopped
  int Messages = 0;                    // messages the relay delivered
  int Steps = 0;
  int Stuck = 0;        // player steps that found the plug-in out of step with the shadow
  int Pokes = 0;        // pointer events given to a board while its question was open
  std::string Failure;  // why play stopped early, empty when it did not
};

// ---- The runner ----

// MatchRunner loads the plug-in twice, each copy into its own GameHost with a board window,
// joins both to one relay, starts the game with opposite FirstSide values and lets two
// AutoPlayers play it on the virtual clock: each round delivers the relay's messages, lets
// each player act, answers due action delays, and moves the clock when nothing else can
// happen. The caller owns the virtual clock and the host folder.
class MatchRunner {
 public:
  MatchRunner(const std::string& pluginPath, MatchSetup setup, std::array<AutoPolicy, 2> policies,
              std::uint32_t seed);
  ~MatchRunner();

  // False (with the reason) when a plug-in could not be loaded.
  bool Ready(std::string* error) const;
  // Plays until the match ends, stalls or runs out of steps.
  MatchResult Play();
  // One round; false when nothing happened and nothing is due.
  bool Round();

  GameHost& Host(int player) { return *hosts_[player]; }
  // The watching host, when the setup asked for one.
  GameHost* Observer() { return observer_.get(); }
  // The host folder of a player's plug-in (ends with a separator).
  const std::string& FolderOf(int player) const { return folders_[player]; }
  AutoPlayer& Player(int player) { return *players_[player]; }
  // The in-process relay (idle when the setup names another network).
  Relay& TheRelay() { return relay_; }
  const MatchSetup& Setup() const { return setup_; }
  static constexpr int kSlot = 1;

 private:
  bool MatchOver() const;
  void CountDesyncs(MatchResult& result) const;
  std::uint32_t Draw(std::uint32_t range);
  void Poke();

  MatchSetup setup_;
  Relay relay_;
  InProcessPump inProcess_{relay_};
  RelayPump* pump_ = &inProcess_;
  // What a network that outlives the runner delivered and recorded before it.
  int deliveredBefore_ = 0;
  std::size_t recordBefore_ = 0;
  std::array<std::unique_ptr<GameHost>, 2> hosts_;
  std::array<std::unique_ptr<AutoPlayer>, 2> players_;
  std::unique_ptr<GameHost> observer_;
  std::string error_;
  std::array<std::string, 2> folders_;
  std::uint32_t timing_ = 0;  // the state the host's timing is drawn from
  std::uint32_t pokeTimer_ = 0;
  int pokes_ = 0;
};

}  // namespace host
