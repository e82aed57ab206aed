// The match log through AddHist, as the host feeds it: games merged into the file, and a
// rewrite that a full disk, a read-only log or a kill at any moment never spoils.
#include "tests/host/plugin_folder_test.h"

#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

class MatchLogTest : public PluginFolderTest {
 protected:
  // A plug-in after InitDLL, and the path of its log.
  std::unique_ptr<host::PluginInstance> Load(const std::string& name) {
    auto plugin = LoadStarted(name);
    if (!plugin) return plugin;
    logPath_ = plugin->InitMatch().logPath;
    return plugin;
  }
  std::string Log() const { return platform::ReadWholeFile(logPath_).value_or("<none>"); }
  std::string NativeFolder() const {
    return std::filesystem::path(platform::NativePath(logPath_)).parent_path();
  }

  std::string logPath_;
};

TEST_F(MatchLogTest, AddHistMergesGamesIntoTheLog) {
  auto backgammon = Load("backgammon");
  ASSERT_TRUE(backgammon);
  const std::string backgammonLog = logPath_;
  ASSERT_TRUE(platform::WriteWholeFile(backgammonLog, "9 Cy Dee 1 0 1 1/1 1/1 True \r\n"));
  backgammon->AddHist("Ann", "x:y:12:bob:1500:20:1600:30:3-5 7p:r;|x:y:3:ann:1:2:3:4:0-1 1p:c;|");
  EXPECT_EQ(Log(),
            "12 Ann bob 3 5 7 1500/20 1600/30 True \r\n"
            "9 Cy Dee 1 0 1 1/1 1/1 True \r\n"
            "3 ann Ann 1 0 1 3/4 1/2 False \r\n");
  backgammon->AddHist("Ann", "x:y:12:bob:1500:20:1600:30:3-5 7p:r;|");  // once is enough
  backgammon->AddHist("Ann", "10 Zed Ann 0 1 3 2/2 1/1 True ");
  EXPECT_EQ(Log(),
            "12 Ann bob 3 5 7 1500/20 1600/30 True \r\n"
            "10 Ann Zed 1 0 3 1/1 2/2 True \r\n"
            "9 Cy Dee 1 0 1 1/1 1/1 True \r\n"
            "3 ann Ann 1 0 1 3/4 1/2 False \r\n");

  auto chess = Load("chess");
  ASSERT_TRUE(chess);
  ASSERT_NE(logPath_, backgammonLog);
  chess->AddHist("Ann", "a:b:5:b:Bob:1:2:3:4:5Min+2s/m.:r;:Game drawn by repetition|");
  chess->AddHist("Ann", "8 Ann Bob 3 0 99-0 1/1 2/2 True ");
  EXPECT_EQ(Log(),
            "8 Ann Bob 3Min 99-0 1/1 2/2 True \r\n"
            "5 Bob Ann 5Min+2s/m. \xBD-2 3/4 1/2 True \r\n");
}

TEST_F(MatchLogTest, AReadOnlyLogIsLeftAsItWas) {
  auto chess = Load("chess");
  ASSERT_TRUE(chess);
  const std::string old = "3 a b 5Min 1-0 1/1 1/1 True \r\n1 c d 5Min 1-0 1/1 1/1 True \r\n";
  ASSERT_TRUE(platform::WriteWholeFile(logPath_, old));
  const std::string native = platform::NativePath(logPath_);
  ASSERT_EQ(::chmod(native.c_str(), 0444), 0);
  chess->AddHist("Ann", "a:b:2:w:Bob:1:2:3:4:5Min:r;:Stalemate|");
  EXPECT_EQ(Log(), old);
}

