/*
 * Builds the picture sheets for each named skin by drawing every piece with cairo and pasting it
 * into the cell where the skin store later cuts it out. Skin looks up the colours for a name, then
 * draws the background set and the button set from them, and adds two texture files for skins that
 * ask for them. Each piece is drawn on a transparent surface and keyed on fuchsia by KeyedPiece,
 * then copied into the sheet by Place. Yellow is kept for trimmed space, so Place changes any
 * pixel that would match it. MenuPicture draws three small menu marks on its own, without a skin.
 */
#include "tools/skin_art.h"

#include "platform/canvas.h"
#include "ui/skin_layout.h"

#include <cmath>
#include <stdexcept>

namespace art {
namespace {

using platform::Bitmap;
using platform::Rgb;

// The key colour: KeyedPiece turns uncovered pixels into it, and the frame's centre is filled with
// it to stay transparent.
constexpr Rgb kFuchsia{255, 0, 255};
// The trim colour: PlaceTrimmed and the metric cells fill unused space with it, which is why Place
// alters pixels that would match it.
constexpr Rgb kYellow{255, 255, 0};

// Every colour one skin uses; the CairoColour fields are on the 0..255 scale, as the divisions by
// 255 before cairo colour stops show.
struct SkinStyle {
  CairoColour sheet, face, faceTop, border, selected, blink, disabled, title, glyph;
  // One colour per swatch that BackgroundSet paints at ui::kPalettePixels, in the same order.
  Rgb palette[15];
  // Push-button text colours for normal, disabled and disabled shadow, in the order of
  // ui::kPushTextPixels.
  Rgb pushText[3];
  CairoColour back, list;
  // When true, Skin also makes the separate background and list texture files.
  bool textureFiles = false;
};

// Only the two names that SkinNames returns are known; any other name throws std::invalid_argument
// before anything is drawn.
SkinStyle StyleOf(const std::string& name) {
  SkinStyle s;
  if (name == "default") {
    s.sheet = Hex(0x9aa3b2), s.face = Hex(0xc8d0de), s.faceTop = Hex(0xf2f5fa),
    s.border = Hex(0x76839c);
    s.selected = Hex(0x9cc0ec), s.blink = Hex(0xffc458), s.disabled = Hex(0xdcdee2),
    s.title = Hex(0x2d5296);
    s.glyph = Hex(0x28385a);
    const Rgb palette[15] = {{24, 32, 56},    {150, 154, 166}, {255, 255, 254}, {176, 28, 36},
                             {255, 255, 255}, {46, 94, 170},   {16, 16, 24},    {196, 36, 36},
                             {126, 66, 170},  {28, 136, 56},   {250, 252, 255}, {36, 76, 150},
                             {208, 214, 226}, {96, 108, 130},  {244, 247, 252}};
    std::copy(std::begin(palette), std::end(palette), s.palette);
    s.pushText[0] = {20, 28, 48}, s.pushText[1] = {140, 146, 160}, s.pushText[2] = {252, 252, 252};
    s.back = Hex(0xdfe4ec), s.list = Hex(0xf3f5f9);
  } else if (name == "Midnight") {
    s.sheet = Hex(0x30384a), s.face = Hex(0x28324a), s.faceTop = Hex(0x4a5a7a),
    s.border = Hex(0x0a0e16);
    s.selected = Hex(0x2a7296), s.blink = Hex(0xc87a2a), s.disabled = Hex(0x2c3038),
    s.title = Hex(0x1a3c60);
    s.glyph = Hex(0xc8dcf0);
    const Rgb palette[15] = {{220, 226, 236}, {96, 104, 120},  {20, 24, 32},    {255, 120, 90},
                             {12, 16, 24},    {98, 200, 230},  {232, 236, 244}, {255, 100, 100},
                             {190, 140, 255}, {110, 220, 140}, {240, 246, 254}, {26, 60, 96},
                             {140, 152, 172}, {12, 16, 26},    {70, 84, 108}};
    std::copy(std::begin(palette), std::end(palette), s.palette);
    s.pushText[0] = {230, 236, 246}, s.pushText[1] = {100, 108, 124}, s.pushText[2] = {10, 12, 18};
    s.back = Hex(0x1e2532), s.list = Hex(0x151b26);
    // Only this skin sets textureFiles, so only it gets the extra texture files.
    s.textureFiles = true;
  } else {
    throw std::invalid_argument("no skin " + name);
  }
  return s;
}

// Each channel is rounded, then clamped to 0..255 before the narrowing cast, so 254.6 becomes 255,
// 255.6 is held at 255, and -0.4 becomes 0.
Rgb ToRgb(CairoColour c) {
  auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return Rgb{byte(c.r), byte(c.g), byte(c.b)};
}

// Copies a piece into the sheet; a pixel that happens to be pure yellow is nudged, since
// yellow marks trimmed space.
void Place(Bitmap& sheet, int x, int y, Bitmap piece) {
  // The piece is taken by value, so this nudge changes only the copy that gets drawn.
  for (int py = 0; py < piece.Height(); ++py) {
    std::uint8_t* row = piece.Row(py);
    for (int px = 0; px < piece.Width(); ++px) {
      // Setting the first byte to 1 keeps the colour almost the same while making sure the pixel
      // no longer matches the trim colour exactly.
      if (row[3 * px] == 0 && row[3 * px + 1] == 255 && row[3 * px + 2] == 255) row[3 * px] = 1;
    }
  }
  platform::Canvas(sheet).Draw(x, y, piece);
}

// Uses only the cell's top-left corner; the piece's own size decides how much of the sheet is
// covered.
void Place(Bitmap& sheet, const platform::Rect& cell, Bitmap piece) {
  Place(sheet, cell.Left, cell.Top, std::move(piece));
}

// A cell whose piece is smaller than the cell: yellow fills the columns to the right of the
// piece and the rows below it, so the store trims them away.
void PlaceTrimmed(Bitmap& sheet, const platform::Rect& cell, Bitmap piece) {
  // The yellow goes down first over the whole cell, so whatever the smaller piece leaves uncovered
  // on the right and at the bottom stays yellow.
  platform::Canvas(sheet).FillRect(cell, kYellow);
  Place(sheet, cell, std::move(piece));
}

// Where the store cuts piece n.
platform::Rect PieceCell(int n) { return ui::SkinPieceAt(n).value().Cell; }

// Draws on a transparent surface of the piece's size and keys it on fuchsia.
template <typename Draw>
Bitmap KeyedPiece(int width, int height, CairoColour edge, Draw draw) {
  // The surface starts transparent, so anything the draw callback leaves untouched becomes the
  // fuchsia key when Keyed flattens it.
  CairoImage surface = NewImage(width, height);
  Pen pen = PenOn(surface);
  draw(pen.get());
  // The piece's main colour is handed to Keyed along with the fuchsia key.
  return Keyed(surface, kFuchsia, ToRgb(edge));
}

// Paints a square of the colour centred on (cx, cy), reaching half pixels each way, inside a
// one-pixel dark grey ring, so the pixel read at the centre is that colour.
void Swatch(Bitmap& sheet, int cx, int cy, int half, Rgb colour) {
  platform::Canvas canvas(sheet);
  canvas.FillRect(platform::Rect{cx - half - 1, cy - half - 1, cx + half + 1, cy + half + 1},
                  Rgb{40, 40, 40});
  canvas.FillRect(platform::Rect{cx - half, cy - half, cx + half, cy + half}, colour);
}

Bitmap Sheet(int width, int height, CairoColour colour) {
  // The felt seed is fixed at 99, so every sheet of a given size and colour comes out the same
  // from one run to the next.
  CairoImage surface = Felt(width, height, colour, 99);
  return Plain(surface);
}

// ---- Button looks ----

enum class Look { Normal, Pressed, Selected, SelectedPressed, Disabled, Blinking };

// Fills a rounded rectangle with a vertical gradient from top to bottom colour, strokes its
// border, then adds a faint inner highlight unless disabled.
void ButtonFace(cairo_t* cr, const SkinStyle& s, Look look, double w, double h, double radius) {
  CairoColour top = s.faceTop, bottom = s.face, border = s.border;
  switch (look) {
    case Look::Normal: break;
    // Pressed swaps the normal gradient so it runs dark to light, and darkens the new top to 85
    // percent, so the face looks pushed in.
    case Look::Pressed: std::swap(top, bottom), top = Shade(top, 0.85); break;
    case Look::Selected: top = Mix(s.faceTop, s.selected, 0.5), bottom = s.selected; break;
    case Look::SelectedPressed:
      top = Shade(s.selected, 0.8), bottom = Mix(s.faceTop, s.selected, 0.5);
      break;
    case Look::Disabled: top = bottom = s.disabled, border = Mix(s.border, s.disabled, 0.6); break;
    case Look::Blinking: top = Shade(s.blink, 1.3), bottom = s.blink; break;
  }
  // The 0.5 offsets and the 1-pixel shrink keep a 1-pixel stroke on pixel centres, so the border
  // stays sharp inside a w by h surface.
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r / 255, top.g / 255, top.b / 255);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r / 255, bottom.g / 255, bottom.b / 255);
  cairo_set_source(cr, fill);
  // fill_preserve keeps the path so the border stroke right after follows the same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_set_line_width(cr, 1);
  Use(cr, border);
  cairo_stroke(cr);
  if (look != Look::Disabled) {  // a light line inside the top edge
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, radius - 1);
    // The inner line is far fainter on the two pressed looks (alpha 0.08 against 0.35), so the
    // raised edge almost vanishes when pressed.
    Use(cr, Hex(0xffffff, look == Look::Pressed || look == Look::SelectedPressed ? 0.08 : 0.35));
    cairo_stroke(cr);
  }
}

