#include "chess/chess_painter.h"

#include "chess/chess_rules.h"
#include "chess/chess_settings.h"

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_controls.h"
#include "platform/picture_error.h"
#include "plugin/frame.h"
#include "toolkit/bmp_file.h"
#include "ui/image_x.h"
#include "ui/skin_store.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace chess {

namespace {

using platform::Rect;
using ui::Rounded;

// Row `index` of a masked strip whose rows are `side` pixels high, as a picture of its own.
// A strip a little short of six rows (its file's aspect ratio decides) gives a shorter last
// row rather than rows that were never part of the picture.
platform::Bitmap CutRow(const platform::Bitmap& strip, int index, int side) {
  const int top = index * side;
  const int rows = std::clamp(strip.Height() - top, 0, side);
  platform::Bitmap row(strip.Width(), rows);
  if (rows > 0)
    platform::Canvas(row).DrawPart(0, 0, strip, Rect::Sized(0, top, strip.Width(), rows));
  return row;
}

bool InRange(int value) { return value >= 0 && value <= 9; }

}  // namespace

// ---- Layout ----

ChessLayout LayoutFor(int width, int height, bool max) {
  ChessLayout layout;
  layout.SquareSize = std::max(0, std::min(width, height)) / (max ? 8 : 10);
  layout.CentreX = width / 2;
  layout.CentreY = height / 2;
  layout.Max = max;
  return layout;
}

Rect SquareRect(const ChessLayout& layout, int file, int rank, bool flipped) {
  double f = flipped ? 9 - file : file;
  const double r = flipped ? 9 - rank : rank;
  if (layout.Max && f == 0) f = 0.5;
  if (layout.Max && f == 9) f = 8.5;
  const int size = layout.SquareSize;
  return Rect::Sized(layout.CentreX + Rounded((f - 5) * size),
                     layout.CentreY + Rounded((4 - r) * size), size, size);
}

Square PointToSquare(const ChessLayout& layout, const TGame& game, int x, int y) {
  const int size = layout.SquareSize;
  if (size <= 0) return {};
  // Integer division truncates toward zero, so the part of a square's width just left of
  // the margin still counts as file 0: this is how the board has always answered.
  int q = (x - layout.CentreX + 5 * size) / size;
  int r = 8 - (y - layout.CentreY + 4 * size) / size;
  if (!InRange(q) || !InRange(r)) return {};
  if (game.PromotionPending) {
    if (q == 1) q = 0;
    else if (q == 8) q = 9;
  }
  if (game.Flipped) {
    q = 9 - q;
    r = 9 - r;
  }
  return {q, r};
}

// ---- The asset holder ----

void TGameDLg::LoadAssets(const std::string& hostFolder, const std::string& boardName, bool max,
                          int squareSize) {
  const std::uint32_t start = platform::TickCount();
  // The file names keep the separator the host folder already ends with: the file system
  // takes the doubled one.
  const std::string folder = hostFolder + "\\chess\\";
  TGameDLg fresh;
  fresh.BoardName = boardName;
  if (!platform::FileExists(folder + "board" + boardName + ".jpg")) fresh.BoardName = "Green";
  fresh.Max = max;
  ui::LoadScaled(folder + "board" + fresh.BoardName + ".jpg", fresh.Board, 10 * squareSize, max);
  platform::Bitmap black, white;
  ui::LoadScaled(folder + "piecesN.bmp", black, 2 * squareSize, false);
  ui::LoadScaled(folder + "piecesB.bmp", white, 2 * squareSize, false);
  ui::LoadScaled(folder + "Mark.bmp", fresh.Mark, 2 * squareSize, false);
  for (int kind = 0; kind < 6; ++kind) {
    fresh.WhiteSprites[kind] = CutRow(white, kind, squareSize);
    fresh.BlackSprites[kind] = CutRow(black, kind, squareSize);
  }
  fresh.SquareSize = squareSize;
  fresh.LoadMs = platform::TickCount() - start;
  *this = std::move(fresh);
}

void TGameDLg::Orient(bool flipped) {
  if (flipped == Turned || Board.Empty()) return;
  ui::Rotate180(Board);
  Turned = flipped;
}

platform::Bitmap* TGameDLg::Sprite(std::int32_t code) {
  const int kind = std::abs(code);
  if (code == 0 || kind > 6) return nullptr;
  return &(code > 0 ? WhiteSprites : BlackSprites)[kind - 1];
}

// ---- Set-up ----

void ChessPainter::Attach(platform::WindowId image, platform::WindowId paintBox) {
  image_ = image;
  paintBox_ = paintBox;
}

bool ChessPainter::Prepare() {
  if (assets_ == nullptr) return false;
  auto [width, height] = plugin::BoardImageSize();
  const ChessSettings& settings = Settings();
  const ChessLayout layout = LayoutFor(width, height, settings.max);
  try {
    assets_->LoadAssets(plugin::Frame().hostFolder, settings.board, settings.max,
                        layout.SquareSize);
  } catch (const platform::PictureError&) {
    // The set held is still whole and drawn at the layout it was loaded for.
    return false;
  }
  layout_ = layout;
  OrientBoard(1);
  try {
    PaintChessBoard(1, 0, 0, false);
  } catch (const std::exception&) {
    // A failed paint leaves the board as it was; the next paint tries again.
  }
  return true;
}

