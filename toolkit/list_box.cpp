/*
 * Implements the list box over three pieces of state: the items, the selected index (-1 for none)
 * and the top row shown. Changes that can alter how many rows exist or fit re-clamp the top to
 * 0..ScrollState::MaxTop, so an overflowing list leaves no empty rows below its last item. A left
 * press either works the scroll bar (paging, or starting a thumb drag that MouseMove follows until
 * MouseUp) or selects the item under the pointer. Keys compute a target index and pass it through
 * Select, which holds it to the items and scrolls it into view.
 */
#include "toolkit/list_box.h"

#include "platform/window_system.h"

#include <algorithm>
#include <cassert>

namespace toolkit {

namespace {

constexpr Rgb kListBackground{255, 255, 255};

}  // namespace

// ---- Items ----

void TListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The index is dropped only when it falls past the new end, so a kept index may now name a
  // different item.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  // Re-clamps the top because fewer items lower MaxTop: top 8 with 3 items left and 5 rows becomes
  // 0.
  SetTopIndex(top_);
  Invalidate();
}

void TListBox::AddItem(std::string item) {
  items_.push_back(std::move(item));
  Invalidate();
}

void TListBox::ClearItems() { SetItems({}); }

// ---- Selection and scrolling ----

void TListBox::SetItemIndex(int index) { Select(index); }

bool TListBox::Select(int index) {
  int count = static_cast<int>(items_.size());
  // A negative index, or any index on an empty list, becomes -1; one that is too large becomes the
  // last item, so 12 with 10 items selects 9.
  index = index < 0 || count == 0 ? -1 : std::min(index, count - 1);
  bool changed = index != itemIndex_;
  itemIndex_ = index;
  if (index >= 0) {
    // One row is assumed even when the control is too short for a whole row, so the selection then
    // becomes the top.
    int rows = std::max(VisibleRows(), 1);
    // Scrolls as little as needed, making the item the first or the last row shown: with 5 rows,
    // top 0 and index 7, the top becomes 3.
    if (index < top_) SetTopIndex(index);
    else if (index >= top_ + rows) SetTopIndex(index - rows + 1);
  }
  if (changed) Invalidate();
  return changed;
}

void TListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, State().MaxTop());
  if (index == top_) return;
  top_ = index;
  Invalidate();
}

void TListBox::SetItemHeight(int height) {
  itemHeight_ = std::max(height, 1);
  SetTopIndex(top_);
  Invalidate();
}

void TListBox::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  // Clamped directly rather than through SetTopIndex, since a new height changes VisibleRows and
  // so MaxTop.
  top_ = std::clamp(top_, 0, State().MaxTop());
}

// Two pixels go to the edge, and a partly shown row is not counted: a height of 50 with rows 16
// high gives 48 / 16 = 3.
int TListBox::VisibleRows() const { return std::max(Height() - 2, 0) / itemHeight_; }

Rect TListBox::ItemsArea() const {
  // When needed, the scroll bar takes its width off the right. The max with 1 keeps the area from
  // turning inside out on tiny controls.
  int right = Width() - 1 - (State().Needed() ? kScrollBarWidth : 0);
  return Rect{1, 1, std::max(right, 1), std::max(Height() - 1, 1)};
}

Rect TListBox::BarRect() const {
  return Rect{Width() - 1 - kScrollBarWidth, 1, Width() - 1, Height() - 1};
}

Rect TListBox::ItemRect(int index) const {
  Rect area = ItemsArea();
  // Rows above the top get negative offsets, which place them above the area.
  return Rect::Sized(area.Left, area.Top + (index - top_) * itemHeight_, area.Width(), itemHeight_);
}

int TListBox::ItemAt(int x, int y) const {
  Rect area = ItemsArea();
  if (!area.Contains(x, y)) return -1;
  // With rows 16 high, top 4 and the area's top at 1, y 40 gives 4 + 39 / 16 = 6. A point below
  // the last item gives -1.
  int index = top_ + (y - area.Top) / itemHeight_;
  return index < static_cast<int>(items_.size()) ? index : -1;
}

// ---- Painting ----

