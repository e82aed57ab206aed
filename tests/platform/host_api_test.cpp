// The host's side of the window system through its C face (abi/gamehost_windows.h): what a
// host written in C makes, sees and does.
#include "tests/platform/test_window.h"

#include "platform/canvas.h"
#include "platform/host_controls.h"

#include "abi/gamehost_windows.h"

#include <tuple>

namespace {

using namespace wintest;

// The green the plug-in paints into the board image in SetUp.
constexpr Rgb kBoard{0, 160, 0};
// How the packed 0x102030 passed to HostWinCreateForm renders: red from the high byte, then green,
// then blue.
constexpr Rgb kFormColour{0x10, 0x20, 0x30};

// What the paint box's hooks heard: (action, button, x, y) per pointer event, and repaints.
struct Heard {
  // Tuples compare with EXPECT_EQ, so a whole sequence of events is checked in one expectation.
  std::vector<std::tuple<int, int, int, int>> Pointer;
  int Paints = 0;
};

// Fits the C pointer hook; the context is the Heard given at creation, so each event is appended
// there.
void HearPointer(void* context, int32_t action, int32_t button, int32_t x, int32_t y) {
  static_cast<Heard*>(context)->Pointer.emplace_back(action, button, x, y);
}

void HearPainted(void* context) { ++static_cast<Heard*>(context)->Paints; }

// The host's form at (10, 20), 200 by 100, with a 50 by 40 board image at its corner (the
// plug-in has painted it green) and the paint box over it.
class HostApi : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The form, image and paint box are C handles. Both controls sit at the form's corner, so a
    // box coordinate is the screen coordinate minus (10, 20).
    form = HostWinCreateForm("MainForm", "Game", 10, 20, 200, 100, 0x102030);
    image = HostWinCreateImage(form, "BoardImage", 0, 0, 50, 40);
    paintBox = HostWinCreatePaintBox(form, "BoardPaintBox", 0, 0, 50, 40, &HearPointer,
                                     &HearPainted, &heard);
    ASSERT_TRUE(form && image && paintBox);
    // Turns the C handle back into a window id to reach the picture from the C++ side.
    Bitmap* picture = ImagePicture(WindowOfHandle(image));
    ASSERT_NE(picture, nullptr);
    picture->SetSize(50, 40);
    Canvas(*picture).FillRect(picture->Bounds(), kBoard);
    // Shows the newly filled picture, so the renders below find the board green.
    RefreshImage(WindowOfHandle(image));
  }

  // The pixel at (x, y) of a picture in the C layout.
  static Rgb At(const std::vector<uint8_t>& rgb, int width, int x, int y) {
    // Rows are width times 3 bytes with no padding, R, G, B per pixel; the size_t cast keeps the
    // offset arithmetic out of int.
    const uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  }

  GpObject form = nullptr;
  GpObject image = nullptr;
  GpObject paintBox = nullptr;
  Heard heard;
};

TEST_F(HostApi, PicturesComeAsUnpaddedRgbRowsOnceTheBufferHoldsThem) {
  int32_t width = 0, height = 0;
  // With a null buffer the call only reports the bytes it needs, 200 × 100 × 3 = 60000, along with
  // the window's size.
  EXPECT_EQ(HostWinRenderWindow(form, nullptr, 0, &width, &height), 200 * 100 * 3);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  std::vector<uint8_t> rgb(200 * 100 * 3, 0xEE);
  // A buffer one byte short is left untouched, yet the needed size is still returned.
  EXPECT_EQ(
      HostWinRenderWindow(form, rgb.data(), static_cast<int32_t>(rgb.size()) - 1, &width, &height),
      200 * 100 * 3);
  EXPECT_EQ(rgb[0], 0xEE);  // too small: nothing written
  HostWinRenderWindow(form, rgb.data(), static_cast<int32_t>(rgb.size()), &width, &height);
  EXPECT_EQ(At(rgb, 200, 0, 0), kBoard);
  EXPECT_EQ(At(rgb, 200, 49, 39), kBoard);
  // The image covers x 0 to 49 and y 0 to 39 of the form, so x = 50 shows the form colour.
  EXPECT_EQ(At(rgb, 200, 50, 39), kFormColour);
  EXPECT_EQ(At(rgb, 200, 199, 99), kFormColour);

  std::vector<uint8_t> screen(
      static_cast<std::size_t>(HostWinRenderScreen(nullptr, 0, &width, &height)));
  ASSERT_EQ(screen.size(), 640u * 480 * 3);
  HostWinRenderScreen(screen.data(), static_cast<int32_t>(screen.size()), &width, &height);
  // On the 640 by 480 screen the form starts at (10, 20) and ends at (209, 119); (9, 19) just
  // outside it is desktop.
  EXPECT_EQ(At(screen, 640, 9, 19), kDesktopColour);
  EXPECT_EQ(At(screen, 640, 10, 20), kBoard);
  EXPECT_EQ(At(screen, 640, 209, 119), kFormColour);

  // A handle that names no window renders nothing and returns 0.
  EXPECT_EQ(HostWinRenderWindow(HandleOf(9999), rgb.data(), static_cast<int32_t>(rgb.size()),
                                &width, &height),
            0);
  HostWinDestroy(form);
  EXPECT_FALSE(WindowOfHandle(image));  // the form's controls go with it
  // The destroyed form's handle renders nothing either.
  EXPECT_EQ(HostWinRenderWindow(form, nullptr, 0, &width, &height), 0);
}

