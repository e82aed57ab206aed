/*
 * Tests a registry kept as a text file in the export format of the Windows registry editor.
 * RegistryWrite stores string values under HKEY_CURRENT_USER keys, and RegistryRead and
 * RegistryKeyExists look them up with key paths and value names compared regardless of case. The
 * fixture points SetRegistryFile at a file in a fresh folder before each test and clears it after.
 * Calling it again with the same file makes later reads come from the file. The tests cover UTF-16
 * imports, keeping unreadable lines, setting aside a corrupt file, seeing edits made on disk,
 * surviving a kill during a save, and refusing names a line cannot hold.
 */
#include "tests/platform/test_folder.h"

#include "platform/files.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetRegistryFile(File()); }
  void TearDown() override { platform::SetRegistryFile(""); }
  // The store lives inside the fixture's TestFolder.
  std::string File() const { return folder_.Path() + "registry.reg"; }
  TestFolder folder_;
};

TEST_F(RegistryTest, WritesAReadableExportFileAndReadsItBackIgnoringCase) {
  ASSERT_TRUE(
      platform::RegistryWrite("Software\\Site\\Backgammon\\Options", "Board", "Gra\"nite\\x"));
  ASSERT_TRUE(platform::RegistryWrite("software\\SITE\\backgammon\\options", "Sound", "0"));
  // Both writes land under one key spelled as the first write gave it. Quotes and backslashes in
  // the value gain a backslash, and every line ends in CR LF.
  EXPECT_EQ(platform::ReadWholeFile(File()).value(),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Site\\Backgammon\\Options]\r\n"
            "\"Board\"=\"Gra\\\"nite\\\\x\"\r\n"
            "\"Sound\"=\"0\"\r\n");
  // Key path and value name are both given in another case here.
  EXPECT_EQ(platform::RegistryRead("SOFTWARE\\site\\Backgammon\\Options", "board").value(),
            "Gra\"nite\\x");
  EXPECT_FALSE(platform::RegistryRead("Software\\Site\\Backgammon\\Options", "Missing"));
  EXPECT_FALSE(platform::RegistryRead("Software\\Other", "Board"));
  // A key that was never written neither exists nor yields values.
  EXPECT_FALSE(platform::RegistryKeyExists("Software\\Other"));
}

TEST_F(RegistryTest, ImportsAnExportedFileAndKeepsWhatItDoesNotUnderstand) {
  std::string exported =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\X]\r\n\"A\"=\"1\"\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Site\\Chess\\Options]\r\n"
      "\"Delay\"=\"500\"\r\n\"Count\"=dword:00000010\r\n";
  // Export files come as UTF-16 with a byte-order mark.
  std::string utf16 = "\xFF\xFE";
  // After the FF FE mark, each ASCII byte becomes a two-byte little-endian unit with a zero high
  // byte.
  for (char c : exported) utf16 += std::string{c, '\0'};
  ASSERT_TRUE(platform::WriteWholeFile(File(), utf16));
  EXPECT_EQ(platform::RegistryRead("Software\\Site\\Chess\\Options", "delay").value(), "500");
  EXPECT_FALSE(platform::RegistryRead("Software\\Site\\Chess\\Options", "Count"));  // not a string
  ASSERT_TRUE(platform::RegistryWrite("Software\\Site\\Chess\\Options", "Board", "Green"));
  std::string saved = platform::ReadWholeFile(File()).value();
  // The save after a write keeps the dword line, which the store can't read as a string.
  EXPECT_NE(saved.find("\"Count\"=dword:00000010"), std::string::npos);
}

TEST_F(RegistryTest, ACorruptStoreReadsAsEmptyAndIsKeptAside) {
  ASSERT_TRUE(platform::WriteWholeFile(File(), "garbage that is no registry file\n\"x\"=\"1\"\n"));
  // The file lacks the header line, so it reads as empty and its content is found unchanged in a
  // file with .bad appended.
  EXPECT_FALSE(platform::RegistryRead("Software\\Site", "x"));
  EXPECT_EQ(platform::ReadWholeFile(File() + ".bad").value(),
            "garbage that is no registry file\n\"x\"=\"1\"\n");
  // Writing afterwards starts a store that works again.
  ASSERT_TRUE(platform::RegistryWrite("Software\\Site", "x", "2"));
  EXPECT_EQ(platform::RegistryRead("Software\\Site", "x").value(), "2");
}

TEST_F(RegistryTest, AnEditMadeWhileRunningIsSeenAndNotOverwritten) {
  ASSERT_TRUE(platform::RegistryWrite("Software\\Site", "a", "1"));
  // The file is rewritten on disk, adding b. The next write must merge with that content rather
  // than save only what it held before.
  ASSERT_TRUE(platform::WriteWholeFile(
      File(),
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Site]\r\n\"a\"=\"1\"\r\n\"b\"=\"7\"\r\n"));
  ASSERT_TRUE(platform::RegistryWrite("Software\\Site", "c", "3"));
  EXPECT_EQ(platform::RegistryRead("Software\\Site", "b").value(), "7");
}

