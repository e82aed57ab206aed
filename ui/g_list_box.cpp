/*
 * Implements the textured list: items_, top_ and itemHeight_ place every row, and each setter
 * clamps top_ to MaxTop, repositions Bar and Thumb through PlaceBar and repaints only while
 * painting_ is on. Paint tiles the list texture shifted with top_ and then draws the visible rows.
 * A press on a row selects it, a press on Bar pages, and dragging Thumb maps its position back to
 * a top index, the inverse of PlaceBar's mapping.
 */
#include "ui/g_list_box.h"

#include "ui/list_items_x.h"

#include "toolkit/list_items.h"

#include <algorithm>

namespace ui {

using platform::Rect;

TGListBox::TGListBox(toolkit::TControl* parent, std::string name)
    : TControl(parent, std::move(name)) {
  Bar = &Add<TFrame>(Name + "Bar");
  Bar->Transparent = true;
  Bar->BevelWidth = 1;
  Bar->Framed = true;
  Thumb = &Bar->Add<TFrame>(Name + "Thumb");
  Thumb->BevelWidth = 2;
  Thumb->Framed = true;
  Thumb->Lowered = false;
  Bar->OnMouseDown = [this](toolkit::TControl&, toolkit::MouseButton button, int, int y) {
    if (button != toolkit::MouseButton::Left) return;
    // A page keeps one row of overlap: 10 visible rows page by 9, and one row still moves by 1.
    const int page = std::max(VisibleRows() - 1, 1);
    SetTopIndex(top_ + (y < Thumb->Top() ? -page : page));
  };
  Thumb->OnMouseDown = [this](toolkit::TControl&, toolkit::MouseButton button, int, int y) {
    // grab_ holds the press's y inside the thumb; each move compares the pointer with it, and a
    // release sets it back to -1.
    if (button == toolkit::MouseButton::Left) grab_ = y;
  };
  Thumb->OnMouseMove = [this](toolkit::TControl&, int, int y) {
    if (grab_ < 0) return;
    const int travel = Bar->Height() - 2 - kGListThumbHeight;
    if (travel <= 0) return;
    // Thumb->Top() - 1 is the thumb's offset inside the bar's one-pixel frame, shifted by the
    // pointer's travel since the grab.
    const int thumbTop = std::clamp(Thumb->Top() - 1 + y - grab_, 0, travel);
    // Rounds to the nearest index: travel 168, MaxTop 10 and the thumb at 100 give (1000 + 84) /
    // 168 = 6.
    SetTopIndex((thumbTop * MaxTop() + travel / 2) / travel);
  };
  Thumb->OnMouseUp = [this](toolkit::TControl&, toolkit::MouseButton, int, int) { grab_ = -1; };
  PlaceBar();
}

// ---- Items ----

void TGListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  top_ = std::clamp(top_, 0, MaxTop());
  PlaceBar();
  if (painting_) Invalidate();
}

void TGListBox::SetItemIndex(int index) {
  const int count = static_cast<int>(items_.size());
  // Out-of-range indexes are clamped: 50 among 20 items selects 19; any negative index, or an
  // empty list, selects none.
  itemIndex_ = index < 0 || count == 0 ? -1 : std::min(index, count - 1);
  if (itemIndex_ >= 0) {
    const int rows = std::max(VisibleRows(), 1);
    // Scrolls only as far as needed: an item above becomes the top row, one below becomes the
    // bottom row.
    if (itemIndex_ < top_) top_ = itemIndex_;
    else if (itemIndex_ >= top_ + rows) top_ = itemIndex_ - rows + 1;
    top_ = std::clamp(top_, 0, MaxTop());
  }
  PlaceBar();
  if (painting_) Invalidate();
}

void TGListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, MaxTop());
  if (index == top_) return;
  top_ = index;
  PlaceBar();
  if (painting_) Invalidate();
}

void TGListBox::SetItemHeight(int height) {
  itemHeight_ = std::max(height, 1);
  top_ = std::clamp(top_, 0, MaxTop());
  PlaceBar();
  if (painting_) Invalidate();
}