TEST_F(HostApi, PaintBoxHooksHearThePointerInTheBoxAndItsRepaints) {
  // One pass of the loop lets the first paint reach the Painted hook.
  HostWinProcessMessages();
  EXPECT_GT(heard.Paints, 0);
  // Screen (30, 35) becomes (20, 15) in the box at (10, 20), and the move at (11, 21) becomes (1,
  // 1).
  HostWinPointer(HOSTWIN_POINTER_DOWN, 30, 35, HOSTWIN_BUTTON_RIGHT);
  HostWinPointer(HOSTWIN_POINTER_UP, 30, 35, HOSTWIN_BUTTON_RIGHT);
  HostWinPointer(HOSTWIN_POINTER_MOVE, 11, 21, HOSTWIN_BUTTON_LEFT);
  HostWinPointer(HOSTWIN_POINTER_LEAVE, 30, 35, HOSTWIN_BUTTON_LEFT);  // only ever reported
  HostWinPointer(9, 30, 35, HOSTWIN_BUTTON_LEFT);                      // no such action
  HostWinPointer(HOSTWIN_POINTER_DOWN, 30, 35, 3);                     // no such button
  HostWinProcessMessages();
  using Event = std::tuple<int, int, int, int>;
  // The leave, the unknown action and the unknown button add nothing to what the hook recorded.
  EXPECT_EQ(heard.Pointer, (std::vector<Event>{{HOSTWIN_POINTER_DOWN, HOSTWIN_BUTTON_RIGHT, 20, 15},
                                               {HOSTWIN_POINTER_UP, HOSTWIN_BUTTON_RIGHT, 20, 15},
                                               {HOSTWIN_POINTER_MOVE, HOSTWIN_BUTTON_LEFT, 1, 1}}));
  int before = heard.Paints;
  RefreshWindow(WindowOfHandle(paintBox));  // what a plug-in does to wipe its drawing
  EXPECT_GT(heard.Paints, before);
}

