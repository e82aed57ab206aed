// The dice statistics: every roll the local user sees played, counted apart for the user's
// own rolls and the opponents', kept across sessions in "Dice.dat", and the window that
// compares them with what fair dice would give.
#pragma once

#include "ui/button_x.h"
#include "ui/skin_frame.h"

#include "toolkit/form.h"
#include "toolkit/panel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// ---- The record ----

// One half of the record: 36 roll counts, (a - 1) x 6 + (b - 1) for first die a and second
// die b as rolled, then at 35 + k the runs of exactly k doubles in a row (k = 1 .. 19, a run
// still going included), then one unused integer.
using DiceHalf = std::array<std::int32_t, 56>;

inline constexpr int kDiceRunBase = 35;
inline constexpr int kDiceLongestRun = 19;
// The file holds both halves, own rolls first, as signed 32-bit little-endian integers.
inline constexpr std::size_t kDiceFileSize = 2 * 56 * 4;

// TDiceRecord holds both halves and the length of the current run of doubles of each. It is
// loaded lazily (the first roll reads the file) and written after every roll, beside and
// renamed, so a crash while saving leaves the counts of the save before.
class TDiceRecord {
 public:
  explicit TDiceRecord(std::string path) : path_(std::move(path)) {}

  // Counts one roll of the local user (own) or of an opponent and saves the record.
  void RecordRoll(int a, int b, bool own);
  // Reads the file; a missing, short, long or unreadable one starts every count at 0.
  void Load();
  // Writes the file anew; a failure is ignored and the counts in memory stay.
  void Save() const;
  bool Loaded() const { return run_[0] >= 0; }

  // The file's bytes for these counts, and the counts a file's bytes stand for (all 0 for
  // a file of the wrong size).
  static std::string Bytes(const DiceHalf& own, const DiceHalf& opponents);
  static void FromBytes(std::string_view bytes, DiceHalf& own, DiceHalf& opponents);

  DiceHalf Own{};
  DiceHalf Opponents{};
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int run_[2] = {-1, 0};  // -1: not loaded yet
};

// ---- The texts ----

// DiceTexts are what the window shows for one half (or the sum of both): the six dice lines
// and the seven doubles lines, each followed by "/", the runs of 2 to 7 doubles one per line
// (4 to 7 only when they happened), and the number of rolls. A count is written bare while
// there are no rolls, else with its share: "%d (%.2f%%)".
struct DiceTexts {
  std::string Dice;
  std::string Doubles;
  std::string Runs;
  int Rolls = 0;
};
DiceTexts MakeDiceTexts(const DiceHalf& counts);
// Palette colour 8 when the share written in a line ("... (p%)") is below `reference` (a
// fraction), 10 otherwise; a line without a share counts as 0.
int ShareColourIndex(std::string_view line, double reference);

// ---- The window ----

// TDiceDlg is "Dice Statistics", a non-modal window on the common dialog frame that stays
// on top: the tabs You, Opp and Tot choose the user's own rolls, the opponents' or both;
// PaintBoxDice and PaintBoxDoubles show the distributions, each line coloured against the
// share fair dice would give; LabelRuns the runs of doubles, LabelTotal the number of rolls.
// The paint boxes carry what they paint as their caption, so the element tree reads it.
class TDiceDlg : public toolkit::TForm {
 public:
  explicit TDiceDlg(std::string path);

  // The flow's report of a roll (not the opening roll, not a replay, not when watching).
  void RecordRoll(int a, int b, bool own);
  // The host's action 54: placed over the board when it was hidden, then shown.
  void Open();
  // Recomputes the texts of the selected tab.
  void Recompute();
  // 0 You, 1 Opp, 2 Tot.
  void SelectTab(int index);
  int SelectedTab() const { return tab_; }

  TDiceRecord Record;
  TFrame* MainFrame;
  toolkit::TPanel* CaptionPanel;
  toolkit::TPaintBox* PaintBoxcaption;
  TButtonX* MinB;
  TButtonX* CloseB;
  TButtonX* You;
  TButtonX* Opp;
  TButtonX* Tot;
  TFrame* Page;
  toolkit::TPaintBox* PaintBoxDice;
  toolkit::TPaintBox* PaintBoxDoubles;
  toolkit::TLabel* LabelRuns;
  toolkit::TLabel* LabelTotal;
  TButtonX* BClose;

 private:
  void PaintLines(toolkit::TPaintBox& box, platform::Canvas& canvas, bool doubles);

  int tab_ = 0;
};

}  // namespace ui
