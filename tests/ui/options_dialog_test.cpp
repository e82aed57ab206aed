// The options dialogs of both games clicked as a player would, over a host installation of
// a few picture files, and what "Ok" changes as the host sees it: the reply, the settings,
// the pictures copied for it, and the board reloaded or repainted.
#include "backgammon/backgammon_settings.h"
#include "backgammon/board_view.h"
#include "backgammon/options_effects.h"
#include "chess/chess_options_effects.h"
#include "chess/chess_settings.h"
#include "platform/files.h"
#include "platform/input.h"
#include "plugin/frame.h"
#include "tests/platform/test_folder.h"
#include "tests/ui/dialog_steps.h"
#include "tests/ui/skinned_windows_test.h"
#include "ui/value_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the repaints the options ask of the board, and the orientation the painter would
// find in the settings at that moment.
class RecordingView : public backgammon::BoardView {
 public:
  // Each call stores its slot and full arguments and reads invertBoard from the live settings at
  // that moment. A test can then tell whether the settings already held the new orientation when
  // the repaint was asked for: inverting gives {1, -1} with orientation -1.
  void PaintBoard(std::int32_t slot, std::int32_t full) override {
    paints.push_back({slot, full});
    orientations.push_back(backgammon::Settings().invertBoard);
  }
  // One entry per PaintBoard call, in call order, so an empty vector means the options asked for
  // no repaint.
  std::vector<std::pair<std::int32_t, std::int32_t>> paints;
  // Kept in step with paints: entry i is the invertBoard value the painter would have read during
  // paint i.
  std::vector<int> orientations;
};

