// ChessAutoPlayer: a chess player at a host's board, acting only as a person at the screen
// and the host can: it drags pieces, answers the chooser and the questions, and follows
// the game from the host's move list.
#pragma once

#include "chess/chess_game.h"

#include <cstdint>
#include <functional>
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

// ChessAutoPlayer plays one side (or watches) at the board of a host's slot. It keeps a
// shadow game of its own, built with the chess rules from the moves the host's move list
// shows, to know the position and choose moves; it never looks into the plug-in. Moves are
// written as players write them: "e2e4", "e7e8q".
class ChessAutoPlayer {
 public:
  // `side` White or Black, 0 to watch. `shadowSlot` (1 to 10) is the record of this
  // process's chess rules that holds the shadow game; players of one process need their
  // own. The board must be open (GameHost::OpenBoard) at `width` by `height`.
  ChessAutoPlayer(GameHost& host, int slot, std::int32_t side, int shadowSlot, int width,
                  int height, bool max = false);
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

  std::int32_t Side() const { return side_; }
  const ChessBoardGeometry& Geometry() const { return geometry_; }

 private:
  std::pair<int, int> ScreenCentre(int file, int rank) const;
  void PlayOnShadow(std::string_view move);
  void AnswerOpenBox();

  GameHost& host_;
  int slot_;
  std::int32_t side_;
  int shadowSlot_;
  ChessBoardGeometry geometry_;
  std::function<int(const std::string&)> answer_;
  std::uint32_t boxTimer_ = 0;
  bool clicked_ = false;
  std::vector<std::string> answered_;
};

}  // namespace host
