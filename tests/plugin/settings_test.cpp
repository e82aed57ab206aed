// How stored preferences are read and written back, for both games.
#include "tests/platform/test_folder.h"

#include "backgammon/backgammon_settings.h"
#include "chess/chess_settings.h"
#include "platform/files.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

namespace {

// The stored key that every test reads and writes.
const std::string kKey = "Software\\Site\\Game\\Options";

// Each test gets a registry file in a new TestFolder and both games' shared settings reset to
// value-initialised structs, so nothing carries over between tests.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetRegistryFile(folder_.Path() + "registry.reg");
    backgammon::Settings() = {};
    chess::Settings() = {};
  }
  // Clears the registry file so the next test starts without it.
  void TearDown() override { platform::SetRegistryFile(""); }
  void Store(std::string_view name, std::string_view value) {
    // An ASSERT inside this helper ends only the helper on failure, not the calling test.
    ASSERT_TRUE(platform::RegistryWrite(kKey, name, value));
  }
  TestFolder folder_;
};

TEST_F(SettingsTest, AnEmptyKeyGivesTheDefaults) {
  // Turned off first, so the following load has to write the default itself.
  backgammon::Settings().sound = false;
  backgammon::LoadSettings(kKey);
  const auto& b = backgammon::Settings();
  EXPECT_TRUE(b.sound && b.confirm && b.move && b.autoMove && b.autoRoolND);
  EXPECT_FALSE(b.autoRool);
  EXPECT_EQ(b.match, 3);
  EXPECT_EQ(b.invertBoard, 1);
  EXPECT_EQ(b.board, "Granite");
  EXPECT_EQ(b.checkerWhite, "White");
  EXPECT_EQ(b.checkerBlack, "Red");
  EXPECT_EQ(b.delay, 750);
  EXPECT_EQ(b.beep, 10);

  // With no stored file name, the second argument becomes pgnFile.
  chess::LoadSettings(kKey, "/host/Chess/Site.pgn");
  const auto& c = chess::Settings();
  EXPECT_TRUE(c.sound && c.confirm && c.move && c.lastMove);
  EXPECT_FALSE(c.max || c.saveOne);
  EXPECT_EQ(c.time1, 3);
  EXPECT_EQ(c.time2, 5);
  EXPECT_EQ(c.board, "Green");
  EXPECT_EQ(c.pgnFile, "/host/Chess/Site.pgn");
}

TEST_F(SettingsTest, ReadAsRules) {
  Store("AutoRool", "1");     // the "No double" button still starts off
  Store("InvertBoard", "0");  // 0 is taken as 1
  Store("Sound", "no");       // only "0" turns a switch off
  Store("Confirm", "0");
  Store("Match", "seven");  // not a number: the default
  Store("Delay", "");       // empty: the default
  backgammon::LoadSettings(kKey);
  const auto& b = backgammon::Settings();
  EXPECT_FALSE(b.autoRool);
  EXPECT_EQ(b.invertBoard, 1);
  EXPECT_TRUE(b.sound);
  EXPECT_FALSE(b.confirm);
  EXPECT_EQ(b.match, 3);
  EXPECT_EQ(b.delay, 750);

  // Only 0 is replaced by 1, so -1 is kept.
  Store("InvertBoard", "-1");
  backgammon::LoadSettings(kKey);
  EXPECT_EQ(backgammon::Settings().invertBoard, -1);

  Store("SaveOne", "yes");  // only "1" turns it on
  Store("TIME1", "15");     // names are compared without regard to case
  Store("Max", "1");
  chess::LoadSettings(kKey, "x.pgn");
  EXPECT_FALSE(chess::Settings().saveOne);
  EXPECT_EQ(chess::Settings().time1, 15);
  EXPECT_TRUE(chess::Settings().max);
  Store("SaveOne", "1");
  chess::LoadSettings(kKey, "x.pgn");
  EXPECT_TRUE(chess::Settings().saveOne);
}

