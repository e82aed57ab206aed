/*
 * Implements the edit and the memo. The text is the caption, and the selection runs between
 * anchor_ and caret_ as byte offsets. Typing and deleting go through ReplaceSelection, which
 * rebuilds the text, passes it to SetText (and so to OnChange), then puts the caret back after the
 * insert. Paint and PositionAt split lines the same way, at '\n' for memos and without a trailing
 * '\r', so a clicked point maps to where the caret is drawn. A press places the caret, a drag
 * extends it while selecting_ is set, and a double click widens the selection over the
 * neighbouring bytes that are not blanks.
 */
#include "toolkit/edit.h"

#include "platform/font.h"

#include "platform/window_system.h"

#include <algorithm>

namespace toolkit {
namespace {

// The left inset of the text in pixels, used by both painting and hit-testing so the two agree.
constexpr int kTextLeft = 3;

bool IsWordByte(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

}  // namespace

void TEdit::SetText(std::string_view text) {
  // Unchanged text does nothing: no OnChange, and the caret stays where it is. Any real change
  // puts the caret and the anchor at the end.
  if (text == Caption()) return;
  SetCaption(text);
  caret_ = anchor_ = Caption().size();
  if (OnChange) OnChange(*this);
}

void TEdit::SetSelection(std::size_t start, std::size_t length) {
  std::size_t size = Text().size();
  anchor_ = std::min(start, size);
  // The length is cut to what follows the start. Example: text of size 5 and SetSelection(3, 10)
  // give anchor 3 and caret 5.
  caret_ = std::min(anchor_ + std::min(length, size - anchor_), size);
  Invalidate();
}

void TEdit::PaintBackground(Canvas& canvas) {
  canvas.FillRect(ClientRect(), Color);
  canvas.Bevel(ClientRect(), Rgb{128, 128, 128}, Rgb{255, 255, 255});
}

void TEdit::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  canvas.Font().Colour = TextColour();
  const auto [selectedText, selectedBack] = SelectionColours();
  const std::size_t selFrom = SelStart(), selTo = SelStart() + SelLength();
  int lineHeight = canvas.TextHeight();
  int y = FirstLineY(lineHeight);
  std::size_t start = 0;
  const std::string& text = Text();
  int caretX = kTextLeft, caretY = y;
  while (true) {
    std::size_t end = Multiline ? text.find('\n', start) : std::string::npos;
    std::size_t lineEnd = end == std::string::npos ? text.size() : end;
    // The '\r' of a "\r\n" line break is not drawn.
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    std::string_view line(text.data() + start, lineEnd - start);
    canvas.TextOut(kTextLeft, y, line);
    // The selected part of this line, drawn again over its own background.
    std::size_t from = std::clamp(selFrom, start, lineEnd), to = std::clamp(selTo, start, lineEnd);
    if (from < to) {
      int left = kTextLeft + canvas.TextWidth(line.substr(0, from - start));
      int width = canvas.TextWidth(line.substr(from - start, to - from));
      canvas.FillRect(Rect::Sized(left, y, width, lineHeight), selectedBack);
      canvas.Font().Colour = selectedText;
      canvas.TextOut(left, y, line.substr(from - start, to - from));
      canvas.Font().Colour = TextColour();
    }
    // The caret belongs to this line while it lies between the line's start and its '\n'. The min
    // below keeps a caret that sits between '\r' and '\n' at the visible end of the line.
    if (caret_ >= start && (end == std::string::npos || caret_ <= end)) {
      caretX = kTextLeft + canvas.TextWidth(text.substr(start, std::min(caret_, lineEnd) - start));
      caretY = y;
    }
    if (end == std::string::npos) break;
    start = end + 1;
    y += lineHeight;
  }
  // The caret is a one-pixel bar, drawn only while focused and editable.
  if (focused_ && !ReadOnly)
    canvas.FillRect(Rect::Sized(caretX, caretY, 1, lineHeight), TextColour());
}

std::size_t TEdit::PositionAt(int x, int y) const {
  platform::FontFace& face = platform::FontFace::Find(Font.Name, Font.Size, Font.Bold);
  const std::string& text = Text();
  // The height is at least 1, so the division below cannot be by zero.
  int lineHeight = std::max(1, face.Height());
  // The line under the point (memos), then the gap between characters nearest to x.
  std::size_t start = 0;
  for (int line = (y - FirstLineY(lineHeight)) / lineHeight; Multiline && line > 0; --line) {
    std::size_t next = text.find('\n', start);
    if (next == std::string::npos) break;
    start = next + 1;
  }
  std::size_t end = Multiline ? text.find('\n', start) : std::string::npos;
  std::size_t lineEnd = end == std::string::npos ? text.size() : end;
  if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
  std::size_t best = start;
  // Each gap is scanned from the line start onwards, and only a strictly closer one replaces the
  // best, so a tie goes to the earlier gap.
  int bestDistance = std::abs(x - kTextLeft);
  for (std::size_t i = start + 1; i <= lineEnd; ++i) {
    int distance =
        std::abs(x - kTextLeft - face.TextWidth(std::string_view(text).substr(start, i - start)));
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void TEdit::ReplaceSelection(std::string_view insert) {
  std::string text = Text();
  std::size_t from = SelStart();
  text.replace(from, SelLength(), insert);
  // SetText moves the caret to the end, so the next line puts it back just after the inserted
  // text.
  SetText(text);
  caret_ = anchor_ = from + insert.size();
  Invalidate();
}

void TEdit::MoveCaret(std::size_t position, bool extend) {
  caret_ = std::min(position, Text().size());
  if (!extend) anchor_ = caret_;
  Invalidate();
}

bool TEdit::KeyPress(char& key) {
  if (ReadOnly) return false;
  if (key == platform::keys::Back) {
    // With nothing selected, Back selects the byte before the caret so the same replacement
    // removes it; at position 0 nothing is removed.
    if (SelLength() == 0 && caret_ > 0) anchor_ = caret_ - 1;
    if (SelLength() > 0) ReplaceSelection({});
  } else if (key == '\r' && Multiline) {
    ReplaceSelection("\r\n");
  } else if (static_cast<unsigned char>(key) >= 32) {
    // A refused character is reported as consumed, so it goes no further.
    if (!Accepts(key)) return true;
    // The limit counts the bytes left after the selection is removed. Example: with MaxLength 5,
    // text of size 5 and 2 bytes selected, 3 < 5 lets the character in.
    if (MaxLength && Text().size() - SelLength() >= MaxLength) return true;
    ReplaceSelection(std::string_view(&key, 1));
  } else if (key == 1) {  // Ctrl+A arrives as the character 1
    SelectAll();
  } else {
    // Other control characters are left unconsumed.
    return false;
  }
  return true;
}

bool TEdit::KeyDown(int key, std::uint8_t modifiers) {
  namespace keys = platform::keys;
  const bool extend = (modifiers & platform::ModShift) != 0;
  const std::size_t size = Text().size();
  if (key == keys::Left) {
    // Without Shift a selection collapses to its start, as in every text field.
    MoveCaret(!extend && SelLength() > 0 ? SelStart() : (caret_ > 0 ? caret_ - 1 : 0), extend);
  } else if (key == keys::Right) {
    // A step past the end is cut back by MoveCaret.
    MoveCaret(!extend && SelLength() > 0 ? SelStart() + SelLength() : caret_ + 1, extend);
  } else if (key == keys::Home) {
    MoveCaret(0, extend);
  } else if (key == keys::End) {
    MoveCaret(size, extend);
  } else if (key == keys::Delete && !ReadOnly) {
    // With nothing selected, Delete selects the byte after the caret; at the end nothing happens.
    if (SelLength() == 0 && caret_ < size) anchor_ = caret_ + 1;
    if (SelLength() > 0) ReplaceSelection({});
  } else if (key == 'A' && (modifiers & platform::ModControl)) {
    SelectAll();
  } else {
    return false;
  }
  return true;
}

void TEdit::MouseDown(MouseButton button, int x, int y) {
  TControl::MouseDown(button, x, y);
  if (button != MouseButton::Left) return;
  // A press collapses any selection to the pressed position.
  MoveCaret(PositionAt(x, y), false);
  selecting_ = true;
}

void TEdit::MouseMove(int x, int y) {
  TControl::MouseMove(x, y);
  if (selecting_) MoveCaret(PositionAt(x, y), true);
}

void TEdit::MouseUp(MouseButton button, int x, int y) {
  // The drag ends before the base class handles the release, which may call Click.
  selecting_ = false;
  TControl::MouseUp(button, x, y);
}

void TEdit::DblClick(int x, int y) {
  TControl::DblClick(x, y);
  const std::string& text = Text();
  std::size_t at = PositionAt(x, y), from = at, to = at;
  while (from > 0 && IsWordByte(text[from - 1])) --from;
  while (to < text.size() && IsWordByte(text[to])) ++to;
  // Example: in "ab cd" with the gap at 4, from goes back to 3 and to goes on to 5, which selects
  // "cd".
  SetSelection(from, to - from);
}

void TEdit::FocusChanged(bool focused) {
  focused_ = focused;
  // Losing focus also ends a drag in progress.
  selecting_ = false;
  Invalidate();
}

}  // namespace toolkit
