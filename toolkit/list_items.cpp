/*
 * Holds what the list controls share: plain item drawing, a canvas clipped to one item, and the
 * scroll bar's geometry. ScrollThumb places the thumb for a top, and TopForThumb maps a dragged
 * thumb position back to a top through ScrollState::MaxTop.
 */
#include "toolkit/list_items.h"

#include "toolkit/rounding.h"

#include <algorithm>

namespace toolkit {

void DrawListItem(Canvas& canvas, const Rect& item, const std::string& text, bool selected,
                  Rgb background) {
  canvas.FillRect(item, selected ? kHighlight : background);
  if (selected) canvas.Font().Colour = kHighlightText;
  // Centres the text vertically: an item 16 high with text 13 high puts the text 1 pixel down.
  canvas.TextOut(item.Left + 2, item.Top + (item.Height() - canvas.TextHeight()) / 2, text);
}

Canvas ItemCanvas(Canvas& canvas, const Rect& item) {
  // Intersecting with the existing clip keeps the item's canvas inside its parent's.
  Rect clip = canvas.ClipRect().Intersect(item).Offset(canvas.OriginX(), canvas.OriginY());
  Canvas result(canvas.Target(), canvas.OriginX(), canvas.OriginY(), clip);
  result.Font() = canvas.Font();
  return result;
}

Rect ScrollThumb(const Rect& bar, const ScrollState& state) {
  if (!state.Needed()) return bar;
  // For a bar 100 high with 5 of 20 items shown: 100 * 5 / 20 = 25, which lies inside [12, 100].
  int height = std::clamp(bar.Height() * state.visible / state.count,
                          std::min(kMinThumb, bar.Height()), bar.Height());
  int travel = bar.Height() - height;
  // MaxTop is nonzero because Needed held. With a travel of 75, top 5 and MaxTop 15, the thumb
  // sits 25 pixels below the bar's top.
  int top = bar.Top + travel * std::clamp(state.top, 0, state.MaxTop()) / state.MaxTop();
  return Rect{bar.Left, top, bar.Right, top + height};
}

int TopForThumb(const Rect& bar, const ScrollState& state, int thumbTop) {
  Rect thumb = ScrollThumb(bar, state);
  int travel = bar.Height() - thumb.Height();
  if (travel <= 0) return 0;
  // Reverses ScrollThumb's placement and rounds to the nearest top.
  double share = static_cast<double>(thumbTop - bar.Top) / travel;
  return std::clamp(Rounded(share * state.MaxTop()), 0, state.MaxTop());
}

void PaintScrollBar(Canvas& canvas, const Rect& bar, const ScrollState& state) {
  canvas.FillRect(bar, Rgb{226, 226, 226});
  canvas.FillRect(Rect{bar.Left, bar.Top, bar.Left + 1, bar.Bottom}, Rgb{200, 200, 200});
  if (!state.Needed()) return;
  Rect thumb = ScrollThumb(bar, state);
  thumb = Rect{thumb.Left + 2, thumb.Top + 1, thumb.Right - 1, thumb.Bottom - 1};
  canvas.FillRect(thumb, Rgb{176, 176, 176});
  canvas.Bevel(thumb, Rgb{208, 208, 208}, Rgb{120, 120, 120});
}

}  // namespace toolkit
