// ChessAutoPlayer: a chess player at a host's board, acting only as a person at the screen
// and the host can: it drags pieces, answers the chooser and the questions, and follows
// the game from the host's move list.
#pragma once

#include "host/relay_pump.h"

#include "chess/chess_game.h"
#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class GameHost;

// ---- Where the squares are ----

// ChessBoardGeometry holds where a host finds the squares on the board area Init3D was
// given: ten squares fit the smaller side (eight with the margin cut away), the board is
// centred, Black is at the bottom for a board turned round, and with the margin cut away
// the chooser columns sit half a square inside the board's edge.
struct ChessBoardGeometry {
  int squareSize = 0;
  int centreX = 0;
  int centreY = 0;
  bool max = false;
  bool flipped = false;
  int width = 0;
  int height = 0;

  static ChessBoardGeometry For(int width, int height, bool max, bool flipped);
  // The middle of the part of square (file 0..9, rank 1..8) that lies on the board area,
  // in the area's own pixels: files 0 and 9 are the chooser columns, which reach past the
  // area's edge on a board without its margin.
  std::pair<int, int> Centre(int file, int rank) const;
};

// ---- The player ----

// ChessAutoPlayer plays one side (or watches) at a host's board (the slot the host shows
// there, GameHost::OpenBoard). It keeps a
// shadow game of its own, built with the chess rules from the moves the host's move list
// shows, to know the position and choose moves; it never looks into the plug-in. Moves are
// written as players write them: "e2e4", "e7e8q".
class ChessAutoPlayer {
 public:
  // `side` White or Black, 0 to watch. `shadowSlot` (1 to 10) is the record of this
  // process's chess rules that holds the shadow game; players of one process need their
  // own. The board must be open (GameHost::OpenBoard) at `width` by `height`.
  ChessAutoPlayer(GameHost& host, std::int32_t side, int shadowSlot, int width, int height,
                  bool max = false);
  ~ChessAutoPlayer();
  ChessAutoPlayer(const ChessAutoPlayer&) = delete;
  ChessAutoPlayer& operator=(const ChessAutoPlayer&) = delete;

  // ---- Following the game ----

  // The shadow game starts again from the starting position.
  void NewGame();
  // Catches up with the move list: every ply it shows beyond the shadow is matched with the
  // legal move of the same text and played on the shadow. False when a shown ply matches
  // no legal move (the plug-in and the rules disagree).
  bool Follow();
  const chess::TGame& Shadow() const;
  // The legal moves of the shadow's side to move.
  std::vector<std::string> LegalMoves() const;
  // The text a legal move gets in the move list ("@chess\N;f3", "exd6e.p+").
  std::string MoveText(std::string_view move) const;

  // ---- Acting at the board ----

  // Drags the piece of `move` from its square to its target, and for a promotion clicks
  // the chosen piece on the chooser.
  void Drag(std::string_view move);
  // Where a person's pointer goes for `move`, on the screen: the piece's square, its target
  // and, for a promotion, the chosen piece on the chooser.
  std::vector<std::pair<int, int>> DragPoints(std::string_view move) const;
  // The two halves of a drag: the piece on `square` ("e2") pressed and moved a little, and
  // the pointer moved to `square` and released there.
  void Lift(std::string_view square);
  void Drop(std::string_view square);
  // A press and release on a square (cancels a move waiting for confirmation).
  void Click(int file, int rank);
  // A random legal move, or "" when there is none.
  std::string ChooseRandom(std::mt19937& random) const;

  // ---- Answering ----

  // Answers the plug-in's message box whenever this host shows one: `answer` gets the
  // question's text and returns 1 (the first button) or 2 (the second). nullptr stops.
  void AnswerBoxes(std::function<int(const std::string& text)> answer);
  // The texts of the boxes answered so far.
  const std::vector<std::string>& BoxesAnswered() const { return answered_; }
  // Answers the questions the plug-in has the host ask ("Question:", a draw offer):
  // `answer` gets the question's number and text and returns 1 for yes.
  void AnswerQuestions(std::function<int(int number, const std::string& text)> answer);

  std::int32_t Side() const { return side_; }
  const ChessBoardGeometry& Geometry() const { return geometry_; }

 private:
  std::pair<int, int> ScreenCentre(int file, int rank) const;
  void PlayOnShadow(std::string_view move);
  void AnswerOpenBox();

  GameHost& host_;
  std::int32_t side_;
  int shadowSlot_;
  ChessBoardGeometry geometry_;
  std::function<int(const std::string&)> answer_;
  std::uint32_t boxTimer_ = 0;
  bool clicked_ = false;
  std::vector<std::string> answered_;
};

// ---- A game between two hosts ----