void TListBox::Paint(Canvas& canvas) {
  Rect all = ClientRect();
  Rect area = ItemsArea();
  canvas.FillRect(area, EnabledInForm() ? kListBackground : Color);
  int count = static_cast<int>(items_.size());
  // A row cut by the bottom edge is drawn too, as far as it shows.
  for (int index = top_; index < count && ItemRect(index).Top < area.Bottom; ++index) {
    Rect item = ItemRect(index);
    // Each row gets a canvas clipped to its visible part, so a row cut by the bottom edge cannot
    // draw over the frame.
    Canvas itemCanvas = ItemCanvas(canvas, item.Intersect(area));
    itemCanvas.Font().Colour = EnabledInForm() ? Font.Colour : Rgb{128, 128, 128};
    bool selected = index == itemIndex_;
    if (OnDrawItem) OnDrawItem(*this, itemCanvas, index, item, selected);
    else DrawListItem(itemCanvas, item, items_[index], selected, kListBackground);
    if (selected && focused_) {
      // The focus shows as a dotted frame around the selection.
      for (int x = item.Left; x < item.Right; x += 2) {
        itemCanvas.SetPixel(x, item.Top, kHighlightText);
        itemCanvas.SetPixel(x, item.Bottom - 1, kHighlightText);
      }
      for (int y = item.Top; y < item.Bottom; y += 2) {
        itemCanvas.SetPixel(item.Left, y, kHighlightText);
        itemCanvas.SetPixel(item.Right - 1, y, kHighlightText);
      }
    }
  }
  if (State().Needed()) PaintScrollBar(canvas, BarRect(), State());
  canvas.Bevel(all, Rgb{128, 128, 128}, Rgb{255, 255, 255});
}

// ---- Pointer and keys ----

void TListBox::MouseDown(MouseButton button, int x, int y) {
  TControl::MouseDown(button, x, y);
  if (button != MouseButton::Left) return;
  if (State().Needed() && BarRect().Contains(x, y)) {
    pressed_ = false;  // the scroll bar never clicks
    Rect thumb = ScrollThumb(BarRect(), State());
    if (thumb.Contains(x, y)) {
      dragging_ = true;
      // The pointer's offset inside the thumb, so the dragged thumb stays under the same point.
      grab_ = y - thumb.Top;
    } else {
      // A press above the thumb pages up by one screen of rows, below it pages down; SetTopIndex
      // clamps the result.
      SetTopIndex(top_ + (y < thumb.Top ? -VisibleRows() : VisibleRows()));
    }
    return;
  }
  int index = ItemAt(x, y);
  // A press on empty space below the items leaves the selection as it is.
  if (index >= 0) Select(index);
}

void TListBox::MouseMove(int x, int y) {
  TControl::MouseMove(x, y);
  // The thumb's new top is the pointer less the grab offset; TopForThumb turns it into an item
  // index.
  if (dragging_) SetTopIndex(TopForThumb(BarRect(), State(), y - grab_));
}

void TListBox::MouseUp(MouseButton button, int x, int y) {
  // Cleared before the base call for any button, so releasing any button ends a drag.
  dragging_ = false;
  TControl::MouseUp(button, x, y);
}

void TListBox::DblClick(int x, int y) {
  // Double clicks on the bar are swallowed, so fast paging does not reach OnDblClick.
  if (State().Needed() && BarRect().Contains(x, y)) return;
  TControl::DblClick(x, y);
}

bool TListBox::KeyDown(int key, std::uint8_t) {
  namespace keys = platform::keys;
  int count = static_cast<int>(items_.size());
  int rows = std::max(VisibleRows(), 1);
  int index = itemIndex_;
  switch (key) {
    // With nothing selected (-1), Up gives 0 and Down gives 0. Down and PageDown may run past the
    // end, and Select holds them to the last item.
    case keys::Up: index = std::max(itemIndex_ - 1, 0); break;
    case keys::Down: index = itemIndex_ + 1; break;
    case keys::PageUp: index = std::max(itemIndex_ - rows + 1, 0); break;
    case keys::PageDown: index = std::max(itemIndex_, 0) + rows - 1; break;
    case keys::Home: index = 0; break;
    case keys::End: index = count - 1; break;
    default: return false;
  }
  // Click follows only a real change, so End on the last item does nothing, yet the key still
  // counts as handled.
  if (count > 0 && Select(index)) Click();
  return true;
}

void TListBox::FocusChanged(bool focused) {
  focused_ = focused;
  Invalidate();
}

}  // namespace toolkit
