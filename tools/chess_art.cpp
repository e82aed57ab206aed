/*
 * Draws the chess pictures with cairo: a ten-square board, a strip of the six pieces of one side,
 * and the last-move mark. ChessBoard gets a style's textures and colours from StyleOf, fills the
 * margin and the 64 squares from textures as large as the whole board, then adds a border, a
 * bevel, coordinates drawn through Label, and a diagonal wash of light. PieceStrip draws piece
 * kinds 0 to 5, each in a 100-unit box scaled to its square. PiecePath builds each outline, which
 * is filled and stroked, and PieceDetails then adds inner lines in the colour and width already
 * set. Each result is handed back through Plain or Masked.
 */
#include "tools/chess_art.h"

#include <cmath>
#include <stdexcept>

namespace art {
namespace {

// Pixels per square; the board is ten squares across (eight plus a one-square margin on each
// side), so 1000 pixels square.
constexpr int kSquare = 100;

// Three textures, each the size of the whole board, plus two colours; each image starts empty with
// cairo_surface_destroy as its deleter.
struct ChessStyle {
  CairoImage light{nullptr, cairo_surface_destroy};
  CairoImage dark{nullptr, cairo_surface_destroy};
  CairoImage margin{nullptr, cairo_surface_destroy};
  CairoColour lettering, border;
};

// Every texture is made at the full 1000 by 1000 board size, so ChessBoard can anchor them all at
// the origin. A name other than the three listed throws invalid_argument.
ChessStyle StyleOf(const std::string& name) {
  ChessStyle s;
  int size = 10 * kSquare;
  if (name == "Green") {
    s.light = Felt(size, size, Hex(0xeeeed2), 5);
    s.dark = Felt(size, size, Hex(0x769656), 7);
    s.margin = Wood(size, size, Hex(0x4a3322), Hex(0x24170d), 9);
    // The comma operator sets both colours in one statement.
    s.lettering = Hex(0xe9dcb8), s.border = Hex(0x1a120a);
  } else if (name == "Wood") {
    s.light = Wood(size, size, Hex(0xf0d9a8), Hex(0xd2ae74), 15);
    s.dark = Wood(size, size, Hex(0xa8703f), Hex(0x6f4320), 17, true);
    s.margin = Wood(size, size, Hex(0x5b2a16), Hex(0x2b1107), 19);
    s.lettering = Hex(0xf3d9a0), s.border = Hex(0x1c0a03);
  } else if (name == "Marble") {
    s.light = Marble(size, size, Hex(0xeeeae3), Hex(0xa9a39a), 25);
    s.dark = Marble(size, size, Hex(0x6f7c86), Hex(0x2f3a42), 27);
    s.margin = Granite(size, size, Hex(0x2e3034), Hex(0xc9c5be), Hex(0x0a0a0b), 29);
    s.lettering = Hex(0xdedad2), s.border = Hex(0x0c0c0e);
  } else {
    throw std::invalid_argument("no chess board style " + name);
  }
  return s;
}

// The label is drawn twice: first in half-opaque black, offset by 1.5 units as a shadow, then in
// its colour. The offset is applied after the rotation, so on an upside-down label the shadow
// falls up and to the left instead of down and to the right. The save and restore undo the
// transform and the source.
void Label(cairo_t* cr, const std::string& text, double cx, double cy, bool upsideDown,
           CairoColour colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (upsideDown) cairo_rotate(cr, M_PI);
  Use(cr, Hex(0x000000, 0.5));
  // The text is 36 pixels, 0.36 of a square.
  CentredText(cr, text, 1.5, 1.5, kSquare * 0.36, true);
  Use(cr, colour);
  CentredText(cr, text, 0, 0, kSquare * 0.36, true);
  cairo_restore(cr);
}

}  // namespace

platform::Bitmap ChessBoard(const std::string& style) {
  ChessStyle s = StyleOf(style);
  const int size = 10 * kSquare;
  CairoImage surface = NewImage(size, size);
  Pen pen = PenOn(surface);
  cairo_t* cr = pen.get();
  // The margin texture covers the whole picture first, and the squares are then painted over its
  // middle.
  cairo_rectangle(cr, 0, 0, size, size);
  cairo_set_source_surface(cr, s.margin.get(), 0, 0);
  cairo_fill(cr);
  // Squares: file f, rank r at column f and row 9 - r; a1 is dark.
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      // Row 9 - r puts rank 8 in row 1 and rank 1 in row 8. For example, a1 (f = 1, r = 1) fills
      // the rectangle from (100, 800), and since 1 + 1 is even it is dark, while h1 (8 + 1) is
      // light.
      cairo_rectangle(cr, f * kSquare, (9 - r) * kSquare, kSquare, kSquare);
      // Each texture is anchored at the board's origin rather than at the square, so each square
      // shows its own part of the texture and no square repeats another.
      cairo_set_source_surface(cr, ((f + r) % 2 == 0 ? s.dark : s.light).get(), 0, 0);
      cairo_fill(cr);
    }
  }
  // A border around the playing area and a bevel on the margin.
  cairo_set_line_width(cr, 4);
  Use(cr, s.border);
  // The 4-pixel line is centred 2 pixels outside the playing area. On the left it covers x = 96 to
  // 100, so it lies wholly in the margin and meets the squares without covering them.
  cairo_rectangle(cr, kSquare - 2, kSquare - 2, 8 * kSquare + 4, 8 * kSquare + 4);
  cairo_stroke(cr);
  // Six one-pixel rings run inward from the outer edge. The half-pixel offset puts each line on
  // pixel centres, so each ring covers exactly one pixel. The mix weight i / 6 runs from 0 on the
  // outermost ring to 5/6 on the innermost.
  for (int i = 0; i < 6; ++i) {
    cairo_set_line_width(cr, 1);
    Use(cr, Mix(Hex(0xffffff, 0.35), Hex(0x000000, 0.0), i / 6.0));
    cairo_rectangle(cr, i + 0.5, i + 0.5, size - 2 * i - 1, size - 2 * i - 1);
    cairo_stroke(cr);
  }
  for (int f = 1; f <= 8; ++f) {
    // 'a' + f - 1 yields the letters a to h.
    std::string file(1, static_cast<char>('a' + f - 1));
    // Each file letter is centred over its column at f * 100 + 50. It sits right way up at y = 942
    // in the bottom margin and upside down at y = 58 in the top margin.
    Label(cr, file, f * kSquare + kSquare / 2.0, 9 * kSquare + kSquare * 0.42, false, s.lettering);
    Label(cr, file, f * kSquare + kSquare / 2.0, kSquare * 0.58, true, s.lettering);
  }
  for (int r = 1; r <= 8; ++r) {
    // '0' + r yields the digits 1 to 8.
    std::string rank(1, static_cast<char>('0' + r));
    double cy = (9 - r) * kSquare + kSquare / 2.0;
    // Rank digits sit at x = 58 in the left margin and, upside down, at x = 942 in the right
    // margin.
    Label(cr, rank, kSquare * 0.58, cy, false, s.lettering);
    Label(cr, rank, 9 * kSquare + kSquare * 0.42, cy, true, s.lettering);
  }
  // A soft light from the upper left.
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, size, size);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.07);
  cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.10);
  cairo_rectangle(cr, 0, 0, size, size);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  return Plain(surface);
}

