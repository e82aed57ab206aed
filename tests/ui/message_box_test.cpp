// The message box, the skin store and the skinned controls, driven through the element tree
// and injected input on the virtual clock.
#include "platform/clock.h"
#include "platform/element_tree.h"
#include "platform/host_folder.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "plugin/frame.h"
#include "toolkit/form.h"
#include "ui/button_x.h"
#include "ui/dlg_message_g.h"
#include "ui/skin_store.h"

#include "channel/crypt.h"
#include "runtime/host_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ui;

// Host messages in decoded form, in the order they arrived; cleared in each SetUp.
std::vector<std::string> pushed;

// Decodes every host message with CryptDecode, so tests compare plain strings such as "Modal:On|".
void Callback(GpText text) { pushed.push_back(channel::CryptDecode(TextView(text))); }

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::UseVirtualClock(true);
    const char* bin = std::getenv("GAMEPLUGINS_BIN");
    ASSERT_NE(bin, nullptr);
    plugin::Frame().hostFolder = std::string(bin) + "/host/";
    plugin::Frame().hostCallback = Callback;
    // Reset so that a flag left over from an earlier test cannot carry into this one.
    plugin::Frame().modalActive = false;
    pushed.clear();
    BackgroundSetName().clear();
    store = std::make_unique<TFImage>(plugin::Frame().hostFolder);
    SetSkinStore(store.get());
    ASSERT_TRUE(store->SetImage("default", "default"));
  }
  // Undoes SetUp in reverse: leftover forms are released, the store is detached and destroyed, and
  // the callback is cleared.
  void TearDown() override {
    toolkit::TForm::ReleaseOrphans();
    SetSkinStore(nullptr);
    store.reset();
    platform::ResetWindowSystem();
    plugin::Frame().hostCallback = nullptr;
  }
  // Asks, and while the box is open runs `act` from the queue.
  int AskWith(std::uint16_t set, std::function<void()> act, std::string_view extra = {}) {
    // Queued before AskUser blocks, so `act` runs inside the box's modal loop; `act` has to end
    // the box, or AskUser never returns.
    platform::Post(std::move(act));
    return AskUser("Do you want to double?", set, extra);
  }
  std::unique_ptr<TFImage> store;
};

TEST_F(Widgets, TheCaptionBarDragsTheBox) {
  std::optional<platform::Rect> before, after;
  // Press, two moves and a release shift the box by the total drag of (30, 12); the new place is
  // read in a later post so the moves are handled first, and Escape then answers 2.
  EXPECT_EQ(AskWith(3,
                    [&] {
                      const auto bar = platform::FindElement("PaintBoxcaption");
                      ASSERT_TRUE(bar);
                      before = bar->ScreenRect;
                      const int x = bar->ScreenRect.Left + 20, y = bar->ScreenRect.Top + 5;
                      platform::InjectPress(x, y);
                      platform::InjectMove(x + 7, y + 3);
                      platform::InjectMove(x + 30, y + 12);
                      platform::InjectRelease(x + 30, y + 12);
                      platform::Post([&] {
                        after = platform::FindElement("PaintBoxcaption")->ScreenRect;
                        platform::InjectKeyStroke(platform::keys::Escape);
                      });
                    }),
            2);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->Left - before->Left, 30);
  EXPECT_EQ(after->Top - before->Top, 12);
}

TEST_F(Widgets, Set75AnswersByTheButtonClicked) {
  struct Case {
    const char* button;
    int answer;
  };
  for (Case c : {Case{"Bok", 1}, Case{"Bcancel", 2}, Case{"ButtonExt", 4}}) {
    std::vector<std::string> captions;
    int answer = AskWith(
        75,
        [&] {
          for (const char* name : {"Bok", "Bcancel", "ButtonExt"})
            captions.push_back(platform::FindElement(name)->Caption);
          platform::InjectKeyStroke(platform::keys::Return);  // keys are off: nothing happens
          platform::InjectKeyStroke(platform::keys::Escape);
          platform::ClickElement(c.button);
        },
        "Beaver");
    EXPECT_EQ(answer, c.answer) << c.button;
    // The captions are in the order Bok, Bcancel, ButtonExt: the extra text takes the middle
    // button.
    EXPECT_EQ(captions, (std::vector<std::string>{"Yes", "Beaver", "No"}));
  }
}

