/*
 * Paints panels, labels and images. A label splits its caption into lines at line breaks, can wrap
 * them by words to the control's width, and hands each line to the virtual WriteLine. TLabelEffect
 * overrides WriteLine to draw a highlight copy and a shadow copy behind the text.
 */
#include "toolkit/panel.h"

namespace toolkit {

void TPanel::Paint(Canvas& canvas) {
  // With ParentBackground set nothing is filled, so what was painted beneath shows through; TPage
  // sets it for this reason.
  if (!ParentBackground) canvas.FillRect(ClientRect(), Color);
  if (BevelOuter == BevelKind::Raised)
    canvas.Bevel(ClientRect(), Rgb{255, 255, 255}, Rgb{128, 128, 128});
  if (BevelOuter == BevelKind::Lowered)
    canvas.Bevel(ClientRect(), Rgb{128, 128, 128}, Rgb{255, 255, 255});
}

std::vector<std::string> TLabel::Lines(const Canvas& canvas) const {
  std::vector<std::string> paragraphs;
  std::string current;
  const std::string& text = Caption();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair counts as one break: the CR is skipped and the LF ends the paragraph. So
    // "a\r\nb" gives two paragraphs and "a\n\nb" gives three.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r') {
      paragraphs.push_back(current);
      current.clear();
    } else {
      current += text[i];
    }
  }
  // The text after the last break is always added, so an empty caption gives one empty line.
  paragraphs.push_back(current);
  if (!WordWrap) return paragraphs;
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    std::string line;
    std::size_t at = 0;
    // Splits on single spaces, so two spaces in a row make an empty word. The loop ends after the
    // last word, the one with no space after it.
    while (at <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', at);
      std::string word =
          paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
      std::string tried = line.empty() ? word : line + " " + word;
      // A word moves to a new line only when the current line already holds something. A single
      // word wider than the control therefore stays whole on its own line.
      if (!line.empty() && canvas.TextWidth(tried) > Width()) {
        lines.push_back(line);
        line = word;
      } else {
        line = tried;
      }
      if (space == std::string::npos) break;
      at = space + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

void TLabel::Paint(Canvas& canvas) {
  if (!Transparent) canvas.FillRect(ClientRect(), Color);
  std::vector<std::string> lines = Lines(canvas);
  int lineHeight = canvas.TextHeight();
  // Centring uses the whole block's height, so a block taller than the control starts at a
  // negative y.
  int y = CenterVertically ? (Height() - lineHeight * static_cast<int>(lines.size())) / 2 : 0;
  for (const std::string& line : lines) {
    int width = canvas.TextWidth(line);
    int x = TextAlign == Alignment::Left     ? 0
            : TextAlign == Alignment::Center ? (Width() - width) / 2
                                             : Width() - width;
    WriteLine(canvas, x, y, line);
    y += lineHeight;
  }
}

void TLabel::WriteLine(Canvas& canvas, int x, int y, const std::string& line) {
  canvas.Font().Colour = EnabledInForm() ? Font.Colour : Rgb{128, 128, 128};
  canvas.TextOut(x, y, line);
}

void TLabelEffect::WriteLine(Canvas& canvas, int x, int y, const std::string& line) {
  canvas.Font().Colour = HighlightColor;
  // The highlight copy goes up and left, the shadow copy down and right, and the normal text is
  // drawn last, on top.
  canvas.TextOut(x - EffectDepth, y - EffectDepth, line);
  canvas.Font().Colour = ShadowColor;
  canvas.TextOut(x + EffectDepth, y + EffectDepth, line);
  TLabel::WriteLine(canvas, x, y, line);
}

void TImage::Paint(Canvas& canvas) {
  if (Picture.Empty()) return;
  if (Stretch) {
    // Stretching draws into a temporary bitmap of the control's size first, then copies that
    // bitmap to the canvas.
    Bitmap scaled(Width(), Height());
    Canvas(scaled).StretchDraw(ClientRect(), Picture);
    canvas.Draw(0, 0, scaled);
  } else if (Center) {
    canvas.Draw((Width() - Picture.Width()) / 2, (Height() - Picture.Height()) / 2, Picture);
  } else {
    canvas.Draw(0, 0, Picture);
  }
}

}  // namespace toolkit
