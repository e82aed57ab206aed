// make-host-folder: draws a complete host installation, the folder beside the host program
// where the plug-ins find their pictures, sounds, skins and menus, and a contact sheet of
// every picture in it for a person to look at.
//
//   make-host-folder <folder>
//
// The folder is built beside the target and then put in its place, so a half-written
// installation is never seen and files of an older layout do not linger.

#include "tools/art.h"
#include "tools/backgammon_art.h"
#include "tools/chess_art.h"
#include "tools/skin_art.h"
#include "tools/sound_art.h"

#include "platform/canvas.h"
#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"
#include "toolkit/png_file.h"
#include "ui/image_x.h"

#include "platform/files.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;

// How a picture is laid out, for showing it on the contact sheet.
enum class Layout { Plain, Masked, Keyed };

// One picture file. `layout` decides how the contact sheet reads the bitmap. `jpeg` makes Write
// encode the picture as JPEG, and otherwise it is saved as BMP.
struct Picture {
  std::string path;  // relative to the installation, "/"-separated
  Bitmap bitmap;
  Layout layout;
  bool jpeg = false;
};

// Everything Draw produces, held in memory: pictures are encoded when they are written, and files
// are written byte for byte.
struct Installation {
  std::vector<Picture> pictures;
  std::vector<std::pair<std::string, std::string>> files;  // path, bytes
};

// Written as is to backgammon/Menu.dat.
const char* const kBackgammonMenu =
    "# Backgammon menu: name;action code;caption[;toggle]\n"
    "M26;50;Roll automatically when I may not double;toggle\n"
    "M27;51;Play forced moves automatically;toggle\n"
    "M28;52;Bear off automatically;toggle\n"
    "M29;53;Move list\n"
    "M30;54;Dice statistics\n";

// Written as is to Chess/Menu.dat.
const char* const kChessMenu =
    "# Chess menu: name;action code;caption[;toggle]\n"
    "M26;100;Show last move;toggle\n";

// Builds the whole installation in memory without touching the disk. The order of `pictures` is
// also their order on the contact sheet. If an art function throws, the exception reaches main
// before Write runs, so the existing target is left alone.
Installation Draw() {
  Installation out;
  auto add = [&](std::string path, Bitmap bitmap, Layout layout, bool jpeg = false) {
    out.pictures.push_back(Picture{std::move(path), std::move(bitmap), layout, jpeg});
  };
  // Backgammon.
  for (const char* style : {"Granite", "Green", "Walnut"}) {
    // Gives names such as backgammon/BoardGranite.jpg. The previews look pictures up by these
    // exact names through Find.
    add(std::string("backgammon/Board") + style + ".jpg", art::BackgammonBoard(style),
        Layout::Plain, true);
  }
  add("backgammon/Mark.bmp", art::Mark(false), Layout::Masked);
  add("backgammon/Markok.bmp", art::Mark(true), Layout::Masked);
  add("backgammon/cube.bmp", art::CubeStrip(), Layout::Masked);
  // Checkers and dice, shared by the colours a player may choose.
  for (const char* colour : {"White", "Red", "Black"}) {
    std::string name = colour;
    // The White and Red pictures are the ones BackgammonPreview uses.
    add("Common/Checker" + name + ".bmp", art::Checker(name), Layout::Masked);
    add("Common/VChecker" + name + ".bmp", art::VerticalChecker(name), Layout::Masked);
    add("Common/Small" + name + ".bmp", art::SmallChecker(name), Layout::Keyed);
    // "diceblack" is the spelling of the default black strip; one file serves both names.
    add("Common/dice" + (name == "Black" ? std::string("black") : name) + ".bmp",
        art::DiceStrip(name), Layout::Masked);
  }
  // Chess.
  for (const char* style : {"Green", "Wood", "Marble"}) {
    // ChessPreview uses Chess/BoardWood.jpg.
    add(std::string("Chess/Board") + style + ".jpg", art::ChessBoard(style), Layout::Plain, true);
  }
  // PieceStrip(true) draws the white side, so piecesB holds White and piecesN holds Black.
  add("Chess/piecesB.bmp", art::PieceStrip(true), Layout::Masked);
  add("Chess/piecesN.bmp", art::PieceStrip(false), Layout::Masked);
  add("Chess/Mark.bmp", art::ChessMark(), Layout::Masked);
  // Skins.
  for (const std::string& name : art::SkinNames()) {
    art::SkinPictures skin = art::Skin(name);
    // The two sets are always added.
    add("layout/BGSet" + name + ".bmp", std::move(skin.backgroundSet), Layout::Keyed);
    add("layout/ButtonSet" + name + ".bmp", std::move(skin.buttonSet), Layout::Keyed);
    // The textures are optional per skin and are added only when the skin drew them.
    if (!skin.backTexture.Empty())
      add("layout/BGBack" + name + ".jpg", std::move(skin.backTexture), Layout::Plain, true);
    if (!skin.listTexture.Empty())
      add("layout/BGList" + name + ".jpg", std::move(skin.listTexture), Layout::Plain, true);
  }
  // Data: variant icons, menu marks, the host's player colour pictures.
  for (const char* variant : {"nack", "hyper", "long", "tapa"}) {
    add(std::string("data/") + variant + ".bmp", art::VariantIcon(variant), Layout::Masked);
  }
  for (const char* mark : {"radio", "check", "submenu"}) {
    add(std::string("data/") + mark + ".bmp", art::MenuPicture(mark), Layout::Keyed);
  }
  // Chw comes from the White small checker and Chb from the Red one.
  add("data/Chw.bmp", art::SmallChecker("White"), Layout::Keyed);
  add("data/Chb.bmp", art::SmallChecker("Red"), Layout::Keyed);
  // Sounds and menus.
  out.files.emplace_back("backgammon/piece.wav", art::SoundFile("piece"));
  out.files.emplace_back("backgammon/dice.wav", art::SoundFile("dice"));
  out.files.emplace_back("Chess/piece.wav", art::SoundFile("piece"));
  out.files.emplace_back("Chess/check.wav", art::SoundFile("check"));
  out.files.emplace_back("Chess/Mate.wav", art::SoundFile("Mate"));
  out.files.emplace_back("data/beep.wav", art::SoundFile("beep"));
  out.files.emplace_back("backgammon/Menu.dat", kBackgammonMenu);
  out.files.emplace_back("Chess/Menu.dat", kChessMenu);
  return out;
}

