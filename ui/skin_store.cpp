/*
 * Keeps the skin store: it loads the host's background and button pictures, cuts textures, pieces
 * and layer icons from them with CutPiece, and reads a palette, push-button text colours and six
 * metric offsets from fixed pixels. SetImage loads both pictures before changing anything, then
 * UpdateClick rebuilds all derived state and re-skins every open form through SkinForm and
 * Recolour. Recolour maps the previous text and emphasis colours to the new ones, so previousText_
 * and previousEmphasis_ must be saved only after all forms are done. One store is published
 * through SetSkinStore and read by controls through SkinStore.
 */
#include "ui/skin_store.h"

#include "ui/edit_x.h"
#include "ui/skin_layout.h"

#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/picture_error.h"
#include "platform/safe_name.h"
#include "platform/window_system.h"
#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"
#include "toolkit/panel.h"

#include <algorithm>
#include <cassert>

namespace ui {

namespace {

using platform::Rect;

constexpr Rgb kYellow{255, 255, 0};
// The published store; the destructor resets it only when it points at the object being destroyed.
TFImage* theStore = nullptr;

// The colours a form has before any skin: text black, emphasis red, a grey dialog.
constexpr Rgb kPlainPalette[16] = {{},          {0, 0, 0},       {128, 128, 128}, {255, 255, 255},
                                   {255, 0, 0}, {255, 255, 255}, {0, 0, 128},     {0, 0, 0},
                                   {200, 0, 0}, {128, 0, 128},   {0, 128, 0},     {255, 255, 255},
                                   {0, 0, 128}, {192, 192, 192}, {128, 128, 128}, {255, 255, 255}};

bool Inside(const Bitmap& picture, int x, int y) {
  return x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height();
}

// A missing or unreadable menu mark yields an empty bitmap instead of failing the constructor.
Bitmap LoadOptionalBmp(const std::string& path) {
  try {
    return toolkit::LoadBmpFile(path);
  } catch (const platform::PictureError&) {
    return Bitmap{};
  }
}

// A form never skinned before has the plain colours, so firstTime matches fixed red and black;
// later passes match the previous skin's colours. Red is tested first, so when from4 equals from1
// a label becomes to4. Edits always take `edit`, whatever their colour was.
void Recolour(toolkit::TControl& control, Rgb from1, Rgb to1, Rgb from4, Rgb to4, bool firstTime,
              Rgb edit) {
  control.Invalidate();
  if (auto* label = dynamic_cast<toolkit::TLabel*>(&control)) {
    Rgb& colour = label->Font.Colour;
    if (firstTime) {
      if (colour == Rgb{255, 0, 0}) colour = to4;
      else if (colour == Rgb{0, 0, 0}) colour = to1;
    } else {
      if (colour == from4) colour = to4;
      else if (colour == from1) colour = to1;
    }
    if (auto* effect = dynamic_cast<toolkit::TLabelEffect*>(label)) {
      // Effect labels derive their highlight and shadow from the final label colour, so they
      // follow every re-skin.
      effect->HighlightColor = toolkit::MixColours(colour, Rgb{255, 255, 255});
      effect->ShadowColor = toolkit::MixColours(colour, Rgb{0, 0, 0});
    }
  } else if (auto* editX = dynamic_cast<TEditX*>(&control)) {
    editX->Font.Colour = edit;
  }
  for (const auto& child : control.Children())
    Recolour(*child, from1, to1, from4, to4, firstTime, edit);
}

}  // namespace

std::string& BackgroundSetName() {
  static std::string name = "default";
  return name;
}

TFImage* SkinStore() { return theStore; }
void SetSkinStore(TFImage* store) { theStore = store; }

void PaintBoardSurround(platform::Canvas& canvas, const Rect& area, const Rect& covered) {
  constexpr platform::Rgb kSurround{24, 44, 36};
  const TFImage* skin = SkinStore();
  // Four strips around `covered`: the full-width band above, the full-width band below, then the
  // left and right pieces between them, so no pixel is painted twice.
  for (const Rect& strip : {Rect{area.Left, area.Top, area.Right, covered.Top},
                            Rect{area.Left, covered.Bottom, area.Right, area.Bottom},
                            Rect{area.Left, covered.Top, covered.Left, covered.Bottom},
                            Rect{covered.Right, covered.Top, area.Right, covered.Bottom}}) {
    // With nothing covered the whole area is painted once, and the break below stops after the
    // first strip.
    const Rect part = covered.Empty() ? area : strip.Intersect(area);
    if (part.Empty()) continue;
    if (skin != nullptr && !skin->IList.Empty()) canvas.Tile(part, skin->IList);
    else canvas.FillRect(part, kSurround);
    if (covered.Empty()) break;
  }
}

Bitmap CutPiece(const Bitmap& source, const Rect& area, bool trim) {
  Rect box = area.Intersect(Rect{0, 0, source.Width(), source.Height()});
  if (box.Empty()) return Bitmap{};
  int width = box.Width(), height = box.Height();
  // Trimming checks only the top row for yellow columns and only the left column for yellow rows.
  // For example, a 10 by 10 box whose top row ends in 3 yellow pixels becomes 7 wide.
  if (trim) {
    while (width > 0 && source.Pixel(box.Left + width - 1, box.Top) == kYellow) --width;
    while (height > 0 && source.Pixel(box.Left, box.Top + height - 1) == kYellow) --height;
  }
  Bitmap piece;
  // A box that is all yellow trims to nothing and returns an empty bitmap.
  if (width == 0 || height == 0) return piece;
  piece.SetSize(width, height);
  platform::Canvas(piece).CopyRect(Rect{0, 0, width, height}, source,
                                   Rect::Sized(box.Left, box.Top, width, height));
  return piece;
}

// ---- Loading ----

TFImage::TFImage(std::string hostFolder) : hostFolder_(std::move(hostFolder)) {
  std::copy(std::begin(kPlainPalette), std::end(kPlainPalette), palette_);
  pushText_[0] = Rgb{0, 0, 0}, pushText_[1] = Rgb{128, 128, 128}, pushText_[2] = Rgb{255, 255, 255};
  Radio = LoadOptionalBmp(hostFolder_ + "data\\radio.bmp");
  check = LoadOptionalBmp(hostFolder_ + "data\\check.bmp");
  SubMenu = LoadOptionalBmp(hostFolder_ + "data\\submenu.bmp");
  // The first load uses buttonName_'s initial value; an empty set name leaves the store without
  // pictures and with the plain palette.
  if (!BackgroundSetName().empty()) SetImage(BackgroundSetName(), buttonName_);
}

TFImage::~TFImage() {
  if (theStore == this) theStore = nullptr;
}

bool TFImage::SetImage(std::string_view backgroundSet, std::string_view buttonSet) {
  // The set names come from the host: each names pictures in "layout" and no other file.
  const std::string backgroundName = platform::SafeFileName(backgroundSet);
  const std::string buttonName = platform::SafeFileName(buttonSet);
  Bitmap background, buttons;
  // Both pictures must load before any member changes, so a failure leaves the current skin, names
  // included, untouched.
  try {
    background = toolkit::LoadBmpFile(hostFolder_ + "layout\\BGSet" + backgroundName + ".bmp");
    buttons = toolkit::LoadBmpFile(hostFolder_ + "layout\\ButtonSet" + buttonName + ".bmp");
  } catch (const platform::PictureError&) {
    return false;
  }
  // Bgr24 makes Pixel comparisons against Rgb values, such as the yellow trim colour, independent
  // of the file's own format.
  background.SetFormat(platform::PixelFormat::Bgr24);
  buttons.SetFormat(platform::PixelFormat::Bgr24);
  BackgroundSetName() = backgroundName;
  buttonName_ = buttonName;
  BgSet = std::move(background);
  ButtonSet = std::move(buttons);
  UpdateClick();
  return true;
}

Offset TFImage::MeasureCell(int x, int y) {
  temp = CutPiece(ButtonSet, Rect::Sized(x, y, kMetricCellSize, kMetricCellSize), true);
  return Offset{temp.Width(), temp.Height()};
}

void TFImage::UpdateClick() {
  // Screens of 8 bits per pixel or fewer count as palette screens; the textures are then converted
  // to Indexed8 by `hold` after any JPEG replacements are made.
  paletteScreen_ = platform::Screen().BitsPerPixel <= 8;
  auto hold = [&](Bitmap& picture) {
    if (paletteScreen_ && !picture.Empty()) picture.SetFormat(platform::PixelFormat::Indexed8);
  };
  if (!ButtonSet.Empty()) {
    for (int i = 0; i < 6; ++i) {
      // Each metric is the trimmed size of a metric cell, so the yellow padding in the cell
      // encodes the offset.
      Offset cell = MeasureCell(kMetricCells[i][0], kMetricCells[i][1]);
      // The normal positions sit one pixel up and left of the pressed ones.
      if (i == 1 || i == 3 || i == 5) cell.X -= 1, cell.Y -= 1;
      metrics_[i] = cell;
    }
    for (int i = 0; i < 3; ++i) {
      const auto [x, y] = kPushTextPixels[i];
      if (Inside(ButtonSet, x, y)) pushText_[i] = ButtonSet.Pixel(x, y);
    }
  }
  if (!BgSet.Empty()) {
    // Short background sets use the fixed kBackTexture; taller ones take everything from
    // kTallBackTop down, leaving out the last row.
    Rect back =
        BgSet.Height() <= kTallBackgroundSet
            ? kBackTexture
            : Rect::Sized(0, kTallBackTop, BgSet.Width(), BgSet.Height() - kTallBackTop - 1);
    IBack = CutPiece(BgSet, back, true);
    IList = CutPiece(BgSet, kListTexture, true);
    // The 15 palette pixels fill slots 1..15; slot 0 is never read. Pixels outside the picture
    // keep the previous colour.
    for (int i = 0; i < 15; ++i) {
      if (Inside(BgSet, kPalettePixels[i][0], kPalettePixels[i][1]))
        palette_[i + 1] = BgSet.Pixel(kPalettePixels[i][0], kPalettePixels[i][1]);
    }
  }
  // The skin's own textures, where it has them, replace the cut-out ones. A broken JPEG
  // leaves the cut-out texture: the skin still shows whole.
  const std::string& name = BackgroundSetName();
  for (auto [file, target] :
       {std::pair{"layout\\BGBack", &IBack}, std::pair{"layout\\BGList", &IList}}) {
    std::string path = hostFolder_ + file + name + ".jpg";
    // The JPEG replaces a texture only when a set name is known and the file exists.
    if (name.empty() || !platform::FileExists(path)) continue;
    try {
      *target = toolkit::LoadJpegFile(path);
    } catch (const platform::PictureError&) {}
  }
  hold(IBack);
  hold(IList);

  std::vector<toolkit::TForm*> forms = toolkit::TForm::Forms();
  // Active forms are moved to the front, keeping their relative order, so they are re-skinned
  // first.
  std::stable_partition(forms.begin(), forms.end(), [](toolkit::TForm* f) { return f->Active(); });
  for (toolkit::TForm* form : forms) SkinForm(*form);

  // Saved after every form is skinned, so the next rebuild maps from this skin's colours.
  previousEmphasis_ = Colour(4);
  previousText_ = Colour(1);
  temp.Clear();
}

void TFImage::SkinForm(toolkit::TForm& form) {
  // Tag 1 marks a form as already skinned; the form is then recoloured from the previous skin's
  // colours instead of the plain ones.
  bool firstTime = form.Tag != 1;
  Recolour(form, previousText_, Colour(1), previousEmphasis_, Colour(4), firstTime, Colour(7));
  form.Tag = 1;
  form.InvalidateArea(form.ClientRect());
}

// ---- Pieces and layers ----

bool TFImage::PieceRect(int n, Rect& rect, bool& trimmed) {
  const std::optional<SkinPiece> piece = SkinPieceAt(n);
  trimmed = piece && piece->Trimmed;
  if (piece) rect = piece->Cell;
  return piece.has_value();
}

// The result is cleared first, so an unknown piece number returns empty rather than the previous
// piece.
void TFImage::FillPiece(Bitmap& result, int n) {
  result.Clear();
  if (const std::optional<SkinPiece> piece = SkinPieceAt(n))
    result = CutPiece(piece->InBackgroundSet ? BgSet : ButtonSet, piece->Cell, piece->Trimmed);
}

// GetPiece and GetPiece2 use separate buffers, so two pieces can be held at once; each call
// overwrites its own buffer.
const Bitmap& TFImage::GetPiece(int n) {
  FillPiece(piece1_, n);
  return piece1_;
}

const Bitmap& TFImage::GetPiece2(int n) {
  FillPiece(piece2_, n);
  return piece2_;
}

bool TFImage::LayerRect(int n, Rect& rect) {
  const std::optional<Rect> cell = SkinLayerCell(n);
  if (cell) rect = *cell;
  return cell.has_value();
}

const Bitmap& TFImage::GetLayer(int n) {
  Rect rect;
  layer_.Clear();
  // Layers are cut without trimming and only from the button picture.
  if (LayerRect(n, rect)) layer_ = CutPiece(ButtonSet, rect, false);
  return layer_;
}

// ---- Colours ----

Rgb TFImage::Colour(int n) const {
  // Debug builds stop on a bad index; release builds clamp it, so 0 reads slot 1 and 20 reads slot
  // 15.
  assert(n >= 1 && n <= 15);
  return palette_[std::clamp(n, 1, 15)];
}

Rgb TFImage::SkinItemColour(int n) const {
  // Items 5 and 6 swap palette colours 5 and 6, item 7 uses colour 7, and every other number uses
  // the text colour 1.
  switch (n) {
    case 5: return Colour(6);
    case 6: return Colour(5);
    case 7: return Colour(7);
    default: return Colour(1);
  }
}

}  // namespace ui