TEST_F(SettingsTest, EveryPreferenceComesBackAsSaved) {
  // Every value differs from its default, so one that is read under another name than it
  // is written under (chess reads "time1" and writes "Time1") or in another form falls back
  // to its default and shows here. The "No double" button always loads off, so it stays so.
  backgammon::BackgammonSettings b;
  b.sound = b.confirm = b.move = b.autoMove = b.autoRoolND = false;
  // Comma operators, so each line sets several fields in one statement.
  b.match = 7, b.invertBoard = -1, b.delay = 300, b.beep = 4;
  b.board = "Marble", b.checkerWhite = "Ivory", b.checkerBlack = "Black";
  backgammon::Settings() = b;
  backgammon::SaveSettings(kKey);
  backgammon::Settings() = {};
  backgammon::LoadSettings(kKey);
  // Compares whole settings structs, so every field has to come back as saved.
  EXPECT_TRUE(backgammon::Settings() == b);

  // Chess settings go through the same save and load round trip.
  chess::ChessSettings c;
  c.sound = c.confirm = c.move = c.lastMove = false;
  c.max = c.saveOne = true;
  c.time1 = 15, c.time2 = 0, c.delay = 300, c.beep = 4;
  c.board = "Wood", c.pgnFile = "/games/All.pgn";
  chess::Settings() = c;
  chess::SaveSettings(kKey);
  chess::Settings() = {};
  chess::LoadSettings(kKey, "x.pgn");
  EXPECT_TRUE(chess::Settings() == c);
}

// The observer records the name of each value the load reads, in order. The chess load reads
// "time1" in lower case but "Time2" capitalised.
TEST_F(SettingsTest, ValuesAreReadInTheReadOrder) {
  std::vector<std::string> names;
  platform::SetRegistryReadObserver(
      [&](std::string_view, std::string_view name) { names.emplace_back(name); });
  backgammon::LoadSettings(kKey);
  EXPECT_EQ(names, (std::vector<std::string>{"Sound", "Confirm", "Beep", "Move", "Match",
                                             "AutoRool", "AutoMove", "AutoRoolND", "InvertBoard",
                                             "Delay", "Board", "CheckerWhite", "CheckerBlack"}));
  names.clear();
  chess::LoadSettings(kKey, "x.pgn");
  EXPECT_EQ(names,
            (std::vector<std::string>{"Sound", "Confirm", "Beep", "Move", "time1", "Time2", "Delay",
                                      "Board", "LastMove", "Max", "PGNfile", "SaveOne"}));
  // Removes the observer so that later tests do not call this test's lambda.
  platform::SetRegistryReadObserver(nullptr);
}

TEST_F(SettingsTest, SavingWritesEveryValueInTheWriteOrder) {
  Store("AutoRool", "1");
  backgammon::LoadSettings(kKey);
  backgammon::SaveSettings(kKey);
  // A stored 1 for AutoRool loads as off and is therefore saved as 0.
  EXPECT_EQ(platform::RegistryRead(kKey, "AutoRool").value(), "0");
  // A fresh file holds only what this save writes. The write order differs from the read order,
  // with Beep written last.
  platform::SetRegistryFile(folder_.Path() + "fresh.reg");
  backgammon::SaveSettings(kKey);
  std::string file = platform::ReadWholeFile(folder_.Path() + "fresh.reg").value();
  std::string expected =
      "[HKEY_CURRENT_USER\\" + kKey +
      "]\r\n"
      "\"Sound\"=\"1\"\r\n\"Confirm\"=\"1\"\r\n\"Move\"=\"1\"\r\n\"AutoRool\"=\"0\"\r\n"
      "\"AutoMove\"=\"1\"\r\n\"AutoRoolND\"=\"1\"\r\n\"Match\"=\"3\"\r\n\"InvertBoard\"=\"1\"\r\n"
      "\"Board\"=\"Granite\"\r\n\"CheckerWhite\"=\"White\"\r\n\"CheckerBlack\"=\"Red\"\r\n"
      "\"Delay\"=\"750\"\r\n\"Beep\"=\"10\"\r\n";
  // The block is checked as a substring, so any text around it in the file is not tested.
  EXPECT_NE(file.find(expected), std::string::npos) << file;

  platform::SetRegistryFile(folder_.Path() + "chess.reg");
  // The backslashes in the path are written doubled in the file, as the expected PGNfile value
  // shows.
  chess::LoadSettings(kKey, "C:\\games\\Chess\\.pgn");
  chess::SaveSettings(kKey);
  file = platform::ReadWholeFile(folder_.Path() + "chess.reg").value();
  expected =
      "[HKEY_CURRENT_USER\\" + kKey +
      "]\r\n"
      "\"Sound\"=\"1\"\r\n\"Confirm\"=\"1\"\r\n\"Move\"=\"1\"\r\n\"Max\"=\"0\"\r\n\"Time1\"="
      "\"3\"\r\n"
      "\"Time2\"=\"5\"\r\n\"Delay\"=\"750\"\r\n\"LastMove\"=\"1\"\r\n\"Board\"=\"Green\"\r\n"
      "\"PGNfile\"=\"C:\\\\games\\\\Chess\\\\.pgn\"\r\n\"SaveOne\"=\"0\"\r\n\"Beep\"=\"10\"\r\n";
  EXPECT_NE(file.find(expected), std::string::npos) << file;
}

}  // namespace