// ChessTableOptions: what a table's game is played with. Every seat writes these settings
// under a registry key of its own before its plug-in starts.
struct ChessTableOptions {
  std::string pluginPath;  // the chess plug-in; each seat loads its own copy
  std::string folder;      // where each seat's PGN file goes ("Alice.pgn"), with a separator
  bool confirm = false;
  int delay = 500;
  bool max = false;
  bool observer = false;  // Eve watches from her own host
  int boardSize = 400;
  int minutes = 5;  // each side's time
  int seconds = 3;  // added after each move
  // The relay the seats play over (each takes its link by name); the table's own
  // in-process relay when null.
  RelayPump* network = nullptr;
};

// ChessSeat is one host at the table with its automatic player.
struct ChessSeat {
  std::unique_ptr<GameHost> host;
  std::unique_ptr<ChessAutoPlayer> player;
  int slot = 1;
  std::string pgnFile;
};

// ChessTable plays one game between two hosts as the game site would: Alice (White) and Bob
// (Black) at game 77, with the options' clocks, each in a host of their own with its
// own plug-in and automatic player, Eve watching when asked, all joined by a relay. It plays
// the server's part too: the first result a plug-in reports goes back to every seat as the
// result notice. Clocks and delays run on the virtual clock, which the caller switches on,
// as it sets the process's host folder and registry.
class ChessTable {
 public:
  ChessTable() = default;
  ~ChessTable();
  ChessTable(const ChessTable&) = delete;
  ChessTable& operator=(const ChessTable&) = delete;

  // Seats the players and starts the game; false, with `error`, when a plug-in cannot be
  // loaded.
  bool Open(const ChessTableOptions& options, std::string* error);

  ChessSeat& White() { return white_; }
  ChessSeat& Black() { return black_; }
  ChessSeat* Observer() { return eve_.host ? &eve_ : nullptr; }
  std::vector<ChessSeat*> Seats();
  // The seat whose side is to move (in the game as the players follow it).
  ChessSeat& ToMove();
  Relay& TheRelay() { return *relay_; }
  // The relay as the table plays over it: the options' network or the in-process relay.
  RelayPump& Pump() { return *pump_; }

  // Delivers the relay's messages and answers the hosts' delays, moving the virtual clock
  // to each, until nothing waits; false when that never happens.
  bool Settle();
  // The scores the plug-ins reported since the last call, in order.
  std::vector<std::string> TakeResults();
  const std::vector<std::string>& Results() const { return results_; }

  // The side to move drags `move`, and the table settles. Returns what went wrong: not that
  // side's turn on its host, no settling, the move not made, or a disagreement between the
  // seats; "" when the move stands everywhere alike, or when it came too late and lost the
  // game on time (taken back everywhere).
  std::string Move(std::string_view move);
  // What differs between the seats: the move lists, the positions (the players' shadows and
  // the board pictures, square by square) and the clock `mover` (White or Black; 0 for
  // none) charged and sent. "" when all agree. The other clock may hold the seconds given to
  // answer a request, which reach the opponent with that side's next move.
  std::string Disagreement(std::int32_t mover);

  // The value the host's last "SetTimer" gave clock `n` (1 White, 2 Black).
  static std::string LastTimer(const GameHost& host, int n);
  // The colour in the middle of each square as the seat's board shows it, rank 8 to 1,
  // file a to h; and the same from the thumbnail SmallPos writes, White at the bottom.
  static std::vector<platform::Rgb> BoardColours(ChessSeat& seat);
  static std::vector<platform::Rgb> Thumbnail(ChessSeat& seat);

 private:
  ChessSeat Seat(const std::string& name, std::int32_t side, int slot, int shadowSlot,
                 std::string* error);
  void ServeResults();

  ChessTableOptions options_;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<InProcessPump> inProcess_;
  RelayPump* pump_ = nullptr;
  ChessSeat white_, black_, eve_;
  std::size_t served_ = 0;
  bool noticeSent_ = false;
  std::vector<std::string> results_;
};

// ---- Policies ----

// Plays the moves of `script` ("e2e4 e7e5 g1f3", each by the side to move) at the table;
// returns the first thing that went wrong, "" when all went well.
std::string PlayScript(ChessTable& table, std::string_view script);
// ChessGameRun is how a game the table played went: its plies, the first result reported
// ("" for none) and the first thing that went wrong ("" for none).
struct ChessGameRun {
  int plies = 0;
  std::string result;
  std::string problem;
};
// The side to move plays random legal moves from a generator seeded with `seed` until a
// result is reported, a side has no move, something goes wrong or `maxPlies` plies stand.
ChessGameRun PlayRandomGame(ChessTable& table, std::uint32_t seed, int maxPlies);

}  // namespace host
