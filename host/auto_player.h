// AutoPlayer: a backgammon player that sits at a host and plays through what a host has.
#pragma once

#include "host/board_layout.h"
#include "host/command_reader.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/random_player.h"
#include "platform/window_system.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

class GameHost;

// ---- Decisions ----

// What a player decides on when its turn starts with the dice still to roll.
enum class TurnChoice {
  Roll,            // a click on the board
  Double,          // a click on the cube, then Yes
  DoubleByButton,  // the host's double button (action 12), then Yes
  Resign,          // the resign button (action 11) and a level in the dialog
  OfferDraw,       // action 3
  Abandon,         // the simple resignation (action 6)
};

// The questions a plug-in puts to its player, told apart by their texts.
enum class Ask {
  Double,         // our own double, confirmed
  Take,           // the opponent doubled: Yes takes, Extra beavers, No drops
  Beaver,         // the opponent beavered our double: Yes, Extra raccoons, No drops
  Raccoon,        // the opponent raccooned: Yes or No
  AcceptResign,   // the opponent resigns at a level (TurnInfo::Level)
  AcceptAbandon,  // the opponent gives up the game
  AcceptDraw,     // the opponent asks for a draw (the host's own question)
  Confirm,        // our own draw offer or abandon, confirmed
  Notice,         // a text with one button
};

// The three buttons of a question: first, extra (Beaver, Raccoon), last.
enum class Answer { Yes, Extra, No };

// What a decision sees: the match as the player's shadow knows it, counted from its side.
struct TurnInfo {
  int Game = 1;     // game of the match, from 1
  int OwnTurn = 0;  // the player's turns of this game that started with the dice to roll
  int Cube = 0;     // signed level, + for the player's own cube
  int OwnScore = 0;
  int OtherScore = 0;
  int Level = 0;  // for Ask::AcceptResign: 1, 2, 3 or 999
};

// AutoPolicy: the player's choices. A default policy rolls, takes and accepts nothing;
// RandomPolicy draws every choice from its seed; a test sets the functions it needs.
struct AutoPolicy {
  std::function<TurnChoice(const TurnInfo&)> OnTurn;
  std::function<Answer(Ask, const TurnInfo&)> OnAsk;
  // The level chosen in the resign dialog: 1, 2, 3 or 999.
  std::function<int(const TurnInfo&)> ResignLevel;
  // Turn the auto bear-off switch on when the turn starts.
  std::function<bool(const TurnInfo&)> AutoBearOff;
  // Per cent of checker clicks that take the turn back first (right button or action 13).
  int UndoPercent = 0;
};

// The rates of a random player, in per cent of the occasions.
struct RandomRates {
  int Double = 8;
  int Take = 75;
  int Beaver = 25;   // of the takes, when beavers are allowed
  int Raccoon = 25;  // of the beavers answered
  int AcceptResign = 50;
  int Resign = 1;  // per turn
  int Draw = 0;    // per turn
  int AcceptDraw = 30;
  int Undo = 3;
  int AutoBearOff = 5;  // per turn: ask for the auto bear-off switch
};
AutoPolicy RandomPolicy(std::uint32_t seed, RandomRates rates = {});

// ---- The player ----

// AutoPlayer plays one backgammon game slot of its host: it reads the host's turn marker and
// status line, clicks points, dice and cube through the pointer exports at the places the
// board layout gives, uses the host's buttons and menu items, answers the plug-in's message
// boxes and dialogs by clicking their buttons in the element tree while they run modally,
// and answers the host's own questions. To know its dice it keeps a shadow record of the
// game in the rules library: every position the plug-in sends or receives resets it, and the
// dice follow from its shared seed, since both sides draw them from there.
class AutoPlayer {
 public:
  AutoPlayer(GameHost& host, int slot, AutoPolicy policy, std::uint32_t seed);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // The game the host starts: the start text's first side and whether the player named
  // first is this one; the board's size as Init3D was given it.
  void Begin(int firstSide, bool namedFirst, BoardLayout layout);
  // Does the next thing the player has to do now, if any; false when there is nothing.
  bool Step();

  // Called when the player's plug-in reports the end of a game, before it shows the next.
  std::function<void()> GameEnded;
  // When set, the player only says where it would act on the board: each press, release,
  // move and double click (button 0 left, 1 right, at the board's own pixels) goes here
  // instead of to the host, and the plug-in's dialogs are left to someone else. A browser
  // test asks it for the next step and clicks there through the page, as a person would.
  std::function<void(platform::PointerAction action, BoardSpot spot, int button)> PointAt;

  // ---- What it has seen ----

  int GamesFinished() const { return gamesFinished_; }
  // The turns it has had, over all games.
  int TurnsPlayed() const { return turnsPlayed_; }
  // Clicks that changed nothing the host can see (a shadow out of step with the plug-in).
  int StuckSteps() const { return stuck_; }
  // What its plug-in told the server at the start and the end of each game, in order: the
  // positions ("AddHistory") and the scores by name ("Win"), comparable between the sides.
  const std::vector<std::string>& Reported() const { return reported_; }
  // The texts of the message boxes it answered, in order.
  const std::vector<std::string>& Questions() const { return questions_; }
  // Starts the checker choices again from a seed (a resumed match continues identically).
  void Reseed(std::uint32_t seed) { random_ = backgammon::RandomPlayer(seed); }
  const std::string& LastPosition() const { return lastPosition_; }
  int Side() const { return side_; }
  const TurnInfo& Info() const { return info_; }

 private:
  void OnCommand(const Command& command);
  void OnMessage(const std::string& message);
  void OnPosition(const std::string& position);
  void AnswerModal();
  Answer Decide(Ask ask);
  void NoteTurn();
  bool StartTurn(bool canDouble);
  bool Offer(TurnChoice choice);
  bool PlayChecker();
  bool MakePointSometimes();
  bool SendMove();
  bool ToOwnRoll(backgammon::TGame& game) const;
  bool SyncShadow();
  backgammon::TGame& Shadow();
  void ClickAt(BoardSpot spot);
  void Point(platform::PointerAction action, BoardSpot spot, int button = 0);

  GameHost& host_;
  int slot_;
  AutoPolicy policy_;
  backgammon::RandomPlayer random_;
  BoardLayout layout_;
  int side_ = 0;       // the side the player plays, +1 or -1
  int firstSide_ = 1;  // the FirstSide of its plug-in's record
  int cubeLevel_ = 0;  // the cube in the real numbering's signs
  int shadowSlot_ = 0;
  bool shadowReady_ = false;  // the shadow holds this turn's dice
  std::string lastPosition_;
  std::string lastStatus_;
  TurnInfo info_;
  std::vector<std::string> questions_;
  std::vector<std::string> reported_;
  int gamesFinished_ = 0;
  int turnsPlayed_ = 0;
  int stuck_ = 0;
  int modalSerial_ = 0;
  int answeredSerial_ = 0;
  platform::WindowId answeredDialog_ = 0;  // the last dialog of the plug-in's own answered
  int pendingResignLevel_ = 0;
  bool offeredThisTurn_ = false;
  std::string turnKey_;  // names the player's current turn (games played, seed of its roll)
  std::uint32_t timer_ = 0;
};

}  // namespace host
