/*
 * Keeps the dice statistics and shows them. TDiceRecord counts each roll into the own or
 * opponents' half, follows runs of doubles, and saves both halves as little-endian 32-bit integers
 * after each roll; Load resets the runs and reads the file back. MakeDiceTexts turns one half, or
 * the sum of both, into the texts of the three columns, and ShareColourIndex colours a line by its
 * share. TDiceDlg builds the window and keeps the selected tab; Recompute puts fresh texts into
 * the paint boxes' captions, which PaintLines splits on '/' and draws.
 */
#include "ui/dlg_dice.h"

#include "ui/dlg_message_g.h"

#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace ui {

namespace {

constexpr int kWidth = 466;
constexpr int kHeight = 272;
constexpr int kTabTop = 32;
constexpr int kTabWidth = 120;
constexpr int kTabHeight = 24;
constexpr int kLinesFontSize = 9;
constexpr int kButtonHeight = 31;

// The share is left out while no roll was counted; Value(5, 60, 8.333) gives "5 (8.33%)".
std::string Value(int count, int rolls, double percent) {
  char text[64];
  if (rolls == 0) std::snprintf(text, sizeof text, "%d", count);
  else std::snprintf(text, sizeof text, "%d (%.2f%%)", count, percent);
  return text;
}

// First die a, second die b: RollCount(c, 3, 5) reads counts[2 * 6 + 4], slot 16.
int RollCount(const DiceHalf& counts, int a, int b) { return counts[(a - 1) * 6 + (b - 1)]; }

// Falls back to the given colour when SkinStore() gives null.
Rgb SkinColour(int index, Rgb fallback) {
  TFImage* store = SkinStore();
  return store ? store->Colour(index) : fallback;
}

toolkit::TLabel& AddLabel(toolkit::TControl& parent, const std::string& name,
                          std::string_view caption, int left, int top, int width, int height) {
  auto& label = parent.Add<toolkit::TLabel>(name);
  label.SetCaption(caption);
  label.SetBounds(left, top, width, height);
  return label;
}

}  // namespace

// ---- The record ----

std::string TDiceRecord::Bytes(const DiceHalf& own, const DiceHalf& opponents) {
  std::string bytes;
  bytes.reserve(kDiceFileSize);
  // Own half first, then opponents'; each integer goes out low byte first, so 258 becomes bytes 2,
  // 1, 0, 0.
  for (const DiceHalf* half : {&own, &opponents}) {
    for (std::int32_t value : *half) {
      auto bits = static_cast<std::uint32_t>(value);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(bits >> shift));
    }
  }
  return bytes;
}

void TDiceRecord::FromBytes(std::string_view bytes, DiceHalf& own, DiceHalf& opponents) {
  own.fill(0);
  opponents.fill(0);
  // A short or long file is no record of ours (a crash of an old in-place write, another
  // program's file): its numbers would only mislead.
  if (bytes.size() != kDiceFileSize) return;
  std::size_t at = 0;
  for (DiceHalf* half : {&own, &opponents}) {
    for (std::int32_t& value : *half) {
      std::uint32_t bits = 0;
      for (int shift = 0; shift < 32; shift += 8)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << shift;
      value = static_cast<std::int32_t>(bits);
    }
  }
}

void TDiceRecord::Load() {
  // Setting both runs to 0 also marks the record loaded, since Loaded() tests run_[0] >= 0; a run
  // of doubles is never carried across a load.
  run_[0] = run_[1] = 0;
  std::optional<std::string> bytes = platform::ReadWholeFile(path_);
  // A missing file reads as an empty view, which FromBytes treats like any wrong size: every count
  // 0.
  FromBytes(bytes ? *bytes : std::string_view(), Own, Opponents);
}

void TDiceRecord::Save() const { (void)platform::WriteWholeFile(path_, Bytes(Own, Opponents)); }

void TDiceRecord::RecordRoll(int a, int b, bool own) {
  if (a < 1 || a > 6 || b < 1 || b > 6) return;
  // The first roll loads the file so the save below does not overwrite the kept counts with zeros.
  if (!Loaded()) Load();
  DiceHalf& half = own ? Own : Opponents;
  int& run = run_[own ? 0 : 1];
  ++half[(a - 1) * 6 + (b - 1)];
  if (a == b) {
    // A run's count moves up a slot as it grows: a third double in a row adds 1 at 35 + 3 and
    // takes 1 from 35 + 2, so each run is counted once, at its current length; a first double only
    // adds at 36.
    const int k = ++run;
    // Past the longest run kept the count of that run stands: the run is still of at
    // least that length.
    if (k <= kDiceLongestRun) {
      ++half[kDiceRunBase + k];
      if (k > 1) --half[kDiceRunBase + k - 1];
    }
  } else {
    // Any non-double ends the run; the next double starts again at 1.
    run = 0;
  }
  Save();
}

// ---- The texts ----