void ChessPainter::Release() {
  Selection = {};
  layout_ = {};
  assets_ = nullptr;
  image_ = 0;
  paintBox_ = 0;
  dragPicture_ = {};
  drawn_ = kNowhere;
  lifted_ = false;
}

platform::Bitmap* ChessPainter::Image() const {
  return image_ ? platform::ImagePicture(image_) : nullptr;
}

void ChessPainter::OrientBoard(std::int32_t slot) {
  if (assets_ != nullptr && slot != ScratchSlot && ValidSlot(slot))
    assets_->Orient(Game(slot).Flipped);
}

// ---- Painting ----

std::array<Square, 2> ChessPainter::LastMoveSquares(const TGame& game) {
  if (game.PlyCount <= 0) return {};
  // A promotion code names no rank: a pawn leaving rank 7 went to rank 8, any other to 1.
  DecodedMove move = DecodeMoveCode(StoredMoveCode(game, game.PlyCount), White);
  if (move.promotion != 0 && move.from.rank != 7) move.to.rank = 1;
  return {move.from, move.to};
}

void ChessPainter::PaintChessBoard(std::int32_t slot, int file, int rank, bool keepEmpty) {
  platform::Bitmap* bitmap = nullptr;
  if (slot == ScratchSlot || !ValidSlot(slot) || !Ready() || paintBox_ == 0 ||
      (bitmap = Image()) == nullptr)
    return;
  const bool full = file == 0;
  if (!full && (!InRange(file) || rank < 1 || rank > 8)) return;
  TGame& game = Game(slot);
  const Rect box = platform::Bounds(paintBox_);
  bitmap->SetSize(box.Width(), box.Height());
  const Rect area = full
                        ? bitmap->Bounds()
                        : SquareRect(layout_, file, rank, game.Flipped).Intersect(bitmap->Bounds());
  if (area.Empty()) return;
  platform::Canvas canvas(*bitmap, 0, 0, area);

  // The skin's list texture around the board, the board picture centred on the centre. A
  // single square is painted the same way, clipped to it, so it matches the full paint even
  // where a chooser column reaches past the board picture.
  // The texture is laid only where the board picture does not cover, as the rest is
  // painted over at once.
  const platform::Bitmap& board = assets_->Board;
  const Rect covered =
      board.Bounds()
          .Offset(layout_.CentreX - board.Width() / 2, layout_.CentreY - board.Height() / 2)
          .Intersect(area);
  ui::PaintBoardSurround(canvas, area, covered);
  canvas.Draw(layout_.CentreX - board.Width() / 2, layout_.CentreY - board.Height() / 2, board);

  auto drawPiece = [&](int f, int r, std::int32_t code, double opacity) {
    platform::Bitmap* sprite = assets_->Sprite(code);
    if (sprite == nullptr) return;
    const Rect square = SquareRect(layout_, f, r, game.Flipped);
    ui::DrawMasked(square.Left, square.Top, *sprite, ui::kAllColumns, opacity, canvas);
  };
  auto codeAt = [&](int f, int r) {
    return f >= 1 && f <= 8 ? game.Board[f][r] : ChooserCode(game, f, r);
  };
  if (full) {
    for (int f = 0; f <= 9; ++f)
      for (int r = 1; r <= 8; ++r) drawPiece(f, r, codeAt(f, r), 1);
    if (Settings().lastMove) {
      for (const Square& square : LastMoveSquares(game)) {
        if (!OnBoard(square.file) || !OnBoard(square.rank)) continue;
        const Rect rect = SquareRect(layout_, square.file, square.rank, game.Flipped);
        ui::DrawMasked(rect.Left, rect.Top, assets_->Mark, ui::kAllColumns, 0.5, canvas);
      }
    }
  } else if (!keepEmpty) {
    drawPiece(file, rank, codeAt(file, rank), 1);
  }
  // The image control shows the new pixels when the host's window is next painted, at the
  // latest before anything is drawn on the paint box.
  platform::Invalidate(image_, area);
}

void ChessPainter::DrawMoveHelp(std::int32_t slot) {
  platform::Bitmap* bitmap = nullptr;
  if (Selection.IsNone() || slot == ScratchSlot || !ValidSlot(slot) || !Ready() ||
      (bitmap = Image()) == nullptr)
    return;
  const TGame& game = Game(slot);
  platform::Bitmap* sprite = assets_->Sprite(game.At(Selection));
  if (sprite == nullptr) return;
  platform::Canvas canvas(*bitmap);
  for (int f = 1; f <= 8; ++f)
    for (int r = 1; r <= 8; ++r) {
      if (!TryMove(slot, Selection.file, Selection.rank, f, r, true, false)) continue;
      const Rect square = SquareRect(layout_, f, r, game.Flipped);
      ui::DrawMasked(square.Left, square.Top, *sprite, ui::kAllColumns, 0.5, canvas);
    }
  platform::Invalidate(image_, bitmap->Bounds());
}