namespace {

// The pieces are drawn in a box of 100 by 100 units standing on the line y = 90, in the
// classic shapes: every piece on a round plinth, the king with its cross, the queen with
// her coronet, the rook with its battlements, the bishop with its mitre, the knight's head
// and the pawn's ball.

void Plinth(cairo_t* cr) {
  // A rounded base from x 20 to 80 and y 80 to 90, with a raised step from y 73 to 81 on top of it
  // as a separate sub-path.
  RoundedRect(cr, 20, 80, 60, 10, 4);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 27, 81);
  cairo_curve_to(cr, 27, 75, 31, 73, 34, 73);
  cairo_line_to(cr, 66, 73);
  cairo_curve_to(cr, 69, 73, 73, 75, 73, 81);
  cairo_close_path(cr);
}

// A body rising from the plinth to a waist at `waistY`, half as wide there as `waist`.
void Body(cairo_t* cr, double waistY, double waist, double foot = 16) {
  // `waist` is the half-width at the top, so the waist is 2 * waist wide. The foot is 2 * foot
  // wide at y = 74. For example, the king's Body(46, 8, 17) is 34 units wide at the foot and 16 at
  // y = 46.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 50 - foot, 74);
  cairo_curve_to(cr, 50 - foot + 4, 64, 50 - waist, waistY + 10, 50 - waist, waistY);
  cairo_line_to(cr, 50 + waist, waistY);
  cairo_curve_to(cr, 50 + waist, waistY + 10, 50 + foot - 4, 64, 50 + foot, 74);
  cairo_close_path(cr);
}

void Collar(cairo_t* cr, double y, double halfWidth) {
  cairo_new_sub_path(cr);
  // A band 6 units high centred on y, wide enough to cover the top edge of the body beneath it.
  RoundedRect(cr, 50 - halfWidth, y - 3, 2 * halfWidth, 6, 3);
}

