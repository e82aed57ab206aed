// Both plug-ins driven as a hostile host would drive them: texts aimed out of the host folder,
// settings keys the store cannot hold, a store too large to read setting by setting, a store
// folder anyone may write to, and the leftovers of a crash. Runs that write files happen in
// a sandbox, where nothing may land outside the host folder and the settings folder.
#include "tests/host/plugin_paths.h"
#include "tests/host/sandbox.h"
#include "tests/platform/test_folder.h"

#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::unique_ptr<host::PluginInstance> Load(const std::string& name) {
  std::string error;
  auto plugin = host::PluginInstance::Load(PluginPath(name), &error);
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

// A base path whose site name climbs out of any game folder, to the root and down into `folder`.
std::string BasePathInto(const std::string& folder) {
  std::string base = "Software\\XF\\";
  for (int i = 0; i < 12; ++i) base += "../";
  return base + folder.substr(1) + "escape";
}

std::string Listed(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  return text;
}

// The names of the files directly in `folder`, and "<folder>" for each folder in it.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.is_directory() ? "<folder>" : entry.path().filename().string());
  return names;
}

bool HasControlByte(const std::string& name) {
  for (unsigned char c : name)
    if (c < 32 || c == 127) return true;
  return false;
}

// ---- Files ----

TEST(HostileHostTest, SiteAndPlayerNamesNeverPlaceAFileOutsideTheGameFolder) {
  struct Case {
    const char* what;
    bool chess;
    bool ownFiles;  // chess SaveOne: each game in a file named after the players
    std::string white, black;
  } cases[] = {
      {"site name climbing out", true, false, "Alice", "bob"},
      {"site name climbing out", false, false, "Alice", "bob"},
      {"control bytes and dots in names", true, true, "a\r\nb\x7f", ".."},
      {"a name longer than a file name may be", true, true, std::string(10'000, 'W'), "bob"},
      {"names climbing out", true, true, "../../../../../../../../../../../../tmp", "..\\..\\x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    const std::string base = BasePathInto(sandbox.Outside());
    Sandbox::Outcome outcome = sandbox.Run([&] {
      if (c.ownFiles) platform::RegistryWrite(base + "\\Chess\\Options", "SaveOne", "1");
      auto plugin = Load(c.chess ? "chess" : "backgammon");
      if (!plugin) return std::string("no plug-in");
      plugin->InitDLL(base);
      plugin->Initgame(1, c.white + ":" + c.black + ":5:5:x:0:x:77:alice", "");
      plugin->SaveGame(1, "x");
      plugin->Clear3D();
      return std::string();
    });
    EXPECT_EQ(outcome.answer, "");
    EXPECT_EQ(Listed(sandbox.StrayFiles()), "");
    if (!c.chess) continue;
    // The game is saved, into the game folder itself, under a name without control bytes.
    std::vector<std::string> saved = Entries(sandbox.Host() + "Chess");
    ASSERT_EQ(saved.size(), 1u) << Listed(saved);
    EXPECT_TRUE(saved[0].ends_with(".pgn")) << saved[0];
    EXPECT_FALSE(HasControlByte(saved[0])) << saved[0];
  }
}

TEST(HostileHostTest, SaveGameBeforeInitDLLWritesNothing) {
  Sandbox sandbox;
  Sandbox::Outcome outcome = sandbox.Run([] {
    auto plugin = Load("chess");
    if (!plugin) return std::string("no plug-in");
    plugin->Initgame(1, "Alice:bob:5:5:x:0:x:77:alice", "E2E4");
    plugin->SaveGame(1, "x");
    return std::string();
  });
  EXPECT_EQ(outcome.answer, "");
  EXPECT_EQ(Listed(sandbox.StrayFiles()), "");
  EXPECT_EQ(Listed(Entries(sandbox.Host())), "");
}

// ---- Where the settings live ----

TEST(HostileHostTest, WithoutAPrivateFolderTheSettingsStayInMemoryForTheSession) {
  // A home that anyone may write to: another user could have placed a store there first.
  Sandbox sandbox;
  ASSERT_EQ(::chmod(sandbox.Home().c_str(), 0777), 0);
  Sandbox::Outcome outcome = sandbox.Run([] {
    ::unsetenv("XDG_CONFIG_HOME");
    platform::SetRegistryFile("");
    auto plugin = Load("chess");
    if (!plugin) return std::string("no plug-in");
    plugin->InitDLL("Software\\XF\\Site");
    plugin->Clear3D();
    // Kept for the session all the same.
    if (platform::RegistryRead("Software\\XF\\Site\\Chess\\Options", "Delay").value_or("") != "750")
      return std::string("the settings were not kept in memory");
    return platform::RegistryFile();
  });
  EXPECT_EQ(outcome.answer, "");
  EXPECT_EQ(Listed(sandbox.StrayFiles()), "");
  EXPECT_NE(outcome.errors.find("settings"), std::string::npos) << outcome.errors;
}

TEST(HostileHostTest, WithNeitherHomeNorConfigFolderTheStoreIsInTheUsersOwnHome) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_TRUE(user && user->pw_dir);
  struct stat home;
  if (::stat(user->pw_dir, &home) != 0 || (home.st_mode & S_IWOTH) ||
      (home.st_uid != ::getuid() && home.st_uid != 0))
    GTEST_SKIP() << "this user has no private home";
  Sandbox sandbox;
  Sandbox::Outcome outcome = sandbox.Run([] {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    platform::SetRegistryFile("");
    return platform::RegistryFile();  // only named: nothing is read or written
  });
  EXPECT_EQ(outcome.answer, std::string(user->pw_dir) + "/.config/gamehost/registry.reg");
}

// ---- What the settings store survives ----

TEST(HostileHostTest, AKeyTheStoreCannotHoldCostsNoOtherSetting) {
  const std::string bases[] = {"Software\\XF\\Si\r\nte", "Software\\XF\\Si\nte",
                               "Software\\XF\\Si]\r\n[te", std::string("Software\\XF\\Si\0te", 17),
                               "Software\\XF\\Si]"};
  for (const std::string& base : bases) {
    SCOPED_TRACE(base);
    Sandbox sandbox;
    Sandbox::Outcome outcome = sandbox.Run([&] {
      platform::RegistryWrite("Software\\XF\\Site\\Backgammon\\Options", "Sound", "0");
      auto chess = Load("chess");
      auto backgammon = Load("backgammon");
      if (!chess || !backgammon) return std::string("no plug-in");
      chess->InitDLL(base);
      chess->Clear3D();
      std::string reply = backgammon->InitDLL("Software\\XF\\Site");
      if (reply.find("RTTI:MainForm:GameB14:selected:0|") == std::string::npos)
        return std::string("the backgammon setting was lost");
      return std::string();
    });
    EXPECT_EQ(outcome.answer, "");
    EXPECT_EQ(Listed(Entries(sandbox.Config() + "gamehost")), "registry.reg\n");
  }
}

TEST(HostileHostTest, InitDLLReadsALargeStoreOnce) {
  TestFolder folder;
  const std::string store = folder.Path() + "registry.reg";
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  for (int i = 0; i < 2000; ++i)
    text += "\r\n[HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(i) +
            "\\Settings]\r\n\"Value\"=\"" + std::to_string(i) + "\"\r\n";
  text += "\r\n[HKEY_CURRENT_USER\\Software\\XF\\Site\\Chess\\Options]\r\n\"Confirm\"=\"0\"\r\n";
  ASSERT_TRUE(platform::WriteWholeFile(store, text));
  platform::SetHostFolder(folder.Path());
  platform::SetRegistryFile(store);
  auto plugin = Load("chess");
  ASSERT_TRUE(plugin);

  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Closes are watched too, or the kernel would fold successive opens into one event.
  ASSERT_GE(::inotify_add_watch(watch, store.c_str(), IN_OPEN | IN_CLOSE), 0);
  const std::string reply = plugin->InitDLL("Software\\XF\\Site");
  int opens = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
    for (char* at = events; at < events + got;
         at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
      opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
  ::close(watch);

  EXPECT_NE(reply.find("RTTI:MainForm:GameB5:selected:0|"), std::string::npos) << reply;
  EXPECT_EQ(opens, 1);
  plugin.reset();
  platform::SetRegistryFile("");
  platform::SetHostFolder("");
}

TEST(HostileHostTest, ASettingsSaveClearsTheTemporariesACrashLeftBehind) {
  TestFolder folder;
  const std::string store = folder.Path() + "registry.reg";
  // Left by a save that died; one that a live save holds; names that are not our temporaries.
  const std::string stale = "registry.reg.tmp-Ab12Cd", live = "registry.reg.tmp-Live00";
  const std::vector<std::string> others = {"registry.reg.tmp-Ab12Cde", "other.reg.tmp-Ab12Cd",
                                           "registry.reg.bak"};
  for (const std::string& name : others)
    ASSERT_TRUE(platform::WriteWholeFile(folder.Path() + name, "x"));
  ASSERT_TRUE(platform::WriteWholeFile(folder.Path() + stale, "half a store"));
  ASSERT_TRUE(platform::WriteWholeFile(folder.Path() + live, "being written"));
  int held = ::open((folder.Path() + live).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  platform::SetHostFolder(folder.Path());
  platform::SetRegistryFile(store);
  auto plugin = Load("chess");
  ASSERT_TRUE(plugin);
  plugin->InitDLL("Software\\XF\\Site");
  plugin->Clear3D();
  plugin.reset();
  platform::SetRegistryFile("");
  platform::SetHostFolder("");
  ::close(held);

  EXPECT_FALSE(platform::FileExists(folder.Path() + stale));
  EXPECT_TRUE(platform::FileExists(folder.Path() + live));
  for (const std::string& name : others)
    EXPECT_TRUE(platform::FileExists(folder.Path() + name)) << name;
  EXPECT_TRUE(platform::FileExists(store));
}

}  // namespace
