/*
 * Checks the window system's stacking, activation and focus through the WindowTest fixture and the
 * event logs that TestWindow::Take empties. TopLevelWindows lists top-level windows from front to
 * back, and Children lists a parent's children from back to front. Cases cover showing and
 * activating, the stay-on-top band, the hand-off of activation when the active window goes,
 * activation by a press, the focus each top-level window keeps, hit-testing of children, ids of
 * destroyed windows and oversized bounds.
 */
#include "tests/platform/test_window.h"

#include <climits>

namespace {

using namespace wintest;
using Log = std::vector<std::string>;

using WindowOrder = WindowTest;

TEST_F(WindowOrder, ShowingActivatesAndStacksOnTop) {
  TestWindow& a = Make("A", Rect::Sized(0, 0, 100, 100), kRed);
  TestWindow& b = Make("B", Rect::Sized(50, 50, 100, 100), kBlue);
  EXPECT_EQ(TopLevelWindows(), (std::vector<WindowId>{b.Id, a.Id}));
  EXPECT_EQ(ActiveWindow(), b.Id);
  // A logs its own activation when it is shown and then loses it when B is shown.
  EXPECT_EQ(a.Take(), (Log{"activate", "focus", "deactivate", "unfocus"}));
  EXPECT_EQ(b.Take(), (Log{"activate", "focus"}));

  EXPECT_TRUE(ActivateWindow(a.Id));
  EXPECT_EQ(TopLevelWindows(), (std::vector<WindowId>{a.Id, b.Id}));
  // Activation and focus arrive as pairs: the window that loses them logs both, and the window
  // that gains them logs both.
  EXPECT_EQ(b.Take(), (Log{"deactivate", "unfocus"}));
  EXPECT_EQ(a.Take(), (Log{"activate", "focus"}));

  BringToFront(b.Id);  // bringing to front alone does not activate
  EXPECT_EQ(TopLevelWindows().front(), b.Id);
  EXPECT_EQ(ActiveWindow(), a.Id);
  // SendToBack also leaves activation where it is.
  SendToBack(b.Id);
  EXPECT_EQ(TopLevelWindows().back(), b.Id);
}

TEST_F(WindowOrder, WindowsKeptOnTopStayAboveTheOthers) {
  TestWindow& notice = Make("Notice", Rect::Sized(0, 0, 50, 50), kYellow);
  SetStayOnTop(notice.Id, true);
  TestWindow& main = Make("Main", Rect::Sized(0, 0, 300, 300), kRed);
  TestWindow& other = Make("Other", Rect::Sized(0, 0, 300, 300), kBlue);
  // Notice is made first but stays in front, while the later ordinary windows stack beneath it,
  // newest first.
  EXPECT_EQ(TopLevelWindows(), (std::vector<WindowId>{notice.Id, other.Id, main.Id}));
  ActivateWindow(main.Id);
  EXPECT_EQ(TopLevelWindows(), (std::vector<WindowId>{notice.Id, main.Id, other.Id}));
  SendToBack(notice.Id);  // to the bottom of its own band only
  EXPECT_EQ(TopLevelWindows().front(), notice.Id);
  // All three windows cover 10,10, so the hit test picks the front window of the top band.
  EXPECT_EQ(WindowAt(10, 10), notice.Id);
}

TEST_F(WindowOrder, ActivationMovesDownWhenTheActiveWindowGoes) {
  // Each way of losing the active window hands activation to the next window down the
  // z-order that may take input, skipping disabled and hidden ones.
  struct Case {
    const char* Name;
    std::function<void(WindowId)> Lose;
  };
  const Case cases[] = {
      {"hidden", [](WindowId w) { SetVisible(w, false); }},
      {"disabled", [](WindowId w) { SetEnabled(w, false); }},
      {"destroyed", [](WindowId w) { DestroyWindow(w); }},
  };
  // Each case resets the window system and builds the same four-window stack, so no case sees
  // another's windows or ids.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetWindowSystem();
    TestWindow& bottom = Make("Bottom", Rect::Sized(0, 0, 100, 100), kRed);
    TestWindow& disabled = Make("Disabled", Rect::Sized(0, 0, 100, 100), kGreen);
    SetEnabled(disabled.Id, false);
    // Made hidden, this window never takes activation and stays below Top.
    TestWindow& hidden = Make("Hidden", Rect::Sized(0, 0, 100, 100), kGreen, 0, false);
    TestWindow& top = Make("Top", Rect::Sized(0, 0, 100, 100), kBlue);
    ASSERT_EQ(ActiveWindow(), top.Id);
    // Empties Bottom's log of its own activation at creation, so only the hand-off shows below.
    bottom.Take();
    c.Lose(top.Id);
    EXPECT_EQ(ActiveWindow(), bottom.Id);
    EXPECT_EQ(bottom.Take(), (Log{"activate", "focus"}));
    EXPECT_FALSE(ActivateWindow(disabled.Id));
    EXPECT_FALSE(ActivateWindow(hidden.Id));
    EXPECT_EQ(ActiveWindow(), bottom.Id);
  }
}

