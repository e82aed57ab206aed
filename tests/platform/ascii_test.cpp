// Names compared without regard to case fold A to Z only, whatever the locale.
#include "platform/ascii.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiTest, OnlyTheLettersAToZFold) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"paintboxCaption", "PAINTBOXCAPTION", true},
      {"Software\\Site", "software\\SITE", true},
      {"", "", true},
      {"Bok", "Bok ", false},
      {"@[\\]^_", "`{|}~\x7f", false},  // one bit apart from the letters' neighbours
      {"\xC4rger", "\xE4rger", false},  // bytes above 127 stay as they are in every locale
      {"\xC4", "\xC4", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(platform::LowerAscii(c.a) == platform::LowerAscii(c.b), c.same)
        << c.a << " / " << c.b;
  }
  EXPECT_EQ(platform::LowerAscii("GameB1:Font.Name \xC4"), "gameb1:font.name \xC4");
}

}  // namespace