Bitmap ButtonPiece(const SkinStyle& s, Look look, int w, int h, double radius) {
  return KeyedPiece(w, h, s.face, [&](cairo_t* cr) { ButtonFace(cr, s, look, w, h, radius); });
}

// A mask: 0 where the face shows, 255 where the texture shows, soft at the rounded edge.
Bitmap ButtonMask(int w, int h, double radius, double inset) {
  // Only a filled black shape is drawn; Masked turns its coverage into a bitmap twice the width,
  // and the right half is copied out as the mask.
  CairoImage surface = NewImage(w, h);
  Pen pen = PenOn(surface);
  // The inset shrinks the shape on all sides: with inset 0.5 on a 152 by 28 button the filled
  // rectangle is 151 by 27 and starts half a pixel in.
  RoundedRect(pen.get(), inset, inset, w - 2 * inset, h - 2 * inset, radius);
  cairo_set_source_rgb(pen.get(), 0, 0, 0);
  cairo_fill(pen.get());
  Bitmap coverage = Masked(surface);  // right half: 255 - coverage
  Bitmap mask(w, h);
  // Copies source columns w..2w-1 into columns 0..w-1 of the new w by h bitmap.
  platform::Canvas(mask).CopyRect(platform::Rect{0, 0, w, h}, coverage,
                                  platform::Rect{w, 0, 2 * w, h});
  return mask;
}