// Builds a host installation in a temporary folder and points the plugin frame at it. It resets
// both games' settings to their defaults and installs the recording view, so every test starts
// from default settings and an empty paint record.
class OptionsDialogs : public SkinnedWindowsTest {
 protected:
  void SetUp() override {
    SkinnedWindowsTest::SetUp();
    // Each file holds its own relative path as its contents, so reading a copy tells which source
    // it came from. The set also includes a second dot, a missing "Board" prefix, a ".jpeg"
    // extension and mixed-case names, to exercise how picture sets are listed.
    for (const char* file :
         {"backgammon/BoardGranite.jpg", "backgammon/BoardMarble.old.jpg",
          "backgammon/boardwalnut.JPG", "backgammon/Granite.jpg", "backgammon/BoardFelt.jpeg",
          "Common/VCheckerWhite.bmp", "Common/VCheckerRed.bmp", "Common/vcheckerBlue.BMP",
          "Common/VCheckerGreen.jpg", "Common/SmallWhite.bmp", "Common/SmallRed.bmp",
          "Chess/BoardWood.jpg", "Chess/BoardGreen.jpg", "Data/Chw.bmp", "Data/Chb.bmp"})
      ASSERT_TRUE(platform::WriteWholeFile(host.Path() + file, file));
    // Backgammon pictures are listed under the host folder; chess boards come from the Chess
    // folder under gameFolder, which holds BoardWood and BoardGreen.
    plugin::Frame().hostFolder = host.Path();
    plugin::Frame().gameFolder = host.Path() + "Chess\\";
    // Tests compare against default-constructed settings, so the global settings left by an
    // earlier test must not carry over.
    backgammon::Settings() = backgammon::BackgammonSettings{};
    chess::Settings() = chess::ChessSettings{};
    backgammon::SetBoardView(&view);
  }
  void TearDown() override {
    // The view is a fixture member, so it is unregistered before the fixture and its view are
    // destroyed.
    backgammon::SetBoardView(nullptr);
    plugin::Frame().hostFolder.clear();
    plugin::Frame().gameFolder.clear();
    SkinnedWindowsTest::TearDown();
  }
  // The backgammon "Preferences" action with the steps run while the dialog is open.
  std::string ChangeBackgammon(std::vector<DialogStep> steps,
                               backgammon::AssetNames held = backgammon::AssetNames{}) {
    // Collects the commands ChangeOptions sends back to the host; Text() returns them joined, so
    // an empty string means nothing was sent.
    plugin::CommandList reply;
    // Queued before the dialog opens, because the steps must run while it is open.
    PostSteps(std::move(steps));
    // Init3D reads the names from the settings: they must be the new ones by then.
    backgammon::ChangeOptions(
        held,
        [this] {
          // Counts each reload and records board, white and black as the settings hold them during
          // the reload, e.g. "walnut White Red".
          ++reloads;
          const backgammon::BackgammonSettings& settings = backgammon::Settings();
          reloadedWith = settings.board + " " + settings.checkerWhite + " " + settings.checkerBlack;
        },
        reply);
    return reply.Text();
  }
  // The default held board "Green" matches the default chess settings, so only a changed board or
  // max triggers a reload.
  std::string ChangeChess(std::vector<DialogStep> steps, const std::string& heldBoard = "Green") {
    plugin::CommandList reply;
    PostSteps(std::move(steps));
    chess::ChangeOptions(
        heldBoard,
        [this] {
          ++reloads;
          // For example "Wood max" when Wood is chosen with max set, or just "Green" without it.
          reloadedWith = chess::Settings().board + (chess::Settings().max ? " max" : "");
        },
        reply);
    return reply.Text();
  }
  std::string Copied(const char* file) const {
    return platform::ReadWholeFile(host.Path() + "Data/" + file).value_or("<none>");
  }
  // A step choosing the item that reads `text` from the open list.
  static DialogStep ChooseItem(std::string text) {
    // Clicks the first showing TComboItem whose caption matches. If none matches, it records a
    // failure without throwing, so the remaining steps still run and the dialog can still close.
    return [text = std::move(text)] {
      for (const platform::Element& element : platform::ElementTree()) {
        if (element.Class == "TComboItem" && element.Showing && element.Caption == text) {
          platform::ClickElement(element.Name);
          return;
        }
      }
      ADD_FAILURE() << "no item " << text;
    };
  }
  // A step reading the items of the open list.
  static DialogStep ReadItems(std::vector<std::string>& items) {
    // Captures the vector by reference, so it must outlive the step; captions are appended in
    // element-tree order.
    return [&items] {
      for (const platform::Element& element : platform::ElementTree())
        if (element.Class == "TComboItem" && element.Showing) items.push_back(element.Caption);
    };
  }

  TestFolder host;
  RecordingView view;
  // Only reset by a new fixture, so looping tests zero it themselves before each case.
  int reloads = 0;
  std::string reloadedWith;  // the settings Init3D found
};

// The state a default backgammon setup reports, every switch at 1; it is resent on every "Ok".
constexpr const char* kStateCommands =
    "RTTI:MainForm:GameB14:selected:1|RTTI:MainForm:GameB15:selected:1|"
    "RTTI:MainForm:GameB1:selected:1|RTTI:Menudlg:M26:Checked:1|RTTI:Menudlg:M27:Checked:1|";
// Sent on every "Ok", even when no picture changed, as the unchanged-Ok test shows.
constexpr const char* kPictureCommands = "Layer:201:ChW.bmp|Layer:202:chB.bmp|RefreshImg|";

