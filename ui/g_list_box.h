// The plug-ins' textured list: items over the skin's list texture, scrolling with it, and a
// skinned scroll bar of its own.
#pragma once

#include "ui/skin_frame.h"

#include "toolkit/control.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// ---- Lists ----

// Width of the skinned scroll bar: the system's scroll bar and two pixels of frame.
inline constexpr int kGListBarWidth = 19;
inline constexpr int kGListThumbHeight = 30;

// TGListBox shows its items in rows ItemHeight pixels high from TopIndex on. With Texture
// each row lies over the IList texture, tiled as if the list were one long picture, so the
// texture scrolls with the items; the selected row is filled with skin item colour 5 and
// written in item colour 6, the others in item colour 7. OnDrawItem, when set, writes a row's
// text over that background (the canvas already in the row's text colour). While there are
// more items than rows, a framed, textured panel (Bar) at the right holds a thumb (Thumb)
// 30 pixels high: dragging the thumb scrolls, a press beside it pages. A press on a row
// selects it. Painting can be switched off while the items are replaced.
class TGListBox : public toolkit::TControl {
 public:
  TGListBox(toolkit::TControl* parent, std::string name);
  std::string ClassName() const override { return "TGListBox"; }
  void Paint(platform::Canvas& canvas) override;
  void MouseDown(toolkit::MouseButton button, int x, int y) override;
  void SetBounds(int left, int top, int width, int height) override;

  // ---- Items ----
  const std::vector<std::string>& Items() const { return items_; }
  // Replaces the items; the top stays where it was (as far as the items reach), the
  // selection when it still names an item.
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  // Selects an item (held to the items; -1 none) and scrolls it into view.
  void SetItemIndex(int index);
  int TopIndex() const { return top_; }
  void SetTopIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  int VisibleRows() const;
  // The rectangle of row `index` (control coordinates).
  platform::Rect ItemRect(int index) const;
  int ItemAt(int x, int y) const;

  // ---- Painting ----
  // Off, the list draws nothing new until switched on again (which repaints it).
  void SetPainting(bool on);
  bool Painting() const { return painting_; }

  bool Texture = true;
  std::function<void(TGListBox&, platform::Canvas&, int index, const platform::Rect& rect)>
      OnDrawItem;
  TFrame* Bar;
  TFrame* Thumb;

 private:
  bool BarNeeded() const;
  int MaxTop() const;
  void PlaceBar();

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int top_ = 0;
  int itemHeight_ = 16;
  bool painting_ = true;
  int grab_ = -1;  // where the thumb was taken, while it is dragged
};

}  // namespace ui