// A linear search for the first exact path match. A missing path throws runtime_error, which main
// reports as a failure. Renaming a picture in Draw therefore also requires changing the previews
// that look it up.
const Picture& Find(const Installation& installation, const std::string& path) {
  for (const Picture& p : installation.pictures) {
    if (p.path == path) return p;
  }
  throw std::runtime_error("no picture " + path);
}

// ---- Previews: the pictures put together as the plug-ins would ----

// A backgammon position at the layout scale of an 800 by 591 board image.
Bitmap BackgammonPreview(const Installation& installation) {
  // With zoom 50, the board is scaled to 800 pixels wide and one layout unit is 47.25 pixels.
  const int zoom = 50;
  const double unit = zoom * 0.945;
  Bitmap board, white, black, dice, cube, whiteTray, blackTray;
  auto scaled = [&](const std::string& path, Bitmap& target, int width) {
    Bitmap source = Find(installation, path).bitmap;
    ui::ScaleBitmap(source, target, width, 0);
  };
  scaled("backgammon/BoardGranite.jpg", board, 16 * zoom);
  // Checkers and cube come out 100 pixels wide, the dice strip 150, and the tray checkers 25.
  scaled("Common/CheckerWhite.bmp", white, 2 * zoom);
  scaled("Common/CheckerRed.bmp", black, 2 * zoom);
  scaled("Common/diceWhite.bmp", dice, 3 * zoom);
  scaled("backgammon/cube.bmp", cube, 2 * zoom);
  scaled("Common/VCheckerWhite.bmp", whiteTray, zoom / 2);
  scaled("Common/VCheckerRed.bmp", blackTray, zoom / 2);
  Bitmap image = board;
  platform::Canvas canvas(image);
  int cx = image.Width() / 2, cy = image.Height() / 2;
  // Gives the x offset from the image centre in units. Points 1 to 6 run from 5.5 down to 0.5, and
  // points 7 to 12 from -1.5 down to -6.5. Points 13 to 24 mirror them through 25 - p (13 takes
  // 12's place, 24 takes 1's). The bar, 0 or 25, sits at -0.5, in the gap between 0.5 and -1.5.
  auto pointX = [&](int p) {
    if (p == 0 || p == 25) return ui::Rounded(unit * -0.5);
    double q = p > 12 ? 25 - p : p;
    return ui::Rounded(unit * (q <= 6 ? (7 - q) - 0.5 : -(q - 6) - 0.5));
  };
  // Five checkers stack per column, and a sixth starts a new layer shifted 0.3 units toward the
  // centre. For a bottom point, i = 0 is 4.5 units below the centre, i = 4 is 0.5, and i = 5 is
  // 4.2. Points 13 and up mirror this above the centre. On the bar, checkers stack outward from
  // one unit.
  auto pointY = [&](int index, int p) {
    int r = index % 5;
    double layer = (index / 5) * 0.3;
    if (p == 0) return ui::Rounded(unit * (r + 1 + layer));
    if (p == 25) return -ui::Rounded(unit * (r + 1 + layer));
    if (p >= 13) return -ui::Rounded(unit * (5.5 - r - layer));
    return ui::Rounded(unit * (4.5 - r - layer));
  };
  // White moves from 24 towards 1; a middle-game position with a checker on the bar.
  const int position[26] = {0, -2, 2, 0, 3,  0, 4,  0, 2, 0, 0, 0, -4,
                            0, 0,  0, 0, -3, 0, -4, 0, 0, 0, 0, 2, 0};
  const int blackOnBar = 1;
  for (int p = 1; p <= 24; ++p) {
    int n = std::abs(position[p]);
    for (int i = 0; i < n; ++i) {
      // Red checkers stand for Black's.
      ui::DrawMasked(cx + pointX(p), cy + pointY(i, p), position[p] > 0 ? white : black,
                     ui::kAllColumns, 1, canvas);
    }
  }
  for (int i = 0; i < blackOnBar; ++i)
    ui::DrawMasked(cx + pointX(0), cy + pointY(i, 0), black, ui::kAllColumns, 1, canvas);
  // x starts 6.9 units right of centre, about 326 pixels, and each checker steps 7 pixels (0.15 *
  // 47.25 rounded). White's tray is 4.3 units below the centre and Black's 5.3 above. The k % 5
  // and k / 5 terms would start a new row after five checkers; with k < 2 the row term is 0.
  for (int k = 0; k < 2; ++k) {  // borne off
    int x = cx + ui::Rounded(6.9 * unit + ui::Rounded(0.15 * unit) * (k % 5));
    ui::DrawMasked(x, cy + ui::Rounded(unit * (4.3 - k / 5)), whiteTray, ui::kAllColumns, 1,
                   canvas);
    ui::DrawMasked(x, cy - ui::Rounded(unit * (5.3 - k / 5)), blackTray, ui::kAllColumns, 1,
                   canvas);
  }
  // Dice 6 and 3 for White, the second one half used.
  int face = dice.Width() / 2;
  for (int d = 0; d < 2; ++d) {
    Bitmap band(dice.Width(), face);
    int value = d == 0 ? 6 : 3;
    // The source rectangle spans rows (value - 1) * face to value * face, so the 6 comes from rows
    // 5 * face to 6 * face.
    platform::Canvas(band).CopyRect(
        platform::Rect{0, 0, dice.Width(), face}, dice,
        platform::Rect{0, (value - 1) * face, dice.Width(), value * face});
    // The 6 is centred on point 4's x and the 3 on point 2's x, both centred vertically on the
    // board. The last argument is 1 for the first die and 0.5 for the second.
    int x = cx + pointX(d == 0 ? 4 : 2);
    ui::DrawMasked(x - face / 2, cy - face / 2, band, ui::kAllColumns, d == 0 ? 1 : 0.5, canvas);
  }
  // The cube at 2, owned by White.
  int cubeFace = cube.Width() / 2;
  Bitmap cubeBand(cube.Width(), cubeFace);
  platform::Canvas(cubeBand).CopyRect(platform::Rect{0, 0, cube.Width(), cubeFace}, cube,
                                      platform::Rect{0, cubeFace, cube.Width(), 2 * cubeFace});
  // About 343 pixels left of and 227 below the centre, then shifted up and left by 0.31 of a face.
  int ax = cx - ui::Rounded(7.25 * unit), ay = cy + ui::Rounded(4.8 * unit);
  ui::DrawMasked(ax - ui::Rounded(0.31 * cubeFace), ay - ui::Rounded(0.31 * cubeFace), cubeBand,
                 ui::kAllColumns, 1, canvas);
  return image;
}