TEST_F(OptionsDialogs, PictureSetsAreNamedUpToTheirFirstDot) {
  EXPECT_EQ(ui::PictureSetNames(host.Path() + "Backgammon\\", "Board", "jpg"),
            (std::vector<std::string>{"Granite", "Marble", "walnut"}));
  EXPECT_EQ(ui::PictureSetNames(host.Path() + "Common\\", "VChecker", "bmp"),
            (std::vector<std::string>{"Blue", "Red", "White"}));
  EXPECT_EQ(ui::PictureSetNames(host.Path() + "Nowhere\\", "Board", "jpg"),
            std::vector<std::string>{});

  // The lists as the player sees them, and a choice copied into the label.
  std::vector<std::string> boards, colours;
  // Read inside a step, before ButtonX1 cancels and the dialog goes away.
  std::string chosen;
  ChangeBackgammon({ClickOn("LabelBoard"), ReadItems(boards), ChooseItem("Marble"),
                    ClickOn("ButtonX3"), ReadItems(colours), ChooseItem("Blue"),
                    [&] { chosen = ShownText("LabelBoard") + " " + ShownText("LabelB"); },
                    ClickOn("ButtonX1")});
  EXPECT_EQ(boards, (std::vector<std::string>{"Granite", "Marble", "walnut"}));
  EXPECT_EQ(colours, (std::vector<std::string>{"Blue", "Red", "White"}));
  EXPECT_EQ(chosen, "Marble Blue");
  EXPECT_EQ(backgammon::Settings().board, "Granite");  // cancelled: nothing changes
}

TEST_F(OptionsDialogs, BackgammonOkWithoutChangesResendsStateAndReloadsNothing) {
  ui::TOptionsDlgBG* open = nullptr;
  std::vector<std::string> shown;
  std::vector<platform::Rgb> colours;
  const std::string reply =
      ChangeBackgammon({[&] {
                          // The open dialog is reached through the frame's modal pointer, which is
                          // cleared again once the dialog closes.
                          open = static_cast<ui::TOptionsDlgBG*>(plugin::Frame().openModal);
                          for (const char* name : {"LabelBoard", "LabelW", "LabelB", "delay"})
                            shown.push_back(ShownText(name));
                          for (const ui::ValueChooser* chooser :
                               {&open->BoardChooser, &open->WhiteChooser, &open->BlackChooser})
                            colours.push_back(chooser->Value->Font.Colour);
                        },
                        ClickOn("Stop")});
  ASSERT_NE(open, nullptr);
  // The values in the list text colour, unlike the captions beside them.
  const platform::Rgb listText = windows.Store()->SkinItemColour(7);
  // Guards the colour check below: if the list colour equalled the caption colour, the check would
  // prove nothing.
  ASSERT_NE(listText, windows.Store()->Colour(1));
  EXPECT_EQ(colours, std::vector<platform::Rgb>(3, listText));
  EXPECT_EQ(plugin::Frame().openModal, nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"Granite", "White", "Red", "750"}));
  EXPECT_EQ(reply, std::string(kStateCommands) + kPictureCommands);
  EXPECT_EQ(backgammon::Settings(), backgammon::BackgammonSettings{});
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(view.paints.empty());
  // SetUp wrote "Data/Chw.bmp" into this file, so reading "Common/SmallWhite.bmp" shows that even
  // an unchanged "Ok" copies the small pictures for the current colours.
  EXPECT_EQ(Copied("Chw.bmp"), "Common/SmallWhite.bmp");
  EXPECT_EQ(Copied("Chb.bmp"), "Common/SmallRed.bmp");
}

// Every switch defaults to on, so one click each turns them all off and every state command flips
// to 0.
TEST_F(OptionsDialogs, BackgammonSwitchesBecomeSettingsAndHostState) {
  const std::string reply =
      ChangeBackgammon({ClickOn("CBSound"), ClickOn("CBAuto"), ClickOn("CBForceMove"),
                        ClickOn("CBMove"), ClickOn("cbConf"), ClickOn("delay"),
                        [] {
                          // Ctrl+A selects the existing "750", so the typed digits replace it
                          // instead of being appended.
                          platform::InjectKeyStroke('A', platform::ModControl);
                          platform::InjectText("1200");
                        },
                        ClickOn("Stop")});
  EXPECT_EQ(reply,
            "RTTI:MainForm:GameB14:selected:0|RTTI:MainForm:GameB15:selected:0|"
            "RTTI:MainForm:GameB1:selected:0|RTTI:Menudlg:M26:Checked:0|"
            "RTTI:Menudlg:M27:Checked:0|" +
                std::string(kPictureCommands));
  const backgammon::BackgammonSettings& settings = backgammon::Settings();
  EXPECT_FALSE(settings.sound || settings.autoRoolND || settings.autoMove || settings.move ||
               settings.confirm);
  EXPECT_EQ(settings.delay, 1200);
  EXPECT_EQ(settings.invertBoard, 1);
  EXPECT_TRUE(view.paints.empty());
}