// ---- Icons ----

void IconStroke(cairo_t* cr, const SkinStyle& s, double width) {
  // Strokes, and so clears, the current path, so each call draws only the path built since the
  // last stroke or fill.
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Use(cr, s.glyph);
  cairo_stroke(cr);
}

void Arrow(cairo_t* cr,
           double angle) {  // a filled triangle pointing at `angle` around (14.5, 14.5)
  // cairo keeps path points in device space, so the triangle built under the rotation stays
  // rotated after restore and the caller can fill it.
  cairo_save(cr);
  cairo_translate(cr, 14.5, 14.5);
  cairo_rotate(cr, angle);
  // The tip sits 7 pixels along the angle and the base 5 back: angle 0 points right, -pi/2 points
  // up since cairo's y grows downward, and pi points left.
  cairo_move_to(cr, 7, 0);
  cairo_line_to(cr, -5, -7);
  cairo_line_to(cr, -5, 7);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Layers with no case here are left blank, so their pieces end up all key colour.
void DrawIcon(cairo_t* cr, const SkinStyle& s, int layer) {
  auto fill = [&] {
    Use(cr, s.glyph);
    cairo_fill(cr);
  };
  // All glyphs are laid out around the point (14.5, 14.5), the same centre that Arrow uses.
  switch (layer) {
    // Window and list controls.
    case 100:
      Arrow(cr, -M_PI / 2);
      fill();
      break;
    case 101:
      Arrow(cr, M_PI);
      fill();
      break;
    case 102:
      Arrow(cr, 0);
      fill();
      break;
    case 103:  // the drop-down arrow
      cairo_move_to(cr, 7, 11);
      cairo_line_to(cr, 22, 11);
      cairo_line_to(cr, 14.5, 19);
      cairo_close_path(cr);
      fill();
      break;
    case 104:
      cairo_move_to(cr, 14.5, 7);
      cairo_line_to(cr, 14.5, 22);
      cairo_move_to(cr, 7, 14.5);
      cairo_line_to(cr, 22, 14.5);
      IconStroke(cr, s, 3);
      break;
    case 105:
      cairo_move_to(cr, 7, 14.5);
      cairo_line_to(cr, 22, 14.5);
      IconStroke(cr, s, 3);
      break;
    case 106:  // close
      cairo_move_to(cr, 8, 8);
      cairo_line_to(cr, 21, 21);
      cairo_move_to(cr, 21, 8);
      cairo_line_to(cr, 8, 21);
      IconStroke(cr, s, 3);
      break;
    case 107:
      cairo_move_to(cr, 8, 20);
      cairo_line_to(cr, 21, 20);
      IconStroke(cr, s, 3);
      break;   // minimise
    case 108:  // maximise
      cairo_rectangle(cr, 8, 8, 13, 12);
      IconStroke(cr, s, 2);
      cairo_move_to(cr, 8, 9.5);
      cairo_line_to(cr, 21, 9.5);
      IconStroke(cr, s, 3);
      break;
    case 109:
      Use(cr, s.glyph);
      CentredText(cr, "?", 14.5, 14.5, 20, true);
      break;
    // Game icons the host may show on its own buttons.
    case 1:
      Arrow(cr, 0);
      fill();
      break;  // play
    case 2:
      cairo_rectangle(cr, 8, 7, 5, 15);
      cairo_rectangle(cr, 16, 7, 5, 15);
      fill();
      break;  // pause
    case 3:
      cairo_rectangle(cr, 8, 8, 13, 13);
      fill();
      break;  // stop
    case 4:   // a die
      RoundedRect(cr, 6, 6, 17, 17, 4);
      // The stroke clears the outline path, so the fill that follows covers only the three pips.
      IconStroke(cr, s, 2);
      for (auto [px, py] : {std::pair{10.5, 10.5}, {14.5, 14.5}, {18.5, 18.5}})
        cairo_arc(cr, px, py, 1.8, 0, 2 * M_PI);
      fill();
      break;
    case 5:  // a flag (resign)
      cairo_move_to(cr, 8, 24);
      cairo_line_to(cr, 8, 5);
      IconStroke(cr, s, 2);
      cairo_move_to(cr, 9, 6);
      cairo_line_to(cr, 22, 9.5);
      cairo_line_to(cr, 9, 13);
      cairo_close_path(cr);
      fill();
      break;
    case 6:  // equals (a draw)
      cairo_move_to(cr, 7, 11);
      cairo_line_to(cr, 22, 11);
      cairo_move_to(cr, 7, 18);
      cairo_line_to(cr, 22, 18);
      IconStroke(cr, s, 3);
      break;
    case 7:  // a clock
      cairo_arc(cr, 14.5, 14.5, 9, 0, 2 * M_PI);
      IconStroke(cr, s, 2);
      cairo_move_to(cr, 14.5, 8.5);
      cairo_line_to(cr, 14.5, 14.5);
      cairo_line_to(cr, 19, 17);
      IconStroke(cr, s, 2);
      break;
    case 8:  // a speech bubble
      RoundedRect(cr, 5, 6, 19, 13, 4);
      cairo_move_to(cr, 10, 19);
      cairo_line_to(cr, 9, 24);
      cairo_line_to(cr, 15, 19);
      IconStroke(cr, s, 2);
      break;
    case 9:  // a gear
      // Eight spokes, one every 45 degrees, each running from radius 6 out to radius 10; the ring
      // at radius 6.5 is stroked separately so it can be thinner.
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, 14.5 + 6 * std::cos(a), 14.5 + 6 * std::sin(a));
        cairo_line_to(cr, 14.5 + 10 * std::cos(a), 14.5 + 10 * std::sin(a));
      }
      IconStroke(cr, s, 3);
      cairo_arc(cr, 14.5, 14.5, 6.5, 0, 2 * M_PI);
      IconStroke(cr, s, 2.5);
      break;
    case 10:  // a speaker
      cairo_move_to(cr, 6, 12);
      cairo_line_to(cr, 10, 12);
      cairo_line_to(cr, 15, 7);
      cairo_line_to(cr, 15, 22);
      cairo_line_to(cr, 10, 17);
      cairo_line_to(cr, 6, 17);
      cairo_close_path(cr);
      fill();
      // Two arcs between -0.8 and 0.8 radians, centred on the speaker's front, make the sound
      // waves at radii 5 and 8.5.
      cairo_arc(cr, 15, 14.5, 5, -0.8, 0.8);
      IconStroke(cr, s, 1.8);
      cairo_arc(cr, 15, 14.5, 8.5, -0.8, 0.8);
      IconStroke(cr, s, 1.8);
      break;
    case 11:  // an eye (watch)
      cairo_move_to(cr, 4, 14.5);
      cairo_curve_to(cr, 10, 6, 19, 6, 25, 14.5);
      cairo_curve_to(cr, 19, 23, 10, 23, 4, 14.5);
      IconStroke(cr, s, 2);
      cairo_arc(cr, 14.5, 14.5, 3.5, 0, 2 * M_PI);
      fill();
      break;
    case 12:  // a cup
      cairo_move_to(cr, 9, 6);
      cairo_line_to(cr, 20, 6);
      // The two curves close the bowl back at (9, 6), so the top edge and the bowl form one filled
      // shape; stem and base are filled after.
      cairo_curve_to(cr, 20, 15, 17, 17, 14.5, 17);
      cairo_curve_to(cr, 12, 17, 9, 15, 9, 6);
      fill();
      cairo_rectangle(cr, 13.5, 17, 2, 4);
      cairo_rectangle(cr, 10, 21, 9, 2.5);
      fill();
      break;
    case 13:  // a person
      cairo_arc(cr, 14.5, 9.5, 4, 0, 2 * M_PI);
      fill();
      // Only the upper half of a circle centred below the head is drawn, giving the shoulders;
      // whatever falls past the bottom of the piece is not drawn.
      cairo_arc(cr, 14.5, 24, 8, M_PI, 2 * M_PI);
      fill();
      break;
    case 14:  // two people
      cairo_arc(cr, 10.5, 10, 3.5, 0, 2 * M_PI);
      cairo_arc(cr, 18.5, 10, 3.5, 0, 2 * M_PI);
      fill();
      cairo_arc(cr, 10.5, 23, 6.5, M_PI, 2 * M_PI);
      fill();
      cairo_arc(cr, 18.5, 23, 6.5, M_PI, 2 * M_PI);
      fill();
      break;
    case 15:  // a star
      for (int i = 0; i < 10; ++i) {
        // Ten points alternate between radius 10 (tips, even i) and 4.2 (notches, odd i), 36
        // degrees apart, starting straight up; the centre is at y 15 rather than 14.5.
        double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 4.2 : 10;
        if (i == 0) cairo_move_to(cr, 14.5 + r * std::cos(a), 15 + r * std::sin(a));
        else cairo_line_to(cr, 14.5 + r * std::cos(a), 15 + r * std::sin(a));
      }
      cairo_close_path(cr);
      fill();
      break;
    case 16:
      Use(cr, s.glyph);
      CentredText(cr, "i", 14.5, 14.5, 20, true, "DejaVu Serif");
      break;
    case 17:  // a refresh arrow
      // The arc leaves a gap from 2*pi-0.6 round to 0.3 radians, and the arrowhead triangle is
      // drawn near that gap.
      cairo_arc(cr, 14.5, 14.5, 8, 0.3, 2 * M_PI - 0.6);
      IconStroke(cr, s, 2.5);
      cairo_move_to(cr, 24, 9);
      cairo_line_to(cr, 22, 16);
      cairo_line_to(cr, 17, 11);
      cairo_close_path(cr);
      fill();
      break;
    case 18:  // a disk (save)
      RoundedRect(cr, 6, 6, 17, 17, 2);
      IconStroke(cr, s, 2);
      cairo_rectangle(cr, 10, 6, 9, 6);
      fill();
      break;
    case 19:  // a list
      for (double y : {9.0, 14.5, 20.0}) {
        cairo_move_to(cr, 11, y);
        cairo_line_to(cr, 23, y);
      }
      IconStroke(cr, s, 2.2);
      for (double y : {9.0, 14.5, 20.0}) cairo_arc(cr, 7, y, 1.6, 0, 2 * M_PI);
      fill();
      break;
    case 20:  // a chess knight's head, simply
      cairo_move_to(cr, 9, 24);
      cairo_line_to(cr, 21, 24);
      cairo_line_to(cr, 20, 17);
      cairo_curve_to(cr, 22, 12, 19, 6, 13, 5);
      cairo_line_to(cr, 11, 8);
      cairo_line_to(cr, 6, 13);
      cairo_line_to(cr, 8, 16);
      cairo_line_to(cr, 13, 14);
      cairo_line_to(cr, 9, 24);
      cairo_close_path(cr);
      fill();
      break;
    default: break;
  }
}