void Ball(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  // A full circle in its own sub-path, so it is not joined to the previous shape.
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// The kinds 0 to 4 follow the strip's top-to-bottom order, and any other value draws a pawn. Each
// piece is made of overlapping sub-paths that are filled together under the winding rule set by
// PieceStrip; under even-odd, the overlaps would be left as holes.
void PiecePath(cairo_t* cr, int kind) {
  switch (kind) {
    case 0:  // king
      Plinth(cr);
      Body(cr, 46, 8, 17);
      Collar(cr, 46, 13);
      cairo_new_sub_path(cr);
      // Two lobes that meet at (50, 28), the bottom of the cross. The cross is made of a vertical
      // bar from y 6 to 28 and a crossbar from y 11 to 17.
      cairo_move_to(cr, 38, 43);
      cairo_curve_to(cr, 28, 38, 27, 24, 36, 22);
      cairo_curve_to(cr, 42, 21, 46, 25, 50, 28);
      cairo_curve_to(cr, 54, 25, 58, 21, 64, 22);
      cairo_curve_to(cr, 73, 24, 72, 38, 62, 43);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_rectangle(cr, 47, 6, 6, 22);
      cairo_new_sub_path(cr);
      cairo_rectangle(cr, 41, 11, 18, 6);
      break;
    case 1:  // queen
      Plinth(cr);
      Body(cr, 48, 8, 17);
      Collar(cr, 48, 13);
      cairo_new_sub_path(cr);
      // A zigzag coronet with four high points and a middle dip at (50, 32). Each ball sits 2 to
      // 2.5 units above a point, and the small ball sits on the dip.
      cairo_move_to(cr, 38, 45);
      cairo_line_to(cr, 27, 22);
      cairo_line_to(cr, 38, 33);
      cairo_line_to(cr, 44, 18);
      cairo_line_to(cr, 50, 32);
      cairo_line_to(cr, 56, 18);
      cairo_line_to(cr, 62, 33);
      cairo_line_to(cr, 73, 22);
      cairo_line_to(cr, 62, 45);
      cairo_close_path(cr);
      Ball(cr, 27, 20, 4);
      Ball(cr, 44, 15.5, 4);
      Ball(cr, 56, 15.5, 4);
      Ball(cr, 73, 20, 4);
      Ball(cr, 50, 29, 3.5);
      break;
    case 2:  // rook
      Plinth(cr);
      cairo_new_sub_path(cr);
      // A tower tapering from 34 units wide at y = 74 to 28 units at y = 42, with no Body or
      // Collar.
      cairo_move_to(cr, 33, 74);
      cairo_line_to(cr, 36, 42);
      cairo_line_to(cr, 64, 42);
      cairo_line_to(cr, 67, 74);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 30, 43);
      cairo_line_to(cr, 30, 22);
      // Each pass draws a 10-unit merlon along y = 22 and then a notch down to y = 29.
      for (double x : {30.0, 45.0, 60.0}) {
        cairo_line_to(cr, x, 22);
        cairo_line_to(cr, x + 10, 22);
        cairo_line_to(cr, x + 10, 29);
        cairo_line_to(cr, x + 15, 29);
        if (x < 60) cairo_line_to(cr, x + 15, 22);
      }
      cairo_line_to(cr, 70, 22);
      cairo_line_to(cr, 70, 43);
      cairo_close_path(cr);
      break;
    case 3:  // bishop
      Plinth(cr);
      // The mitre peaks at (50, 17). The ball at y = 13 with radius 4.5 reaches down to y = 17.5,
      // so it overlaps the peak.
      Body(cr, 52, 7, 16);
      Collar(cr, 52, 13);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 39, 49);
      cairo_curve_to(cr, 30, 40, 38, 26, 50, 17);
      cairo_curve_to(cr, 62, 26, 70, 40, 61, 49);
      cairo_close_path(cr);
      Ball(cr, 50, 13, 4.5);
      break;
    case 4:  // knight
      Plinth(cr);
      cairo_new_sub_path(cr);
      // One closed outline with no Body or Collar; it starts and ends on the plinth step at y =
      // 74.
      cairo_move_to(cr, 33, 74);
      cairo_curve_to(cr, 36, 64, 44, 58, 47, 52);  // chest up to the throat
      cairo_curve_to(cr, 40, 54, 33, 58, 28, 60);  // under the jaw to the mouth
      cairo_curve_to(cr, 22, 61, 18, 56, 20, 51);  // muzzle
      cairo_curve_to(cr, 24, 44, 30, 36, 36, 28);  // the nose up to the forehead
      cairo_curve_to(cr, 40, 22, 44, 19, 47, 18);
      cairo_line_to(cr, 48, 10);  // ear
      cairo_line_to(cr, 54, 17);
      cairo_curve_to(cr, 66, 20, 74, 34, 72, 52);  // the mane down the back of the neck
      cairo_curve_to(cr, 71, 62, 68, 68, 67, 74);
      cairo_close_path(cr);
      break;
    default:  // pawn
      Plinth(cr);
      Body(cr, 50, 6, 15);
      Collar(cr, 50, 11);
      // The radius-12 ball spans y 24 to 48 and rests on the collar, which spans y 47 to 53.
      Ball(cr, 50, 36, 12);
      break;
  }
}

