#include "backgammon/board_painter.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"

#include "platform/host_controls.h"
#include "plugin/sound_list.h"
#include "ui/image_x.h"
#include "ui/skin_store.h"

#include <algorithm>
#include <cstdlib>

namespace backgammon {

namespace {

using platform::Rect;
using ui::Rounded;

constexpr Rect kNothing{};

int Sign(int value) { return (value > 0) - (value < 0); }

bool IsPoint(int point) { return point >= 0 && point <= 25; }

// How strongly die 1 and die 2 show, by the number of checker moves made: a used die fades,
// and with doubles the second die stands for the last two moves and the first for the first two.
struct DieOpacity {
  double first;
  double second;
};
DieOpacity RolledDiceOpacity(const TGame& game) {
  const bool doubles = game.Die1 == game.Die2;
  DieOpacity opacity{1, 1};
  switch (game.DiceUsed) {
    case 1: opacity = doubles ? DieOpacity{1, 0.5} : DieOpacity{1, 0.25}; break;
    case 2: opacity = doubles ? DieOpacity{1, 0.25} : DieOpacity{0.25, 0.25}; break;
    case 3: opacity = doubles ? DieOpacity{0.5, 0.25} : DieOpacity{1, 1}; break;
    case 4: opacity = doubles ? DieOpacity{0.25, 0.25} : DieOpacity{1, 1}; break;
    default: break;
  }
  if (game.State == StateMoveDone) opacity = {0.25, 0.25};
  return opacity;
}

}  // namespace

// ---- Set-up ----

void BoardPainter::Attach(platform::WindowId image, platform::WindowId paintBox) {
  image_ = image;
  paintBox_ = paintBox;
}

void BoardPainter::Release() { *this = BoardPainter{}; }

platform::Bitmap* BoardPainter::Image() const {
  return image_ ? platform::ImagePicture(image_) : nullptr;
}

int BoardPainter::Invert() const { return Settings().invertBoard == -1 ? -1 : 1; }

// ---- Geometry ----

int BoardPainter::PointX(int point, bool ignoreInvert) const {
  const double s = ignoreInvert ? 1 : Invert();
  double c = -0.5;
  if (point != 0 && point != 25) {
    double p = point == kLowerTray ? -0.3 : point == kUpperTray ? 25.3 : point;
    if (p > 12) p = 25 - p;
    c = p <= 6 ? s * (7 - p) - 0.5 : -s * (p - 6) - 0.5;
  }
  return Rounded(layout_.Unit * c);
}

int BoardPainter::PointY(int index, int point) const {
  const int r = index % 5;
  const double layer = (index / 5) * 0.3;
  const double unit = layout_.Unit;
  if (point == 0) return Rounded(unit * (r + 1 + layer));
  if (point == 25) return -Rounded(unit * (r + 1 + layer));
  if ((point >= 13 && point <= 24) || point == kUpperTray)
    return -Rounded(unit * (5.5 - r - layer));
  return Rounded(unit * (4.5 - r - layer));
}

Rect BoardPainter::CheckerRectAt(int point, int index, Pair centre) const {
  // The checker pictures are Zoom wide, a little more than CheckerSize: the rectangle holds
  // all they draw, or a dirty column would leave a stale edge of a checker that moved away.
  int width = layout_.CheckerSize, height = layout_.CheckerSize;
  if (assets_ != nullptr) {
    for (const platform::Bitmap* picture : {&assets_->CheckerWhite, &assets_->CheckerBlack}) {
      width = std::max(width, picture->Width() / 2);
      height = std::max(height, picture->Height());
    }
  }
  const int size = height;
  Rect rect = Rect::Sized(centre.X + PointX(point), centre.Y + PointY(index, point), width, height);
  // Black's bar grows downward from below the centre line; its rectangles reach the bottom
  // of the fifth checker so that one dirty column covers the whole stack.
  if (point == 0) rect.Bottom = std::max(rect.Bottom, centre.Y + PointY(4, 0) + size);
  return rect;
}

Rect BoardPainter::CheckerRect(int point, int index) const {
  return CheckerRectAt(point, index, Pair{layout_.CentreX, layout_.CentreY});
}

Rect BoardPainter::ColumnRect(int point) const {
  Rect column;
  for (int index = 0; index <= 10; ++index) column = column.Union(CheckerRect(point, index));
  return column;
}

Rect BoardPainter::TraySlotRect(int k, int side) const {
  const double unit = layout_.Unit;
  const int left = Rounded(Rounded(0.15 * unit) * ((k - 1) % 5) + 6.9 * unit);
  const int row = (k - 1) / 5;
  const int top = side == SideWhite ? Rounded(unit * (4.3 - row)) : -Rounded(unit * (5.3 - row));
  const int width = assets_ ? assets_->VCheckerWhite.Width() / 2 : 0;
  const int height = assets_ ? assets_->VCheckerWhite.Height() : 0;
  return Rect::Sized(layout_.CentreX + left, layout_.CentreY + top, width, height);
}

Rect BoardPainter::TrayRect(int side) const {
  Rect tray;
  for (int k = 1; k <= 15; ++k) tray = tray.Union(TraySlotRect(k, side));
  return tray;
}

// ---- Painting ----

void BoardPainter::PaintBoard(std::int32_t slot, std::int32_t full, platform::Bitmap* target) {
  TGame* game = GameAt(slot);
  if (game == nullptr || !Ready()) return;
  platform::Bitmap* bitmap = target;
  Pair centre{layout_.CentreX, layout_.CentreY};
  Rect whole;
  if (target != nullptr) {
    centre = Pair{target->Width() / 2, target->Height() / 2};
    whole = target->Bounds();
  } else {
    if (slot == 0 || paintBox_ == 0 || (bitmap = Image()) == nullptr) return;
    const Rect box = platform::Bounds(paintBox_);
    bitmap->SetSize(box.Width(), box.Height());
    whole = bitmap->Bounds();
  }
  if (full == -1) dirty_ = whole;
  // Nothing outside the picture is painted, nor read from the board picture below.
  const Rect area = dirty_.Intersect(bitmap->Bounds());
  dirty_ = kNothing;
  if (area.Empty()) return;
  platform::Canvas canvas(*bitmap, 0, 0, area);

  // The board picture is centred on the centre; only the part under the area is copied.
  // The right and bottom edges are clipped like the left and top ones: nothing beyond the
  // picture is ever read.
  const platform::Bitmap& board = assets_->Board;
  const int dx = board.Width() / 2 - centre.X;
  const int dy = board.Height() / 2 - centre.Y;
  const Rect source = area.Offset(dx, dy).Intersect(board.Bounds());
  const Rect covered = source.Offset(-dx, -dy);
  ui::PaintBoardSurround(canvas, area, covered);
  if (!source.Empty()) canvas.DrawPart(covered.Left, covered.Top, board, source);

  PaintCheckers(*game, canvas, centre);
  PaintTrays(*game, canvas, centre);
  PaintDice(*game, canvas, centre);
  if (game->State == StateDoubleOffered || game->State == StateDoubleReceived)
    DrawCube(-(std::abs(game->Cube) + 1) * game->Turn, centre, 0.5, canvas);
  if (game->State == StateBeaver)
    DrawCube(-(std::abs(game->Cube) + 2) * game->Turn, centre, 0.5, canvas);
  DrawCube(game->Cube, centre, 1, canvas);

  // The image control shows the new pixels when the host's window is next painted (at the
  // latest before anything is drawn on the paint box), so several paints of one move are
  // shown once.
  if (target == nullptr) platform::Invalidate(image_, area);
}

void BoardPainter::PaintCheckers(const TGame& game, platform::Canvas& canvas, Pair centre) const {
  const Rect area = canvas.ClipRect();
  auto draw = [&](int point, int index) {
    const int count = game.Board[point];
    if (!CheckerRectAt(point, index, centre).Meets(area)) return;
    ui::DrawMasked(centre.X + PointX(point), centre.Y + PointY(index, point),
                   count > 0 ? assets_->CheckerWhite : assets_->CheckerBlack, ui::kAllColumns, 1,
                   canvas);
  };
  // The upper half and White's bar: each checker covers the one before it, so a checker
  // lower on the screen lies on top and every layer of five on the layer beneath.
  for (int point = 13; point <= 25; ++point)
    for (int index = 0; index < std::abs(game.Board[point]); ++index) draw(point, index);
  // The lower half and Black's bar: within a layer the checker nearer the edge is drawn
  // last (lower lies on top), and layers still go bottom first.
  for (int point = 12; point >= 0; --point) {
    const int n = std::abs(game.Board[point]);
    for (int layerStart = 0; layerStart < n; layerStart += 5) {
      const int last = std::min(n, layerStart + 5) - 1;
      for (int index = last; index >= layerStart; --index) draw(point, index);
    }
  }
}

void BoardPainter::PaintTrays(const TGame& game, platform::Canvas& canvas, Pair centre) const {
  const Rect area = canvas.ClipRect();
  const double unit = layout_.Unit;
  const int start = CheckersPerSide(game.Variant);
  const int step = Rounded(0.15 * unit);
  const Pair offset{centre.X - layout_.CentreX, centre.Y - layout_.CentreY};
  for (int side : {SideWhite, SideBlack}) {
    if (!TrayRect(side).Offset(offset.X, offset.Y).Meets(area)) continue;
    platform::Bitmap& picture = side == SideWhite ? assets_->VCheckerWhite : assets_->VCheckerBlack;
    const int borneOff = start - CheckersLeft(game.Board, side);
    for (int k = 0; k < borneOff && k < 15; ++k) {
      const int x = centre.X + Rounded(6.9 * unit + step * (k % 5));
      const int y = side == SideWhite ? centre.Y + Rounded(unit * (4.3 - k / 5))
                                      : centre.Y - Rounded(unit * (5.3 - k / 5));
      ui::DrawMasked(x, y, picture, ui::kAllColumns, 1, canvas);
    }
  }
}

void BoardPainter::PaintDice(const TGame& game, platform::Canvas& canvas, Pair centre) {
  if (game.State == StateCheckerMove || game.State == StateMoveDone) {
    const DieOpacity opacity = RolledDiceOpacity(game);
    const bool white = game.Turn == SideWhite;
    DrawDie(1, game.Die1, centre.X + PointX(white ? 4 : 10, true), opacity.first, canvas, centre.Y,
            centre);
    DrawDie(2, game.Die2, centre.X + PointX(white ? 2 : 8, true), opacity.second, canvas, centre.Y,
            centre);
    return;
  }
  const int a = game.Turn == SideWhite ? 1 : -1;
  const double unit = layout_.Unit;
  DrawDie(1, -10, centre.X + Rounded(a * unit * 8), 1, canvas, centre.Y + Rounded(a * unit * 5),
          centre);
  DrawDie(2, -10, centre.X + Rounded(a * unit * 7), 1, canvas, centre.Y + Rounded(a * unit * 5.5),
          centre);
}

void BoardPainter::DrawDie(int die, int value, int x, double opacity, platform::Canvas& canvas,
                           int y, Pair centre) {
  const int face = std::abs(value) == 10 ? 1 : std::abs(value);
  const int w = assets_->DiceBlack.Width() / 2;
  const int left = x - w / 2;
  const int top = y - w / 2;
  // A die not yet rolled (0) has no face to show.
  if (face >= 1 && face <= 6 && Rect::Sized(left, top, w, w).Meets(canvas.ClipRect())) {
    TGameDLg::Faces& faces = x >= centre.X ? assets_->DiceWhiteFaces : assets_->DiceBlackFaces;
    ui::DrawMasked(left, top, faces[face - 1], ui::kAllColumns, opacity, canvas);
  }
  const int reach = Rounded(layout_.CheckerSize / 1.28);
  dieCentre_[die == 2 ? 1 : 0] =
      value == -10 ? Pair{-1000, -1000} : Pair{left + reach - centre.X, top + reach - centre.Y};
}

void BoardPainter::DrawCube(int level, Pair centre, double opacity, platform::Canvas& canvas) {
  const int w = assets_->Cube.Width() / 2;
  const int ax = centre.X - Rounded(7.25 * layout_.Unit);
  const int ay = centre.Y + Sign(level) * Rounded(4.8 * layout_.Unit);
  cubeCentre_ = Pair{ax - centre.X, ay - centre.Y};
  const int left = ax - Rounded(0.31 * w);
  const int top = ay - Rounded(0.31 * w);
  if (!Rect::Sized(left, top, w, w).Meets(canvas.ClipRect())) return;
  const int magnitude = std::abs(level);
  if (magnitude < TGameDLg::kFaces) {
    ui::DrawMasked(left, top, assets_->CubeFaces[magnitude], ui::kAllColumns, opacity, canvas);
    return;
  }
  // Above 64 the cube shows 64 with the rest of the value stacked beside it, away from the
  // owner's edge of the board.
  ui::DrawMasked(left, top, assets_->CubeFaces[0], ui::kAllColumns, opacity, canvas);
  const int second = magnitude - TGameDLg::kFaces;
  if (second < TGameDLg::kFaces)
    ui::DrawMasked(left, level > 0 ? top - w : top + w, assets_->CubeFaces[second], ui::kAllColumns,
                   opacity, canvas);
}

// ---- Dirty rectangles ----

void BoardPainter::MarkDirty(std::int32_t slot, std::int32_t point) {
  (void)slot;
  if (!Ready()) return;
  if (point == kBorneOff) {
    dirty_ = dirty_.Union(TrayRect(SideWhite)).Union(TrayRect(SideBlack));
    return;
  }
  // The column alone: a neighbour's checker that reaches into it is redrawn by the paint
  // (clipped to the dirty rectangle, so exactly those of its pixels that lie inside), and
  // the rectangle need not spread along the half of the board to take the neighbour whole.
  if (IsPoint(point)) dirty_ = dirty_.Union(ColumnRect(point));
}

void BoardPainter::MarkDiceDirty(std::int32_t slot, std::int32_t die) {
  (void)slot;
  if (!Ready()) return;
  const Pair centre = DieCentre(die);
  // A resting die has no click centre; it changes only with a full paint.
  if (centre == Pair{-1000, -1000}) return;
  const int w = assets_->DiceBlack.Width() / 2;
  const int reach = Rounded(layout_.CheckerSize / 1.28);
  dirty_ = dirty_.Union(Rect::Sized(layout_.CentreX + centre.X + reach - w,
                                    layout_.CentreY + centre.Y + reach - w, w, w));
}

// ---- Pointer and mark ----

int BoardPainter::HitTest(std::int32_t slot, int x, int y) const {
  (void)slot;
  if (!Ready()) return kTargetNone;
  x -= layout_.CentreX;
  y -= layout_.CentreY;
  const int size = layout_.CheckerSize;
  for (int p = 0; p <= 25; ++p) {
    const int left = PointX(p);
    int top = 0, bottom = 0;
    if ((p >= 1 && p <= 12) || p == 25) {
      top = PointY(4, p);
      bottom = PointY(0, p) + size;
    } else {
      top = PointY(0, p);
      bottom = PointY(4, p) + size;
    }
    if (x >= left && x < left + size && y >= top && y < bottom) return p;
  }
  auto near = [&](Pair c) {
    const long long dx = x - c.X, dy = y - c.Y;
    return dx * dx + dy * dy < static_cast<long long>(size) * size;
  };
  if (near(dieCentre_[0])) return kTargetDie1;
  if (near(dieCentre_[1])) return kTargetDie2;
  if (near(cubeCentre_)) return kTargetCube;
  return kTargetNone;
}

void BoardPainter::DrawMark(std::int32_t slot) {
  (void)slot;
  const bool shown =
      (MarkTarget >= 1 && MarkTarget <= 24) || MarkTarget == kUpperTray || MarkTarget == kLowerTray;
  platform::Bitmap* image = Image();
  if (!shown || !Ready() || image == nullptr || paintBox_ == 0) return;
  const int size = layout_.CheckerSize;
  const int x = layout_.CentreX + PointX(MarkTarget);
  const int y = layout_.CentreY + PointY(0, MarkTarget);
  work_.SetSize(size, size);
  platform::Canvas scratch(work_);
  scratch.DrawPart(0, 0, *image, Rect::Sized(x, y, size, size));
  ui::DrawMasked(0, 0, MarkLegal ? assets_->MarkOk : assets_->Mark, ui::kAllColumns, 1, scratch);
  platform::Canvas box = platform::DirectDraw(paintBox_);
  box.Draw(x, y, work_);
}

void BoardPainter::ClearMark() {
  if (paintBox_ != 0) platform::RefreshWindow(paintBox_);
  MarkTarget = kNoMark;
}

// ---- The sliding checker ----

void BoardPainter::PlaySound(std::int32_t index, bool wait) { plugin::PlaySoundIndex(index, wait); }

void BoardPainter::AnimateChecker(std::int32_t slot, std::int32_t from, std::int32_t to) {
  const TGame* game = GameAt(slot);
  if (game == nullptr || !Ready() || paintBox_ == 0 || Image() == nullptr) return;
  if (!IsPoint(from) || !(IsPoint(to) || to == kBorneOff)) return;
  const int half = layout_.CheckerSize / 2;
  const Pair start{layout_.CentreX + PointX(from) + half,
                   layout_.CentreY + PointY(std::abs(game->Board[from]), from) + half};
  Pair end;
  if (to == kBorneOff) {
    const Rect slotRect = TraySlotRect(1, game->Turn);
    end = Pair{slotRect.Left, slotRect.Top};
  } else {
    const int top = std::max(std::abs(game->Board[to]) - 1, 0);
    end = Pair{layout_.CentreX + PointX(to) + half, layout_.CentreY + PointY(top, to) + half};
  }
  // The checker that slides to a bar is the one that was hit: the other colour.
  const int colour = (to == 0 || to == 25) ? -game->Turn : game->Turn;
  work_ = colour == SideWhite ? assets_->CheckerWhite : assets_->CheckerBlack;

  MoveSprite(start.X, start.Y, false);
  for (int i = 1; i <= 20; ++i)
    MoveSprite(start.X + Rounded((end.X - start.X) / 20.0 * i),
               start.Y + Rounded((end.Y - start.Y) / 20.0 * i), true);
}

void BoardPainter::MoveSprite(int x, int y, bool fromPrevious) {
  platform::Bitmap* image = Image();
  if (image == nullptr || paintBox_ == 0) return;
  const int half = layout_.CheckerSize / 2;
  const int w = work_.Width() / 2;
  const int h = work_.Height();
  const Rect shape = Rect::Sized(x - half, y - half, w, h);
  platform::Bitmap scratch;
  Rect drawn = shape;
  if (!fromPrevious) {
    const int size = layout_.CheckerSize;
    scratch.SetSize(size, size);
    platform::Canvas(scratch).CopyRect(Rect::Sized(0, 0, size, size), *image, shape);
  } else {
    drawn = shape.Union(Rect::Sized(sprite_.X - half, sprite_.Y - half, w, h));
    scratch.SetSize(drawn.Width(), drawn.Height());
    platform::Canvas(scratch).DrawPart(0, 0, *image, drawn);
  }
  platform::Canvas onScratch(scratch);
  ui::DrawMasked(shape.Left - drawn.Left, shape.Top - drawn.Top, work_, ui::kAllColumns, 1,
                 onScratch);
  platform::Canvas box = platform::DirectDraw(paintBox_);
  box.Draw(drawn.Left, drawn.Top, scratch);
  sprite_ = Pair{x, y};
  if (SpriteDrawn) SpriteDrawn();
}

}  // namespace backgammon
