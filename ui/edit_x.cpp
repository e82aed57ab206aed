/*
 * Supplies TEditX's paint hooks: the base background only without Tranparent; with a skin store,
 * selection and disabled text colours from its palette, enabled text in Font.Colour.
 */
#include "ui/edit_x.h"

#include "ui/skin_store.h"

namespace ui {

void TEditX::PaintBackground(platform::Canvas& canvas) {
  if (!Tranparent) TEdit::PaintBackground(canvas);
}

platform::Rgb TEditX::TextColour() const {
  TFImage* store = SkinStore();
  if (!store) return TEdit::TextColour();
  return EnabledInForm() ? Font.Colour : store->Colour(3);
}

std::pair<platform::Rgb, platform::Rgb> TEditX::SelectionColours() const {
  TFImage* store = SkinStore();
  if (!store) return TEdit::SelectionColours();
  return {store->Colour(5), store->Colour(6)};
}

}  // namespace ui