// Lines inside a piece that give it form: the knight's eye and mane, the bishop's slit.
void PieceDetails(cairo_t* cr, int kind) {
  // Uses the source and line width set by the caller. The stroke before this call has already
  // cleared the path, so the call starts with an empty path. The eye is filled before the strokes
  // so that it does not become part of them.
  if (kind == 4) {
    Ball(cr, 40, 33, 2.6);
    cairo_fill(cr);
    cairo_move_to(cr, 57, 22);
    cairo_curve_to(cr, 66, 30, 68, 44, 65, 60);
    cairo_stroke(cr);
    cairo_move_to(cr, 24, 54);
    cairo_line_to(cr, 27, 53);
    cairo_stroke(cr);
  } else if (kind == 3) {
    cairo_move_to(cr, 45, 34);
    cairo_line_to(cr, 55, 26);
    cairo_stroke(cr);
  }
  // Every kind gets this line just below the step's lower edge at y = 81.
  cairo_move_to(cr, 27, 80.5);  // the plinth's upper edge
  cairo_line_to(cr, 73, 80.5);
  cairo_stroke(cr);
}

}  // namespace

platform::Bitmap PieceStrip(bool white) {
  const int square = 128;
  // Six squares of 128 stacked, so the picture is 128 by 768.
  CairoImage surface = NewImage(square, 6 * square);
  Pen pen = PenOn(surface);
  cairo_t* cr = pen.get();
  for (int k = 0; k < 6; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 0, k * square);
    // A scale of 1.28 makes the 100-unit box fill the 128-pixel square.
    cairo_scale(cr, square / 100.0, square / 100.0);
    // Shadow on the ground.
    cairo_save(cr);
    // A unit circle under a 34 by 5 scale gives a flat ellipse, centred 3 units right of the
    // piece's middle. The inner restore ends the squash before the fill, while the path survives
    // the restore.
    cairo_translate(cr, 53, 89);
    cairo_scale(cr, 34, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Use(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    // The body, lit from the upper left.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    PiecePath(cr, k);
    // The gradient runs diagonally in piece units from the top left (25, 10) to the bottom right
    // (80, 90), so pieces are light at the top left.
    cairo_pattern_t* body = cairo_pattern_create_linear(25, 10, 80, 90);
    if (white) {
      cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.99, 0.96);
      cairo_pattern_add_color_stop_rgb(body, 0.55, 0.93, 0.90, 0.83);
      cairo_pattern_add_color_stop_rgb(body, 1, 0.72, 0.68, 0.60);
    } else {
      cairo_pattern_add_color_stop_rgb(body, 0, 0.40, 0.39, 0.42);
      cairo_pattern_add_color_stop_rgb(body, 0.5, 0.16, 0.16, 0.18);
      cairo_pattern_add_color_stop_rgb(body, 1, 0.05, 0.05, 0.06);
    }
    cairo_set_source(cr, body);
    // The outline is kept so that the stroke below can trace it. cairo keeps its own reference to
    // the pattern, so destroying it here is fine.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.4);
    Use(cr, white ? Hex(0x2a2520) : Hex(0x000000));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.6);
    // On black pieces the details are a light grey at 90% so they show against the dark body.
    Use(cr, white ? Hex(0x2a2520) : Hex(0xc9c3b6, 0.9));
    PieceDetails(cr, k);
    // Undoes this piece's translate and scale before the next square.
    cairo_restore(cr);
  }
  return Masked(surface);
}

platform::Bitmap ChessMark() {
  const int size = 128;
  CairoImage surface = NewImage(size, size);
  Pen pen = PenOn(surface);
  cairo_t* cr = pen.get();
  CairoColour gold = Hex(0xf2c230);
  cairo_rectangle(cr, 0, 0, size, size);
  // The whole square is filled with gold at 55% opacity.
  Use(cr, CairoColour{gold.r, gold.g, gold.b, 0.55});
  cairo_fill(cr);
  // The frame is 0.09 * 128 = 11.52 wide, centred on a rectangle inset by 5.76, so it runs from
  // the picture's edge inward by 11.52.
  cairo_set_line_width(cr, size * 0.09);
  Use(cr, Shade(gold, 0.85));
  cairo_rectangle(cr, size * 0.045, size * 0.045, size * 0.91, size * 0.91);
  cairo_stroke(cr);
  return Masked(surface);
}

}  // namespace art