// ---- Radio buttons and check boxes ----

void RadioLook(cairo_t* cr, const SkinStyle& s, bool on, bool pressed) {
  // A circle of radius 6 centred at 6.5 fits a 13 by 13 piece with half a pixel to spare for the
  // 1-pixel border.
  cairo_arc(cr, 6.5, 6.5, 6, 0, 2 * M_PI);
  // A pressed box takes the disabled colour, and its dot is mixed halfway toward it, so pressed
  // reads as greyed.
  CairoColour fill = pressed ? s.disabled : Shade(s.faceTop, 1.05);
  Use(cr, fill);
  cairo_fill_preserve(cr);
  Use(cr, s.border);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (on) {
    cairo_arc(cr, 6.5, 6.5, 3, 0, 2 * M_PI);
    Use(cr, pressed ? Mix(s.glyph, s.disabled, 0.5) : s.glyph);
    cairo_fill(cr);
  }
}

void CheckLook(cairo_t* cr, const SkinStyle& s, bool on, bool pressed) {
  // A 12 by 12 square from 0.5 fills the 13 by 13 piece with the border on pixel centres.
  RoundedRect(cr, 0.5, 0.5, 12, 12, 3);
  Use(cr, pressed ? s.disabled : Shade(s.faceTop, 1.05));
  cairo_fill_preserve(cr);
  Use(cr, s.border);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (on) {
    cairo_move_to(cr, 3, 6.5);
    cairo_line_to(cr, 5.5, 9.5);
    cairo_line_to(cr, 10, 3.5);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Use(cr, pressed ? Mix(s.glyph, s.disabled, 0.5) : s.glyph);
    cairo_stroke(cr);
  }
}

