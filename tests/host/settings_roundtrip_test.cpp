// Stored preferences reach the host at start-up and go back to the store at the end.
#include "tests/host/plugin_paths.h"
#include "tests/platform/test_folder.h"

#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

namespace {

// Four values are stored before the plug-in loads, so InitDLL has to read them from the store. The
// reply is then searched for how the buttons are shown. Clear3D is expected to write back every
// option in a fixed order.
TEST(SettingsRoundTripTest, InitDLLShowsStoredValuesAndClear3DWritesThemBackInOrder) {
  TestFolder folder;
  platform::SetHostFolder(folder.Path());
  std::string store = folder.Path() + "registry.reg";
  platform::SetRegistryFile(store);
  // The site prefix given to InitDLL, followed by the game's name and "Options".
  const std::string key = "Software\\Site\\Demo\\Backgammon\\Options";
  platform::RegistryWrite(key, "Sound", "0");
  platform::RegistryWrite(key, "Confirm", "0");
  platform::RegistryWrite(key, "AutoRool", "1");
  platform::RegistryWrite(key, "CheckerBlack", "Black");
  // The test expects InitDLL to copy this file from Common to Data/Chb.bmp when CheckerBlack is
  // "Black".
  ASSERT_TRUE(platform::WriteWholeFile(folder.Path() + "Common/SmallBlack.bmp", "black"));

  std::string error;
  auto plugin = host::PluginInstance::Load(PluginPath("backgammon"), &error);
  ASSERT_TRUE(plugin) << error;
  std::string reply = plugin->InitDLL("Software\\Site\\Demo");
  // The stored "0" values should appear as buttons that are not selected.
  EXPECT_NE(reply.find("RTTI:MainForm:GameB14:selected:0|"), std::string::npos);
  EXPECT_NE(reply.find("RTTI:MainForm:GameB15:selected:0|"), std::string::npos);
  EXPECT_NE(reply.find("RTTI:MainForm:GameB16:selected:0|"),
            std::string::npos);  // always starts off
  EXPECT_EQ(platform::ReadWholeFile(folder.Path() + "Data/Chb.bmp").value_or(""), "black");

  // Pointing the store at a new file means written.reg holds only what Clear3D saves. The expected
  // block keeps the stored Sound, Confirm and CheckerBlack values, and has AutoRool as "0"
  // although "1" was stored.
  platform::SetRegistryFile(folder.Path() + "written.reg");
  plugin->Clear3D();
  std::string written = platform::ReadWholeFile(folder.Path() + "written.reg").value_or("");
  EXPECT_NE(written.find(
                "[HKEY_CURRENT_USER\\" + key +
                "]\r\n"
                "\"Sound\"=\"0\"\r\n\"Confirm\"=\"0\"\r\n\"Move\"=\"1\"\r\n\"AutoRool\"=\"0\"\r\n"
                "\"AutoMove\"=\"1\"\r\n\"AutoRoolND\"=\"1\"\r\n\"Match\"=\"3\"\r\n"
                "\"InvertBoard\"=\"1\"\r\n\"Board\"=\"Granite\"\r\n\"CheckerWhite\"=\"White\"\r\n"
                "\"CheckerBlack\"=\"Black\"\r\n\"Delay\"=\"750\"\r\n\"Beep\"=\"10\"\r\n"),
            std::string::npos)
      << written;
  // These setters change state beyond this test, so they are emptied before it ends.
  platform::SetRegistryFile("");
  platform::SetHostFolder("");
}

// With "Software\\Site", the site name after the second field is empty. The expected PGN path is
// the host folder, then "Chess\\", then the empty name, then ".pgn". For example, a folder of
// "/t/" gives "/t/Chess\\.pgn".
TEST(SettingsRoundTripTest, WithoutASiteNameThePgnFileIsTheGameFolderPlusPgn) {
  TestFolder folder;
  platform::SetHostFolder(folder.Path());
  platform::SetRegistryFile(folder.Path() + "registry.reg");
  std::string error;
  auto plugin = host::PluginInstance::Load(PluginPath("chess"), &error);
  ASSERT_TRUE(plugin) << error;
  plugin->InitDLL("Software\\Site");  // only two fields: the site name is empty
  plugin->Clear3D();
  // Read after Clear3D, so this checks the value that was saved, not one held in memory.
  EXPECT_EQ(platform::RegistryRead("Software\\Site\\Chess\\Options", "PGNfile").value_or(""),
            folder.Path() + "Chess\\.pgn");
  platform::SetRegistryFile("");
  platform::SetHostFolder("");
}

}  // namespace
