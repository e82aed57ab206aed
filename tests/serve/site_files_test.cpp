// Which files a plain GET reaches: the page's own and a player's sounds and saved games,
// never anything beside them.
#include "host/serve/site_files.h"
#include "host/serve/server.h"

#include <gtest/gtest.h>

namespace {

TEST(SiteFilesTest, ServesThePageAndPlayersFilesAndNothingElse) {
  host::serve::ServerOptions options;
  options.WebFolder = "/web/";
  options.DataFolder = "/data/";
  const struct {
    const char* target;
    const char* file;  // "" for none
  } cases[] = {
      {"/", "/web/index.html"},
      {"/app.js?v=2", "/web/app.js"},
      {"/files/Ann/Sounds/dice.wav", "/data/players/Ann/Sounds/dice.wav"},
      {"/files/Ann/backgammon/Bob%20(2)%20Ann%20(0)%201%20point%20match.mat",
       "/data/players/Ann/backgammon/Bob (2) Ann (0) 1 point match.mat"},
      {"/files/Ann/settings.reg", ""},
      {"/files/Ann/../Bob/backgammon/match.log", ""},
      {"/files/A:n/x.wav", ""},
      {"/../etc/passwd", ""},
      {"/sub/app.js", ""},
      {"/app.js%00", ""},
      {"/files/Ann/%2e%2e/Bob/x.wav", ""},
      {"/files/Ann/x.wav%2", ""},
      {"relative", ""},
  };
  for (const auto& c : cases) {
    const auto file = host::serve::ServedFile(c.target, options);
    EXPECT_EQ(file.value_or(""), c.file) << c.target;
  }
}

}  // namespace
