/*
 * Each byte from 0x80 to 0xFF becomes the two-byte UTF-8 form of that code point. The reverse maps
 * only those two-byte forms back.
 */
#include "host/serve/ansi_text.h"

#include <cstdint>

namespace host::serve {

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      // 0xBD gives 0xC0|2 = 0xC2, then 0x80|0x3D = 0xBD, so the result is C2 BD.
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(utf8[i++]);
      continue;
    }
    // A stray continuation byte counts as a sequence of one byte.
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const bool twoByteLatin = length == 2 && lead <= 0xC3 && i + 1 < utf8.size() &&
                              (static_cast<std::uint8_t>(utf8[i + 1]) & 0xC0) == 0x80;
    // Only the leads C0 to C3 reach a single byte, so C2 BD gives (2<<6)|0x3D = 0xBD.
    if (twoByteLatin) out.push_back(static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F)));
    else out.push_back('?');
    // The whole sequence is skipped by its lead length, even when the text ends before it does.
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace host::serve