TEST_F(Widgets, Set3AnswersEnterEscapeAndTheCloseButton) {
  // In set 3 Return answers 1, while Escape and the close button both answer 2.
  EXPECT_EQ(AskWith(3, [] { platform::InjectKeyStroke(platform::keys::Return); }), 1);
  EXPECT_EQ(AskWith(3, [] { platform::InjectKeyStroke(platform::keys::Escape); }), 2);
  EXPECT_EQ(AskWith(3, [] { platform::ClickElement("CloseB"); }), 2);
  // Set 4: one wide Ok button, and Escape still answers 2.
  int width = 0;
  EXPECT_EQ(AskWith(4,
                    [&] {
                      width = platform::FindElement("Bok")->ScreenRect.Width();
                      EXPECT_FALSE(platform::FindElement("Bcancel")->Showing);
                      platform::InjectKeyStroke(platform::keys::Escape);
                    }),
            2);
  EXPECT_EQ(width, 300 - 8);
}

// While the question is open the frame marks a modal as active and holds it; the host receives
// "Modal:On|" and then "Modal:Off|".
TEST_F(Widgets, AQuestionTellsTheHostAndLetsTheQueueRunMeanwhile) {
  bool ranInside = false, modalInside = false;
  AskWith(3, [&] {
    ranInside = true;  // a host message delivered while the question is open
    modalInside = plugin::Frame().modalActive;
    EXPECT_NE(plugin::Frame().openModal, nullptr);
    platform::ClickElement("Bok");
  });
  EXPECT_TRUE(ranInside);
  EXPECT_TRUE(modalInside);
  EXPECT_FALSE(plugin::Frame().modalActive);
  EXPECT_EQ(plugin::Frame().openModal, nullptr);
  EXPECT_EQ(pushed, (std::vector<std::string>{"Modal:On|", "Modal:Off|"}));
}

TEST_F(Widgets, ANoticeAnswersAtOnceTakesItsSizeAndClosesAfterTwoSeconds) {
  int w = 0, h = 0;
  // Worked sizes: 300 gives 160 by 40 and 150 gives 170 by 20.
  NoticeSize(300, w, h);
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 40);
  NoticeSize(150, w, h);
  EXPECT_EQ(w, 170);
  EXPECT_EQ(h, 20);

  EXPECT_EQ(AskUser("The game is over and the match log was written", 0), 1);
  // A notice sends no modal messages to the host.
  EXPECT_TRUE(pushed.empty());
  auto label = platform::FindElement("Label1");
  ASSERT_TRUE(label && label->Showing);
  // After 1900 ms the label is still showing; by 2100 ms it no longer exists.
  platform::RunFor(1900);
  EXPECT_TRUE(platform::FindElement("Label1")->Showing);
  platform::RunFor(200);
  EXPECT_FALSE(platform::FindElement("Label1").has_value());
}

TEST_F(Widgets, DialogsAreCentredAndKeptOnTheScreen) {
  platform::Rect over = platform::Rect::Sized(100, 100, 400, 300);
  // Centred over `over`: 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100) / 2 = 200 down.
  EXPECT_EQ(PlaceDialog(200, 100, over, 1024, 768), platform::Rect::Sized(200, 200, 200, 100));
  // Centring would give (850, 680); it is pulled back to 1024 - 200 = 824 and 768 - 100 = 668 so
  // that it stays on the screen.
  EXPECT_EQ(PlaceDialog(200, 100, platform::Rect::Sized(900, 700, 100, 60), 1024, 768),
            platform::Rect::Sized(824, 668, 200, 100));
  // Larger than the screen, the box is pinned at the top-left corner.
  EXPECT_EQ(PlaceDialog(1200, 900, over, 1024, 768), platform::Rect::Sized(0, 0, 1200, 900));
}