// ---- The two sets ----

Bitmap BackgroundSet(const SkinStyle& s) {
  // Drawing order matters: Place overwrites what is under it, so the frame's centre must be
  // refilled with fuchsia after the frame picture lands.
  Bitmap sheet = Sheet(ui::kBackgroundSetWidth, ui::kBackgroundSetHeight, s.sheet);
  // Textures: background and list.
  Place(sheet, ui::kBackTexture,
        Plain(Felt(ui::kBackTexture.Width(), ui::kBackTexture.Height(), s.back, 201)));
  Place(sheet, ui::kListTexture,
        Plain(Felt(ui::kListTexture.Width(), ui::kListTexture.Height(), s.list, 203)));
  // Piece 125: the panel title bar.
  Place(sheet, PieceCell(125), KeyedPiece(313, 31, s.title, [&](cairo_t* cr) {
          // The rectangle is 40 tall on a 31-pixel surface, so its lower corners fall off the
          // surface and only the top corners show rounded.
          RoundedRect(cr, 0.5, 0.5, 312, 40, 7);
          cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, 31);
          CairoColour top = Shade(s.title, 1.35), bottom = Shade(s.title, 0.8);
          cairo_pattern_add_color_stop_rgb(fill, 0, top.r / 255, top.g / 255, top.b / 255);
          cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r / 255, bottom.g / 255, bottom.b / 255);
          cairo_set_source(cr, fill);
          cairo_fill(cr);
          cairo_pattern_destroy(fill);
        }));
  // Piece 124: a vertical strip (a scroll track), 14 of its 16 columns used.
  PlaceTrimmed(sheet, PieceCell(124), KeyedPiece(14, 229, s.face, [&](cairo_t* cr) {
                 RoundedRect(cr, 0.5, 0.5, 13, 228, 6);
                 Use(cr, Mix(s.face, s.border, 0.25));
                 cairo_fill_preserve(cr);
                 Use(cr, s.border);
                 cairo_set_line_width(cr, 1);
                 cairo_stroke(cr);
               }));
  // Piece 123: a horizontal strip (a status bar), 14 of its 16 rows used.
  PlaceTrimmed(sheet, PieceCell(123), KeyedPiece(313, 14, s.face, [&](cairo_t* cr) {
                 RoundedRect(cr, 0.5, 0.5, 312, 13, 5);
                 cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, 14);
                 cairo_pattern_add_color_stop_rgb(fill, 0, s.faceTop.r / 255, s.faceTop.g / 255,
                                                  s.faceTop.b / 255);
                 cairo_pattern_add_color_stop_rgb(fill, 1, s.face.r / 255, s.face.g / 255,
                                                  s.face.b / 255);
                 cairo_set_source(cr, fill);
                 cairo_fill_preserve(cr);
                 cairo_pattern_destroy(fill);
                 Use(cr, s.border);
                 cairo_set_line_width(cr, 1);
                 cairo_stroke(cr);
               }));
  // Pieces 131..138: the frame, drawn as one 64 by 64 picture and cut in nine.
  Place(sheet, PieceCell(131), KeyedPiece(64, 64, s.face, [&](cairo_t* cr) {
          // With the even-odd rule the inner 34 by 34 square becomes a hole, leaving a ring 15
          // pixels wide on every side (15 + 34 + 15 = 64).
          cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
          RoundedRect(cr, 0.5, 0.5, 63, 63, 9);
          cairo_rectangle(cr, 15, 15, 34, 34);
          cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 64, 64);
          CairoColour a = Shade(s.faceTop, 1.05), b = Shade(s.face, 0.8);
          cairo_pattern_add_color_stop_rgb(fill, 0, a.r / 255, a.g / 255, a.b / 255);
          cairo_pattern_add_color_stop_rgb(fill, 1, b.r / 255, b.g / 255, b.b / 255);
          cairo_set_source(cr, fill);
          cairo_fill(cr);
          cairo_pattern_destroy(fill);
          // The paths are rebuilt for each stroke because the fill above consumed the outer and
          // inner paths.
          RoundedRect(cr, 0.5, 0.5, 63, 63, 9);
          Use(cr, s.border);
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
          RoundedRect(cr, 6.5, 6.5, 51, 51, 4);
          Use(cr, Hex(0xffffff, 0.45));
          cairo_stroke(cr);
          cairo_rectangle(cr, 14.5, 14.5, 35, 35);
          Use(cr, s.border);
          cairo_stroke(cr);
        }));
  {  // The frame's unused centre, between the edge pieces and their seams, stays transparent.
    // The top edge piece gives the centre's columns and the left edge piece its rows; one extra
    // pixel on every side also clears the seams between them and the centre.
    const platform::Rect top = PieceCell(132), left = PieceCell(134);
    platform::Canvas(sheet).FillRect(
        platform::Rect::Sized(top.Left - 1, left.Top - 1, top.Width() + 2, left.Height() + 2),
        kFuchsia);
  }
  // Pieces 101..104 (radio) and 111..114 (check): on, off, on pressed, off pressed.
  for (int i = 0; i < 4; ++i) {
    // i runs 0..3 giving on, off, on pressed, off pressed: even i is on, and i of 2 or more is
    // pressed.
    bool on = i % 2 == 0, pressed = i >= 2;
    PlaceTrimmed(sheet, PieceCell(101 + i), KeyedPiece(13, 13, s.faceTop, [&](cairo_t* cr) {
                   RadioLook(cr, s, on, pressed);
                 }));
    PlaceTrimmed(sheet, PieceCell(111 + i), KeyedPiece(13, 13, s.faceTop, [&](cairo_t* cr) {
                   CheckLook(cr, s, on, pressed);
                 }));
  }
  // Piece 121: a small marker icon, 16 of 20 pixels each way.
  PlaceTrimmed(sheet, PieceCell(121), KeyedPiece(16, 16, s.face, [&](cairo_t* cr) {
                 // A diamond with its corners at the middles of the four sides, kept half a pixel
                 // inside the 16 by 16 surface.
                 cairo_move_to(cr, 8, 0.5);
                 cairo_line_to(cr, 15.5, 8);
                 cairo_line_to(cr, 8, 15.5);
                 cairo_line_to(cr, 0.5, 8);
                 cairo_close_path(cr);
                 Use(cr, s.blink);
                 cairo_fill_preserve(cr);
                 Use(cr, s.border);
                 cairo_set_line_width(cr, 1);
                 cairo_stroke(cr);
               }));
  // Piece 122: an emblem, 28 of 32 pixels each way.
  PlaceTrimmed(sheet, PieceCell(122), KeyedPiece(28, 28, s.face, [&](cairo_t* cr) {
                 cairo_arc(cr, 14, 14, 13, 0, 2 * M_PI);
                 Use(cr, s.title);
                 cairo_fill_preserve(cr);
                 Use(cr, s.border);
                 cairo_set_line_width(cr, 1);
                 cairo_stroke(cr);
                 RoundedRect(cr, 7, 7, 14, 14, 3);
                 Use(cr, Hex(0xffffff));
                 cairo_fill(cr);
                 Use(cr, s.title);
                 // Three dots on the diagonal, like the pips on the die icon, in the title colour
                 // over the white square.
                 for (auto [x, y] : {std::pair{10.5, 10.5}, {14.0, 14.0}, {17.5, 17.5}})
                   cairo_arc(cr, x, y, 1.4, 0, 2 * M_PI);
                 cairo_fill(cr);
               }));
  // The palette, each colour a small swatch around the pixel where it is read.
  for (int i = 0; i < 15; ++i)
    Swatch(sheet, ui::kPalettePixels[i][0], ui::kPalettePixels[i][1], 9, s.palette[i]);
  return sheet;
}

