/*
 * Cuts the text to the length limit, then rewrites it byte by byte in one pass.
 */
#include "platform/safe_name.h"

namespace platform {

std::string SafeFileName(std::string_view text) {
  std::string name(text.substr(0, MaxSafeNameLength));
  bool onlyDots = true;
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || std::string_view("*/:<>?\\|").find(c) != std::string_view::npos)
      c = '-';
    onlyDots = onlyDots && c == '.';
  }
  // For example ".." becomes "--"; an empty name stays empty.
  if (onlyDots) name.assign(name.size(), '-');
  return name;
}

}  // namespace platform
