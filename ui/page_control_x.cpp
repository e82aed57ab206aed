/*
 * Skins the page control. Each tab is made as a TButtonX with image type 4 in button group 1, and
 * is marked by its selected state. The face is the IBack texture between light top and left lines
 * and dark right and bottom lines. Without a store or an IBack texture, the plain face is painted.
 */
#include "ui/page_control_x.h"

namespace ui {

using platform::Rect;

toolkit::TControl& TPageControlX::CreateTab(const std::string& name, const std::string& caption) {
  TButtonX& tab = Add<TButtonX>(name);
  tab.ImageType = 4;
  tab.Group = 1;
  tab.SetCaption(caption);
  return tab;
}

// Tabs that are not TButtonX stay unmarked.
void TPageControlX::MarkTab(toolkit::TControl& tab, bool selected) {
  if (auto* button = dynamic_cast<TButtonX*>(&tab)) button->SetSelected(selected);
}

void TPageControlX::PaintFace(platform::Canvas& canvas, const Rect& body, const Rect& tab) {
  TFImage* store = SkinStore();
  if (!store || store->IBack.Empty()) return TPageControl::PaintFace(canvas, body, tab);
  // With tabs hidden, the skinned face paints nothing, not even the texture.
  if (!ShowTabs()) return;
  canvas.Tile(body, store->IBack);
  // Light is border colour 2 and dark is border colour 1. The dark lines are drawn last, so they
  // win at the top-right and bottom-left corners.
  Rgb light = store->Colour(kBorder2), dark = store->Colour(kBorder1);
  canvas.FillRect(Rect{body.Left, body.Top, body.Right, body.Top + 1}, light);
  canvas.FillRect(Rect{body.Left, body.Top, body.Left + 1, body.Bottom}, light);
  canvas.FillRect(Rect{body.Right - 1, body.Top, body.Right, body.Bottom}, dark);
  canvas.FillRect(Rect{body.Left, body.Bottom - 1, body.Right, body.Bottom}, dark);
  // The selected tab opens into the page: its texture runs on over the top line.
  if (!tab.Empty())
    canvas.Tile(Rect{tab.Left + 1, body.Top, tab.Right - 1, body.Top + 1}, store->IBack);
}

}  // namespace ui
