// File names made from texts that others supply.
#include "platform/safe_name.h"

#include <gtest/gtest.h>

namespace {

// Separators, characters such as * : < > ? |, and control bytes including NUL and DEL become "-".
// A name made only of dots becomes dashes, while bytes above 127 pass through.
TEST(SafeFileNameTest, LeavesOneHarmlessNameInsideTheFolder) {
  struct Case {
    std::string text, name;
  } cases[] = {
      {"Demo", "Demo"},
      {"Alice-Bob 05.03.2024", "Alice-Bob 05.03.2024"},
      {"Ann-Bob 05/03/2024", "Ann-Bob 05-03-2024"},
      {"*/:<>?\\|", "--------"},
      {"../../../../tmp/escape", "..-..-..-..-tmp-escape"},
      {"..", "--"},
      {".", "-"},
      {"...", "---"},
      {"..x", "..x"},
      {"a\r\nb\tc\x7f", "a--b-c-"},
      {std::string("a\0b", 3), "a-b"},
      {"\xBD-1 \xE9t\xE9", "\xBD-1 \xE9t\xE9"},
      {"", ""},
      {std::string(300, 'W'), std::string(platform::MaxSafeNameLength, 'W')},
      {std::string(199, 'W') + "\\..", std::string(199, 'W') + "-"},
      {std::string(200, '.') + "x", std::string(platform::MaxSafeNameLength, '-')},
  };
  // Cutting to MaxSafeNameLength comes before the all-dots check: 200 dots and then x, once cut,
  // is all dots and so all dashes.
  for (const Case& c : cases) EXPECT_EQ(platform::SafeFileName(c.text), c.name) << c.text;
}

}  // namespace
