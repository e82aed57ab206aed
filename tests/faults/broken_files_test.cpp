// Both plug-ins over a host folder whose files are broken (a corrupt settings store, dice
// statistics, match log and transcript mirror; missing, cut and corrupt pictures) or which
// they may not write: a whole session of exports still returns, call after call.
#include "tests/host/plugin_paths.h"
#include "tests/platform/test_folder.h"

#include "host/board_window.h"
#include "host/plugin_instance.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// ---- What breaks ----

std::string Garbage(std::size_t size, unsigned seed) {
  // Each damage passes its own fixed seed, so the same bytes come back on every run and a failure
  // can be repeated.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // The cast keeps only the low byte of each engine output, so any byte value can appear,
  // including zero, CR and LF.
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

bool IsPicture(const fs::path& path) {
  // extension() keeps the dot and compares case-sensitively, so ".BMP" or ".jpeg" files are not
  // counted as pictures.
  const std::string ext = path.extension().string();
  return ext == ".bmp" || ext == ".jpg" || ext == ".png";
}

// Applies `change` to every picture of the host folder.
void EachPicture(const std::string& host, const std::function<void(const fs::path&)>& change) {
  for (const auto& entry : fs::recursive_directory_iterator(host))
    if (entry.is_regular_file() && IsPicture(entry.path())) change(entry.path());
}

// One way to break the host folder: What is printed in the trace, and Apply gets the host path
// (ending in a slash) and the settings store path.
struct Damage {
  const char* What;
  std::function<void(const std::string& host, const std::string& store)> Apply;
};

// EveryExportReturnsOverBrokenFiles applies each entry to a fresh copy of the host folder, so the
// damages never pile up.
const Damage kDamages[] = {
    {"a corrupt settings store",
     [](const std::string&, const std::string& store) {
       // A valid header and key line come first, then a quoted value that never closes and holds
       // control bytes plus 3000 random bytes, then a key cut off before its bracket. An ASSERT
       // inside this void lambda only leaves the lambda.
       ASSERT_TRUE(platform::WriteWholeFile(
           store,
           "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Site\\"
           "Faults\\Chess\\Options]\r\n\"Delay\"=\"\x01\xff" +
               Garbage(3000, 1) + "\r\n[HKEY_CURRENT_USER\\Software"));
     }},
    {"corrupt dice statistics, match logs and transcript mirror",
     [](const std::string& host, const std::string&) {
       // host ends with "/", so plain concatenation gives paths inside it.
       for (const char* file : {"backgammon/Dice.dat", "backgammon/match.log", "Chess/match.log",
                                "backgammon/Game 77.tmp"})
         ASSERT_TRUE(platform::WriteWholeFile(host + file, Garbage(777, 2)));
     }},
    {"truncated dice statistics and an empty match log",
     [](const std::string& host, const std::string&) {
       // A single byte is too short for any record.
       ASSERT_TRUE(platform::WriteWholeFile(host + "backgammon/Dice.dat", "\x05"));
       ASSERT_TRUE(platform::WriteWholeFile(host + "backgammon/match.log", ""));
     }},
    {"missing pictures",
     [](const std::string& host, const std::string&) {
       EachPicture(host, [](const fs::path& path) { fs::remove(path); });
     }},
    {"pictures cut in half",
     [](const std::string& host, const std::string&) {
       // Integer division, so a 1001-byte picture keeps 500 bytes and an empty one stays empty.
       EachPicture(host,
                   [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); });
     }},
    {"corrupt pictures",
     [](const std::string& host, const std::string&) {
       // The seed is pre-incremented, so the pictures get seeds 4, 5, … and each gets different
       // noise.
       unsigned seed = 3;
       EachPicture(host, [&](const fs::path& path) {
         // The first bytes stay, so each reader gets past the signature into the garbage.
         std::string bytes = platform::ReadWholeFile(path.string()).value_or("");
         // The noise is as long as the file, so the file keeps its size.
         const std::string noise = Garbage(bytes.size(), ++seed);
         // Everything after byte 32 is replaced. A file shorter than 32 bytes stays as it was,
         // because the start is clamped to its size and the substring is empty.
         bytes.replace(std::min<std::size_t>(bytes.size(), 32), std::string::npos,
                       noise.substr(std::min<std::size_t>(bytes.size(), 32)));
         ASSERT_TRUE(platform::WriteWholeFile(path.string(), bytes));
       });
     }},
};

// ---- A session ----

struct Game {
  const char* Name;
  const char* StartText;
  const char* ResumeText;
  const char* History;
};
// Each entry gives the plug-in file name, the texts passed to Initgame, and the line passed to
// AddHist.
constexpr Game kGames[] = {
    {"backgammon", "ann:bob:5:42:1:0:x:0:0:77:ann",
     "0/0/-a-a------a-----------AA/1/8/5/0/0/0/0/0/0", "x:y:12:bob:1500:20:1600:30:3-5 7p:r;|"},
    {"chess", "Ann:Bob:170000:160000:3:0:5:99:x:ann", "E2E4E7E5G1F3",
     "a:b:5:b:Bob:1:2:3:4:5Min+2s/m.:r;:Game drawn by repetition|"},
};

