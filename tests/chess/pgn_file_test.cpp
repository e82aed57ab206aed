// The PGN file through a full disk, a full file system and a kill in the middle of a save:
// whatever happens, the file holds what it held before, or that and the new game whole.
#include "tests/chess/chess_plugin_fixture.h"

#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/user_locale.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

namespace {

constexpr const char* Ratings = "ALICE:x:1500|BOB:y:1600";

class PgnFileTest : public ChessPluginFixture {
 protected:
  // Sets up slot 1 with a resumed game whose record spans many pages (two names of 32 KB),
  // so that writing it is never one small step.
  void StartGame() {
    plugin_->Initgame(
        1,
        std::string(32'768, 'W') + ":" + std::string(32'768, 'B') + ":170000:160000:3:0:5:99:x:x",
        "E2E4E7E5");
  }
  // Saves one game into a fresh file and gives back the file: one game, whole.
  std::string OneGame() {
    StartGame();
    plugin_->SaveGame(1, Ratings);
    return Pgn();
  }
  std::string Folder() const { return folder_.Path() + "Chess/"; }
  std::string Pgn() const {
    return platform::ReadWholeFile(Folder() + "Demo.pgn").value_or("<missing>");
  }
  // The names in the game folder: the PGN file and nothing left behind beside it.
  std::string GameFolderEntries() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      names += entry.path().filename().string() + " ";
    return names;
  }
};

// The file as it was, followed by whole games only.
::testing::AssertionResult WholeGames(const std::string& file, const std::string& before,
                                      const std::string& game) {
  if (!file.starts_with(before)) return ::testing::AssertionFailure() << "the old content changed";
  std::string_view rest = std::string_view(file).substr(before.size());
  for (int n = 0; !rest.empty(); ++n, rest.remove_prefix(game.size()))
    if (!rest.starts_with(game))
      return ::testing::AssertionFailure()
             << "after " << n << " whole games the file goes on with " << rest.substr(0, 60) << " ("
             << rest.size() << " bytes)";
  return ::testing::AssertionSuccess();
}

TEST_F(PgnFileTest, AFullDiskLeavesTheFileAsItWasAndTheGameForARetry) {
  const std::string game = OneGame();
  ASSERT_GT(game.size(), 65'536u);
  // The disk fills up at several points of the save: right at the end of the old content,
  // inside the first tag, one byte before the end of the game.
  for (std::size_t room : {std::size_t{0}, std::size_t{100}, game.size() - 1}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(platform::WriteWholeFile(Folder() + "Demo.pgn", game));
    StartGame();
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = game.size() + room;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    plugin_->SaveGame(1, Ratings);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(Pgn().size(), game.size());
    EXPECT_TRUE(Pgn() == game);
    plugin_->SaveGame(1, Ratings);  // the moves were kept for this
    EXPECT_TRUE(Pgn() == game + game);
  }
  EXPECT_EQ(GameFolderEntries(), "Demo.pgn ");
}

TEST_F(PgnFileTest, AFullFileSystemLeavesTheFileAsItWas) {
  const std::string game = OneGame();
  // A small file system of its own under the game folder, filled to the last byte, in a
  // child with a mount namespace of its own.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    auto say = [&](const std::string& text) {
      [[maybe_unused]] ssize_t ignored = ::write(report[1], text.data(), text.size());
      ::_exit(0);
    };
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", Folder().c_str(), "tmpfs", 0, "size=512k") != 0)
      say("skip");
    if (!platform::WriteWholeFile(Folder() + "Demo.pgn", game)) say("cannot write the old file");
    int filler = ::open((Folder() + "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {}
    while (::write(filler, block.data(), 1) > 0) {}
    ::close(filler);
    StartGame();
    plugin_->SaveGame(1, Ratings);
    if (Pgn() != game)
      say("a save on a full file system changed the file to " + std::to_string(Pgn().size()) +
          " bytes");
    ::unlink((Folder() + "filler").c_str());
    plugin_->SaveGame(1, Ratings);
    if (Pgn() != game + game) say("the retry did not add the game whole");
    if (GameFolderEntries() != "Demo.pgn ") say("left behind: " + GameFolderEntries());
    say("");
  }
  ::close(report[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (said == "skip") GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(said, "");
}

TEST_F(PgnFileTest, AKillDuringSavesLeavesTheFileAsItWasOrWithTheNewGamesWhole) {
  const std::string game = OneGame();
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(platform::WriteWholeFile(Folder() + "Demo.pgn", game));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        StartGame();
        plugin_->SaveGame(1, Ratings);
      }
    }
    ::usleep(static_cast<useconds_t>(random() % 6000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(WholeGames(Pgn(), game, game)) << "round " << round;
  }
  // The next save clears what the killed saves left behind.
  StartGame();
  plugin_->SaveGame(1, Ratings);
  EXPECT_TRUE(WholeGames(Pgn(), game + game, game));
  EXPECT_EQ(GameFolderEntries(), "Demo.pgn ");
}

// The PGN file the player chose may lie in a folder that is gone (it is made again), or
// where no folder can be (a file stands in its place): then the save fails quietly, the
// plug-in carries on, and the game's moves wait for a save that can be made.
TEST_F(PluginFolderTest, APgnFileThatCannotBeWrittenKeepsTheMovesForTheNextSave) {
  const std::string blocked = folder_.Path() + "blocked";
  const std::string file = blocked + "/games.pgn";
  ASSERT_TRUE(platform::WriteWholeFile(blocked, "a file where the folder should be"));
  ASSERT_TRUE(platform::RegistryWrite("Software\\Site\\Demo\\Chess\\Options", "PGNfile", file));
  auto plugin = LoadStarted("chess");
  ASSERT_TRUE(plugin);
  plugin->Initgame(1, "Alice:Bob:170000:160000:3:0:5:99:x:alice", "E2E4E7E5");
  plugin->SaveGame(1, Ratings);
  EXPECT_NE(plugin->CheckTimer(1), "");  // still answering
  std::filesystem::remove(blocked);
  plugin->SaveGame(1, Ratings);  // the folder is made
  const std::string pgn = platform::ReadWholeFile(file).value_or("");
  EXPECT_NE(pgn.find("1. e4 e5 *"), std::string::npos) << pgn;
}

}  // namespace