DiceTexts MakeDiceTexts(const DiceHalf& counts) {
  DiceTexts texts;
  // Only the first 36 slots are rolls; the run counts after them stay out of the total.
  for (int i = 0; i < 36; ++i) texts.Rolls += counts[i];
  const int n = texts.Rolls;
  auto share = [n](int count) { return n ? count * 100.0 / n : 0.0; };
  int doubles = 0;
  for (int f = 1; f <= 6; ++f) {
    int dice = 0;
    for (int other = 1; other <= 6; ++other)
      dice += RollCount(counts, f, other) + RollCount(counts, other, f);
    texts.Dice += std::to_string(f) + ": " + Value(dice, n, share(dice) * 0.5) + "/";
    const int same = RollCount(counts, f, f);
    doubles += same;
    // f * 11 writes the double as 11, 22 ... 66.
    texts.Doubles += std::to_string(f * 11) + ": " + Value(same, n, share(same)) + "/";
  }
  texts.Doubles += "Tot: " + Value(doubles, n, share(doubles));
  for (int k = 2; k <= 7; ++k) {
    const int runs = counts[kDiceRunBase + k];
    // Runs of 2 and 3 always show; longer ones only once seen. Their shares are taken against the
    // number of rolls.
    if (k >= 4 && runs == 0) continue;
    texts.Runs += std::to_string(k) + ": " + Value(runs, n, share(runs)) + "\r\n";
  }
  return texts;
}

int ShareColourIndex(std::string_view line, double reference) {
  double percent = 0;
  const std::size_t open = line.rfind('(');
  if (open != std::string_view::npos && line.find('%', open) != std::string_view::npos)
    percent = std::strtod(std::string(line.substr(open + 1)).c_str(), nullptr);
  return percent / 100 < reference ? 8 : 10;
}

// ---- The window ----

TDiceDlg::TDiceDlg(std::string path)
    : TForm("DiceDlg", "Dice Statistics", "TDiceDlg"), Record(std::move(path)) {
  // BuildToolWindowFrame's five parts, MinB included, are unpacked into the members.
  std::tie(MainFrame, CaptionPanel, PaintBoxcaption, MinB, CloseB) =
      BuildToolWindowFrame(*this, kWidth, kHeight);
  const int w = kWidth - 4, h = kHeight - 4;

  int x = 8;
  int index = 0;
  for (auto [button, name, caption] :
       {std::tuple{&You, "You", "Your Dice"}, std::tuple{&Opp, "Opp", "Opponents Dice"},
        std::tuple{&Tot, "Tot", "Total"}}) {
    *button = &MainFrame->Add<TButtonX>(name);
    (*button)->ImageType = 4;
    (*button)->Group = 5;
    (*button)->SetCaption(caption);
    (*button)->SetBounds(x, kTabTop, kTabWidth, kTabHeight);
    (*button)->OnClick = [this, tab = index](toolkit::TControl&) { SelectTab(tab); };
    x += kTabWidth;
    ++index;
  }

  const int pageTop = kTabTop + kTabHeight;
  // The page takes what lies between the tabs and the footer: 268 - 56 - 31 - 12 = 169 pixels.
  const int pageHeight = h - pageTop - kButtonHeight - 12;
  Page = &MainFrame->Add<TFrame>("Page");
  Page->BevelWidth = 1;
  Page->Framed = true;
  Page->Lowered = false;
  Page->SetBounds(8, pageTop, w - 16, pageHeight);

  // Three columns: the dice, the doubles, the runs of doubles; their lines in a size larger
  // than the captions, one line step for all three so they read across.
  constexpr int kDiceLeft = 10, kDoublesLeft = 162, kRunsLeft = 340, kLinesTop = 32;
  // The runs column takes the page's width less its left and a 6-pixel margin: 446 - 340 - 6 =
  // 100.
  const int runsWidth = Page->Width() - kRunsLeft - 6;
  AddLabel(*Page, "LabelDice", "Distribution of the dice:", kDiceLeft, 8, 146, 16);
  PaintBoxDice = &Page->Add<toolkit::TPaintBox>("PaintBoxDice");
  PaintBoxDice->Hint = "Average Value : 16.66%";
  PaintBoxDice->OnPaint = [this](toolkit::TPaintBox& box, platform::Canvas& canvas) {
    PaintLines(box, canvas, false);
  };
  AddLabel(*Page, "LabelDoubles", "Distribution of the doubles:", kDoublesLeft, 8, 172, 16);
  PaintBoxDoubles = &Page->Add<toolkit::TPaintBox>("PaintBoxDoubles");
  PaintBoxDoubles->Hint = "Average Value : 2.77%@@Average value for total doubles : 16.66%";
  PaintBoxDoubles->OnPaint = [this](toolkit::TPaintBox& box, platform::Canvas& canvas) {
    PaintLines(box, canvas, true);
  };
  AddLabel(*Page, "LabelRow", "Doubles in a row:", kRunsLeft, 8, runsWidth, 16);
  // Created with height 0; its bounds are set below once its font is sized.
  LabelRuns = &AddLabel(*Page, "LabelRuns", "", kRunsLeft, kLinesTop, runsWidth, 0);
  for (toolkit::TControl* lines : {static_cast<toolkit::TControl*>(PaintBoxDice),
                                   static_cast<toolkit::TControl*>(PaintBoxDoubles),
                                   static_cast<toolkit::TControl*>(LabelRuns)}) {
    lines->Font.Size = kLinesFontSize;
    lines->ShowHint = true;
  }
  // The lines run from kLinesTop to 4 pixels above the page's bottom: 169 - 32 - 4 = 133.
  const int linesHeight = Page->Height() - kLinesTop - 4;
  PaintBoxDice->SetBounds(kDiceLeft, kLinesTop, kDoublesLeft - kDiceLeft - 6, linesHeight);
  PaintBoxDoubles->SetBounds(kDoublesLeft, kLinesTop, kRunsLeft - kDoublesLeft - 6, linesHeight);
  LabelRuns->SetBounds(kRunsLeft, kLinesTop, runsWidth, linesHeight);
  LabelRuns->Hint =
      "Average Values:@@2 doubles in row: 2.31%@@3 doubles in row: 0.386%@@4 doubles in row: "
      "0.064%";

  const int footTop = pageTop + pageHeight + 6;
  AddLabel(*MainFrame, "LabelRolls", "Number of dice roll :", 12, footTop + 8, 140, 16);
  LabelTotal = &AddLabel(*MainFrame, "LabelTotal", "0", 152, footTop + 8, 120, 16);
  LabelTotal->Font.Bold = true;
  LabelTotal->Font.Colour = Rgb{255, 0, 0};  // the skin turns red into its emphasis colour
  BClose = &MainFrame->Add<TButtonX>("BClose");
  BClose->Group = -1;
  BClose->SetCaption("Close");
  BClose->SetBounds(w - 8 - 120, footTop, 120, kButtonHeight);
  BClose->OnClick = [this](toolkit::TControl&) { Close(); };

  ToolWindow = true;
  SetStayOnTop(true);
  // You starts selected, matching tab_ = 0; Recompute here shows the counts of a record not yet
  // loaded, all 0, until Open or a roll loads it.
  You->SetSelected(true);
  Recompute();
}

