// Each kind of file the plug-ins save, saved through the routine that saves it while the disk
// fills up (a file size limit in a child process) and while the process is killed at random
// moments: afterwards the file is the old one or the new one, whole.
#include "tests/platform/test_folder.h"

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace {

// ---- The kinds of saves ----

// Version n of a file's content (or of the part a save adds): large enough that writing it
// takes a while, growing with n, and told apart by its letter.
std::string Version(int n) {
  return std::string(150'000 + 20'000 * n, static_cast<char>('a' + n % 26)) + "#" +
         std::to_string(n);
}

constexpr const char* kKey = "Software\\Site\\Faults\\Options";

// One kind of save: `Save(path, n)` saves version n (replacing the content, or adding
// version n at its end when the kind appends); `Read(path)` is what a later session reads.
struct SaveKind {
  const char* File;
  const char* Promise;
  bool Appends;
  std::function<bool(const std::string& path, int n)> Save;
  std::function<std::string(const std::string& path)> Read;
};

std::string ReadFile(const std::string& path) { return platform::ReadWholeFile(path).value_or(""); }

bool SaveSetting(const std::string& path, int n) {
  platform::SetRegistryFile(path);
  const bool saved = platform::RegistryWrite(kKey, "Value", Version(n));
  platform::SetRegistryFile("");
  return saved;
}

std::string ReadSetting(const std::string& path) {
  platform::SetRegistryFile(path);
  const std::string value = platform::RegistryRead(kKey, "Value").value_or("<none>");
  platform::SetRegistryFile("");
  return value;
}

bool Rewrite(const std::string& path, int n) { return platform::WriteWholeFile(path, Version(n)); }
bool Add(const std::string& path, int n) { return platform::AppendWhole(path, Version(n)); }

const SaveKind kKinds[] = {
    {"registry.reg", "a setting saved is in the store, or the store is as it was", false,
     SaveSetting, ReadSetting},
    {"Dice.dat", "the dice statistics are the old ones or the new ones", false, Rewrite, ReadFile},
    {"match.log", "the match log is the old one or the new one", false, Rewrite, ReadFile},
    {"Game 77.tmp", "the transcript mirror holds whole additions only", true, Add, ReadFile},
    {"Ann - Bob.mat", "a match transcript holds whole matches only", true, Add, ReadFile},
    {"Ann Bob unlimited.gs", "an unlimited session holds whole games only", true, Add, ReadFile},
    {"Chess.pgn", "a PGN file holds whole games only", true, Add, ReadFile},
};

// Whether `content` is what saves 0 to k (some k up to `last`) leave of a file of this kind.
bool IsWhole(const SaveKind& kind, const std::string& content, int last) {
  std::string expected;
  for (int k = 0; k <= last; ++k) {
    expected = kind.Appends ? expected + Version(k) : Version(k);
    if (content == expected) return true;
  }
  return false;
}

// Runs `body` in a child process and waits for it; true when it ended by itself.
bool InChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status);
}

// ---- A full disk ----

TEST(InterruptedSaveTest, AFullDiskLeavesTheOldFileWhole) {
  for (const SaveKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.File) + ": " + kind.Promise);
    TestFolder folder;
    const std::string path = folder.Path() + kind.File;
    ASSERT_TRUE(kind.Save(path, 0));
    const auto oldSize = std::filesystem::file_size(path);
    // No file of the process may grow past the old file's size: the new content cannot fit.
    EXPECT_TRUE(InChild([&] {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{oldSize + 512, oldSize + 512};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      (void)kind.Save(path, 1);
    }));
    // The save failed: the old file is what a later session reads, and no temporary stays.
    EXPECT_TRUE(IsWhole(kind, kind.Read(path), 0))
        << "the file holds " << std::filesystem::file_size(path) << " bytes";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
          << "a temporary was left: " << entry.path();
  }
}

// ---- A kill ----

TEST(InterruptedSaveTest, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  std::mt19937 random(20261212);
  for (const SaveKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.File) + ": " + kind.Promise);
    for (int round = 0; round < 12; ++round) {
      TestFolder folder;
      const std::string path = folder.Path() + kind.File;
      ASSERT_TRUE(kind.Save(path, 0));
      constexpr int kSaves = 20;
      const pid_t child = ::fork();
      if (child == 0) {
        for (int n = 1; n <= kSaves; ++n) (void)kind.Save(path, n);
        ::_exit(0);
      }
      const timespec pause{0, static_cast<long>(random() % 40'000'000)};
      ::nanosleep(&pause, nullptr);
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      EXPECT_TRUE(IsWhole(kind, kind.Read(path), kSaves))
          << "round " << round << ": the file holds " << std::filesystem::file_size(path)
          << " bytes";
    }
  }
}

}  // namespace