TEST_F(Widgets, LayersAreCutWhereTheirNumbersSay) {
  struct Case {
    int n;
    int left, top;
  };
  for (Case c : {Case{106, 449, 129}, Case{1106, 449, 129}, Case{7, 129, 33}, Case{1, 97, 1}}) {
    platform::Rect r;
    // 106 and 1106 are expected to give the same 29-by-29 cell.
    ASSERT_TRUE(TFImage::LayerRect(c.n, r)) << c.n;
    EXPECT_EQ(r, platform::Rect::Sized(c.left, c.top, 29, 29)) << c.n;
    const Bitmap& icon = store->GetLayer(c.n);
    ASSERT_EQ(icon.Width(), 29);
    // The layer is checked against ButtonSet at its centre pixel, (14, 14) inside the cell.
    EXPECT_EQ(icon.Pixel(14, 14), store->ButtonSet.Pixel(c.left + 14, c.top + 14));
  }
  // These numbers give an empty layer.
  for (int none : {0, 200, 220, 250}) EXPECT_TRUE(store->GetLayer(none).Empty()) << none;
}

TEST_F(Widgets, AMissingSkinPictureLeavesTheSkinAsItWas) {
  Rgb text = store->Colour(1);
  int backWidth = store->IBack.Width();
  // Either failed call leaves the colours, the background picture and the background set name as
  // they were.
  EXPECT_FALSE(store->SetImage("NoSuchSkin", "default"));
  EXPECT_FALSE(store->SetImage("Midnight", "NoSuchSkin"));
  EXPECT_EQ(store->Colour(1), text);
  EXPECT_EQ(store->IBack.Width(), backWidth);
  EXPECT_EQ(BackgroundSetName(), "default");
  ASSERT_TRUE(store->SetImage("Midnight", "Midnight"));
  EXPECT_NE(store->Colour(1), text);
}

TEST_F(Widgets, LabelsFollowTheEmphasisColourAcrossSkins) {
  toolkit::TForm form("Form");
  auto& red = form.Add<toolkit::TLabel>("Red");
  red.Font.Colour = Rgb{255, 0, 0};
  auto& green = form.Add<toolkit::TLabel>("Green");
  green.Font.Colour = Rgb{0, 128, 0};
  // The red label picks up skin colour 4 and follows it through every later skin change, while the
  // green label keeps its own colour.
  store->SkinForm(form);
  EXPECT_EQ(red.Font.Colour, store->Colour(4));
  for (const char* skin : {"Midnight", "default", "Midnight"}) {
    ASSERT_TRUE(store->SetImage(skin, skin));
    EXPECT_EQ(red.Font.Colour, store->Colour(4)) << skin;
    EXPECT_EQ(green.Font.Colour, (Rgb{0, 128, 0}));
  }
}

TEST_F(Widgets, RadioButtonsOfOneGroupSelectOneAnother) {
  toolkit::TForm form("Form");
  form.SetBounds(0, 0, 200, 100);
  auto& a = form.Add<TRadioButtonX>("A");
  auto& b = form.Add<TRadioButtonX>("B");
  auto& other = form.Add<TRadioButtonX>("Other");
  a.Group = b.Group = 1;
  other.Group = 2;
  a.SetBounds(0, 0, 100, 20);
  b.SetBounds(0, 30, 100, 20);
  other.SetBounds(0, 60, 100, 20);
  a.SetSelected(true);
  other.SetSelected(true);
  form.Show();
  // Selecting B clears A, which is in the same group, and leaves Other in group 2 selected; one
  // pass of the queue is enough to handle the click.
  platform::ClickElement("B");
  platform::ProcessPendingMessages();
  EXPECT_FALSE(a.Selected());
  EXPECT_TRUE(b.Selected());
  EXPECT_TRUE(other.Selected());
}

}  // namespace
