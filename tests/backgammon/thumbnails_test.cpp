// The pictures the host shows outside the board: the position thumbnail and the variant
// list items.
#include "backgammon/thumbnails.h"
#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_settings.h"
#include "tests/backgammon/picture_set.h"

#include "toolkit/bmp_file.h"
#include "ui/skin_store.h"

#include <gtest/gtest.h>

namespace {

using backgammon::TGame;
using platform::Bitmap;
using platform::Rgb;

// The cases straddle the switch in the caption: a match length of 999 still prints the length
// after each score, while 1000 prints "(unlimited)" in its place.
TEST(SmallPosTest, CaptionNamesBothPlayersWithScoreAndLength) {
  struct Case {
    int length;
    const char* caption;
  };
  const Case cases[] = {
      {7, "White:Ann 2/7\r\nBlack:Bob 3/7"},
      {999, "White:Ann 2/999\r\nBlack:Bob 3/999"},
      {1000, "White:Ann 2 (unlimited)\r\nBlack:Bob 3 (unlimited)"},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, so that no name or score carries over from the case before.
    TGame game;
    game.WhiteName = "Ann";
    game.BlackName = "Bob";
    game.WhiteScore = 2;
    game.BlackScore = 3;
    game.MatchLength = c.length;
    EXPECT_EQ(backgammon::SmallPosCaption(game), c.caption);
  }
}

TEST(SmallPosTest, WritesTheBoardAtTheLayoutScale) {
  bgtest::PictureSet set;
  backgammon::TGameDLg assets;
  // The assets are loaded from the picture set's folder, which is where the board picture that the
  // later checks compare against comes from.
  assets.LoadAssets(set.Folder(), backgammon::AssetNames{}, 20);
  backgammon::BoardPainter painter;
  painter.SetLayout(backgammon::LayoutFor(400, 300));
  painter.SetAssets(&assets);
  // Slot 4 of the shared game table is reset whole, so that nothing left there by another test can
  // show up in the thumbnail.
  TGame& game = *backgammon::GameAt(4);
  game = TGame{};
  game.WhiteName = "Ann";
  game.BlackName = "Bob";
  game.MatchLength = 5;
  game.Board[6] = 2;

  // Both outputs start with values that SmallPos has to replace, so the checks prove that it
  // writes them and does not leave them as they were.
  std::string path = "host's", caption = "old";
  backgammon::SmallPos(painter, assets, 4, path, caption, set.Folder());
  EXPECT_EQ(path, set.Folder() + "\\backgammon\\smallBoard.bmp");
  EXPECT_EQ(caption, "White:Ann 0/5\r\nBlack:Bob 0/5");
  const Bitmap picture = toolkit::LoadBmpFile(path);
  // The saved picture takes the board asset's own size, not the 400 by 300 layout given to the
  // painter.
  EXPECT_EQ(picture.Width(), assets.Board.Width());
  EXPECT_EQ(picture.Height(), assets.Board.Height());
  // A point just right of the middle has to show the board's colour; a tolerance of 6 is allowed
  // on the green byte.
  const Rgb centre = picture.Pixel(picture.Width() / 2 + 30, picture.Height() / 2);
  EXPECT_NEAR(centre.G, bgtest::kBoardColour.G, 6);

  // Nothing to draw with: no file, an empty caption.
  backgammon::TGameDLg none;
  // The caption is set back to "old" so that the empty caption can only come from this second
  // call, made with assets that were never loaded.
  caption = "old";
  backgammon::SmallPos(painter, none, 4, path, caption, set.Folder());
  EXPECT_EQ(caption, "");
}

// ---- Variant list items ----

class CombTest : public ::testing::Test {
 protected:
  // With the red byte at 4 * y, the largest value is 124 on row 31, which fits in a byte.
  static constexpr int kRows = 32;
  void SetUp() override {
    // A list texture whose red byte counts its row.
    store_.IList = Bitmap(16, kRows);
    platform::Canvas canvas(store_.IList);
    for (int y = 0; y < kRows; ++y)
      canvas.FillRect(platform::Rect::Sized(0, y, 16, 1),
                      Rgb{static_cast<std::uint8_t>(4 * y), 10, 10});
    // The store is installed globally; TearDown removes it again, because store_ is destroyed with
    // the fixture.
    ui::SetSkinStore(&store_);
  }
  void TearDown() override { ui::SetSkinStore(nullptr); }