TEST_F(MatchLogTest, AFullDiskLeavesTheOldLogWhole) {
  auto chess = Load("chess");
  ASSERT_TRUE(chess);
  const std::string old(4000, 'x');
  ASSERT_TRUE(platform::WriteWholeFile(logPath_, "1 " + old + " \r\n"));
  std::string games;
  for (int k = 0; k < 200; ++k)
    games += "a:b:" + std::to_string(k + 10) + ":w:Bob:1:2:3:4:5Min:r;:x|";
  // A child whose files may not grow past 5000 bytes sees the disk as full.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{5000, 5000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    chess->AddHist("Ann", games);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);  // the call returned normally
  EXPECT_EQ(Log(), "1 " + old + " \r\n");
  for (const auto& entry : std::filesystem::directory_iterator(NativeFolder()))
    EXPECT_EQ(entry.path().filename(), "match.log") << "left behind";
}

TEST_F(MatchLogTest, AnUnwritableFolderLeavesTheOldLogWhole) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  auto chess = Load("chess");
  ASSERT_TRUE(chess);
  const std::string old = "1 a b 5Min 1-0 1/1 1/1 True \r\n";
  ASSERT_TRUE(platform::WriteWholeFile(logPath_, old));
  ASSERT_EQ(::chmod(NativeFolder().c_str(), 0555), 0);
  chess->AddHist("Ann", "a:b:2:w:Bob:1:2:3:4:5Min:r;:Stalemate|");
  ::chmod(NativeFolder().c_str(), 0755);
  EXPECT_EQ(Log(), old);
}

// A child rewrites the log again and again and is killed at a random moment; each time the
// log is the old one or the new one, whole. Every rewrite adds a game whose key is larger than
// all before it, so the log after j rewrites is those j games, newest first, over the base.
TEST_F(MatchLogTest, AKillDuringARewriteLeavesTheOldOrTheNewLogWhole) {
  auto chess = Load("chess");
  ASSERT_TRUE(chess);
  constexpr int kBase = 5000;
  constexpr int kRounds = 50;
  constexpr int kRewritesPerRound = 50;
  std::string base;
  for (int key = kBase - 1; key >= 0; --key)
    base += std::to_string(key) + " Base Line 5Min 1-0 1/1 1/1 True \r\n";
  ASSERT_TRUE(platform::WriteWholeFile(logPath_, base));
  auto added = [](int key) { return std::to_string(key) + " Ann Bob 5Min 99-0 1/2 3/4 True \r\n"; };

  // How long a round of rewrites takes, so the kills fall all over it.
  const auto start = std::chrono::steady_clock::now();
  chess->AddHist("Ann", "a:b:" + std::to_string(kBase) + ":w:Bob:1:2:3:4:5Min:r;:Black resigns|");
  const auto oneRewrite = std::chrono::steady_clock::now() - start;
  int done = 1;

  std::mt19937 random(50);
  int killedMidway = 0;
  for (int round = 0; round < kRounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Room for four times the rewrites the kill is timed for, so that a slow machine (or a
      // sleep that oversleeps) still finds the child in the middle of its work.
      for (int k = 1; k <= 4 * kRewritesPerRound; ++k)
        chess->AddHist("Ann", "a:b:" + std::to_string(kBase + done - 1 + k) +
                                  ":w:Bob:1:2:3:4:5Min:r;:Black resigns|");
      ::_exit(0);
    }
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(oneRewrite) * kRewritesPerRound;
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long long>(0, span.count())(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ++killedMidway;

    // Whole: the base and the first j games, and nothing else.
    const std::string log = Log();
    ASSERT_GE(log.size(), base.size());
    ASSERT_EQ(log.compare(log.size() - base.size(), base.size(), base), 0) << "round " << round;
    std::string expectedTop;
    int j = 0;
    while (expectedTop.size() < log.size() - base.size()) expectedTop.insert(0, added(kBase + j++));
    ASSERT_EQ(log.substr(0, log.size() - base.size()), expectedTop) << "round " << round;
    done = j;
  }
  EXPECT_GT(killedMidway, kRounds / 2);  // most children died before they were through
}

}  // namespace
