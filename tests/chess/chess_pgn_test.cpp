// Games written as PGN: the file, its tags, the movetext lines and the file names.
#include "tests/chess/chess_test_support.h"
#include "tests/platform/test_folder.h"

#include "chess/chess_notation.h"
#include "chess/chess_pgn.h"
#include "chess/chess_settings.h"
#include "platform/files.h"
#include "platform/user_locale.h"
#include "plugin/frame.h"

#include <fstream>
#include <stdexcept>

namespace chess_test {
namespace {

// Every test starts from the same frame: site name "Demo", a game folder under the test folder,
// today fixed at 2024-03-05 and the short date format dd/MM/yyyy. This keeps the EventDate tag and
// the own file names predictable. TearDown undoes each of these, so later tests see the defaults
// again.
class PgnTest : public ChessTest {
 protected:
  void SetUp() override {
    ChessTest::SetUp();
    // The game folder ends in a backslash, and the expected paths in the PgnFilePath checks below
    // are built the same way; reads through File use forward slashes.
    plugin::Frame().gameFolder = folder_.Path() + "Chess\\";
    plugin::Frame().siteName = "Demo";
    Settings() = {};
    // The stored file is Demo.pgn in the game folder, which is also the site file, so most tests
    // read the games back from "Chess/Demo.pgn".
    Settings().pgnFile = folder_.Path() + "Chess\\Demo.pgn";
    // The fixed day appears as "2024.03.05" in the EventDate tag and, through the dd/MM/yyyy
    // format, as "05-03-2024" in own file names.
    platform::FixToday(platform::CalendarDate{2024, 3, 5});
    platform::FixShortDateFormat("dd/MM/yyyy");
    TGame& game = G();
    game.WhiteName = "Alice";
    game.BlackName = "Bob";
    game.WhiteLocal = true;
    // Five base minutes and an increment of 3000 give the "300+3" that Tags expects by default: 5
    // * 60 seconds, plus 3000 / 1000 seconds.
    game.BaseMinutes = 5;
    game.Increment = 3000;
    game.PgnResult = "*";
    SetStartPosition(1);
  }
  void TearDown() override {
    platform::FixToday(std::nullopt);
    platform::FixShortDateFormat(std::nullopt);
    plugin::Frame().gameFolder.clear();
    plugin::Frame().siteName.clear();
    Settings() = {};
    ChessTest::TearDown();
  }
  // Replay feeds a run of four-character move codes to record 1. The reply commands are dropped;
  // only the game state and G().PgnMoves matter here.
  void Replay(std::string_view history) {
    plugin::CommandList ignored;
    ReplayHistory(1, history, ignored);
  }
  // "<missing>" makes a failed read show up as a mismatch rather than as an empty string.
  std::string File(const std::string& name) {
    return platform::ReadWholeFile(folder_.Path() + name).value_or("<missing>");
  }
  // Tags rebuilds the tag block in the order SaveGame writes it, with CRLF after each tag. The Elo
  // values come from Ratings, `extra` (a Termination tag) goes between Result and PlyCount, and a
  // blank line closes the block.
  static std::string Tags(const std::string& result, const std::string& extra, int plies,
                          const std::string& timeControl = "300+3") {
    return "[Event \"?\"]\r\n[Site \"Demo\"]\r\n[White \"Alice\"]\r\n[Black \"Bob\"]\r\n"
           "[WhiteElo \"1520\"]\r\n[BlackElo \"1610\"]\r\n[TimeControl \"" +
           timeControl +
           "\"]\r\n"
           "[Result \"" +
           result + "\"]\r\n" + extra + "[PlyCount \"" + std::to_string(plies) +
           "\"]\r\n[EventDate \"2024.03.05\"]\r\n\r\n";
  }
  TestFolder folder_;
};

// Each entry holds an upper-case player name and, after the second colon, the rating the Elo tags
// show: 1520 for Alice, 1610 for Bob.
const char* Ratings = "ALICE:x:1520|BOB:y:1610";

TEST_F(PgnTest, ARunningGameIsWrittenWithItsTagsMovesAndResult) {
  Replay("E2E4E7E5G1F3B8C6F1B5A7A6");
  chess::SaveGame(1, Ratings);
  EXPECT_EQ(File("Chess/Demo.pgn"), Tags("*", "", 6) + "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\r\n\r\n");
  // Saving empties PgnMoves, so a later save of the same record writes only the moves made since
  // then.
  EXPECT_EQ(G().PgnMoves, "");
}

TEST_F(PgnTest, ExampleGamesAreWrittenByteForByte) {
  struct Case {
    const char* history;
    const char* pgnResult;
    std::int32_t baseMinutes, increment;
    std::string expected;
  } cases[] = {
      {"F2F3E7E5G2G4D8H4", "0-1", 5, 3000, Tags("0-1", "", 4) + "1. f3 e5 2. g4 Qh4+ 0-1\r\n\r\n"},
      {"E2E4E7E5", "0-1:time forfeit", 0, 30000,
       Tags("0-1", "[Termination \"time forfeit\"]\r\n", 2, "*30") + "1. e4 e5 0-1\r\n\r\n"},
      {"E2E4D7D5E4E5F7F5E5F6", "1/2-1/2", 10, 0,
       Tags("1/2-1/2", "", 5, "600") + "1. e4 d5 2. e5 f5 3. exf6 1/2-1/2\r\n\r\n"},
      {"E2E4E7E5G1F3B8C6F1C4G8F6E1G1", "1-0:abandonned", 3, 2000,
       Tags("1-0", "[Termination \"abandonned\"]\r\n", 7, "180+2") +
           "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0 1-0\r\n\r\n"},
  };
  // Numbering the output files gives each case a fresh file; sharing one file would append the
  // games to each other.
  int n = 0;
  for (const Case& c : cases) {
    SetStartPosition(1);
    // Replaying appends to PgnMoves, so the previous case's text must go before the next replay.
    G().PgnMoves.clear();
    // A result may carry ":reason". Only the score reaches Result and the movetext, and the reason
    // becomes a Termination tag.
    G().PgnResult = c.pgnResult;
    G().BaseMinutes = c.baseMinutes;
    G().Increment = c.increment;
    Replay(c.history);
    const std::string name = "game" + std::to_string(++n) + ".pgn";
    Settings().pgnFile = folder_.Path() + name;
    chess::SaveGame(1, Ratings);
    EXPECT_EQ(File(name), c.expected) << c.history;
  }
}

// The base is minutes * 60 in seconds, followed by "+" and the increment in whole seconds when it
// is not zero. A zero base gives "*" and the increment. 2147483647 * 60 = 128849018820 needs 64
// bits, and 1500 ms truncates to 1.
TEST_F(PgnTest, TimeControlNamesBaseTimeAndIncrement) {
  EXPECT_EQ(TimeControlText(5, 3000), "300+3");
  EXPECT_EQ(TimeControlText(0, 30000), "*30");
  EXPECT_EQ(TimeControlText(10, 0), "600");
  EXPECT_EQ(TimeControlText(0, 0), "*0");
  EXPECT_EQ(TimeControlText(2147483647, 1500), "128849018820+1");
}

TEST_F(PgnTest, TheRatingsFollowTheLocalUsersColour) {
  G().WhiteLocal = false;
  G().BlackLocal = true;
  // With no moves, PlyCount is 0 and the movetext is the result alone.
  chess::SaveGame(1, "BOB:y:1610|ALICE:x:1520");
  EXPECT_EQ(File("Chess/Demo.pgn"), Tags("*", "", 0) + "*\r\n\r\n");
}

TEST_F(PgnTest, QuotesAndBackslashesInNamesAreEscaped) {
  G().WhiteName = "Al \"The Rock\" \\o/";
  chess::SaveGame(1, Ratings);
  // PGN tag values put a backslash before each quote and each backslash.
  EXPECT_NE(File("Chess/Demo.pgn").find("[White \"Al \\\"The Rock\\\" \\\\o/\"]\r\n"),
            std::string::npos)
      << File("Chess/Demo.pgn");
}

TEST_F(PgnTest, GamesAreAppendedAndASecondSaveHasNoMoves) {
  Replay("E2E4E7E5");
  chess::SaveGame(1, Ratings);
  // The second save still counts two plies in its tags, but its movetext is empty because the
  // first save cleared PgnMoves.
  chess::SaveGame(1, Ratings);
  EXPECT_EQ(File("Chess/Demo.pgn"),
            Tags("*", "", 2) + "1. e4 e5 *\r\n\r\n" + Tags("*", "", 2) + "*\r\n\r\n");
}

TEST_F(PgnTest, LongMovetextBreaksBeforeMoveNumbersWithinEightyColumns) {
  std::string history;
  // The knight shuffle brings every piece home each 8 plies; 12 rounds make 96 plies with no
  // captures.
  for (int i = 0; i < 12; ++i) history += "G1F3G8F6F3G1F6G8B1C3B8C6C3B1C6B8";
  Replay(history);
  const std::string movetext = G().PgnMoves;
  ASSERT_GT(movetext.size(), 200u);
  G().PgnResult = "1/2-1/2";
  chess::SaveGame(1, Ratings);
  std::string file = File("Chess/Demo.pgn");
  // The movetext starts after the first blank line, which ends the tag block.
  std::string body = file.substr(file.find("\r\n\r\n") + 4);
  ASSERT_TRUE(body.ends_with("\r\n\r\n"));
  // Cutting one CRLF leaves a single one after the last line, so every line in the loop has an end
  // to find.
  body.resize(body.size() - 2);
  std::string joined;
  for (std::size_t start = 0; start < body.size();) {
    std::size_t end = body.find("\r\n", start);
    std::string line = body.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    // Breaks fall only before move numbers, so each line opens with a digit and holds a ". ".
    EXPECT_TRUE(line[0] >= '1' && line[0] <= '9' && line.find(". ") != std::string::npos) << line;
    // PgnMoves ends in a space, so joining the lines with single spaces must give it back followed
    // by the result.
    joined += (joined.empty() ? "" : " ") + line;
    start = end + 2;
  }
  EXPECT_EQ(joined, movetext + "1/2-1/2");
  // Seven moves take 7 * 10 + 6 = 76 columns. Adding " 8. Nb1 Nb8" would make 87, so move 8 starts
  // the second line.
  EXPECT_TRUE(body.starts_with(
      "1. Nf3 Nf6 2. Ng1 Ng8 3. Nc3 Nc6 4. Nb1 Nb8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nc3 Nc6\r\n"
      "8. Nb1 Nb8 "))
      << body;
}

TEST_F(PgnTest, AMoveTooLongForALineNeverStopsTheBreaking) {
  // A single 100-character token can't be broken and stays one line.
  EXPECT_EQ(BreakMovetext(std::string(100, '+')), std::vector<std::string>{std::string(100, '+')});
  std::string longMove = "1. e4" + std::string(90, '+') + " e5 2. Nf3 Nc6 *";
  // The first line is 99 characters long and is kept whole; breaking resumes before "2.".
  EXPECT_EQ(BreakMovetext(longMove),
            (std::vector<std::string>{"1. e4" + std::string(90, '+') + " e5", "2. Nf3 Nc6 *"}));
  EXPECT_EQ(BreakMovetext(""), std::vector<std::string>{});
}

TEST_F(PgnTest, OwnFilesAreNamedAfterThePlayersAndTheDayAndNumberedWhenTaken) {
  // saveOne gives each save its own file, named after the players and the day.
  Settings().saveOne = true;
  // The characters * : / ? each become '-', as do the joins between the names.
  G().WhiteName = "Al*ce";
  G().BlackName = "B:o/b?";
  Replay("E2E4");
  chess::SaveGame(1, Ratings);
  Replay("E7E5");
  chess::SaveGame(1, Ratings);
  const std::string name = "Chess/Al-ce-B-o-b- 05-03-2024";
  EXPECT_TRUE(File(name + ".pgn").ends_with("\r\n\r\n1. e4 *\r\n\r\n")) << File(name + ".pgn");
  // The second file is numbered " #2" because the first name is taken. Its movetext is only what
  // was played since, "e5", with no move number.
  EXPECT_TRUE(File(name + " #2.pgn").ends_with("\r\n\r\ne5 *\r\n\r\n")) << File(name + " #2.pgn");
}

// Numbers stop at 1001: once #2 to #1000 exist, #1001 is returned, and it is still returned after
// it exists too.
TEST_F(PgnTest, FileNumbersStopAt1001) {
  Settings().saveOne = true;
  const std::string base = folder_.Path() + "Chess/Alice-Bob 05-03-2024";
  ASSERT_TRUE(platform::WriteWholeFile(base + ".pgn", ""));
  // Writing one byte per file is enough to make each name taken.
  for (int k = 2; k <= 1000; ++k) std::ofstream(base + " #" + std::to_string(k) + ".pgn").put('x');
  ASSERT_TRUE(platform::FileExists(base + " #1000.pgn"));
  EXPECT_EQ(PgnFilePath(1), folder_.Path() + "Chess\\Alice-Bob 05-03-2024 #1001.pgn");
  ASSERT_TRUE(platform::WriteWholeFile(base + " #1001.pgn", "x"));
  EXPECT_EQ(PgnFilePath(1), folder_.Path() + "Chess\\Alice-Bob 05-03-2024 #1001.pgn");
}

// The stored file is a full path of the player's choosing; any other text names a file of
// the game folder, whatever dots, separators or control bytes it holds.
TEST_F(PgnTest, AStoredNameThatIsNoFullPathIsAFileOfTheGameFolder) {
  const std::string gameFolder = folder_.Path() + "Chess\\";
  for (const char* stored : {"C:\\Games\\all.pgn", "/games/all.pgn", "\\\\server\\all.pgn"}) {
    Settings().pgnFile = stored;
    EXPECT_EQ(PgnFilePath(1), stored);
  }
  for (const char* stored : {"games.pgn", "..\\..\\games.pgn", "../a/b.pgn", "a\r\nb.pgn"}) {
    SCOPED_TRACE(stored);
    Settings().pgnFile = stored;
    const std::string path = PgnFilePath(1);
    ASSERT_TRUE(path.starts_with(gameFolder)) << path;
    // Whatever the stored text holds, the path keeps no separator or line break past the game
    // folder and cannot be "..".
    EXPECT_EQ(path.substr(gameFolder.size()).find_first_of("/\\\r\n"), std::string::npos) << path;
    EXPECT_NE(path.substr(gameFolder.size()), "..") << path;
  }
}

TEST_F(PgnTest, WithoutAStoredFileTheSiteFileCollectsTheGames) {
  Settings().pgnFile.clear();
  // With no stored file, the games go to the site name plus ".pgn" in the game folder.
  EXPECT_EQ(PgnFilePath(1), folder_.Path() + "Chess\\Demo.pgn");
}

TEST_F(PgnTest, AFileThatCannotBeWrittenFailsTheCallAndKeepsTheMoves) {
  // A path that runs through a plain file can't be created, so the write fails.
  ASSERT_TRUE(platform::WriteWholeFile(folder_.Path() + "blocker", "a file, not a folder"));
  Settings().pgnFile = folder_.Path() + "blocker/games.pgn";
  Replay("E2E4");
  EXPECT_THROW(chess::SaveGame(1, Ratings), std::runtime_error);
  // A failed save keeps PgnMoves, so the moves remain for a later save.
  EXPECT_EQ(G().PgnMoves, "1. e4 ");
}

}  // namespace
}  // namespace chess_test