// invertBoard moves between 1 and -1, and each change repaints slot 1 with -1 as the second
// argument.
TEST_F(OptionsDialogs, InvertingTheBoardRepaintsSlotOneOnce) {
  ChangeBackgammon({ClickOn("CBinv"), ClickOn("Stop")});
  EXPECT_EQ(backgammon::Settings().invertBoard, -1);
  EXPECT_EQ(view.paints, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, -1}}));
  EXPECT_EQ(view.orientations, std::vector<int>{-1});  // painted turned
  EXPECT_EQ(reloads, 0);

  // Opened inverted, "Ok" keeps it so; unticked, the board turns back.
  ChangeBackgammon({ClickOn("Stop")});
  // The box was not clicked, so the setting stays -1 and no second repaint is asked for.
  EXPECT_EQ(backgammon::Settings().invertBoard, -1);
  EXPECT_EQ(view.paints.size(), 1u);
  ChangeBackgammon({ClickOn("CBinv"), ClickOn("Stop")});
  EXPECT_EQ(backgammon::Settings().invertBoard, 1);
  // Three "Ok"s but only two repaints: one per actual change of orientation.
  EXPECT_EQ(view.orientations, (std::vector<int>{-1, 1}));
}

TEST_F(OptionsDialogs, ANewColourOrBoardReloadsTheSetAndCopiesItsSmallPicture) {
  struct Case {
    const char* arrow;
    const char* item;
    const char* reloadedWith;
    const char* white;
    const char* black;
  };
  // Blue has no small picture: the host keeps its old one, and is still told to show it.
  for (Case c :
       {Case{"ButtonX12", "walnut", "walnut White Red", "Common/SmallWhite.bmp",
             "Common/SmallRed.bmp"},
        Case{"ButtonX2", "Red", "Granite Red Blue", "Common/SmallRed.bmp", "Common/SmallRed.bmp"},
        Case{"ButtonX3", "Blue", "Granite White Blue", "Common/SmallWhite.bmp",
             "Common/SmallRed.bmp"}}) {
    // Settings and both Data copies are reset each round, so every case starts from White and Red
    // with their small pictures in place.
    backgammon::Settings() = backgammon::BackgammonSettings{};
    ASSERT_TRUE(platform::WriteWholeFile(host.Path() + "Data/Chw.bmp", "Common/SmallWhite.bmp"));
    ASSERT_TRUE(platform::WriteWholeFile(host.Path() + "Data/Chb.bmp", "Common/SmallRed.bmp"));
    reloads = 0;
    // A white "Red" needs a black of another colour first.
    std::vector<DialogStep> steps;
    // Black defaults to Red and the same colour for both is refused, so black is first moved to
    // Blue.
    if (std::string(c.item) == "Red") steps = {ClickOn("ButtonX3"), ChooseItem("Blue")};
    steps.insert(steps.end(), {ClickOn(c.arrow), ChooseItem(c.item), ClickOn("Stop")});
    const std::string reply = ChangeBackgammon(steps);
    EXPECT_EQ(reloads, 1) << c.item;  // once, however many names changed
    EXPECT_EQ(reloadedWith, c.reloadedWith);
    EXPECT_EQ(reply, std::string(kStateCommands) + kPictureCommands) << c.item;
    EXPECT_EQ(Copied("Chw.bmp"), c.white) << c.item;
    EXPECT_EQ(Copied("Chb.bmp"), c.black) << c.item;
  }
  // The settings left by the last case, where black was set to Blue.
  EXPECT_EQ(backgammon::Settings().checkerBlack, "Blue");

  // The held set decides, not the settings: a board that fell back to "Green" reloads on
  // every "Ok".
  reloads = 0;
  // The settings board is still Granite and the held board is Green; they differ, so even an
  // unchanged "Ok" reloads once.
  ChangeBackgammon({ClickOn("Stop")}, backgammon::AssetNames{"Green", "White", "Blue"});
  EXPECT_EQ(reloads, 1);
}