// Every export that reads or writes a file, on each plug-in, as a host calls them in a session.
void PlaySession() {
  // Both plug-ins run in turn, so the second meets whatever the first left in the host folder and
  // the store.
  for (const Game& game : kGames) {
    SCOPED_TRACE(game.Name);
    std::string error;
    auto plugin = host::PluginInstance::Load(PluginPath(game.Name), &error);
    ASSERT_TRUE(plugin) << error;
    // This is the prefix of the key the corrupt settings store writes under.
    plugin->InitDLL("Software\\Site\\Faults");
    host::BoardWindow board(game.Name, 480, 360, {});
    std::int32_t size[2] = {0, 0};
    plugin->Init3D(size, board.PaintBoxHandle(), board.ImageHandle());
    plugin->SetImage("Midnight", "Midnight");
    plugin->Initgame(1, game.StartText, game.ResumeText);
    plugin->GameProcess(1, "ActionDelay:1");
    plugin->SmallPos(1);
    plugin->PaintComb("", 0, 0, 180, 20, "Five minutes", true, 1);
    plugin->GetElo("a:b:1500:12", "c:d:1480.5:400", 7, true);
    plugin->SaveGame(1, "ann:x:1500|bob:y:1480");
    plugin->AddHist("Ann", game.History);
    plugin->SetImage("default", "default");
    plugin->Clear3D();
  }
}

class BrokenFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is virtual and starts at 1000, so timed exports do not depend on wall time.
    platform::UseVirtualClock(true, 1000);
    // The host copy is made before its paths go to the platform layer. The first test copies it
    // again for each damage.
    FreshHost();
    platform::SetHostFolder(host_);
    platform::SetRegistryFile(store_);
  }
  void TearDown() override {
    platform::ResetWindowSystem();
    platform::UseVirtualClock(false);
    // Empty paths stop a later test from reaching this test's folders.
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }
  // A copy of the generated host folder, and no settings store.
  void FreshHost() {
    const char* bin = std::getenv("GAMEPLUGINS_BIN");
    ASSERT_NE(bin, nullptr);
    fs::remove_all(host_);
    fs::remove(store_);
    // fs::copy throws if host_ already exists, hence the remove_all above.
    fs::copy(std::string(bin) + "/host", host_, fs::copy_options::recursive);
  }
  // Every file under the folder with its content.
  static std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      files[entry.path().string()] =
          entry.is_regular_file() ? platform::ReadWholeFile(entry.path().string()).value_or("")
                                  : "<folder>";
    return files;
  }
  TestFolder folder_;
  // Members initialize in declaration order, so folder_ exists before host_ and store_ are built
  // from its path.
  std::string host_ = folder_.Path() + "host/";
  std::string store_ = folder_.Path() + "registry.reg";
};

TEST_F(BrokenFilesTest, EveryExportReturnsOverBrokenFiles) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.What);
    FreshHost();
    damage.Apply(host_, store_);
    PlaySession();
  }
}

// A folder the plug-ins may not write to: every export returns, and nothing in it changes.
TEST_F(BrokenFilesTest, ReadOnlyFoldersStayAsTheyWere) {
  // The superuser ignores the missing write bit, so this check would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  // The empty name makes the whole host folder read-only, subfolders included.
  for (const char* folder : {"backgammon", "Chess", ""}) {
    SCOPED_TRACE(std::string("read-only: host/") + folder);
    const std::string readOnly = host_ + folder;
    const auto before = Snapshot(host_);
    for (const auto& entry : fs::recursive_directory_iterator(readOnly))
      if (entry.is_directory())
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
    // The iterator never yields its own root, so the root's write bit is removed here.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
    PlaySession();
    // This snapshot is taken while the folders are still read-only; reading does not need the
    // write bit.
    const auto after = Snapshot(host_);
    // The root is writable again before the walk, so the next round and TestFolder's cleanup can
    // change and delete everything.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(readOnly))
      if (entry.is_directory())
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    for (const auto& [path, content] : before) {
      // Files outside the read-only folder may change; with the empty name every path counts.
      if (!path.starts_with(readOnly)) continue;
      // A file that disappeared compares as "<gone>".
      EXPECT_EQ(after.count(path) ? after.at(path) : "<gone>", content) << path;
    }
    for (const auto& [path, content] : after) {
      if (!path.starts_with(readOnly)) continue;
      EXPECT_TRUE(before.count(path)) << "made: " << path;
    }
  }
}

}  // namespace
