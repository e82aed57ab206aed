/*
 * Draws pictures for the host outside the board. SmallPos has the BoardPainter paint a slot's
 * position into a bitmap the size of the board picture, saves it as a BMP under the host folder
 * and sets the caption from SmallPosCaption. CombPicture draws one item of the variant list. It
 * uses the skin's colours and list texture, or fixed colours when no skin is loaded, then adds the
 * caption and an optional icon. The skin is looked up again on each call.
 */
#include "backgammon/thumbnails.h"

#include "backgammon/backgammon_game.h"

#include "platform/canvas.h"
#include "toolkit/bmp_file.h"
#include "ui/image_x.h"
#include "ui/skin_store.h"

#include <algorithm>

namespace backgammon {

namespace {

std::string ScoreText(int score, const TGame& game) {
  // Score 3 in a 7-point match gives "3/7", while any MatchLength above 999 gives "3 (unlimited)".
  return std::to_string(score) +
         (game.MatchLength <= 999 ? "/" + std::to_string(game.MatchLength) : " (unlimited)");
}

}  // namespace

std::string SmallPosCaption(const TGame& game) {
  return "White:" + game.WhiteName + " " + ScoreText(game.WhiteScore, game) + "\r\n" +
         "Black:" + game.BlackName + " " + ScoreText(game.BlackScore, game);
}

void SmallPos(BoardPainter& painter, const TGameDLg& assets, std::int32_t slot, std::string& path,
              std::string& caption, const std::string& hostFolder) {
  // The caption is cleared first, so an early return leaves it empty while `path` keeps whatever
  // the caller passed.
  caption.clear();
  const TGame* game = GameAt(slot);
  if (game == nullptr || !assets.Loaded()) return;
  platform::Bitmap picture(assets.Board.Width(), assets.Board.Height());
  painter.PaintBoard(slot, -1, &picture);
  caption = SmallPosCaption(*game);
  path = hostFolder + "\\backgammon\\smallBoard.bmp";
  // The picture is already painted at this point, so a failed save loses only the file;
  // PictureError carries the path.
  if (!toolkit::SaveBmpFile(path, picture)) throw platform::PictureError("cannot write " + path);
}

platform::Bitmap CombPicture(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, std::string_view caption, bool selected,
                             std::int32_t variant, const std::string& hostFolder) {
  // Sizes come from the host; an inverted or absurd rectangle must not become a huge picture.
  const int width =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{right} - left, 0, kMaxCombWidth));
  // The difference is taken in 64 bits, so a right of INT32_MAX with a negative left cannot
  // overflow before it is clamped.
  const int height =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{bottom} - top, 0, kMaxCombHeight));
  platform::Bitmap picture(width, height);
  // A zero width or height, such as from an inverted rectangle, returns the empty bitmap without
  // any drawing.
  if (picture.Empty()) return picture;
  platform::Canvas canvas(picture);
  const ui::TFImage* skin = ui::SkinStore();
  if (selected) {
    canvas.FillRect(picture.Bounds(), skin ? skin->Colour(5) : platform::Rgb{0, 0, 128});
    canvas.Font().Colour = skin ? skin->Colour(6) : platform::Rgb{255, 255, 255};
  } else {
    if (skin != nullptr && !skin->IList.Empty()) {
      // The item continues the long texture of the whole list from its own row.
      const int rows = skin->IList.Height();
      // The modulo is made non-negative for negative tops; with 40 texture rows and top -15, -15 %
      // 40 is -15, +40 gives 25, and % 40 leaves 25.
      const int offset = static_cast<int>(((std::int64_t{top} % rows) + rows) % rows);
      canvas.Tile(picture.Bounds(), skin->IList, offset);
    } else {
      canvas.FillRect(picture.Bounds(), platform::Rgb{255, 255, 255});
    }
    canvas.Font().Colour = skin ? skin->Colour(7) : platform::Rgb{0, 0, 0};
  }
  if (!caption.empty()) canvas.TextOut(30, 0, caption);
  // Entry 0 is null, and the range check below keeps indexing within entries 1 to 4, so variant 0
  // and any other value get no icon.
  static constexpr const char* kIcons[] = {nullptr, "nack", "hyper", "long", "tapa"};
  if (variant >= 1 && variant <= 4) {
    try {
      platform::Bitmap icon =
          toolkit::LoadBmpFile(hostFolder + "\\data\\" + kIcons[variant] + ".bmp");
      // Only PictureError from loading or drawing is caught; any other exception leaves
      // CombPicture.
      ui::DrawMasked(5, 0, icon, ui::kAllColumns, 1, canvas);
    } catch (const platform::PictureError&) {
      // An item without its icon is still an item.
    }
  }
  return picture;
}

}  // namespace backgammon