// The chess start position at a square size of 60 on the ten-square board.
Bitmap ChessPreview(const Installation& installation) {
  // The board is scaled to 600 pixels and the strips to 120 wide.
  const int square = 60;
  Bitmap board, white, black, mark;
  auto scaled = [&](const std::string& path, Bitmap& target, int width) {
    Bitmap source = Find(installation, path).bitmap;
    ui::ScaleBitmap(source, target, width, 0);
  };
  scaled("Chess/BoardWood.jpg", board, 10 * square);
  scaled("Chess/piecesB.bmp", white, 2 * square);
  scaled("Chess/piecesN.bmp", black, 2 * square);
  scaled("Chess/Mark.bmp", mark, 2 * square);
  Bitmap image = board;
  platform::Canvas canvas(image);
  // Kinds are 1-based rows of the strip: 1 king, 2 queen, 3 rook, 4 bishop, 5 knight, 6 pawn.
  const int backRank[8] = {3, 5, 4, 2, 1, 4, 5, 3};  // rook, knight, bishop, queen, king...
  auto draw = [&](Bitmap& strip, int kind, int file, int rank) {
    Bitmap sprite(strip.Width(), square);
    platform::Canvas(sprite).CopyRect(
        platform::Rect{0, 0, strip.Width(), square}, strip,
        platform::Rect{0, (kind - 1) * square, strip.Width(), kind * square});
    // File f and rank r land at (60 f, 60 (9 - r)), the same layout as ChessBoard's squares.
    ui::DrawMasked(square * file, square * (9 - rank), sprite, ui::kAllColumns, 1, canvas);
  };
  // The marks on e2 and e4 are drawn before the pieces, so the pieces sit on top of them.
  ui::DrawMasked(square * 5, square * (9 - 2), mark, ui::kAllColumns, 0.5, canvas);
  ui::DrawMasked(square * 5, square * (9 - 4), mark, ui::kAllColumns, 0.5, canvas);
  for (int f = 1; f <= 8; ++f) {
    draw(white, backRank[f - 1], f, 1);
    // The white e-pawn stands on e4, and every other pawn is on its home rank.
    draw(white, 6, f, f == 5 ? 4 : 2);
    draw(black, 6, f, 7);
    draw(black, backRank[f - 1], f, 8);
  }
  return image;
}

