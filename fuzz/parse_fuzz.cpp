// The field operations on arbitrary texts, separators and field numbers.
#include "channel/parse.h"
#include "plugin/xstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three header bytes come first: the separator, the field number and the skip flag. Shorter
  // inputs leave no text to split.
  if (size < 3) return 0;
  char sep = static_cast<char>(data[0]);
  // Read as a signed byte, so 0xFF gives -1 and field numbers from -128 to 127 are tried.
  int n = static_cast<std::int8_t>(data[1]);
  // Only the low bit of the third byte sets skip.
  bool skip = data[2] & 1;
  std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  (void)channel::GetField(text, n, sep, skip);
  (void)channel::GetFieldRest(text, n, sep);
  (void)channel::GetFields(text, n, sep);
  (void)channel::CountFields(text, sep);
  (void)channel::GetFieldInt(text, n, sep, skip);
  (void)channel::GetFieldFloat(text, n, sep, skip);
  (void)channel::GetFieldBool(text, n, sep, skip);
  (void)channel::ReplaceField(text, n < 64 ? n : 64, "x", sep);
  (void)plugin::PadLeft(text, n);
  (void)plugin::TrimSpaces(text);
  return 0;
}