TEST_F(WindowOrder, PressOnABackWindowActivatesItAndBringsItToFront) {
  TestWindow& back = Make("Back", Rect::Sized(0, 0, 100, 100), kRed);
  TestWindow& child = Make("Child", Rect::Sized(10, 10, 20, 20), kGreen, back.Id);
  TestWindow& front = Make("Front", Rect::Sized(50, 50, 100, 100), kBlue);
  ASSERT_EQ(ActiveWindow(), front.Id);
  // The point 15,15 lies inside Back and its child, which starts at 10,10, and outside Front,
  // which starts at 50,50. In the child's own coordinates it is 5,5.
  InjectClick(15, 15);  // on the child of the back window
  ProcessPendingMessages();
  EXPECT_EQ(ActiveWindow(), back.Id);
  EXPECT_EQ(TopLevelWindows().front(), back.Id);
  // The pointer first moves to the point, so a move is logged before the press and the release.
  EXPECT_EQ(child.Take(), (Log{"move 5,5", "down 5,5", "up 5,5"}));
}

TEST_F(WindowOrder, EachTopLevelWindowRemembersItsFocus) {
  TestWindow& a = Make("A", Rect::Sized(0, 0, 100, 100), kRed);
  TestWindow& edit = Make("Edit", Rect::Sized(10, 10, 50, 20), kGreen, a.Id);
  TestWindow& b = Make("B", Rect::Sized(200, 0, 100, 100), kBlue);
  // Focusing a child of an inactive top-level window activates that window first.
  EXPECT_TRUE(SetFocus(edit.Id));  // activates A
  EXPECT_EQ(ActiveWindow(), a.Id);
  EXPECT_EQ(FocusedWindow(), edit.Id);
  ActivateWindow(b.Id);
  // B has no child to keep focus, so focus goes to B itself.
  EXPECT_EQ(FocusedWindow(), b.Id);
  EXPECT_EQ(edit.Take(), (Log{"focus", "unfocus"}));
  ActivateWindow(a.Id);
  EXPECT_EQ(FocusedWindow(), edit.Id);
  SetVisible(edit.Id, false);
  // When the focused child is hidden, focus falls back to its top-level window.
  EXPECT_EQ(FocusedWindow(), a.Id);
}

TEST_F(WindowOrder, ChildrenStackWithinTheirParent) {
  TestWindow& form = Make("Form", Rect::Sized(100, 100, 200, 200), kRed);
  TestWindow& image = Make("Image", Rect::Sized(10, 10, 100, 100), kGreen, form.Id);
  TestWindow& box = Make("Box", Rect::Sized(10, 10, 100, 100), kBlue, form.Id);
  // Box is made after Image, so it lies above it inside the form.
  EXPECT_EQ(WindowAt(150, 150), box.Id);
  // A child's screen rectangle adds the parent's origin: 100 + 10 gives 110.
  EXPECT_EQ(ScreenRect(box.Id), Rect::Sized(110, 110, 100, 100));
  EXPECT_EQ(TopLevelOf(box.Id), form.Id);
  BringToFront(image.Id);
  // Children lists back to front, so the raised Image is now last.
  EXPECT_EQ(Children(form.Id), (std::vector<WindowId>{box.Id, image.Id}));
  EXPECT_EQ(WindowAt(150, 150), image.Id);
  // The point 105,105 is inside the form but before 110, where both children begin.
  EXPECT_EQ(WindowAt(105, 105), form.Id);
  // No window covers 5,5, so WindowAt returns 0.
  EXPECT_EQ(WindowAt(5, 5), 0u);
}

TEST_F(WindowOrder, StaleIdsAreUnknownEverywhere) {
  TestWindow& a = Make("A", Rect::Sized(0, 0, 100, 100), kRed);
  WindowId gone = a.Id;
  DestroyWindow(gone);
  EXPECT_FALSE(WindowExists(gone));
  // A window made right after the destroy still gets a new id.
  EXPECT_NE(Make("B", Rect::Sized(0, 0, 10, 10), kRed).Id, gone);  // ids are not reused
  // Setters on a destroyed id change nothing, and the queries below answer with an empty Rect and
  // false.
  SetBounds(gone, Rect::Sized(0, 0, 5, 5));
  SetVisible(gone, true);
  EXPECT_FALSE(ActivateWindow(gone));
  EXPECT_EQ(Bounds(gone), Rect{});
  WindowParams orphan;
  orphan.Parent = gone;
  // A parent that no longer exists makes creation fail with id 0.
  EXPECT_EQ(CreateWindow(orphan), 0u);
  // ShowModal on a destroyed id returns at once with kModalAborted.
  EXPECT_EQ(ShowModal(gone), kModalAborted);
}

TEST_F(WindowOrder, RunawaySizesAreCut) {
  TestWindow& form = Make("Form", Rect::Sized(0, 0, 10, 10), kRed);
  // Extents far beyond kMaxWindowSide are cut to it, while the origin is kept as given, even at -5
  // or INT_MIN.
  TestWindow& panel = Make("Panel", Rect{-5, 0, INT_MAX, 1 << 30}, kRed, form.Id);
  EXPECT_EQ(Bounds(panel.Id), Rect::Sized(-5, 0, kMaxWindowSide, kMaxWindowSide));
  SetBounds(form.Id, Rect{INT_MIN, 10, INT_MAX, 0});
  // This case's own expectation has height 0, with the top at 10 and the last value 0.
  EXPECT_EQ(Bounds(form.Id), Rect::Sized(INT_MIN, 10, kMaxWindowSide, 0));
}

}  // namespace