void TDiceDlg::RecordRoll(int a, int b, bool own) {
  Record.RecordRoll(a, b, own);
  // A hidden window skips the texts; Open recomputes before showing.
  if (Visible()) Recompute();
}

void TDiceDlg::Open() {
  if (!Visible()) PrepareDialog(*this);
  if (!Record.Loaded()) Record.Load();
  Recompute();
  if (State() == toolkit::WindowState::Minimized) SetWindowState(toolkit::WindowState::Normal);
  Show();
}

void TDiceDlg::SelectTab(int index) {
  tab_ = index;
  You->SetSelected(index == 0);
  Opp->SetSelected(index == 1);
  Tot->SetSelected(index == 2);
  Recompute();
}

void TDiceDlg::Recompute() {
  // The half is copied, so adding the opponents' counts for Tot leaves the record unchanged.
  DiceHalf counts = tab_ == 1 ? Record.Opponents : Record.Own;
  if (tab_ == 2) {
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += Record.Opponents[i];
  }
  DiceTexts texts = MakeDiceTexts(counts);
  PaintBoxDice->SetCaption(texts.Dice);
  PaintBoxDoubles->SetCaption(texts.Doubles);
  LabelRuns->SetCaption(texts.Runs);
  LabelTotal->SetCaption(std::to_string(texts.Rolls));
  // The paint boxes draw their caption in OnPaint, so they are invalidated to redraw with the new
  // text.
  PaintBoxDice->Invalidate();
  PaintBoxDoubles->Invalidate();
}

void TDiceDlg::PaintLines(toolkit::TPaintBox& box, platform::Canvas& canvas, bool doubles) {
  const std::string& text = box.Caption();
  canvas.Font() = box.Font;
  const int lineHeight = canvas.TextHeight();  // as the runs label writes its lines
  int y = 0;
  std::size_t start = 0;
  // The trailing '/' of the dice text moves start past the end, so no empty line is drawn.
  for (int line = 0; start < text.size(); ++line) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part = std::string_view(text).substr(start, end - start);
    // A die shows a sixth of the time, a given double a thirty-sixth, some double a sixth.
    const double reference = !doubles || line == 6 ? 1.0 / 6 : 1.0 / 36;
    const int colour = ShareColourIndex(part, reference);
    // Colour 8, below the fair share, falls back to dark red, and colour 10 to green.
    canvas.Font().Colour = SkinColour(colour, colour == 8 ? Rgb{192, 0, 0} : Rgb{0, 128, 0});
    canvas.TextOut(0, y, part);
    y += lineHeight;
    start = end + 1;
  }
}

}  // namespace ui
