// Names a host or a peer hands over (player names in the start texts, the site name in the
// settings key, the PGN file setting, the names in ratings and history texts) with dots,
// slashes, backslashes, zero bytes, control bytes and great lengths: driven through both
// plug-ins, they never make, change or remove a file outside the host folder and the
// settings folder.
#include "tests/host/plugin_paths.h"
#include "tests/host/sandbox.h"

#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Listed(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  return text;
}

// Every export that names a file after a host's text, on both plug-ins, with `name` in
// each of those texts (and as the PGN file setting with `asPgnFile`).
std::string DriveWithName(const std::string& name, bool asPgnFile) {
  std::string error;
  auto chess = host::PluginInstance::Load(PluginPath("chess"), &error);
  auto backgammon = host::PluginInstance::Load(PluginPath("backgammon"), &error);
  if (!chess || !backgammon) return "no plug-in: " + error;
  const std::string hostileSite = "Software\\XF\\" + name;
  // Games saved in files named after the players, and games collected in a file the
  // setting names.
  platform::RegistryWrite(hostileSite + "\\Chess\\Options", "SaveOne", "1");
  platform::RegistryWrite("Software\\XF\\Site\\Chess\\Options", "SaveOne", "0");
  if (asPgnFile) platform::RegistryWrite("Software\\XF\\Site\\Chess\\Options", "PGNfile", name);
  const std::string ratings = name + ":x:1500|" + name + ":y:1480";
  for (const std::string& site : {hostileSite, std::string("Software\\XF\\Site")}) {
    chess->InitDLL(site);
    chess->Initgame(1, name + ":" + name + ":170000:160000:3:0:5:99:x:" + name, "E2E4E7E5");
    chess->SaveGame(1, ratings);
    chess->AddHist(name, "a:b:5:b:" + name + ":1:2:3:4:5Min+2s/m.:r;:Game drawn|");
    backgammon->InitDLL(site);
    backgammon->Initgame(1, name + ":" + name + ":1:42:1:0:x:0:0:77:" + name,
                         "0/0/-a-a------a-----------AA/1/8/5/0/0/0/0/0/0");
    backgammon->SaveGame(1, ratings);
    backgammon->AddHist(name, "x:y:12:" + name + ":1500:20:1600:30:3-5 7p:r;|");
  }
  chess->Clear3D();
  backgammon->Clear3D();
  return "";
}

TEST(HostileNamesTest, NoNameReachesAFileOutsideTheHostAndSettingsFolders) {
  struct Case {
    const char* what;
    std::string name;
  };
  const Case cases[] = {
      {"dots", ".."},
      {"climbing with slashes", "../../../../../../../../../../outside/x"},
      {"climbing with backslashes", "..\\..\\..\\..\\..\\..\\..\\..\\outside\\x"},
      {"a folder inside the name", "a/b\\c"},
      {"a zero byte", std::string("ann\0/../../x", 12)},
      {"control bytes", "a\r\n\t\x1b\x7f\x01z"},
      {"a very long name", std::string(70'000, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    // What lies outside, a file of someone else's that no name may touch.
    ASSERT_TRUE(platform::WriteWholeFile(sandbox.Outside() + "x", "someone else's"));
    const std::string absolute = sandbox.Outside() + "x";
    // A full path is a name too, but as the PGN file it is the player's own choice.
    for (const auto& [name, asPgnFile] : {std::pair{c.name, true}, std::pair{absolute, false}}) {
      Sandbox::Outcome outcome = sandbox.Run([&] { return DriveWithName(name, asPgnFile); });
      EXPECT_EQ(outcome.answer, "");
    }
    std::vector<std::string> stray = sandbox.StrayFiles();
    std::erase(stray, absolute);
    EXPECT_EQ(Listed(stray), "");
    EXPECT_EQ(platform::ReadWholeFile(sandbox.Outside() + "x").value_or("<gone>"),
              "someone else's");
  }
}

}  // namespace