void TGListBox::SetPainting(bool on) {
  painting_ = on;
  if (on) {
    Invalidate();
    Bar->Invalidate();
    Thumb->Invalidate();
  }
}

// Only whole rows count: 100 pixels of 16-pixel rows give 6.
int TGListBox::VisibleRows() const { return Height() / itemHeight_; }

bool TGListBox::BarNeeded() const {
  return static_cast<int>(items_.size()) > VisibleRows() && VisibleRows() > 0;
}

int TGListBox::MaxTop() const {
  return std::max(static_cast<int>(items_.size()) - VisibleRows(), 0);
}

Rect TGListBox::ItemRect(int index) const {
  const int width = Width() - (BarNeeded() ? kGListBarWidth : 0);
  // Rows above top_ get negative tops; the width leaves room for the bar only while it shows.
  return Rect::Sized(0, (index - top_) * itemHeight_, std::max(width, 0), itemHeight_);
}

int TGListBox::ItemAt(int x, int y) const {
  // The right limit is the rows' width, so presses on the bar, or below the last item, give -1.
  if (x < 0 || y < 0 || x >= ItemRect(top_).Right || y >= Height()) return -1;
  const int index = top_ + y / itemHeight_;
  return index < static_cast<int>(items_.size()) ? index : -1;
}

void TGListBox::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  top_ = std::clamp(top_, 0, MaxTop());
  PlaceBar();
}

void TGListBox::PlaceBar() {
  Bar->SetVisible(BarNeeded());
  Bar->SetBounds(Width() - kGListBarWidth, 0, kGListBarWidth, Height());
  const int travel = std::max(Height() - 2 - kGListThumbHeight, 0);
  const int max = MaxTop();
  // top_ maps linearly onto the travel: height 200 leaves 168, and top_ 6 of MaxTop 10 puts the
  // thumb at 1 + 100.
  Thumb->SetBounds(1, 1 + (max > 0 ? travel * top_ / max : 0), kGListBarWidth - 2,
                   std::min(kGListThumbHeight, std::max(Height() - 2, 0)));
}

// ---- Painting and the pointer ----

void TGListBox::Paint(platform::Canvas& canvas) {
  TFImage* store = SkinStore();
  const Rect rows = Rect{0, 0, ItemRect(top_).Right, Height()};
  const bool textured = Texture && store && !store->IList.Empty();
  // Where the first item would lie: the texture is tiled from there, so it moves with them.
  const int listTop = -top_ * itemHeight_;
  if (textured) canvas.Tile(rows, store->IList, -(canvas.OriginY() + listTop));
  else canvas.FillRect(rows, Rgb{255, 255, 255});
  const int count = static_cast<int>(items_.size());
  for (int index = top_; index < count && ItemRect(index).Top < rows.Bottom; ++index) {
    const Rect item = ItemRect(index);
    platform::Canvas itemCanvas = toolkit::ItemCanvas(canvas, item.Intersect(rows));
    itemCanvas.Font() = Font;
    const bool selected = index == itemIndex_;
    if (textured || selected) DrawSkinnedItem(itemCanvas, item, {}, selected, listTop);
    Rgb text = selected ? toolkit::kHighlightText : Font.Colour;
    // Any skin store overrides both text colours, even with the texture off.
    if (store) text = store->SkinItemColour(selected ? 6 : 7);
    itemCanvas.Font().Colour = text;
    if (OnDrawItem) {
      OnDrawItem(*this, itemCanvas, index, item);
    } else {
      itemCanvas.TextOut(item.Left + 2, item.Top + (item.Height() - itemCanvas.TextHeight()) / 2,
                         items_[index]);
    }
  }
}

void TGListBox::MouseDown(toolkit::MouseButton button, int x, int y) {
  TControl::MouseDown(button, x, y);
  if (button != toolkit::MouseButton::Left) return;
  const int index = ItemAt(x, y);
  if (index >= 0) SetItemIndex(index);
}

}  // namespace ui