TEST_F(HostApi, TheElementTreeListsTheControlsAndClicksOneByName) {
  // The form and its two controls make three elements.
  ASSERT_EQ(HostWinElementCount(), 3);
  struct Expected {
    const char* Name;
    const char* Caption;
    const char* Class;
    int Left, Top, Right, Bottom;
    int Parent;
    GpObject Window;
  };
  // The paint box, made after the image, is listed first. Both have the form, index 0, as parent
  // and the same screen rect from (10, 20) to (60, 60).
  const Expected expected[] = {{"MainForm", "Game", "TForm", 10, 20, 210, 120, -1, form},
                               {"BoardPaintBox", "", "TPaintBox", 10, 20, 60, 60, 0, paintBox},
                               {"BoardImage", "", "TImage", 10, 20, 60, 60, 0, image}};
  for (int i = 0; i < 3; ++i) {
    HostWinElement e{};
    ASSERT_EQ(HostWinElementAt(i, &e), 1);
    const Expected& x = expected[i];
    EXPECT_STREQ(e.name, x.Name);
    EXPECT_STREQ(e.caption, x.Caption);
    EXPECT_STREQ(e.className, x.Class);
    EXPECT_STREQ(e.form, "MainForm");
    EXPECT_EQ(std::tie(e.left, e.top, e.right, e.bottom, e.parent),
              std::tie(x.Left, x.Top, x.Right, x.Bottom, x.Parent))
        << x.Name;
    EXPECT_EQ(e.window, x.Window) << x.Name;
    EXPECT_TRUE(e.visible && e.showing && e.enabled && e.windowed) << x.Name;
  }
  // An index out of range returns 0 and leaves the struct as it was, so name stays null.
  HostWinElement untouched{};
  EXPECT_EQ(HostWinElementAt(3, &untouched), 0);
  EXPECT_EQ(HostWinElementAt(-1, &untouched), 0);
  EXPECT_EQ(untouched.name, nullptr);

  // A form name that matches no form makes the click fail.
  EXPECT_EQ(HostWinClickElement("BoardPaintBox", "OtherForm", HOSTWIN_BUTTON_LEFT), 0);
  EXPECT_EQ(HostWinClickElement("Nothing", nullptr, HOSTWIN_BUTTON_LEFT), 0);
  // An empty form name does not restrict the search, so the box on MainForm is clicked.
  EXPECT_EQ(HostWinClickElement("BoardPaintBox", "", HOSTWIN_BUTTON_LEFT), 1);
  HostWinProcessMessages();
  using Event = std::tuple<int, int, int, int>;
  // A click is a move, a press and a release at the box's centre: (50 / 2, 40 / 2) = (25, 20) in
  // box coordinates.
  EXPECT_EQ(heard.Pointer, (std::vector<Event>{{HOSTWIN_POINTER_MOVE, HOSTWIN_BUTTON_LEFT, 25, 20},
                                               {HOSTWIN_POINTER_DOWN, HOSTWIN_BUTTON_LEFT, 25, 20},
                                               {HOSTWIN_POINTER_UP, HOSTWIN_BUTTON_LEFT, 25, 20}}));
}

TEST_F(HostApi, KeysReachTheFocusedWindowWithTheirModifiers) {
  TestWindow& dialog = Make("Dialog", Rect::Sized(300, 300, 100, 50), kRed);
  std::vector<std::tuple<int, int, char, int>> heardKeys;
  // Records each key as it arrives and takes it, so the order and modifiers can be compared below.
  dialog.OnKey = [&](const KeyEvent& e) {
    heardKeys.emplace_back(static_cast<int>(e.Action), e.Key, e.Char, e.Modifiers);
    return true;
  };
  // The C modifier bits 1, 2 and 4 arrive as ModShift, ModControl and ModAlt, as the expectation
  // below shows.
  HostWinKey(HOSTWIN_KEY_DOWN, keys::Return, 0, 1 | 2);
  HostWinKey(HOSTWIN_KEY_CHAR, 0, 'a', 4);
  HostWinKey(HOSTWIN_KEY_UP, keys::Return, 0, 0);
  HostWinKey(3, keys::Return, 0, 0);  // no such action
  HostWinProcessMessages();
  using Key = std::tuple<int, int, char, int>;
  EXPECT_EQ(heardKeys, (std::vector<Key>{{HOSTWIN_KEY_DOWN, keys::Return, 0, ModShift | ModControl},
                                         {HOSTWIN_KEY_CHAR, 0, 'a', ModAlt},
                                         {HOSTWIN_KEY_UP, keys::Return, 0, 0}}));
}

TEST_F(HostApi, TheLoopRunsTimersOnTheVirtualClock) {
  // Switches to the virtual clock at tick 1000, so timers fire only as the loop advances time.
  HostWinUseVirtualClock(1, 1000);
  int ticks = 0;
  StartTimer(500, [&] { ++ticks; });
  // Running 1200 ms moves the clock to 2200; the 500 ms timer is due at 1500 and 2000, which gives
  // two ticks.
  HostWinRunFor(1200);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(TickCount(), 2200u);
  // Advancing to 2500 makes the next tick due, and a single pass of the loop fires it and returns
  // 1.
  HostWinAdvanceClock(300);
  EXPECT_EQ(HostWinProcessMessages(), 1);
  EXPECT_EQ(ticks, 3);
  HostWinRunFor(-5);  // no time at all
  EXPECT_EQ(TickCount(), 2500u);
}

}  // namespace