// ---- Picking up, dragging, dropping ----

bool ChessPainter::PickUp(std::int32_t slot, Square square, bool moveHelp) {
  Selection = {};
  if (slot == ScratchSlot || !ValidSlot(slot) || !Ready()) return false;
  const TGame& game = Game(slot);
  if (!OnBoard(square.file) || !OnBoard(square.rank) || game.At(square) * game.Turn <= 0)
    return false;
  Selection = square;
  const platform::Bitmap* sprite = assets_->Sprite(game.At(square));
  dragPicture_ = *sprite;
  PaintChessBoard(slot, square.file, square.rank, true);
  drawn_ = kNowhere;
  if (moveHelp) DrawMoveHelp(slot);
  const Rect rect = SquareRect(layout_, square.file, square.rank, game.Flipped);
  DragTo(rect.Left + layout_.SquareSize / 2, rect.Top + layout_.SquareSize / 2);
  lifted_ = true;
  return true;
}

Rect ChessPainter::DragRect(Pair at) const {
  const int size = layout_.SquareSize;
  return Rect::Sized(at.X - size / 2, at.Y - size / 2, size, size);
}

void ChessPainter::DragTo(int x, int y) {
  lifted_ = false;
  platform::Bitmap* image = Image();
  if (image == nullptr || paintBox_ == 0 || dragPicture_.Empty()) return;
  const Pair at{x, y};
  const Rect shape = DragRect(at);
  const Rect drawn = drawn_ == kNowhere ? shape : shape.Union(DragRect(drawn_));
  // The work bitmap holds the background under both places, the piece at its new one; one
  // draw onto the paint box removes the old piece and shows the new.
  platform::Bitmap work(drawn.Width(), drawn.Height());
  platform::Canvas onWork(work);
  onWork.DrawPart(0, 0, *image, drawn);
  drawn_ = at;
  ui::DrawMasked(shape.Left - drawn.Left, shape.Top - drawn.Top, dragPicture_, ui::kAllColumns, 1,
                 onWork);
  platform::Canvas box = platform::DirectDraw(paintBox_);
  box.Draw(drawn.Left, drawn.Top, work);
}

void ChessPainter::TakeOff() {
  lifted_ = false;
  if (drawn_ == kNowhere) return;
  const Rect last = DragRect(drawn_);
  drawn_ = kNowhere;
  platform::Bitmap* image = Image();
  if (image == nullptr || paintBox_ == 0) return;
  platform::Bitmap work(last.Width(), last.Height());
  platform::Canvas(work).DrawPart(0, 0, *image, last);
  platform::Canvas box = platform::DirectDraw(paintBox_);
  box.Draw(last.Left, last.Top, work);
}

void ChessPainter::Repaint() {
  if (lifted_) DragTo(drawn_.X, drawn_.Y);
}

// ---- Thumbnail ----

platform::Bitmap ChessPainter::Thumbnail(std::int32_t slot) {
  if (!Ready() || !ValidSlot(slot)) return {};
  const TGame& game = Game(slot);
  const platform::Bitmap& board = assets_->Board;
  platform::Bitmap picture(board.Width(), board.Height());
  platform::Canvas canvas(picture);
  canvas.Draw(0, 0, board);
  // White is always at the bottom here, whichever way the board window shows it.
  const int size = layout_.SquareSize;
  auto corner = [&](const Square& square) {
    return Pair{picture.Width() / 2 + (square.file - 5) * size,
                picture.Height() / 2 + (4 - square.rank) * size};
  };
  for (int f = 1; f <= 8; ++f)
    for (int r = 1; r <= 8; ++r) {
      platform::Bitmap* sprite = assets_->Sprite(game.Board[f][r]);
      if (sprite == nullptr) continue;
      const Pair at = corner({f, r});
      ui::DrawMasked(at.X, at.Y, *sprite, ui::kAllColumns, 1, canvas);
    }
  // The last move is marked whatever the board window's option says: a thumbnail has no
  // other way to tell whose move it was.
  for (const Square& square : LastMoveSquares(game)) {
    if (!OnBoard(square.file) || !OnBoard(square.rank)) continue;
    const Pair at = corner(square);
    ui::DrawMasked(at.X, at.Y, assets_->Mark, ui::kAllColumns, 0.5, canvas);
  }
  return picture;
}

std::string SmallPos(ChessPainter& painter, std::int32_t slot, const std::string& hostFolder) {
  platform::Bitmap picture = painter.Thumbnail(slot);
  if (picture.Empty()) return {};
  const std::string path = hostFolder + "\\chess\\smallBoard.bmp";
  if (!toolkit::SaveBmpFile(path, picture)) throw platform::PictureError("cannot write " + path);
  return path;
}

}  // namespace chess
