/*
 * Builds the rating calculator window. A tool-window frame holds three grouped buttons that switch
 * a tab-less page control between an extended page, a simple page and a formula page. Every edit
 * and spin on the extended page calls Recalculate. Recalculate asks plugin::RatingFigures for a
 * table and writes it into labels on both the extended and the simple page, so the simple page
 * only mirrors the extended entries. Open seeds the entries from two colon-separated player texts,
 * picks a page and shows the window. Controls that one game lacks (match length, draw rows) stay
 * null, and code that reaches them tests n, r9 or SpinEditX1 first.
 */
#include "ui/dlg_elo.h"

#include "ui/dlg_message_g.h"
#include "ui/skin_store.h"

#include "channel/parse.h"

#include <string>

namespace ui {

namespace {

using toolkit::TLabel;
using toolkit::TPage;

constexpr int kWidth = 440;
constexpr int kTabTop = 32;
constexpr int kTabWidth = 96;
constexpr int kTabHeight = 24;
constexpr int kButtonHeight = 31;
constexpr int kLineHeight = 22;
constexpr int kPageHeight = 236;

// Page 0 is the extended page although its button stands second: the simple page is the
// one most players want, so it comes first in the row.
constexpr int kExtendedPage = 0;
constexpr int kSimplePage = 1;
constexpr int kFormulaPage = 2;

// A newcomer: no rating of their own yet, no games.
constexpr std::string_view kNewPlayer = "-:-:1600:0";

// Every label is 16 pixels tall. The label is returned so callers can keep its address or set its
// font in the same expression.
TLabel& AddLabel(toolkit::TControl& parent, const std::string& name, std::string_view caption,
                 int left, int top, int width) {
  auto& label = parent.Add<TLabel>(name);
  label.SetCaption(caption);
  label.SetBounds(left, top, width, 16);
  return label;
}

// The range is set before the bounds. The spin is 22 pixels tall, the same height as the field
// frames beside it.
TSpinEditX& AddSpin(toolkit::TControl& parent, const std::string& name, int minValue, int maxValue,
                    int left, int top, int width) {
  auto& spin = parent.Add<TSpinEditX>(name);
  spin.MinValue = minValue;
  spin.MaxValue = maxValue;
  spin.SetBounds(left, top, width, 22);
  return spin;
}

// An edit with a thin frame drawn round it, so it reads as a field on any texture.
TEditX& AddEdit(TFrame& box, const std::string& name) {
  auto& edit = box.Add<TEditX>(name);
  // The edit is inset 2 pixels on each side and 1 pixel top and bottom so the frame's 1-pixel
  // bevel stays visible: an 84x22 frame gets an 80x20 edit.
  edit.SetBounds(2, 1, box.Width() - 4, box.Height() - 2);
  return edit;
}

// The frame is transparent and bevelled, so the page texture shows through it and only the outline
// is drawn.
TFrame& AddFieldFrame(toolkit::TControl& parent, const std::string& name, int left, int top,
                      int width, int height) {
  auto& box = parent.Add<TFrame>(name);
  box.Transparent = true;
  box.BevelWidth = 1;
  box.Framed = true;
  box.SetBounds(left, top, width, height);
  return box;
}

// With no skin store loaded, the caller's fallback colour is used.
Rgb SkinColour(int index, Rgb fallback) {
  TFImage* store = SkinStore();
  return store ? store->Colour(index) : fallback;
}

}  // namespace

void ShowRating(TLabel& label, double value, double change) {
  label.SetCaption(plugin::RatingText(value, change));
  // The fallback colours apply only when no skin is loaded: index 8 gives dark red, index 10 gives
  // green, and any other index gives black.
  const int index = plugin::RatingColourIndex(change);
  const Rgb fallback = index == 8 ? Rgb{192, 0, 0} : index == 10 ? Rgb{0, 128, 0} : Rgb{0, 0, 0};
  label.Font.Colour = SkinColour(index, fallback);
  // Repaints the label so the new font colour is drawn together with the caption.
  label.Invalidate();
}

TEloDLg::TEloDLg(plugin::RatingGame game)
    : TForm("EloDLg", "Elo Calculator", "TEloDLg"), Game(game) {
  // The form height is the tab row's top and height plus the page height plus a 14-pixel foot: 32
  // + 24 + 236 + 14 = 306.
  const int height = kTabTop + kTabHeight + kPageHeight + 14;
  std::tie(MainFrame, CaptionPanel, PaintBoxcaption, MinB, CloseB) =
      BuildToolWindowFrame(*this, kWidth, height);
  // w is the width inside the 2-pixel border on each side.
  const int w = kWidth - 4;

  // The buttons stand left to right in the order Simple, Extended, Formula, at x = 8, 104 and 200.
  // Each button's click handler captures its page index by value.
  int x = 8;
  for (auto [button, caption, page] : {std::tuple{&BSimple, "Simple", kSimplePage},
                                       std::tuple{&BExtended, "Extended", kExtendedPage},
                                       std::tuple{&BFormula, "Formula", kFormulaPage}}) {
    *button = &MainFrame->Add<TButtonX>(std::string("B") + caption);
    (*button)->ImageType = 4;
    (*button)->Group = 7;
    (*button)->SetCaption(caption);
    (*button)->SetBounds(x, kTabTop, kTabWidth, kTabHeight);
    (*button)->OnClick = [this, index = page](toolkit::TControl&) { SelectPage(index); };
    x += kTabWidth;
  }

  Pages = &MainFrame->Add<TPageControlX>("Pages");
  // The tabs are hidden because the three buttons above act as the tabs.
  Pages->SetShowTabs(false);
  Pages->SetBounds(8, kTabTop + kTabHeight, w - 16, kPageHeight);
  // Pages get their indices in the order they are added, so Extended must be added first to match
  // kExtendedPage (0), then Simple (1), then Formula (2).
  BuildExtended(Pages->AddPage("PageExtended", "Extended"));
  BuildSimple(Pages->AddPage("PageSimple", "Simple"));
  BuildFormula(Pages->AddPage("PageFormula", "Formula"));
  // The window opens on the simple page, and this call also marks its button as selected.
  SelectPage(kSimplePage);

  ToolWindow = true;
  SetStayOnTop(true);
}

void TEloDLg::AddCloseButton(TPage& page, const std::string& name) {
  auto& close = page.Add<TButtonX>(name);
  // A group of -1 keeps the close button apart from the page buttons, which share group 7.
  close.Group = -1;
  close.SetCaption("Close");
  // The button sits 10 pixels in from the page's right edge and 8 pixels above its foot.
  close.SetBounds(page.Width() - 110, page.Height() - kButtonHeight - 8, 100, kButtonHeight);
  close.OnClick = [this](toolkit::TControl&) { Close(); };
}

void TEloDLg::BuildExtended(TPage& page) {
  const bool chess = Game == plugin::RatingGame::Chess;
  // One handler serves every entry, so any change to a rating, an experience or the match length
  // recomputes the whole table.
  auto recalculate = [this](toolkit::TEdit&) { Recalculate(); };

  int y = 10;
  for (auto [edit, spin, caption, name] :
       {std::tuple{&e1, &x1, "Player 1 Elo :", "1"}, std::tuple{&e2, &x2, "Player 2 Elo :", "2"}}) {
    AddLabel(page, std::string("LabelElo") + name, caption, 10, y + 3, 100);
    TFrame& box = AddFieldFrame(page, std::string("FrameE") + name, 112, y, 84, 22);
    *edit = &AddEdit(box, std::string("e") + name);
    AddLabel(page, std::string("LabelExp") + name, "Exp :", 218, y + 3, 40);
    *spin = &AddSpin(page, std::string("x") + name, 0, 100000, 262, y, 84);
    (*edit)->OnChange = recalculate;
    (*spin)->OnChange = recalculate;
    // The two player rows sit at y = 10 and y = 38. The loop leaves y at 66, where the
    // match-length row goes for backgammon.
    y += 28;
  }
  // n is cleared for chess so that Recalculate and the simple page's forwarder can tell there is
  // no match length.
  n = nullptr;
  if (!chess) {
    AddLabel(page, "LabelN", "MatchLength", 10, y + 3, 100);
    n = &AddSpin(page, "n", 1, 21, 112, y, 60);
    n->OnChange = recalculate;
  }
  // The results table starts at 72 for chess, just below the two player rows, or at 100 for
  // backgammon, which places it below the match-length row at 66.
  y = chess ? 72 : 100;

  constexpr int kColumn1 = 112, kColumn2 = 236, kColumn3 = 362, kResultWidth = 120;
  // The frame encloses the header line plus two or three result rows: 4 * 22 + 8 = 96 pixels for
  // chess with its draw row, 3 * 22 + 8 = 74 for backgammon.
  AddFieldFrame(page, "FrameTable", 6, y - 4, page.Width() - 12, (chess ? 4 : 3) * kLineHeight + 8);
  AddLabel(page, "LabelNew", "New Elo if :", 10, y, 100).Font.Bold = true;
  AddLabel(page, "LabelP1", "Player 1", kColumn1, y, kResultWidth).Font.Bold = true;
  AddLabel(page, "LabelP2", "Player 2", kColumn2, y, kResultWidth).Font.Bold = true;
  AddLabel(page, "LabelPercent", "%", kColumn3, y, 50).Font.Bold = true;
  // row advances y by one line before placing its labels, so the first result row lands 22 pixels
  // below the header.
  auto row = [&](const char* caption, const char* name, TLabel*& a, TLabel*& b, TLabel*& c,
                 const char* nameA, const char* nameB, const char* nameC) {
    y += kLineHeight;
    AddLabel(page, name, caption, 10, y, 100);
    a = &AddLabel(page, nameA, "", kColumn1, y, kResultWidth);
    b = &AddLabel(page, nameB, "", kColumn2, y, kResultWidth);
    c = &AddLabel(page, nameC, "", kColumn3, y, 50);
  };
  row("Player 1 wins", "LabelWins1", r1, r2, r7, "r1", "r2", "r7");
  // The draw labels stay null for backgammon. Recalculate tests r9 before touching r9, r10, r11 or
  // r12.
  r9 = r10 = r11 = nullptr;
  if (chess) row("Draw", "LabelDraw", r9, r10, r11, "r9", "r10", "r11");
  row("Player 2 wins", "LabelWins2", r3, r4, r8, "r3", "r4", "r8");
  AddCloseButton(page, "BCloseExtended");
}

void TEloDLg::BuildSimple(TPage& page) {
  const bool chess = Game == plugin::RatingGame::Chess;
  AddLabel(page, "LabelYourElo", "Your Elo :", 10, 12, 120);
  // LabelELo, Label3 and Label5 only echo the extended page's entries. Recalculate fills them.
  LabelELo = &AddLabel(page, "LabelELo", "", 140, 12, 120);
  AddLabel(page, "LabelExpSimple", "Exp. :", 10, 34, 120);
  Label3 = &AddLabel(page, "Label3", "", 140, 34, 120);
  AddLabel(page, "LabelOpponent", "Opponent Elo :", 10, 56, 120);
  Label5 = &AddLabel(page, "Label5", "", 140, 56, 120);
  SpinEditX1 = nullptr;
  int y = 84;
  if (!chess) {
    AddLabel(page, "LabelMatch", "Match Length :", 10, y + 3, 120);
    SpinEditX1 = &AddSpin(page, "SpinEditX1", 1, 21, 140, y, 60);
    // Forwards the simple page's match length to n. Setting n fires its OnChange, which calls
    // Recalculate, and Recalculate writes n back into this spin. If that write fires this handler
    // again, the equality test stops the loop.
    SpinEditX1->OnChange = [this](toolkit::TEdit& edit) {
      if (!n || edit.Text().empty() || edit.Text() == n->Text()) return;
      n->SetText(edit.Text());
    };
  }
  // The outcome block starts below the three echo lines for chess, or below the match-length row
  // at 84 for backgammon.
  y = chess ? 90 : 118;
  AddLabel(page, "LabelOutcome", "Possible outcome of the game :", 10, y, 240).Font.Bold = true;
  y += kLineHeight + 2;
  AddLabel(page, "LabelWin", "You Win:", 30, y, 100);
  r5 = &AddLabel(page, "r5", "", 140, y, 140);
  r12 = nullptr;
  if (chess) {
    y += kLineHeight;
    AddLabel(page, "LabelDrawSimple", "Draw :", 30, y, 100);
    r12 = &AddLabel(page, "r12", "", 140, y, 140);
  }
  y += kLineHeight;
  AddLabel(page, "LabelLose", "You Lose:", 30, y, 100);
  r6 = &AddLabel(page, "r6", "", 140, y, 140);
  AddCloseButton(page, "BCloseSimple");
}

void TEloDLg::BuildFormula(TPage& page) {
  const bool chess = Game == plugin::RatingGame::Chess;
  // The texts as players have always read them, spelling included.
  const char* lines[] = {
      "Entrty data :",
      chess ? "E1 = your elo     E2=Opponent elo  X=Your experience                    Result: "
              "Win=1 ; Lost=0; Draw=0.5"
            : "E1 = your elo     E2=Opponent elo N=Match length X=Your experience Result: Win=1 "
              "; Lost=0",
      chess ? "P = 1 / ( 1+ 10^((E1-E2)/400)" : "P = 1 / ( 1+ 10^(Sqrt(N).(E1-E2)/2000)",
      chess ? "K = 5.Min(1; 5 - X/100)" : "K = 5.Min(1; 5 - 4X/100)",
      chess ? "dElo = K.(Result-P)" : "dElo = Sqrt(N).K.(Result-P)",
  };
  int y = 8;
  int index = 0;
  for (const char* text : lines) {
    TLabel& label =
        AddLabel(page, "LabelFormula" + std::to_string(++index), text, 10, y, page.Width() - 20);
    label.WordWrap = true;
    const int height = index == 2 ? 32 : 16;
    label.SetBounds(10, y, page.Width() - 20, height);
    if (index == 1) label.Font.Bold = true;
    // Each line is followed by a 4-pixel gap. With heights 16, 32, 16, 16 and 16 starting at y =
    // 8, the lines start at 8, 28, 64, 84 and 104, and y ends at 124.
    y += height + 4;
  }
  TLabel& note = AddLabel(
      page, "LabelNote",
      std::string("The Diffrence between your elo and your opponents one gives the probability P "
                  "to win the game. This Probability is uses to compute how many point you win "
                  "and lose. If the exerpeince is under ") +
          (chess ? "100" : "400") + " you win and lose more points.",
      10, y + 4, page.Width() - 20);
  note.WordWrap = true;
  // Resets the note to y + 2 with a 64-pixel height so the wrapped paragraph has room for several
  // lines.
  note.SetBounds(10, y + 2, page.Width() - 20, 64);
  AddCloseButton(page, "BCloseFormula");
}

void TEloDLg::SelectPage(int index) {
  // Exactly one of the three buttons below is marked selected when the index is 0, 1 or 2.
  Pages->SetPageIndex(index);
  BSimple->SetSelected(index == kSimplePage);
  BExtended->SetSelected(index == kExtendedPage);
  BFormula->SetSelected(index == kFormulaPage);
}

void TEloDLg::Open(std::string_view first, std::string_view second, int matchLength,
                   bool extended) {
  // An empty player text becomes a newcomer's text, so the field reads below always find a rating
  // and an experience.
  const std::string_view one = first.empty() ? kNewPlayer : first;
  const std::string_view two = second.empty() ? kNewPlayer : second;
  // Field 3 of the text goes into the rating edit as text; field 4 is read as an integer into the
  // experience spin.
  e1->SetText(channel::GetField(one, 3));
  x1->SetValue(channel::GetFieldInt(one, 4));
  e2->SetText(channel::GetField(two, 3));
  x2->SetValue(channel::GetFieldInt(two, 4));
  SelectPage(extended ? kExtendedPage : kSimplePage);
  // The match length is set only for backgammon; for chess, n is null and matchLength is ignored.
  if (n) n->SetValue(matchLength);
  Recalculate();  // also when no entry changed: the results follow the current skin
  // A minimised window is restored before Show so that opening it brings it back into view.
  if (State() == toolkit::WindowState::Minimized) SetWindowState(toolkit::WindowState::Normal);
  Show();
}

void TEloDLg::Recalculate() {
  // Writing into the result labels and into SpinEditX1 can fire change handlers that lead back
  // here. The flag makes such nested calls return at once.
  if (recalculating_) return;
  if (n && n->Text().empty()) return;  // no match length, no figures
  recalculating_ = true;
  // Chess has no n, so the match length passed is 1.
  const plugin::RatingTable table = plugin::RatingFigures(Game, e1->Text(), e2->Text(), x1->Value(),
                                                          x2->Value(), n ? n->Value() : 1);
  // r1 on the extended page and r5 on the simple page both show player 1's rating after a win.
  ShowRating(*r1, table.win.rating1, table.win.change1);
  ShowRating(*r5, table.win.rating1, table.win.change1);
  ShowRating(*r2, table.win.rating2, table.win.change2);
  r7->SetCaption(table.winPercent);
  // whole is true when the table has a loss result and, for chess (r9 present), also a draw
  // result. Only then are the simple page's echo labels refreshed.
  const bool whole = table.loss && (!r9 || table.draw);
  if (table.loss) {
    ShowRating(*r3, table.loss->rating1, table.loss->change1);
    ShowRating(*r6, table.loss->rating1, table.loss->change1);
    ShowRating(*r4, table.loss->rating2, table.loss->change2);
    r8->SetCaption(table.lossPercent);
  }
  // Draw figures are written only where draw labels exist and the table has a draw; r12 is
  // non-null exactly when r9 is.
  if (r9 && table.draw) {
    ShowRating(*r9, table.draw->rating1, table.draw->change1);
    ShowRating(*r12, table.draw->rating1, table.draw->change1);
    ShowRating(*r10, table.draw->rating2, table.draw->change2);
    r11->SetCaption(table.drawPercent);
  }
  if (whole) {
    LabelELo->SetCaption(e1->Text());
    Label3->SetCaption(x1->Text());
    Label5->SetCaption(e2->Text());
    // Copies n back into the simple page's spin so the two match-length controls agree after a
    // change on either page.
    if (SpinEditX1 && n) SpinEditX1->SetText(n->Text());
  }
  recalculating_ = false;
}

}  // namespace ui
