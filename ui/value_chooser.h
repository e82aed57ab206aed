// The options dialogs' choosers: a value shown in a label, chosen from a drop-down list of
// the picture sets the host installation holds.
#pragma once

#include "ui/button_x.h"
#include "ui/skin_frame.h"

#include "toolkit/combo_box.h"
#include "toolkit/panel.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// ---- Picture sets on disk ----

// The sets a folder offers: every file whose name starts with `prefix` and ends with "." +
// `extension` (both without regard to case, as the host's file system matches them), named
// by the file name up to its first "." with the prefix removed, in the order the host's file
// system lists them (by name, without regard to case). A folder that cannot be read offers
// none.
std::vector<std::string> PictureSetNames(std::string_view folder, std::string_view prefix,
                                         std::string_view extension);

// ---- Choosers ----

// ValueChooser is a value label in a lowered frame with an arrow button (layer 103) at its
// right; the combo box of the choices lies hidden behind the frame, so its list drops down
// below it. Clicking the label or the arrow opens the list, when it has items, and focuses
// the combo; choosing an item copies its text into the label, which keeps the value.
struct ValueChooser {
  toolkit::TComboBox* Combo = nullptr;
  TFrame* Box = nullptr;
  toolkit::TLabel* Value = nullptr;
  TButtonX* Arrow = nullptr;

  // Drops the list down (nothing when it is empty) and focuses the combo.
  void Open() const;
  // Fills the list; the value label keeps what it shows.
  void SetChoices(std::vector<std::string> names) const;
  // Writes the value in the skin's list text colour (skin item 7), as the dialog is shown.
  void ColourValue() const;
};
// Adds a chooser in `where` of `parent`: the combo `comboName`, the label `valueName` and the
// arrow `arrowName`. The items are drawn as the plug-ins' lists draw theirs.
ValueChooser AddValueChooser(toolkit::TControl& parent, const std::string& comboName,
                             const std::string& valueName, const std::string& arrowName,
                             const platform::Rect& where);

}  // namespace ui
