// ChessPainter: the chess board drawn into the host's board image, the promotion chooser,
// the marks, and the piece dragged over the paint box.
#pragma once

#include "chess/chess_flow.h"
#include "chess/chess_game.h"
#include "chess/chess_view.h"

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

#include <array>
#include <cstdint>
#include <string>

namespace chess {

// ---- Layout ----

// ChessLayout holds what every square's place is computed from: the side of a square, the
// centre of the board image (the board is centred in it) and whether the board is shown
// maximised, without the margin of coordinates.
struct ChessLayout {
  int SquareSize = 0;
  int CentreX = 0;
  int CentreY = 0;
  bool Max = false;
};

// Ten squares fit the smaller side (eight with `max`, the margin cut away).
ChessLayout LayoutFor(int width, int height, bool max);
// The square of file 0..9 (0 and 9 are the chooser columns beside the board) and rank 1..8
// on the screen, Black at the bottom when `flipped`. With `max` the chooser columns move half
// a square inward, over the board's edge files, as there is no margin to hold them.
platform::Rect SquareRect(const ChessLayout& layout, int file, int rank, bool flipped);
// The square under a pixel of the board area, in the game's own files and ranks. While a
// promotion waits, the edge files answer for the chooser columns beside them. A point so far
// outside the board that its file or rank would leave 0..9 gives no square at all (0, 0),
// so a press or release there can never index the board out of range.
Square PointToSquare(const ChessLayout& layout, const TGame& game, int x, int y);

// ---- The asset holder ----

// TGameDLg holds the pictures the board is drawn from, scaled for one square size: the board
// (ten squares wide with its margin of coordinates, or eight with the margin cut away), the
// two piece strips cut into one masked sprite per kind, and the last-move mark. A set is
// loaded whole or not at all, so a missing picture leaves the last good set in place. The
// board picture is turned half a turn while Black is at the bottom.
class TGameDLg {
 public:
  using Sprites = std::array<platform::Bitmap, 6>;  // kinds 1..6 at [0..5]

  // Loads the four pictures from the host installation (`hostFolder` ends with a
  // separator). A missing board falls back to "Green"; a missing or unreadable strip or
  // mark raises PictureError and changes nothing.
  void LoadAssets(const std::string& hostFolder, const std::string& boardName, bool max,
                  int squareSize);
  void Release() { *this = TGameDLg{}; }
  bool Loaded() const { return SquareSize > 0; }
  // Turns the board picture to match a board shown with Black at the bottom (or not).
  void Orient(bool flipped);
  // The masked sprite of a piece code (either colour); nullptr for an empty square.
  platform::Bitmap* Sprite(std::int32_t code);

  std::string BoardName;  // the name in use, "Green" when the chosen one is missing
  bool Max = false;       // the board picture was loaded without its margin
  bool Turned = false;    // the board picture is turned half a turn
  int SquareSize = 0;
  std::uint32_t LoadMs = 0;  // how long the last load took; a diagnostic never shown

  platform::Bitmap Board;
  platform::Bitmap Mark;
  Sprites WhiteSprites;
  Sprites BlackSprites;
};

// ---- The painter ----

// ChessPainter is the board view of the plug-in. It paints the board of a slot into the
// image control's bitmap (the background, which the host shows) and draws the dragged
// piece straight onto the paint box through a work bitmap, so moving it never touches the
// background and never leaves traces. A single square is painted exactly as the full paint
// paints it, marks aside. Before the host handed over its controls, or without a picture
// set, painting does nothing.
class ChessPainter final : public BoardView {
 public:
  struct Pair {
    int X = 0;
    int Y = 0;
    bool operator==(const Pair&) const = default;
  };
  static constexpr Pair kNowhere{-1000, -1000};

  // ---- Set-up (Init3D, Clear3D) ----
  void Attach(platform::WindowId image, platform::WindowId paintBox);
  void SetLayout(const ChessLayout& layout) { layout_ = layout; }
  // The picture set; not owned, it must outlive its use.
  void SetAssets(TGameDLg* assets) { assets_ = assets; }
  // Loads the picture set for the settings and the image control's size, turns the board
  // for slot 1 and paints it. A picture that cannot be loaded leaves the set and the layout
  // as they were, and answers false.
  bool Prepare();
  void Release();

  // ---- The board view ----
  void RepaintBoard(std::int32_t slot) override { PaintChessBoard(slot, 0, 0, false); }
  void RepaintSquare(std::int32_t slot, Square square) override {
    PaintChessBoard(slot, square.file, square.rank, false);
  }
  void ShowMoveHelp(std::int32_t slot) override { DrawMoveHelp(slot); }
  void OrientBoard(std::int32_t slot) override;
  void ForgetDragPicture() override { TakeOff(); }

  // File 0 paints everything; otherwise only square (file, rank) is restored from the board
  // picture and, unless keepEmpty, its piece drawn again. Slot 0 is never painted.
  void PaintChessBoard(std::int32_t slot, int file, int rank, bool keepEmpty);
  // The selected piece's sprite, half strength, on every square it may legally go to.
  void DrawMoveHelp(std::int32_t slot);

  // ---- Picking up, dragging, dropping ----
  // Selects the piece on `square` when it belongs to the side to move: its square is shown
  // empty, the move help drawn (when asked for) and the piece drawn lifted over its square.
  // Anything else selects nothing. Returns whether a piece was picked up.
  bool PickUp(std::int32_t slot, Square square, bool moveHelp);
  // Draws the picked-up piece centred on (x, y) of the paint box, restoring where it was.
  void DragTo(int x, int y);
  // Takes the dragged piece off the paint box (the background shows again there).
  void TakeOff();
  // The host painted its area again, over a piece that was lifted and not moved yet.
  void Repaint();

  // ---- State ----
  // The picked-up piece's square, (0, 0) for none: the pointer's state, which the move
  // commit reads as well.
  Square& Selection = Pointer().Selection;
  bool Dragging() const { return drawn_ != kNowhere; }
  bool Lifted() const { return lifted_; }
  Pair DrawnAt() const { return drawn_; }
  const ChessLayout& Layout() const { return layout_; }
  bool Ready() const { return assets_ != nullptr && assets_->Loaded() && layout_.SquareSize > 0; }
  // The thumbnail of a slot's position, White at the bottom (SmallPos).
  platform::Bitmap Thumbnail(std::int32_t slot);

 private:
  // The squares of the last move, both off the board (0, 0) when there is none.
  static std::array<Square, 2> LastMoveSquares(const TGame& game);
  platform::Rect DragRect(Pair at) const;
  platform::Bitmap* Image() const;

  ChessLayout layout_;
  TGameDLg* assets_ = nullptr;
  platform::WindowId image_ = 0;
  platform::WindowId paintBox_ = 0;
  platform::Bitmap dragPicture_;  // the dragged piece, two squares wide (colours, mask)
  Pair drawn_ = kNowhere;
  bool lifted_ = false;
};

// Writes the slot's thumbnail to HostFolder "chess\smallBoard.bmp" and returns that path;
// empty without a picture set. A file that cannot be written raises PictureError.
std::string SmallPos(ChessPainter& painter, std::int32_t slot, const std::string& hostFolder);

}  // namespace chess
