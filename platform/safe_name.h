// File names made from texts that others supply: the site name in the base path, players'
// names from the game site, picture set names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// ---- Safe file names ----

// The longest name SafeFileName gives, in bytes. A folder entry holds 255; the rest leaves
// room for a numbering (" #1001"), an extension and the ".tmp-XXXXXX" of a save under way.
constexpr std::size_t MaxSafeNameLength = 200;

// `text` made fit to be one file name inside a folder of ours, whatever it holds: each of
// * / : < > ? \ | and every control byte becomes "-", the name is cut to MaxSafeNameLength
// bytes, and a name of nothing but dots becomes dashes, so it never names the folder itself
// or the one above. Other bytes stay as they are; an empty text stays empty.
std::string SafeFileName(std::string_view text);

}  // namespace platform
