/*
 * Finds the picture sets a folder holds and builds the options dialogs' choosers. PictureSetNames
 * turns matching file names into set names for SetChoices. AddValueChooser places a combo behind a
 * framed label with an arrow button beside it. Clicks on the label or the arrow open the combo's
 * list, and a chosen item is copied back into the label.
 */
#include "ui/value_chooser.h"

#include "ui/list_items_x.h"

#include "platform/ascii.h"
#include "platform/paths.h"
#include "toolkit/form.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         platform::SameIgnoringCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         platform::SameIgnoringCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

std::vector<std::string> PictureSetNames(std::string_view folder, std::string_view prefix,
                                         std::string_view extension) {
  const std::string ending = "." + std::string(extension);
  std::vector<std::string> files;
  std::error_code error;
  std::filesystem::directory_iterator entries(platform::NativePath(folder), error);
  // Iteration stops at the first error, so an unreadable folder or entry ends the list with what
  // was found so far.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    // The size check also guarantees that the substr calls below stay in range.
    if (!entries->is_regular_file(error) || name.size() < prefix.size() + ending.size() ||
        !StartsWithNoCase(name, prefix) || !EndsWithNoCase(name, ending))
      continue;
    files.push_back(name);
  }
  // Sorting on lower-cased copies orders the sets without regard to case.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    return platform::LowerAscii(a) < platform::LowerAscii(b);
  });
  std::vector<std::string> names;
  for (const std::string& file : files)
    names.push_back(file.substr(prefix.size(), file.find('.') - prefix.size()));
  return names;
}

void ValueChooser::Open() const {
  if (Combo->Items().empty()) return;
  if (toolkit::TForm* form = Combo->Form()) form->SetFocusTo(Combo);
  Combo->SetDroppedDown(true);
}

void ValueChooser::SetChoices(std::vector<std::string> names) const {
  Combo->SetItems(std::move(names));
  // The combo's text is set to the label's caption, so replacing the list does not change the
  // value shown.
  Combo->SetText(Value->Caption());
}

void ValueChooser::ColourValue() const {
  if (TFImage* store = SkinStore()) Value->Font.Colour = store->SkinItemColour(7);
  // The label is repainted even without a store, keeping its current colour.
  Value->Invalidate();
}

ValueChooser AddValueChooser(toolkit::TControl& parent, const std::string& comboName,
                             const std::string& valueName, const std::string& arrowName,
                             const platform::Rect& where) {
  // The arrow is a square as tall as `where`, and the box leaves a 2-pixel gap before it: a 120 by
  // 20 area gives a 98-wide box and an arrow at Right - 20.
  const int arrowSide = where.Height();
  const int boxWidth = where.Width() - arrowSide - 2;
  ValueChooser chooser;
  // Behind the frame: only its list is ever seen.
  chooser.Combo = &parent.Add<toolkit::TComboBox>(comboName);
  chooser.Combo->SetBounds(where.Left, where.Top, boxWidth, where.Height());
  chooser.Combo->OnDrawItem = [](toolkit::TComboBox& combo, platform::Canvas& canvas, int index,
                                 const platform::Rect& rect, bool selected) {
    DrawSkinnedItem(canvas, rect, combo.Items()[index], selected, rect.Top);
  };
  chooser.Box = &parent.Add<TFrame>(valueName + "Box");
  chooser.Box->Transparent = true;
  chooser.Box->BevelWidth = 1;
  chooser.Box->Framed = true;
  chooser.Box->SetBounds(where.Left, where.Top, boxWidth, where.Height());
  chooser.Value = &chooser.Box->Add<toolkit::TLabel>(valueName);
  chooser.Value->CenterVertically = true;
  chooser.Value->SetBounds(4, 1, boxWidth - 8, where.Height() - 2);
  chooser.Arrow = &parent.Add<TButtonX>(arrowName);
  chooser.Arrow->Layer = 103;
  chooser.Arrow->LayerAlpha = 0;
  chooser.Arrow->SetBounds(where.Right - arrowSide, where.Top, arrowSide, arrowSide);

  // The handlers capture a copy of the chooser's pointers, so they keep working after the returned
  // value goes out of scope.
  const ValueChooser open = chooser;
  chooser.Value->OnClick = [open](toolkit::TControl&) { open.Open(); };
  chooser.Arrow->OnClick = [open](toolkit::TControl&) { open.Open(); };
  auto copy = [label = chooser.Value](toolkit::TComboBox& combo) {
    // A choice is copied only when an item is selected; text typed without a selection leaves the
    // label alone.
    if (combo.ItemIndex() >= 0) label->SetCaption(combo.Text());
  };
  chooser.Combo->OnChange = copy;
  chooser.Combo->OnClick = [copy](toolkit::TControl& control) {
    // The cast holds because this handler is attached only to the combo.
    copy(static_cast<toolkit::TComboBox&>(control));
  };
  return chooser;
}

}  // namespace ui
