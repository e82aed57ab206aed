// ui-screenshots: draws the plug-ins' message box (a question and a notice), the rating
// calculator of both games on each of its pages, the dice statistics on each tab, the move
// list of a whole match in both modes, the options dialogs of both games (as they open, with
// a chooser's list open, refusing one colour for both players), the resign dialog (with the
// Jacoby rule's restrictions), the end-of-game dialog of a gammon before a Crawford game, and
// every skinned control in each generated skin, and writes them as PNG files, so that a
// person can see what the windows look like without a host.
//
//   ui-screenshots <host folder> <output folder>
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/compositor.h"
#include "platform/element_tree.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "plugin/frame.h"
#include "toolkit/combo_box.h"
#include "toolkit/list_box.h"
#include "toolkit/panel.h"
#include "toolkit/png_file.h"
#include "ui/button_x.h"
#include "ui/dlg_dice.h"
#include "ui/dlg_elo.h"
#include "ui/dlg_end_g_bg.h"
#include "ui/dlg_message_g.h"
#include "ui/dlg_move.h"
#include "ui/dlg_options_bg.h"
#include "ui/dlg_options_chess.h"
#include "ui/dlg_resign_bg.h"
#include "ui/edit_x.h"
#include "ui/list_items_x.h"
#include "ui/page_control_x.h"
#include "ui/skin_frame.h"
#include "ui/skin_store.h"
#include "ui/spin_x.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ui;
using toolkit::TForm;