Bitmap ButtonSet(const SkinStyle& s) {
  // The large and small pieces in the six looks are drawn with corner radii of 6 and 4; their
  // masks use the same radii so they line up with the faces.
  Bitmap sheet = Sheet(ui::kButtonSetWidth, ui::kButtonSetHeight, s.sheet);
  // Large buttons (pieces 1..6) and small ones (11..16) in each look, then their masks (7, 8
  // and 17, 18).
  const Look looks[6] = {Look::Normal,          Look::Pressed,  Look::Selected,
                         Look::SelectedPressed, Look::Disabled, Look::Blinking};
  for (int i = 0; i < 6; ++i) {
    Place(sheet, PieceCell(1 + i), ButtonPiece(s, looks[i], ui::kLargeButton, ui::kLargeButton, 6));
    Place(sheet, PieceCell(11 + i),
          ButtonPiece(s, looks[i], ui::kSmallButton, ui::kSmallButton, 4));
  }
  // Pieces 7 and 8 get the same mask, as do 17 and 18.
  for (int n : {7, 8})
    Place(sheet, PieceCell(n), ButtonMask(ui::kLargeButton, ui::kLargeButton, 6, 0.5));
  for (int n : {17, 18})
    Place(sheet, PieceCell(n), ButtonMask(ui::kSmallButton, ui::kSmallButton, 4, 0.5));
  // Metric cells: the used part's width and height are the offsets.
  const int used[6][2] = {{6, 4}, {6, 4}, {2, 2}, {2, 2}, {1, 1}, {1, 1}};
  for (int i = 0; i < 6; ++i) {
    const auto [x, y] = ui::kMetricCells[i];
    platform::Canvas canvas(sheet);
    canvas.FillRect(platform::Rect::Sized(x, y, ui::kMetricCellSize, ui::kMetricCellSize), kYellow);
    canvas.FillRect(platform::Rect::Sized(x, y, used[i][0], used[i][1]), Rgb{64, 64, 72});
  }
  // Push buttons: faces 21, 22 and masks 27, 28, 152 by 28 of their 156 by 31 cells.
  PlaceTrimmed(sheet, PieceCell(21), ButtonPiece(s, Look::Normal, 152, 28, 8));
  PlaceTrimmed(sheet, PieceCell(22), ButtonPiece(s, Look::Pressed, 152, 28, 8));
  PlaceTrimmed(sheet, PieceCell(27), ButtonMask(152, 28, 8, 0.5));
  // The two push-button masks differ only by inset, 0.5 against 1.0, so 28 covers a slightly
  // smaller area than 27.
  PlaceTrimmed(sheet, PieceCell(28), ButtonMask(152, 28, 8, 1.0));
  // Push-button text colours: normal, disabled, disabled shadow.
  for (int i = 0; i < 3; ++i)
    Swatch(sheet, ui::kPushTextPixels[i][0], ui::kPushTextPixels[i][1], 8, s.pushText[i]);
  // Layers: icons 1..20 in the left block, 100..109 in the right one; the rest are empty
  // (their pixels all equal the top-left one, so nothing shows).
  for (int n = 1; n <= 109; ++n) {
    // Every layer number from 1 to 109 must have a cell in the layout, since each one is placed
    // even when DrawIcon leaves it blank.
    const platform::Rect cell = ui::SkinLayerCell(n).value();
    Place(sheet, cell, KeyedPiece(cell.Width(), cell.Height(), s.face, [&](cairo_t* cr) {
            DrawIcon(cr, s, n);
          }));
  }
  return sheet;
}