// The first "Ok" shows the message and Bok dismisses it. The dialog stays open with black still
// White, so white is changed to Blue and the second "Ok" is accepted.
TEST_F(OptionsDialogs, TheSameColourForBothPlayersIsRefused) {
  std::string message;
  bool stillOpen = false;
  void* openAfterMessage = nullptr;
  const std::string reply =
      ChangeBackgammon({ClickOn("ButtonX3"), ChooseItem("White"), ClickOn("Stop"),
                        [&] { message = ShownText("Label1"); }, ClickOn("Bok"),
                        [&] {
                          // Checked after the message is dismissed: the refused choice is still
                          // shown rather than undone.
                          stillOpen = ShownText("LabelB") == "White";
                          openAfterMessage = plugin::Frame().openModal;
                        },
                        ClickOn("ButtonX2"), ChooseItem("Blue"), ClickOn("Stop")});
  EXPECT_EQ(message, "You can not pick the same color for both players");
  EXPECT_TRUE(stillOpen);
  EXPECT_NE(openAfterMessage, nullptr);
  EXPECT_EQ(backgammon::Settings().checkerWhite, "Blue");
  EXPECT_EQ(backgammon::Settings().checkerBlack, "White");
  // Only the accepted second "Ok" produces a reply; a refusal alone would leave it empty.
  EXPECT_FALSE(reply.empty());
}

// ButtonX1 and CloseB both discard the ticked box and the new colour, so no commands, settings
// change or repaint result.
TEST_F(OptionsDialogs, CancelAndCloseChangeNothing) {
  for (const char* closer : {"ButtonX1", "CloseB"}) {
    const std::string reply = ChangeBackgammon(
        {ClickOn("CBinv"), ClickOn("ButtonX2"), ChooseItem("Blue"), ClickOn(closer)});
    EXPECT_EQ(reply, "") << closer;
    EXPECT_EQ(backgammon::Settings(), backgammon::BackgammonSettings{}) << closer;
    EXPECT_TRUE(view.paints.empty()) << closer;
    EXPECT_EQ(plugin::Frame().openModal, nullptr);
  }
}

// The "Empty" folder does not exist, so no board names are found and the arrow has nothing to drop
// down.
TEST_F(OptionsDialogs, AnEmptyListDoesNotOpen) {
  plugin::Frame().hostFolder = host.Path() + "Empty\\";
  bool dropped = true;
  std::string board;
  ChangeBackgammon({ClickOn("ButtonX12"),
                    [&] {
                      // Starts false inside the step, so the outer true only survives if the step
                      // never ran; it becomes true if any list item exists at all.
                      dropped = false;
                      for (const platform::Element& element : platform::ElementTree())
                        dropped = dropped || element.Class == "TComboItem";
                      board = ShownText("LabelBoard");
                    },
                    ClickOn("ButtonX1")});
  EXPECT_FALSE(dropped);
  EXPECT_EQ(board, "Granite");
}

