// BoardPainter: the backgammon board drawn into the host's board image, and the transient
// drawings (the move-help mark, a sliding checker) on the paint box above it.
#pragma once

#include "backgammon/board_view.h"
#include "backgammon/game_dlg.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

#include <array>
#include <cstdint>
#include <functional>

namespace backgammon {

struct TGame;

// ---- Target codes ----

inline constexpr int kTargetNone = -1;
inline constexpr int kTargetDie1 = 101;
inline constexpr int kTargetDie2 = 102;
inline constexpr int kTargetCube = 200;
inline constexpr int kNoMark = -100;
inline constexpr int kBorneOff = 100;  // a checker borne off, for MarkDirty and AnimateChecker
inline constexpr int kUpperTray = 50;  // the bear-off columns, where the mark for bearing off shows
inline constexpr int kLowerTray = -50;

// ---- The painter ----

// BoardPainter is the board view of the plug-in. Every position is computed from the centre
// of the board image in one floating-point Unit, so the board scales with the host window.
// Painting is incremental: what changes marks rectangles dirty and a paint redraws only what
// meets them, clipped to them, so a partial paint gives exactly the pixels of a full one and
// a dirty column never needs to spread to the neighbours whose checkers reach into it.
// Thumbnails paint into a bitmap of their own, centred on it. Without a loaded picture set,
// or before the host handed over its controls, painting does nothing.
class BoardPainter final : public BoardView {
 public:
  struct Pair {
    int X = 0;
    int Y = 0;
    bool operator==(const Pair&) const = default;
  };

  // ---- Set-up (Init3D, Clear3D) ----
  // The host's image control and the paint box over it; 0 for none.
  void Attach(platform::WindowId image, platform::WindowId paintBox);
  void SetLayout(const BoardLayout& layout) { layout_ = layout; }
  // The picture set; not owned, it must outlive its use.
  void SetAssets(TGameDLg* assets) { assets_ = assets; }
  // Forgets controls, pictures and transient state.
  void Release();

  // ---- The board view ----
  void PaintBoard(std::int32_t slot, std::int32_t full) override {
    PaintBoard(slot, full, nullptr);
  }
  // With a target the bitmap is painted whole, centred on its own centre.
  void PaintBoard(std::int32_t slot, std::int32_t full, platform::Bitmap* target);
  void MarkDirty(std::int32_t slot, std::int32_t point) override;
  void MarkDiceDirty(std::int32_t slot, std::int32_t die) override;
  void AnimateChecker(std::int32_t slot, std::int32_t from, std::int32_t to) override;
  // Through the plug-in's sound list, which honours the Sound setting.
  void PlaySound(std::int32_t index, bool wait) override;

  // ---- Pointer and mark ----
  // A paint box position as a target code: 0..25 a point or bar, 101 and 102 the dice,
  // 200 the cube, -1 nothing (the trays included).
  int HitTest(std::int32_t slot, int x, int y) const;
  void DrawMark(std::int32_t slot);
  void ClearMark();
  int MarkTarget = kNoMark;  // 1..24, 50 or -50 where the mark shows; -100 for none
  bool MarkLegal = false;

  // ---- The sliding checker ----
  // Draws the sprite held in the work bitmap centred at (x, y) of the paint box; from the
  // previous position the old place is restored in the same draw.
  void MoveSprite(int x, int y, bool fromPrevious);
  // Called after every sprite draw, for whoever watches the slide frame by frame.
  std::function<void()> SpriteDrawn;

  // ---- Geometry (offsets from the centre; rectangles in image coordinates) ----
  int PointX(int point, bool ignoreInvert = false) const;
  int PointY(int index, int point) const;
  platform::Rect CheckerRect(int point, int index) const;
  platform::Rect ColumnRect(int point) const;
  platform::Rect TraySlotRect(int k, int side) const;
  platform::Rect TrayRect(int side) const;

  // ---- State ----
  const BoardLayout& Layout() const { return layout_; }
  const platform::Rect& DirtyRect() const { return dirty_; }
  Pair DieCentre(int die) const { return dieCentre_[die == 2 ? 1 : 0]; }
  Pair CubeCentre() const { return cubeCentre_; }
  Pair SpritePosition() const { return sprite_; }
  bool Ready() const { return assets_ != nullptr && assets_->Loaded() && layout_.Zoom > 0; }

 private:
  int Invert() const;
  platform::Rect CheckerRectAt(int point, int index, Pair centre) const;
  void PaintCheckers(const TGame& game, platform::Canvas& canvas, Pair centre) const;
  void PaintTrays(const TGame& game, platform::Canvas& canvas, Pair centre) const;
  void PaintDice(const TGame& game, platform::Canvas& canvas, Pair centre);
  void DrawDie(int die, int value, int x, double opacity, platform::Canvas& canvas, int y,
               Pair centre);
  void DrawCube(int level, Pair centre, double opacity, platform::Canvas& canvas);
  platform::Bitmap* Image() const;

  BoardLayout layout_;
  TGameDLg* assets_ = nullptr;
  platform::WindowId image_ = 0;
  platform::WindowId paintBox_ = 0;
  platform::Rect dirty_;
  std::array<Pair, 2> dieCentre_{Pair{-1000, -1000}, Pair{-1000, -1000}};
  Pair cubeCentre_;
  platform::Bitmap work_;  // the sprite, and the scratch of DrawMark
  Pair sprite_;
};

}  // namespace backgammon