Bitmap TextureFile(CairoColour base, std::uint32_t seed, bool stripes) {
  // Diagonal lines run from (i, 0) to (i + 256, 256); starting i at -256 also covers the
  // lower-left triangle, giving 64 lines with stripes at spacing 8, or 16 at spacing 32.
  const int size = 256;
  CairoImage surface = Felt(size, size, base, seed);
  Pen pen = PenOn(surface);
  cairo_t* cr = pen.get();
  cairo_set_line_width(cr, 1);
  // A step of 8 with alpha 0.025 gives fine stripes; 32 with 0.04 gives sparser, slightly stronger
  // lines.
  for (int i = -size; i < size; i += stripes ? 8 : 32) {
    Use(cr, Hex(0xffffff, stripes ? 0.025 : 0.04));
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i + size, size);
    cairo_stroke(cr);
  }
  return Plain(surface);
}

}  // namespace

// Returns exactly the names StyleOf accepts; any other name passed to Skin throws.
std::vector<std::string> SkinNames() { return {"default", "Midnight"}; }

SkinPictures Skin(const std::string& name) {
  // An unknown name throws here, before any drawing is done.
  SkinStyle s = StyleOf(name);
  SkinPictures pictures;
  pictures.name = name;
  pictures.backgroundSet = BackgroundSet(s);
  pictures.buttonSet = ButtonSet(s);
  // Without textureFiles the two texture fields are left as SkinPictures holds them by default.
  if (s.textureFiles) {
    // The background texture is lightened by a factor of 1.1 and uses seed 301; the list texture
    // keeps its colour, with seed 303 and fine stripes.
    pictures.backTexture = TextureFile(Shade(s.back, 1.1), 301, false);
    pictures.listTexture = TextureFile(s.list, 303, true);
  }
  return pictures;
}

platform::Bitmap MenuPicture(const std::string& name) {
  // A 16 by 16 dark mark on a keyed surface, with a light grey edge colour, since it is not tied
  // to any skin.
  return KeyedPiece(16, 16, Hex(0xf0f0f0), [&](cairo_t* cr) {
    Use(cr, Hex(0x202020));
    if (name == "radio") {
      cairo_arc(cr, 8, 8, 3.5, 0, 2 * M_PI);
      cairo_fill(cr);
    } else if (name == "check") {
      cairo_move_to(cr, 3.5, 8.5);
      cairo_line_to(cr, 6.5, 11.5);
      cairo_line_to(cr, 12.5, 4.5);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    } else if (name == "submenu") {
      cairo_move_to(cr, 6, 4);
      cairo_line_to(cr, 11, 8);
      cairo_line_to(cr, 6, 12);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else {
      // The throw happens inside the draw callback, so it passes out through KeyedPiece to the
      // caller.
      throw std::invalid_argument("no menu picture " + name);
    }
  });
}

}  // namespace art