bool Save(const std::string& path, const platform::Bitmap& picture) {
  if (toolkit::SavePngFile(path, picture)) {
    std::printf("%s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

bool SaveWindow(const std::string& path, platform::WindowId window) {
  platform::Bitmap picture;
  return platform::RenderWindow(window, picture) && Save(path, picture);
}

// The skinned frame every gallery form stands in: caption bar, close button, border.
TFrame& AddDialogFrame(TForm& form) {
  auto& main = form.Add<TFrame>("MainFrame");
  main.SetBounds(2, 2, form.Width() - 4, form.Height() - 4);
  auto& caption = main.Add<toolkit::TPaintBox>("PaintBoxcaption");
  caption.SetBounds(0, 0, main.Width(), 26);
  auto& close = main.Add<TButtonX>("CloseB");
  close.Layer = 106;
  close.LayerAlpha = 0;
  close.SetBounds(main.Width() - 24, 2, 22, 22);
  SetUpDialogFrame(form, caption, close);
  return main;
}

// A form holding one of every skinned control, in its usual states.
void FillGallery(TForm& form) {
  TFrame& main = AddDialogFrame(form);

  auto& framed = main.Add<TFrame>("FrameBox");
  framed.Clear = false;
  framed.SetBounds(8, 34, 250, 140);
  auto& title = main.Add<TFrame>("FrameBevel");
  title.Clear = true;
  title.Transparent = true;
  title.BevelWidth = 2;
  title.Framed = true;
  title.SetBounds(268, 34, 180, 140);
  auto& heading = title.Add<toolkit::TLabel>("LabelList");
  heading.SetCaption("A lowered frame on the list texture");
  heading.WordWrap = true;
  heading.SetBounds(10, 10, 160, 40);
  auto& effect = framed.Add<toolkit::TLabelEffect>("LabelEffect1");
  effect.SetCaption("Label with effect");
  effect.Font.Size = 11;
  effect.Font.Bold = true;
  effect.SetBounds(22, 22, 200, 20);
  auto& red = framed.Add<toolkit::TLabel>("LabelRed");
  red.Font.Colour = platform::Rgb{255, 0, 0};
  red.SetCaption("Emphasised label");
  red.SetBounds(22, 48, 200, 16);
  auto& edit = framed.Add<TEditX>("EditX1");
  edit.SetText("Transparent edit");
  edit.SetBounds(22, 70, 140, 20);
  auto& spin = framed.Add<TSpinEditX>("SpinEditX1");
  spin.MinValue = 1, spin.MaxValue = 21;
  spin.SetValue(7);
  spin.SetBounds(22, 96, 70, 22);

  int x = 8, y = 184;
  auto push = [&](const char* name, const char* text, bool enabled) -> TButtonX& {
    auto& b = main.Add<TButtonX>(name);
    b.Group = -1;
    b.SetCaption(text);
    b.SetEnabled(enabled);
    b.SetBounds(x, y, 100, 31);
    x += 108;
    return b;
  };
  push("PushNormal", "Push", true);
  push("PushDisabled", "Disabled", false);
  x = 8, y = 224;
  for (int i = 0; i < 4; ++i) {
    auto& b = main.Add<TButtonX>("Large" + std::to_string(i));
    b.ImageType = 0;
    b.Layer = 101 + i * 3;
    b.SetCaption(i == 0 ? "Normal" : i == 1 ? "Selected" : i == 2 ? "Blinking" : "Disabled");
    b.SetSelected(i == 1);
    b.SetBlink(i == 2);
    b.SetEnabled(i != 3);
    b.SetBounds(x, y, 64, 46);
    x += 70;
  }
  x = 300, y = 184;
  for (int i = 0; i < 3; ++i) {
    auto& b = main.Add<TButtonX>("Small" + std::to_string(i));
    b.ImageType = i == 2 ? 3 : 1;
    b.Group = -2;
    b.SetCaption(i == 0 ? "Sound" : i == 1 ? "Confirmation" : "Show moves");
    b.SetSelected(i == 1);
    b.SetBounds(x, y, 140, 24);
    y += 28;
  }
  auto& marker = main.Add<TButtonX>("Marker");
  marker.ImageType = 2;
  marker.SetBounds(300, 270, 24, 24);
  x = 8, y = 280;
  for (int i = 0; i < 3; ++i) {
    auto& tab = main.Add<TButtonX>("Tab" + std::to_string(i));
    tab.ImageType = 4;
    tab.Group = 7;
    tab.SetCaption(i == 0 ? "Game" : i == 1 ? "Board" : "Blinking");
    tab.SetSelected(i == 0);
    tab.SetBlink(i == 2);
    tab.SetBounds(x, y, 80, 24);
    x += 80;
  }
  y = 312;
  const char* checks[] = {"Check on", "Check off", "Disabled on"};
  for (int i = 0; i < 3; ++i) {
    auto& c = main.Add<TCheckBoxX>("Check" + std::to_string(i));
    c.SetCaption(checks[i]);
    c.SetSelected(i != 1);
    c.SetEnabled(i != 2);
    c.SetBounds(8, y + 22 * i, 140, 20);
    auto& r = main.Add<TRadioButtonX>("Radio" + std::to_string(i));
    r.Group = 3;
    r.SetCaption(i == 0 ? "Radio on" : i == 1 ? "Radio off" : "Disabled radio");
    r.SetSelected(i == 0);
    r.SetEnabled(i != 2);
    r.SetBounds(160, y + 22 * i, 140, 20);
  }
}

// A form with the lists and pages: a page control whose first page holds a list box and a
// combo box, both drawn with the skin's items.
toolkit::TComboBox& FillListsGallery(TForm& form) {
  TFrame& main = AddDialogFrame(form);

  auto& pages = main.Add<TPageControlX>("Pages");
  pages.SetBounds(8, 34, main.Width() - 16, main.Height() - 42);
  auto& first = pages.AddPage("PageLists", "Lists");
  pages.AddPage("PageBoard", "Board")
      .Add<toolkit::TLabel>("LabelBoard")
      .SetCaption("Choose the board :");
  pages.AddPage("PageFormula", "Formula");

  auto& list = first.Add<toolkit::TListBox>("MoveListBox");
  std::vector<std::string> moves;
  for (int i = 1; i <= 24; ++i)
    moves.push_back(std::to_string(i) + ")  " + std::to_string(i % 6 + 1) +
                    std::to_string((i * 5) % 6 + 1) + ": 24/" + std::to_string(24 - i % 6 - 1));
  list.SetItems(moves);
  list.SetBounds(8, 8, 180, 8 * 16 + 2);
  list.SetItemIndex(10);
  list.OnDrawItem = [](toolkit::TListBox& l, platform::Canvas& canvas, int index,
                       const platform::Rect& rect, bool selected) {
    DrawSkinnedItem(canvas, rect, l.Items()[index], selected, rect.Top - index * l.ItemHeight());
  };
  auto& label = first.Add<toolkit::TLabel>("LabelCombo");
  label.SetCaption("Choose the board :");
  label.SetBounds(204, 8, 160, 16);
  auto& combo = first.Add<toolkit::TComboBox>("ComboBoard");
  combo.SetItems({"Classic", "Marble", "Walnut", "Felt", "Midnight", "Tournament", "Wood", "Slate",
                  "Sand", "Ice"});
  combo.SetItemIndex(1);
  combo.SetBounds(204, 28, 180, 22);
  combo.OnDrawItem = [](toolkit::TComboBox& c, platform::Canvas& canvas, int index,
                        const platform::Rect& rect, bool selected) {
    DrawSkinnedItem(canvas, rect, c.Items()[index], selected, rect.Top);
  };
  auto& plain = first.Add<toolkit::TComboBox>("ComboPlain");
  plain.SetItems({"Plain combo box", "Second"});
  plain.SetItemIndex(0);
  plain.SetBounds(204, 200, 180, 22);
  return combo;
}

// A few hundred rolls of each side from a fixed little generator, so the pictures stay
// the same from run to run and show long and short runs of doubles.
void RollMany(TDiceDlg& dice) {
  std::uint32_t state = 12345;
  auto die = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % 6) + 1;
  };
  for (int i = 0; i < 600; ++i) {
    int a = die(), b = die();
    if (i % 97 == 0) b = a;  // a few runs of three and more
    dice.RecordRoll(a, b, i % 2 == 0);
    if (i % 97 == 0) dice.RecordRoll(a, a, i % 2 == 0), dice.RecordRoll(b, b, i % 2 == 0);
  }
}

// The move lines of a whole 3-point match, as the move list receives them: two games,
// the players' lines and the results in the columns of the match file.
std::vector<std::string> MatchLines() {
  const char* black[] = {"31: 8/5 6/5",         "64: 24/18 13/9",      "52: 13/8 13/11",
                         "33: 8/5 8/5 6/3 6/3", "43: 18/14 13/10",     "21: 6/4 5/4",
                         "Doubles => 2",        "55: 8/3 8/3 6/1 6/1", "62: 10/4 10/8"};
  const char* white[] = {"42: 8/4 6/4",           "65: 24/13",    "Takes",
                         "53: 8/3 6/3",           "61: 13/7 8/7", "32: 24/21 13/11",
                         "44: 13/9 13/9 6/2 6/2", "51: 13/8 6/5", "63: 24/18 13/10"};
  auto pad = [](std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
  };
  auto number = [](int n) {
    std::string digits = std::to_string(n);
    return std::string(3 - digits.size(), ' ') + digits + ") ";
  };
  std::vector<std::string> lines;
  int step = 0;
  for (int game = 1; game <= 2; ++game) {
    lines.push_back("     Game " + std::to_string(game));
    lines.push_back("     " + pad("Ann : " + std::to_string(game - 1), 32) + "Bob : 0");
    for (int move = 1; move <= 9; ++move, ++step)
      lines.push_back(number(move) + pad(black[step % 9], 28) + pad(white[(step + game) % 9], 28));
    // Black's win is written in Black's column, White's in White's.
    lines.push_back(game == 1 ? "          Wins 1 point"
                              : std::string(38, ' ') + "Wins 2 points and the match");
    if (game == 1) lines.push_back("");
  }
  return lines;
}

// The same match as an unlimited one writes it: one line per action, unchanged.
std::vector<std::string> UnlimitedLines() {
  return {"X: (4 2) 8-4 6-4",
          "O: (6 4) 24-18 13-9",
          "X: (6 5) 24-13",
          "O: (5 2) 13-8 13-11",
          "X: doubles",
          "O: takes",
          "X: (5 3) 8-3 6-3",
          "O: (6 6) 24-18 24-18 13-7 13-7",
          "X: (6 1) 13-7 8-7",
          "O: (4 3) 18-14 13-10",
          "X: (3 2) 24-21 13-11",
          "O: (2 1) 6-4 5-4",
          "X: (4 4) 13-9 13-9 6-2 6-2",
          "O: (5 5) 8-3 8-3 6-1 6-1",
          "X: (5 1) 13-8 6-5",
          "O: (6 2) 10-4 10-8",
          "X: wins",
          "score in unlimited match: Bob-2 Ann-0"};
}

// The screen's part under a form (with whatever lies on top of it there), and `below` more
// rows under it for a list dropped down past its edge.
bool SaveScreenPart(const std::string& path, const TForm& form, int below = 0) {
  platform::Bitmap screen, part(form.Width(), form.Height() + below);
  platform::RenderScreen(screen);
  platform::Canvas(part).DrawPart(
      0, 0, screen,
      platform::Rect::Sized(form.Left(), form.Top(), form.Width(), form.Height() + below));
  return Save(path, part);
}

// Runs the steps one after another from the message queue, each once the input the one
// before injected has been delivered: for shots taken while a modal dialog is open.
void PostSteps(std::vector<std::function<void()>> steps, std::size_t next = 0) {
  if (next >= steps.size()) return;
  platform::Post([steps = std::move(steps), next]() mutable {
    steps[next]();
    PostSteps(std::move(steps), next + 1);
  });
}

// The top-level form whose element `name` shows, as the screen shows it.
bool SaveFormOf(const std::string& path, const char* name, int below = 0) {
  auto element = platform::FindElement(name);
  if (!element) {
    std::fprintf(stderr, "no %s to draw for %s\n", name, path.c_str());
    return false;
  }
  for (toolkit::TForm* form : TForm::Forms()) {
    if (form->Window() == platform::TopLevelOf(element->Window))
      return SaveScreenPart(path, *form, below);
  }
  return false;
}

// The options, resign and end-of-game dialogs, each shot from inside its modal loop.
bool ShootGameDialogs(const std::string& hostFolder, const std::string& out,
                      const std::string& skin) {
  bool ok = true;
  auto shoot = [&](std::string name, const char* element, int below = 0) {
    return [&ok, path = out + "/" + name + "-" + skin + ".png", element, below] {
      ok &= SaveFormOf(path, element, below);
    };
  };
  auto click = [](const char* name) { return [name] { platform::ClickElement(name); }; };
  // The item of the open list that reads `text`.
  auto clickItem = [](const char* text) {
    return [text] {
      for (const platform::Element& element : platform::ElementTree()) {
        if (element.Class == "TComboItem" && element.Caption == text) {
          platform::ClickElement(element.Name);
          return;
        }
      }
    };
  };

  BackgammonOptions backgammon;
  backgammon.Board = "Granite";
  backgammon.CheckerWhite = "White";
  backgammon.CheckerBlack = "Red";
  PostSteps({shoot("options-backgammon", "Stop"), click("ButtonX12"),
             shoot("options-backgammon-list", "Stop"),
             [] { platform::InjectKeyStroke(platform::keys::Escape); }, click("ButtonX3"),
             clickItem("White"), click("Stop"), shoot("options-backgammon-same-colour", "Stop"),
             click("Bok"), click("ButtonX1")});
  ShowOptionsDlgBG(backgammon, hostFolder);

  ChessOptions chess;
  chess.Board = "Wood";
  chess.PGNfile = "D:\\Games\\Players.pgn";
  PostSteps({shoot("options-chess", "Stop"), click("LabelBoard"),
             shoot("options-chess-list", "Stop", 40),
             [] { platform::InjectKeyStroke(platform::keys::Escape); }, click("ButtonX1")});
  ShowOptionsDlgChess(chess, hostFolder + "Chess\\");

  PostSteps({shoot("resign", "Bok"), click("Bcancel")});
  AskResignLevel(false, false);
  PostSteps({click("RadioButtonX4"), shoot("resign-jacoby", "Bok"), click("Bcancel")});
  AskResignLevel(false, true);

  EndGameTexts gammon;
  gammon.Winner = WinnerSentence("Annabel", "gammon", 2);
  gammon.MatchKind = MatchKindText(5);
  gammon.WhiteName = "Annabel";
  gammon.BlackName = "Bob";
  gammon.WhiteScore = 4;
  gammon.BlackScore = 2;
  gammon.Crawford = true;
  PostSteps({shoot("end-game-gammon", "Bok"), click("Bok")});
  ShowEndGame(gammon, false);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ui-screenshots <host folder> <output folder>\n");
    return 2;
  }
  std::string hostFolder = argv[1];
  if (hostFolder.back() != '/') hostFolder += '/';
  std::string out = argv[2];
  platform::UseVirtualClock(true);
  platform::SetScreenMetrics(platform::ScreenMetrics{800, 600, 24});
  plugin::Frame().hostFolder = hostFolder;
  bool ok = true;
  for (const char* skin : {"default", "Midnight"}) {
    BackgroundSetName().clear();
    TFImage store(hostFolder);
    SetSkinStore(&store);
    if (!store.SetImage(skin, skin)) {
      std::fprintf(stderr, "skin %s is missing under %s\n", skin, hostFolder.c_str());
      return 1;
    }
    {
      TForm gallery("Gallery", "Skinned controls");
      gallery.SetBounds(10, 10, 470, 390);
      FillGallery(gallery);
      PrepareDialog(gallery);
      gallery.Show();
      ok &= SaveWindow(out + "/controls-" + skin + ".png", gallery.Window());
    }
    {
      TForm lists("ListsGallery", "Lists and pages");
      lists.SetBounds(10, 10, 420, 300);
      toolkit::TComboBox& combo = FillListsGallery(lists);
      PrepareDialog(lists);
      lists.Show();
      ok &= SaveWindow(out + "/lists-" + skin + ".png", lists.Window());
      combo.SetDroppedDown(true);
      platform::InjectKeyStroke(platform::keys::Down);
      platform::InjectKeyStroke(platform::keys::Down);
      while (platform::ProcessPendingMessages()) {}
      ok &= SaveScreenPart(out + "/combo-open-" + skin + ".png", lists);
      combo.SetDroppedDown(false);
    }
    // The rating calculator of each game, a newcomer against a seasoned player, on each page.
    for (auto [game, name] : {std::pair{plugin::RatingGame::Backgammon, "backgammon"},
                              std::pair{plugin::RatingGame::Chess, "chess"}}) {
      TEloDLg elo(game);
      PrepareDialog(elo);
      elo.Open("Ann:x:1500:12", "Bob:x:1650.5:420", 5, true);
      const std::string stem = out + "/elo-" + name + "-";
      ok &= SaveWindow(stem + "extended-" + skin + ".png", elo.Window());
      elo.SelectPage(1);
      ok &= SaveWindow(stem + "simple-" + skin + ".png", elo.Window());
      elo.SelectPage(2);
      ok &= SaveWindow(stem + "formula-" + skin + ".png", elo.Window());
    }
    // The dice statistics after a few hundred rolls, on each tab.
    {
      const std::string record = out + "/dice-statistics.dat";
      platform::DeleteFileAt(record);
      TDiceDlg dice(record);
      RollMany(dice);
      dice.Open();
      for (auto [tab, name] :
           {std::pair{0, "you"}, std::pair{1, "opponents"}, std::pair{2, "total"}}) {
        dice.SelectTab(tab);
        ok &= SaveWindow(out + "/dice-" + name + "-" + skin + ".png", dice.Window());
      }
      platform::DeleteFileAt(record);
    }
    // The move list of a whole match, in columns and as an unlimited match's whole lines.
    {
      TMoveDlgBG moves;
      moves.Open();
      moves.ShowMoves(MatchLines(), false);
      ok &= SaveWindow(out + "/moves-columns-" + skin + ".png", moves.Window());
      moves.MoveHeader->SetSectionWidth(1, 180);
      moves.MoveListBox->SetTopIndex(0);
      ok &= SaveWindow(out + "/moves-columns-widened-" + skin + ".png", moves.Window());
      moves.MoveHeader->SetSectionWidth(1, 146);
      moves.ShowMoves(UnlimitedLines(), true);
      ok &= SaveWindow(out + "/moves-lines-" + skin + ".png", moves.Window());
    }
    ok &= ShootGameDialogs(hostFolder, out, skin);
    // A question: shot from inside its modal loop, then answered.
    platform::Post([&] {
      auto box = platform::FindElement("Bok");
      if (box) {
        platform::WindowId window = platform::TopLevelOf(box->Window);
        ok &= SaveWindow(out + "/question-" + skin + ".png", window);
      }
      platform::ClickElement("Bcancel");
    });
    AskUser("Your opponent wants to resign\r\nDo you accept ?", 75, "Beaver");
    AskUser("Your opponent has left the table", 0);
    for (platform::WindowId window : platform::TopLevelWindows())
      ok &= SaveWindow(out + "/notice-" + skin + ".png", window);
    platform::RunFor(2500);
    SetSkinStore(nullptr);
  }
  platform::ResetWindowSystem();
  return ok ? 0 : 1;
}