// ---- Contact sheet ----

art::CairoImage Checkerboard(int width, int height) {
  // Grey checks of 8 pixels. For example, pixel (9, 3) gives 1 + 0, which is odd, so it takes the
  // darker grey.
  return art::Texture(width, height, [](int x, int y) {
    return ((x / 8 + y / 8) % 2 == 0) ? art::Hex(0xe4e4e4) : art::Hex(0xcacaca);
  });
}

// The two previews come first at scale 1, then every picture in Draw's order. Only masked pictures
// are read through FromMasked and marked transparent, which gives them a checkerboard behind them.
Bitmap ContactSheet(const Installation& installation) {
  struct Item {
    std::string caption;
    art::CairoImage surface;
    double scale;
    bool transparent;
  };
  std::vector<Item> items;
  items.push_back({"preview: backgammon (Granite, White and Red)",
                   art::FromBitmap(BackgammonPreview(installation)), 1, false});
  items.push_back({"preview: chess (Wood)", art::FromBitmap(ChessPreview(installation)), 1, false});
  for (const Picture& p : installation.pictures) {
    art::CairoImage surface =
        p.layout == Layout::Masked ? art::FromMasked(p.bitmap) : art::FromBitmap(p.bitmap);
    int w = cairo_image_surface_get_width(surface.get()),
        h = cairo_image_surface_get_height(surface.get());
    // Boards and skin sets (paths containing "Board" or "Set") fit a 460 box and the rest a 200
    // box. For example, a 1586 by 1172 board gets min(0.290, 0.392), so it is drawn 460 by 340.
    double box =
        (p.path.find("Board") != std::string::npos || p.path.find("Set") != std::string::npos)
            ? 460
            : 200;
    double scale = std::min(box / w, box / h);
    // This overrides the box: a 20 by 20 variant icon is drawn at 80 by 80.
    if (w <= 40 && h <= 40) scale = 4;  // small icons, enlarged
    items.push_back({p.path, std::move(surface), scale, p.layout == Layout::Masked});
  }
  // Flow the items into rows.
  const int sheetWidth = 1900, margin = 20, captionHeight = 24, titleHeight = 60;
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = margin, y = titleHeight, rowHeight = 0;
  for (const Item& item : items) {
    int w =
        static_cast<int>(std::ceil(cairo_image_surface_get_width(item.surface.get()) * item.scale));
    int h = static_cast<int>(
        std::ceil(cairo_image_surface_get_height(item.surface.get()) * item.scale));
    // Each cell is at least 150 wide, however narrow the picture.
    int cellWidth = std::max(w, 150);
    // An item wraps to a new row when its cell would pass the right margin. The x > margin test
    // keeps the first item of a row in place even if it is wider than the sheet. Each row then
    // advances by its tallest picture plus the caption height and a margin.
    if (x + cellWidth > sheetWidth - margin && x > margin) {
      x = margin;
      y += rowHeight + captionHeight + margin;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += cellWidth + margin;
    rowHeight = std::max(rowHeight, h);
  }
  // The height follows from where the last row ended, so the sheet grows with the number of items.
  int sheetHeight = y + rowHeight + captionHeight + margin;
  art::CairoImage sheet = art::NewImage(sheetWidth, sheetHeight);
  art::Pen pen = art::PenOn(sheet);
  cairo_t* cr = pen.get();
  art::Use(cr, art::Hex(0xf6f4ef));
  cairo_paint(cr);
  art::Use(cr, art::Hex(0x303030));
  // The fonts are chosen by family name through cairo's toy text API, with fontconfig resolving
  // them.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 26);
  cairo_move_to(cr, margin, 38);
  cairo_show_text(cr, "Host installation: every picture, as drawn by make-host-folder");
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    // These sizes must be computed exactly as in the flow loop, or pictures would not fit their
    // places.
    int w =
        static_cast<int>(std::ceil(cairo_image_surface_get_width(item.surface.get()) * item.scale));
    int h = static_cast<int>(
        std::ceil(cairo_image_surface_get_height(item.surface.get()) * item.scale));
    if (item.transparent) {
      // The checkerboard is exactly the scaled picture's size, so it shows only through
      // transparent parts.
      art::CairoImage back = Checkerboard(w, h);
      cairo_set_source_surface(cr, back.get(), places[i].x, places[i].y);
      cairo_paint(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, places[i].x, places[i].y);
    cairo_scale(cr, item.scale, item.scale);
    cairo_set_source_surface(cr, item.surface.get(), 0, 0);
    // This must follow cairo_set_source_surface, which sets a new source pattern. Scales of 2 and
    // more, such as the 4x icons, use nearest-pixel sampling so pixels stay sharp.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             item.scale >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    art::Use(cr, art::Hex(0x303030));
    // The caption's baseline is 16 pixels below the picture, within the 24-pixel caption height.
    cairo_move_to(cr, places[i].x, places[i].y + h + 16);
    cairo_show_text(cr, item.caption.c_str());
  }
  return art::Plain(sheet);
}

// Writes the pictures first, then the byte files, then the contact sheet. The first failure prints
// the path and returns false, and main then leaves the old target in place.
bool Write(const std::string& folder, const Installation& installation) {
  namespace fs = std::filesystem;
  for (const Picture& p : installation.pictures) {
    std::string path = folder + "/" + p.path;
    // JPEG pictures are encoded in memory and written whole; the others go through SaveBmpFile.
    bool written = p.jpeg ? platform::WriteWholeFile(path, toolkit::EncodeJpeg(p.bitmap, 92))
                          : toolkit::SaveBmpFile(path, p.bitmap);
    if (!written) {
      std::cerr << "make-host-folder: cannot write " << path << "\n";
      return false;
    }
  }
  for (const auto& [relative, bytes] : installation.files) {
    if (!platform::WriteWholeFile(folder + "/" + relative, bytes)) {
      std::cerr << "make-host-folder: cannot write " << relative << "\n";
      return false;
    }
  }
  std::error_code ignored;
  // Errors are ignored here, so an existing folder or a failure does not stop the write.
  fs::create_directories(folder + "/checkers", ignored);  // where the host's list pictures go
  // The sheet is drawn from the in-memory installation, not read back from disk. Because it lives
  // inside the folder, it moves with the folder.
  if (!toolkit::SavePngFile(folder + "/contact-sheet.png", ContactSheet(installation))) {
    std::cerr << "make-host-folder: cannot write the contact sheet\n";
    return false;
  }
  return true;
}

}  // namespace

// Exits with 2 for wrong usage, 1 for any failure, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-host-folder <folder>\n";
    return 2;
  }
  namespace fs = std::filesystem;
  // Trailing slashes are stripped so ".new" becomes a sibling name: "out/" becomes "out" and then
  // "out.new". The size > 1 test keeps a bare "/" intact.
  std::string target = fs::path(argv[1]).lexically_normal().string();
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  std::string building = target + ".new";
  try {
    std::error_code ignored;
    // Removes a leftover folder from an earlier run that failed.
    fs::remove_all(building, ignored);
    Installation installation = Draw();
    // On failure the partial building folder is left as it is.
    if (!Write(building, installation)) return 1;
    fs::remove_all(target, ignored);
    // The throwing overload of rename is used, so a failure is reported through the catch below.
    fs::rename(building, target);
  } catch (const std::exception& error) {
    std::cerr << "make-host-folder: " << error.what() << "\n";
    return 1;
  }
  // Give back what cairo and fontconfig cache for the process, so a leak checker sees only
  // real leaks.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
