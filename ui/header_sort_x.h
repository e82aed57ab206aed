// The plug-ins' list header: sections of text whose widths the user drags.
#pragma once

#include "ui/skin_store.h"

#include "toolkit/control.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// ---- Headers ----

// HeaderSection is one column of a header: its width in pixels and its text.
struct HeaderSection {
  int Width = 0;
  std::string Text;
};

// THeaderSortX draws its sections side by side on the IBack texture, each raised in the
// border colours with its text in palette colour 1. A press within 3 pixels of a section's
// right border and a drag resize that section (never below 8 pixels) and report it through
// OnSectionResize at every step, so the list below follows at once. A click on a section
// makes it the sort column unless NoSort is set. When the sections are wider than the
// header, arrow areas at both ends scroll them.
class THeaderSortX : public toolkit::TControl {
 public:
  using TControl::TControl;
  std::string ClassName() const override { return "THeaderSortX"; }
  void Paint(platform::Canvas& canvas) override;
  void MouseDown(toolkit::MouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseUp(toolkit::MouseButton button, int x, int y) override;

  void SetSections(std::vector<HeaderSection> sections);
  const std::vector<HeaderSection>& Sections() const { return sections_; }
  void SetSectionWidth(int index, int width);
  // The section whose right border lies within 3 pixels of x, or -1.
  int BorderAt(int x) const;
  // Where section `index` starts (control coordinates, scrolling included).
  int SectionLeft(int index) const;
  int SortColumn() const { return sortColumn_; }
  // How far the sections are scrolled to the left.
  int ScrollOffset() const { return offset_; }

  bool NoSort = false;
  std::function<void(THeaderSortX&, int index, int width)> OnSectionResize;
  // The sections were scrolled by the arrows.
  std::function<void(THeaderSortX&)> OnScroll;

 private:
  int TotalWidth() const;
  bool Scrolls() const { return TotalWidth() > Width(); }

  std::vector<HeaderSection> sections_;
  int sortColumn_ = -1;
  int offset_ = 0;
  int resizing_ = -1;
  int grabX_ = 0;
  int grabWidth_ = 0;
};

}  // namespace ui