// A preset file name shows that the dialog displays the current settings rather than defaults.
TEST_F(OptionsDialogs, ChessOkWithoutChangesResendsStateAndReloadsNothing) {
  chess::Settings().pgnFile = "games.pgn";
  std::vector<std::string> shown;
  const std::string reply =
      ChangeChess({[&] {
                     for (const char* name : {"LabelBoard", "Filename", "delay", "Beep"})
                       shown.push_back(ShownText(name));
                   },
                   ClickOn("Stop")});
  // The last two are the delay and beep defaults, shown as text.
  EXPECT_EQ(shown, (std::vector<std::string>{"Green", "games.pgn", "750", "10"}));
  // The chess reply has four state commands and no picture commands.
  EXPECT_EQ(reply,
            "RTTI:MainForm:GameB5:selected:1|RTTI:MainForm:GameB4:selected:1|"
            "RTTI:MainForm:GameB1:selected:1|RTTI:MenuDlg:M26:checked:1|");
  chess::ChessSettings expected;
  expected.pgnFile = "games.pgn";
  EXPECT_EQ(chess::Settings(), expected);
  EXPECT_EQ(reloads, 0);
}

// Both the board and max change, yet the reload callback runs once and sees both: "Wood max".
TEST_F(OptionsDialogs, ChessChoicesBecomeSettings) {
  std::vector<std::string> boards;
  const std::string reply =
      ChangeChess({ClickOn("cbConf"), ClickOn("CBSound"), ClickOn("CBMove"), ClickOn("CBLast"),
                   ClickOn("CBMax"), ClickOn("CBsave"), ClickOn("Filename"),
                   [] {
                     platform::InjectKeyStroke('A', platform::ModControl);
                     platform::InjectText("C:\\Games\\all.pgn");
                   },
                   ClickOn("Beep"),
                   [] {
                     platform::InjectKeyStroke('A', platform::ModControl);
                     platform::InjectText("4");
                   },
                   ClickOn("LabelBoard"), ReadItems(boards), ChooseItem("Wood"), ClickOn("Stop")});
  EXPECT_EQ(boards, (std::vector<std::string>{"Green", "Wood"}));
  EXPECT_EQ(reply,
            "RTTI:MainForm:GameB5:selected:0|RTTI:MainForm:GameB4:selected:0|"
            "RTTI:MainForm:GameB1:selected:0|RTTI:MenuDlg:M26:checked:0|");
  const chess::ChessSettings& settings = chess::Settings();
  EXPECT_FALSE(settings.sound || settings.move || settings.confirm || settings.lastMove);
  EXPECT_TRUE(settings.saveOne);  // the "same file" box unticked
  EXPECT_EQ(settings.pgnFile, "C:\\Games\\all.pgn");
  EXPECT_EQ(settings.beep, 4);
  EXPECT_EQ(settings.board, "Wood");
  EXPECT_TRUE(settings.max);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(reloadedWith, "Wood max");
}

// Calls ApplyOptions directly, without a dialog. A reload happens when max is set or the held
// board differs from the chosen one: Green without max is the only case with none.
TEST_F(OptionsDialogs, ChessReloadsForMaxOrADifferentBoard) {
  struct Case {
    bool max;
    const char* held;
    int reloads;
  };
  for (Case c : {Case{false, "Green", 0}, Case{true, "Green", 1}, Case{false, "Marble", 1},
                 Case{true, "Marble", 1}}) {
    chess::Settings() = chess::ChessSettings{};
    reloads = 0;
    ui::ChessOptions chosen = chess::OptionsFromSettings();
    chosen.Max = c.max;
    plugin::CommandList reply;
    // Starts opposite to the wanted value, so the check after the reload passes only if the
    // callback really read the new max.
    bool maxWhenReloaded = !c.max;
    chess::ApplyOptions(
        chosen, c.held,
        [&] {
          ++reloads;
          maxWhenReloaded = chess::Settings().max;
        },
        reply);
    EXPECT_EQ(reloads, c.reloads) << c.max << c.held;
    if (reloads) {
      EXPECT_EQ(maxWhenReloaded, c.max);
    }
    // The setting follows the choice whether or not a reload happened.
    EXPECT_EQ(chess::Settings().max, c.max);
  }
}

}  // namespace
