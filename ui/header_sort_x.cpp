/*
 * Implements the header: sections_ holds the widths, offset_ shifts them all left, and SectionLeft
 * derives every position from both. Paint bevels each section, fills after the last, and draws
 * arrow areas over both ends while the sections overflow. A left press scrolls on an arrow or
 * starts a resize at a border; moves resize, and a release that resized nothing picks the sort
 * column.
 */
#include "ui/header_sort_x.h"

#include "toolkit/list_items.h"

#include <algorithm>

namespace ui {

using platform::Rect;

namespace {

constexpr int kGrip = 3;
constexpr int kMinSection = 8;
constexpr int kArrowWidth = 12;
constexpr int kScrollStep = 16;

Rgb PaletteOr(int n, Rgb fallback) {
  TFImage* store = SkinStore();
  // The palette is used only when the store's BgSet is not empty; otherwise the given fallback.
  return store && !store->BgSet.Empty() ? store->Colour(n) : fallback;
}

// A small triangle pointing left or right, centred in `area`.
void PaintArrow(platform::Canvas& canvas, const Rect& area, bool left, Rgb colour) {
  const int midY = area.Top + area.Height() / 2, midX = area.Left + area.Width() / 2;
  for (int i = 0; i < 4; ++i) {
    // Four columns growing by two pixels each toward the base: a left arrow runs from its tip at
    // midX - 2 to its base at midX + 1, a right one the other way.
    const int x = left ? midX - 2 + i : midX + 1 - i;
    canvas.Line(x, midY - i, x, midY + i + 1, colour);
  }
}

}  // namespace

void THeaderSortX::SetSections(std::vector<HeaderSection> sections) {
  sections_ = std::move(sections);
  // New sections start unscrolled.
  offset_ = 0;
  Invalidate();
}

void THeaderSortX::SetSectionWidth(int index, int width) {
  if (index < 0 || index >= static_cast<int>(sections_.size())) return;
  width = std::max(width, kMinSection);
  if (sections_[index].Width == width) return;
  sections_[index].Width = width;
  // Once the sections fit again, the scroll is dropped so none stay hidden past the left edge.
  if (!Scrolls()) offset_ = 0;
  Invalidate();
  if (OnSectionResize) OnSectionResize(*this, index, width);
}

int THeaderSortX::TotalWidth() const {
  int total = 0;
  for (const HeaderSection& section : sections_) total += section.Width;
  return total;
}

int THeaderSortX::SectionLeft(int index) const {
  int left = -offset_;
  for (int i = 0; i < index && i < static_cast<int>(sections_.size()); ++i)
    left += sections_[i].Width;
  return left;
}

int THeaderSortX::BorderAt(int x) const {
  // Searched from the last border, so where grips overlap (sections under 7 pixels wide, possible
  // through SetSections) the later border wins.
  for (int i = static_cast<int>(sections_.size()) - 1; i >= 0; --i) {
    const int border = SectionLeft(i + 1);
    if (x >= border - kGrip && x <= border + kGrip) return i;
  }
  return -1;
}

// ---- Painting ----

void THeaderSortX::Paint(platform::Canvas& canvas) {
  TFImage* store = SkinStore();
  const Rect all = ClientRect();
  if (store && !store->IBack.Empty()) canvas.Tile(all, store->IBack);
  else canvas.FillRect(all, Color);
  const Rgb light = PaletteOr(kBorder2, Rgb{255, 255, 255});
  const Rgb dark = PaletteOr(kBorder1, Rgb{128, 128, 128});
  const Rgb text = PaletteOr(1, Rgb{0, 0, 0});
  canvas.Font() = Font;
  canvas.Font().Colour = text;
  for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
    const Rect section = Rect::Sized(SectionLeft(i), 0, sections_[i].Width, Height());
    canvas.Bevel(section, light, dark);
    platform::Canvas inside = toolkit::ItemCanvas(canvas, section);
    inside.Font() = canvas.Font();
    inside.TextOut(section.Left + 4, (Height() - inside.TextHeight()) / 2, sections_[i].Text);
  }
  const int end = SectionLeft(static_cast<int>(sections_.size()));
  if (end < Width()) canvas.Bevel(Rect{end, 0, Width(), Height()}, light, dark);
  if (Scrolls()) {
    for (bool left : {true, false}) {
      const Rect arrow = left ? Rect{0, 0, kArrowWidth, Height()}
                              : Rect{Width() - kArrowWidth, 0, Width(), Height()};
      if (store && !store->IBack.Empty()) canvas.Tile(arrow, store->IBack);
      else canvas.FillRect(arrow, Color);
      canvas.Bevel(arrow, light, dark);
      PaintArrow(canvas, arrow, left, text);
    }
  }
}

// ---- Pointer ----

void THeaderSortX::MouseDown(toolkit::MouseButton button, int x, int y) {
  TControl::MouseDown(button, x, y);
  if (button != toolkit::MouseButton::Left) return;
  if (Scrolls() && (x < kArrowWidth || x >= Width() - kArrowWidth)) {
    pressed_ = false;
    // The far limit leaves room for both arrows: 500 pixels of sections in a 300-pixel header
    // scroll from 0 to 224 in steps of 16.
    const int most = TotalWidth() - Width() + 2 * kArrowWidth;
    const int offset =
        std::clamp(offset_ + (x < kArrowWidth ? -kScrollStep : kScrollStep), 0, most);
    if (offset == offset_) return;
    offset_ = offset;
    Invalidate();
    if (OnScroll) OnScroll(*this);
    return;
  }
  resizing_ = BorderAt(x);
  if (resizing_ >= 0) {
    pressed_ = false;  // a resize is no click
    grabX_ = x;
    grabWidth_ = sections_[resizing_].Width;
  }
}

void THeaderSortX::MouseMove(int x, int y) {
  TControl::MouseMove(x, y);
  // Width is the grab-time width plus the whole drag, so clamping never accumulates: from 60, 55
  // pixels left gives 8, then 20 left gives 40.
  if (resizing_ >= 0) SetSectionWidth(resizing_, grabWidth_ + x - grabX_);
}

void THeaderSortX::MouseUp(toolkit::MouseButton button, int x, int y) {
  // Read before resizing_ is cleared, so a drag that resized never counts as a click.
  const bool clicked = pressed_ && resizing_ < 0 && ClientRect().Contains(x, y);
  resizing_ = -1;
  TControl::MouseUp(button, x, y);
  if (!clicked || NoSort) return;
  for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
    // Each section spans [SectionLeft(i), SectionLeft(i + 1)); a release beyond the last section
    // leaves the sort column as it was.
    if (x >= SectionLeft(i) && x < SectionLeft(i + 1)) sortColumn_ = i;
  }
}

}  // namespace ui
