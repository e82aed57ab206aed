/*
 * Tests keyboard routing. Injected keys and text go to the focused window and rise through its
 * parents while each declines them. Keystrokes produce the character messages dialogs expect, and
 * a disabled focus passes keys to the active window. Each TestWindow logs what it receives, and
 * its OnKey result says whether it took the key.
 */
#include "tests/platform/test_window.h"

namespace {

using namespace wintest;
using Log = std::vector<std::string>;

using KeyInput = WindowTest;

TEST_F(KeyInput, KeysReachTheFocusedWindowAndRiseWhileDeclined) {
  TestWindow& form = Make("Form", Rect::Sized(0, 0, 200, 200), kRed);
  TestWindow& panel = Make("Panel", Rect::Sized(0, 0, 100, 100), kGreen, form.Id);
  TestWindow& edit = Make("Edit1", Rect::Sized(0, 0, 50, 20), kBlue, panel.Id);
  // Focus goes to the innermost window, so keys start there and can rise through panel and form.
  ASSERT_TRUE(SetFocus(edit.Id));
  // Empties each log so that only the injected input is compared.
  form.Take();
  panel.Take();
  edit.Take();
  // The edit takes characters only; the form takes what rises to it.
  edit.OnKey = [](const KeyEvent& e) { return e.Action == KeyAction::Char && e.Char != 13; };
  form.OnKey = [](const KeyEvent&) { return true; };
  // The text "7" arrives as char 55 alone, while the keystroke gives keydown, char 13 and keyup.
  InjectText("7");
  InjectKeyStroke(keys::Return);
  ProcessPendingMessages();
  EXPECT_EQ(edit.Take(), (Log{"char 55", "keydown 13", "char 13", "keyup 13"}));
  // The panel has no OnKey and declines, so everything the edit declined reaches it and passes on.
  EXPECT_EQ(panel.Take(), (Log{"keydown 13", "char 13", "keyup 13"}));
  // The form takes all it gets; char 55 never reaches it because the edit took it.
  EXPECT_EQ(form.Take(), (Log{"keydown 13", "char 13", "keyup 13"}));
}

TEST_F(KeyInput, KeyStrokesTypeTheCharactersDialogsListenFor) {
  struct Case {
    int Key;
    std::uint8_t Char;  // 0: none
  };
  const Case cases[] = {
      {keys::Return, 13}, {keys::Escape, 27}, {keys::Back, 8}, {keys::Up, 0}, {keys::Delete, 0}};
  TestWindow& form = Make("Form", Rect::Sized(0, 0, 200, 200), kRed);
  form.Take();
  for (const Case& c : cases) {
    // Labels any failure inside the loop with the key code.
    SCOPED_TRACE(c.Key);
    InjectKeyStroke(c.Key);
    ProcessPendingMessages();
    Log expected{"keydown " + std::to_string(c.Key)};
    if (c.Char) expected.push_back("char " + std::to_string(c.Char));
    expected.push_back("keyup " + std::to_string(c.Key));
    EXPECT_EQ(form.Take(), expected);
  }
}

TEST_F(KeyInput, KeysFallBackToTheActiveWindowWhenTheFocusCannotTakeThem) {
  TestWindow& form = Make("Form", Rect::Sized(0, 0, 200, 200), kRed);
  TestWindow& edit = Make("Edit1", Rect::Sized(0, 0, 50, 20), kBlue, form.Id);
  SetFocus(edit.Id);
  // Focus stays on the edit, but while it is disabled it gets nothing and the form takes the input
  // instead.
  SetEnabled(edit.Id, false);
  form.Take();
  edit.Take();
  InjectText("x");
  ProcessPendingMessages();
  EXPECT_TRUE(edit.Log.empty());
  // InjectText sends characters only, so 'x' arrives as char 120 with no keydown or keyup.
  EXPECT_EQ(form.Take(), (Log{"char 120"}));
}

}  // namespace