TEST_F(RegistryTest, KillingTheProcessWhileSavingLeavesTheOldOrTheNewStore) {
  ASSERT_TRUE(platform::RegistryWrite("Software\\Site", "value", "old"));
  const std::string oldStore = platform::ReadWholeFile(File()).value();
  for (int round = 0; round < 20; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves over and over, with a value big enough to take a while to write.
      std::string big(200'000, static_cast<char>('a' + round % 26));
      for (;;) platform::RegistryWrite("Software\\Site", "value", big);
    }
    ::usleep(static_cast<useconds_t>(1000 + round * 700));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::string store = platform::ReadWholeFile(File()).value();
    // The store must equal the old one byte for byte, or hold the whole new value; the value's
    // letter changes each round, so an earlier round's value can't match.
    bool isOld = store == oldStore;
    bool isNew =
        store.size() > 200'000 &&
        store.find(std::string(200'000, static_cast<char>('a' + round % 26))) != std::string::npos;
    ASSERT_TRUE(isOld || isNew) << "round " << round << " left a broken store of " << store.size()
                                << " bytes";
    ASSERT_TRUE(platform::RegistryRead("Software\\Site", "value").has_value());
    // Restores the old store so that the next round compares against it again.
    ASSERT_TRUE(platform::WriteWholeFile(File(), oldStore));
  }
}

TEST_F(RegistryTest, KeysNamesAndValuesRoundTripOrAreRefusedWithoutTouchingTheStore) {
  const std::string good = "Software\\Site\\Chess\\Options";
  // Values, unlike key paths and value names, may hold line breaks, NUL and bytes above 127, and
  // must still read back unchanged after the file is re-read.
  struct Case {
    std::string key, name, value;
    bool refused;  // a key path or value name holding a byte no line of the file can hold
  } cases[] = {
      {"Software\\Si\r\nte", "Sound", "1", true},
      {"Software\\Si\nte", "Sound", "1", true},
      {"Software\\Si\rte", "Sound", "1", true},
      {std::string("Software\\Si\0te", 14), "Sound", "1", true},
      {"Software\\Site", "So\r\nund", "1", true},
      {"Software\\Site", std::string("So\0und", 7), "1", true},
      {"", "Sound", "1", true},
      {"Software\\Si]", "Sound", "1", false},
      {"Software\\Si]\\x]", "Name]", "1", false},
      {"Software\\[Si]te", "[x]", "1", false},
      {"Software\\ Site \\ x ", " a = b ", " spaced ", false},
      {"Software\\Site", "quote\"back\\slash", "\"\\", false},
      {"Software\\Site", "@", "default", false},
      {"Software\\Site", ";not a comment", "x", false},
      {"Software\\Site", "lines", "one\r\ntwo\nthree\r", false},
      {"Software\\Site", "zero", std::string("a\0b", 3), false},
      {"Software\\Site", "high", "\xBD-1 \xE9t\xE9\x01\x7F", false},
      {"Software\\Site", "empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " / " + c.name);
    // Each case starts from an empty file and writes one good value, which a refused or accepted
    // write must leave readable.
    ASSERT_TRUE(platform::WriteWholeFile(File(), ""));
    platform::SetRegistryFile(File());
    ASSERT_TRUE(platform::RegistryWrite(good, "Delay", "500"));
    const std::string before = platform::ReadWholeFile(File()).value();
    EXPECT_EQ(platform::RegistryWrite(c.key, c.name, c.value), !c.refused);
    const std::string after = platform::ReadWholeFile(File()).value();
    // Read back from the file, as the next session would.
    platform::SetRegistryFile(File());
    EXPECT_EQ(platform::RegistryRead(good, "Delay").value_or("<lost>"), "500");
    if (c.refused) {
      EXPECT_EQ(after, before);
      // A refused write also leaves nothing to read back.
      EXPECT_FALSE(platform::RegistryRead(c.key, c.name));
    } else {
      EXPECT_EQ(platform::RegistryRead(c.key, c.name).value_or("<lost>"), c.value);
    }
    // No case may leave a file that reads as corrupt.
    EXPECT_FALSE(platform::FileExists(File() + ".bad"));
  }
}

TEST_F(RegistryTest, LinesItCannotReadCostNoOtherKeyAndAreKeptAsTheyAre) {
  // A key line cut in two by an older writer, a value line without a name, a value spread
  // over several lines, and a key of another hive, between keys that read well.
  const std::string broken =
      "[HKEY_CURRENT_USER\\Software\\XF\\Si\r\nte\\Chess\\Options]\r\n\"Sound\"=\"1\"\r\n";
  const std::string unnamed = "=\"no name\"\r\n";
  // The trailing backslash continues this value on the next line.
  const std::string spread = "\"Bin\"=hex:01,02,\\\r\n  03,04\r\n";
  const std::string other = "[HKEY_LOCAL_MACHINE\\Software\\X]\r\n\"A\"=\"1\"\r\n";
  ASSERT_TRUE(platform::WriteWholeFile(
      File(),
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\XF\\A]\r\n\"Board\"=\"Green\"\r\n" +
          unnamed + spread + "\r\n" + broken + "\r\n" + other +
          "\r\n[HKEY_CURRENT_USER\\Software\\XF\\B]\r\n\"Delay\"=\"500\"\r\n"));
  // Keys on both sides of the unreadable lines read normally.
  EXPECT_EQ(platform::RegistryRead("Software\\XF\\A", "Board").value_or("<lost>"), "Green");
  EXPECT_EQ(platform::RegistryRead("Software\\XF\\B", "Delay").value_or("<lost>"), "500");
  ASSERT_TRUE(platform::RegistryWrite("Software\\XF\\A", "Sound", "0"));
  ASSERT_TRUE(platform::RegistryWrite("Software\\XF\\B", "Sound", "0"));
  // Re-read from the file after the saves, so the values below come from disk.
  platform::SetRegistryFile(File());
  EXPECT_EQ(platform::RegistryRead("Software\\XF\\A", "Board").value_or("<lost>"), "Green");
  EXPECT_EQ(platform::RegistryRead("Software\\XF\\B", "Delay").value_or("<lost>"), "500");
  const std::string saved = platform::ReadWholeFile(File()).value();
  // Each unreadable piece survives the save byte for byte.
  for (const std::string& kept : {broken, unnamed, spread, other})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept;
  EXPECT_FALSE(platform::FileExists(File() + ".bad"));
}

}  // namespace
