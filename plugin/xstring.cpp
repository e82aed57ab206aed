/*
 * Trims spaces and pads or cuts texts to a fixed width, with widths held to 0..255 by ClampWidth.
 */
#include "plugin/xstring.h"

#include <algorithm>

namespace plugin {
namespace {

// A negative width gives 0, and one above 255 gives 255.
std::size_t ClampWidth(int width) { return static_cast<std::size_t>(std::clamp(width, 0, 255)); }

}  // namespace

std::string TrimRightSpaces(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  // A text that is empty or all spaces gives an empty string.
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimLeftSpaces(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string TrimSpaces(std::string_view text) { return TrimRightSpaces(TrimLeftSpaces(text)); }

std::string PadRight(std::string_view text, int width) {
  std::size_t w = ClampWidth(width);
  // Cut first, then filled: PadRight("abcdef", 4) is "abcd" and PadRight("abc", 5) is "abc  ".
  std::string result(text.substr(0, w));
  result.resize(w, ' ');
  return result;
}

std::string PadLeft(std::string_view text, int width) {
  std::size_t w = ClampWidth(width);
  // PadLeft("abcdef", 4) is "abcd"; PadLeft("ab", 4) is "  ab".
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace plugin
