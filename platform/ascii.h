// Letters without regard to case, as the system's names are compared.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// ---- Case ----

// Names that are compared without regard to case (files, registry keys and values, forms
// and controls) fold A to Z only. That is the same in every locale and for every byte above
// 127, so a name that matches on one machine matches on all of them.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace platform