  // set_ has to be declared before store_: members are built in the order they are declared, and
  // store_'s initializer reads set_.Folder().
  bgtest::PictureSet set_;
  ui::TFImage store_{set_.Folder()};
};

// The texture wraps every 32 rows from the item's top. For example, top 40 at row 0 reads texture
// row 8 (R 32), and top 75 at row 19 reads row 94 % 32 = 30 (R 120).
TEST_F(CombTest, UnselectedItemContinuesTheListTextureFromItsTop) {
  for (int top : {0, 40, 75}) {
    const Bitmap item = backgammon::CombPicture(0, top, 180, top + 20, "", false, 0, set_.Folder());
    ASSERT_EQ(item.Width(), 180);
    ASSERT_EQ(item.Height(), 20);
    for (int y : {0, 7, 19})
      EXPECT_EQ(item.Pixel(100, y).R, 4 * ((y + top) % kRows)) << "top " << top << " row " << y;
  }
}

TEST_F(CombTest, SelectedItemIsFilledWithTheSelectionColour) {
  // The rectangle from 10 to 190 gives an item 180 wide, so pixels 179 and 2 on row 19 lie near
  // its two bottom corners.
  const Bitmap item = backgammon::CombPicture(10, 40, 190, 60, "", true, 4, set_.Folder());
  EXPECT_EQ(item.Pixel(179, 19), store_.Colour(5));
  EXPECT_EQ(item.Pixel(2, 19), store_.Colour(5));
}

// Variants 1 to 4 get their icon at (5, 0); Backgammon and unknown variants only a caption;
// a missing icon leaves the item without one.
TEST_F(CombTest, IconOnlyForTheFourOtherVariants) {
  // The icons go into a picture set of their own, so set_ stays without them and can serve below
  // as the case where the icon is missing.
  bgtest::PictureSet icons;
  const Rgb iconColour{0, 200, 0};
  for (const char* name : {"nack", "hyper", "long", "tapa"})
    ASSERT_TRUE(
        toolkit::SaveBmpFile(icons.Folder() + "data/" + name + ".bmp",
                             bgtest::MaskedStrip(16, 1, [&](int, int) { return iconColour; })));
  // Besides the variants 1 to 4, the loop covers 0, one past the range and a negative number.
  for (int variant : {0, 1, 2, 3, 4, 5, -1}) {
    const Bitmap item = backgammon::CombPicture(0, 0, 120, 20, "", true, variant, icons.Folder());
    const bool icon = variant >= 1 && variant <= 4;
    EXPECT_EQ(item.Pixel(10, 5) == iconColour, icon) << variant;
  }
  // set_ holds no icon files, so variant 2 shows only the selection colour where its icon would
  // be.
  const Bitmap without = backgammon::CombPicture(0, 0, 120, 20, "", true, 2, set_.Folder());
  EXPECT_EQ(without.Pixel(10, 5), store_.Colour(5));
}

// Sizes come from the host: an inverted rectangle gives an empty picture and an absurd one a
// capped picture, never a huge allocation.
TEST_F(CombTest, InvertedOrAbsurdRectanglesAreEmptyOrCapped) {
  struct Case {
    int left, top, right, bottom, width, height;
  };
  // A zero or negative span gives 0 in that direction, and the other side keeps its size. For
  // example, right 50 below left 100 gives width 0 with height 20.
  const Case cases[] = {
      {100, 0, 100, 20, 0, 20},
      {100, 0, 50, 20, 0, 20},
      {0, 30, 200, 10, 200, 0},
      {0, 0, 2000000000, 2000000000, backgammon::kMaxCombWidth, backgammon::kMaxCombHeight},
      {-2000000000, -2000000000, 2000000000, 2000000000, backgammon::kMaxCombWidth,
       backgammon::kMaxCombHeight},
  };
  for (const Case& c : cases) {
    const Bitmap item =
        backgammon::CombPicture(c.left, c.top, c.right, c.bottom, "", false, 1, set_.Folder());
    EXPECT_EQ(item.Width(), c.width) << c.left << "," << c.right;
    EXPECT_EQ(item.Height(), c.height) << c.top << "," << c.bottom;
  }
}

}  // namespace
