// The match transcript: its lines byte for byte in both formats, the mirror a resumed game
// reads back, the lines the move list gets, and the files a match and an unlimited match
// are saved to, also when the game folder cannot be written.
#include "tests/platform/test_folder.h"

#include "backgammon/game_observers.h"
#include "backgammon/transcript.h"
#include "platform/files.h"
#include "platform/user_locale.h"
#include "plugin/frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace backgammon;

// This is the slot in the shared game table that every test in this file writes its transcript to.
constexpr std::int32_t Slot = 3;

// Only the latest notification is kept, so the checks see the move list as it stood after the last
// transcript call.
class MoveListRecorder : public GameObserver {
 public:
  void MoveListChanged(const std::vector<std::string>& lines, bool unlimited) override {
    Lines = lines;
    Unlimited = unlimited;
  }
  std::vector<std::string> Lines;
  bool Unlimited = false;
};

class TranscriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host's folder is written with backslashes, while the checks read the same folder through
    // Folder() with '/', so the transcript code has to reach the folder both ways.
    plugin::Frame().gameFolder = folder_.Path() + "backgammon\\";
    // With the date and format fixed, every saved match name ends in "05-03-2024": the slashes of
    // dd/MM/yyyy show up as dashes.
    platform::FixToday(platform::CalendarDate{2024, 3, 5});
    platform::FixShortDateFormat("dd/MM/yyyy");
    // Replaying is cleared, because while it is set nothing is written (see
    // NothingIsWrittenWhileReplaying).
    Shared().Replaying = false;
    SetGameObserver(&recorder_);
    StartMatch(5);
  }
  void TearDown() override {
    SetGameObserver(nullptr);
    Shared().Replaying = false;
    platform::FixToday(std::nullopt);
    platform::FixShortDateFormat(std::nullopt);
    plugin::Frame().gameFolder.clear();
    // The shared slot is reset so that no other test finds this test's transcript, names or
    // scores.
    G() = TGame{};
  }

  static TGame& G() { return *GameAt(Slot); }

  // The record as Initgame leaves it for a new match between Ann (Black) and Bob (White).
  static void StartMatch(int matchLength) {
    G() = TGame{};
    G().BlackName = "Ann";
    G().WhiteName = "Bob";
    // The game id names the mirror file, "Game 77.tmp".
    G().GameId = 77;
    G().MatchLength = matchLength;
    G().GameNumber = 1;
    G().MoveNumber = 1;
  }
  // Turn is set first because the side on turn decides where the entry goes: the column in a
  // match, and the X (turn 1) or O (turn -1) marker in an unlimited game.
  static void Move(int turn, std::string_view text, int column = 1) {
    G().Turn = turn;
    AddTranscriptMove(Slot, text, column);
  }

  std::string Folder() const { return folder_.Path() + "backgammon/"; }
  // Files of earlier saves, many of them: written plainly, without a flush to disk each.
  void PutFile(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(Folder());
    // The temporary stream is closed at the end of the statement, which writes the content.
    std::ofstream(Folder() + name, std::ios::binary) << content;
  }
  std::string File(const std::string& name) const {
    // A file that does not exist reads as "<missing>", so that its absence can be compared like
    // any other content.
    return platform::ReadWholeFile(Folder() + name).value_or("<missing>");
  }
  // Every file under the test's folder, relative to it, so a file outside the game folder
  // shows as well.
  std::set<std::string> AllFiles() const {
    std::set<std::string> names;
    const std::filesystem::path root = folder_.Path();
    // The names are relative to the test's folder, so a file in the game folder appears as
    // "backgammon/Game 77.tmp".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(root).string());
    return names;
  }

  TestFolder folder_;
  MoveListRecorder recorder_;
};

// This is what StartTranscript writes for StartMatch(5): the length, a blank line, the game number
// and both players at 0.
const std::string MatchHeader =
    "5 point match\r\n\r\n Game 1\r\n Ann : 0                         Bob : 0\r\n";

// ---- Texts ----

TEST_F(TranscriptTest, MoveTextInBothFormats) {
  struct Case {
    const char* name;
    int turn, die1, die2;
    const char* moves;
    const char* match;
    const char* unlimited;
  };
  // In the moves string, each "d/p-" entry moves die d from point p; for example "6/24-" becomes
  // 24/18. The dice print by size, larger first, so 3 and 6 give "63". The unlimited format writes
  // White's moves in Black's numbering, 25 minus the point, so 24/18 becomes 1-7.
  const Case cases[] = {
      {"Black 63", -1, -6, -3, "6/24-3/13-", "63: 24/18 13/10", "(6 3) 24-18 13-10"},
      {"White in Black's numbering", 1, -3, -6, "6/24-3/13-", "63: 24/18 13/10", "(6 3) 1-7 12-15"},
      {"Black from the bar and off", -1, -5, -4, "5/25-4/3-", "54: 25/20 3/0",
       "(5 4) bar-20 3-off"},
      {"White from the bar and off", 1, -5, -4, "5/25-4/3-", "54: 25/20 3/0", "(5 4) bar-5 22-off"},
      {"doubles", -1, -4, -4, "4/13-4/13-4/9-4/9-", "44: 13/9 13/9 9/5 9/5",
       "(4 4) 13-9 13-9 9-5 9-5"},
      {"a dance", 1, 3, 6, "", "63:", "(6 3) can't move"},
  };
  for (const Case& c : cases) {
    TGame game;
    game.Turn = c.turn;
    game.Die1 = c.die1;
    game.Die2 = c.die2;
    game.MatchLength = 5;
    EXPECT_EQ(MoveText(game, c.moves), c.match) << c.name;
    // A length of 99999 selects the unlimited format.
    game.MatchLength = 99999;
    EXPECT_EQ(MoveText(game, c.moves), c.unlimited) << c.name;
  }
}

TEST_F(TranscriptTest, LastMoveMarkerReadsTheLastLine) {
  // The marker is the first character of the last line. It is ' ' for empty text, for a text of
  // only one line, and when the last line is a double or a "missing move" line instead of a move.
  const std::pair<const char*, char> cases[] = {
      {"", ' '},
      {"X: (6 3) 1-7\r\n", ' '},  // no line before it
      {"head\r\nX: (6 3) 1-7\r\n", 'X'},
      {"head\r\nX: (6 3) 1-7\r\nO: (5 2) 13-8 6-4\r\n", 'O'},
      {"head\r\nO: (5 2) 13-8\r\nX: doubles\r\n", ' '},
      {"head\r\nO: (5 2) 13-8\r\nX: missing move\r\n", ' '},
  };
  for (const auto& [text, marker] : cases) EXPECT_EQ(LastMoveMarker(text), marker) << text;
}

// ---- The match format ----

TEST_F(TranscriptTest, MatchLinesByteForByte) {
  struct Entry {
    int turn;
    const char* text;
    int column;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    const char* lines;
    int moveNumber, lineColumn;
  };
  // The text before '|' goes into a match transcript; the text after it is used for the unlimited
  // format. LineColumn tells where the next entry goes: 1 after the left half is filled, 2 after a
  // whole line, 0 after a header.
  const Case cases[] = {
      {"Black opens, White answers",
       {{-1, "63: 24/18 13/10", 1}, {1, "52: 13/8 6/4", 1}},
       "  1) 63: 24/18 13/10             52: 13/8 6/4                \r\n",
       2,
       2},
      {"White opens",
       {{1, "52: 13/8 6/4", 1}},
       "  1)                             52: 13/8 6/4                \r\n",
       2,
       2},
      {"White doubles from the centre, Black takes",
       {{-1, "63: 24/18 13/10", 1}, {1, " Doubles => 2|doubles", 1}, {1, " Takes|accepts", -1}},
       "  1) 63: 24/18 13/10              Doubles => 2               \r\n"
       "  2)  Takes                      ",
       2,
       1},
      {"Black dances", {{-1, "63:", 1}}, "  1) 63:                         ", 1, 1},
  };
  for (const Case& c : cases) {
    StartMatch(5);
    StartTranscript(Slot);
    for (const Entry& e : c.entries) Move(e.turn, e.text, e.column);
    EXPECT_EQ(G().Transcript, MatchHeader + c.lines) << c.name;
    EXPECT_EQ(G().MoveNumber, c.moveNumber) << c.name;
    EXPECT_EQ(G().LineColumn, c.lineColumn) << c.name;
    // After every entry the mirror file holds the whole transcript.
    EXPECT_EQ(File("Game 77.tmp"), G().Transcript) << c.name;
  }

  // A mirror that someone else shortened is written whole again.
  PutFile("Game 77.tmp", "cut");
  Move(-1, "63:");
  EXPECT_EQ(File("Game 77.tmp"), G().Transcript);
}

TEST_F(TranscriptTest, ResultLinesOfAMatch) {
  struct Case {
    const char* name;
    int lineColumn, points;
    bool matchEnd;
    const char* added;
  };
  // Where the result goes depends on LineColumn and on the winner's side. The points are capped at
  // the match length, so 1998 points print as 5 in a 5-point match.
  const Case cases[] = {
      {"Black's gammon at cube 2, left half open", 1, -4, false, "\r\n      Wins 4 point\r\n"},
      {"White on a fresh line", 2, 1, false, "                                  Wins 1 point\r\n"},
      {"White beside Black's last move", 1, 2, false, " Wins 2 point\r\n"},
      {"Black takes the match after a header", 0, -3, true, "      Wins 3 point and the match\r\n"},
      {"a resigned match at cube 2 counts the match length", 0, 999 * 2, true,
       "                                  Wins 5 point and the match\r\n"},
  };
  for (const Case& c : cases) {
    StartMatch(5);
    // The transcript is set to "x" so that only the text GameResultText adds is compared.
    G().Transcript = "x";
    G().LineColumn = c.lineColumn;
    GameResultText(Slot, c.points, c.matchEnd);
    EXPECT_EQ(G().Transcript, std::string("x") + c.added) << c.name;
    EXPECT_EQ(File("Game 77.tmp"), G().Transcript) << c.name;
  }
}

TEST_F(TranscriptTest, NextGameHeaderCarriesTheScores) {
  StartTranscript(Slot);
  G().BlackScore = 2;
  G().GameNumber = 2;
  G().MoveNumber = 7;
  G().LineColumn = 1;
  // The next game's header follows two blank lines and carries the current scores; the move number
  // goes back to 1 and the column to 0.
  StartNextGameTranscript(Slot);
  EXPECT_EQ(G().Transcript,
            MatchHeader + "\r\n\r\n Game 2\r\n Ann : 2                         Bob : 0\r\n");
  EXPECT_EQ(G().MoveNumber, 1);
  EXPECT_EQ(G().LineColumn, 0);

  // Two players of one name are told apart by colour.
  StartMatch(1);
  // With equal names, the header uses "Black" and "White" and pads them to the same width as the
  // names.
  G().BlackName = G().WhiteName = "Sam";
  StartTranscript(Slot);
  EXPECT_EQ(G().Transcript,
            "1 point match\r\n\r\n Game 1\r\n Black : 0                       White : 0\r\n");
}

// ---- The unlimited format ----

TEST_F(TranscriptTest, UnlimitedGamesGoToTheirFileOneAfterTheOther) {
  StartMatch(99999);
  StartTranscript(Slot);
  const std::string header = "Score is 0-0 in an unlimited match.\r\nBob is X - Ann is O\r\n";
  EXPECT_EQ(G().Transcript, header);
  // In an unlimited match the header is not written to the mirror by StartTranscript; it reaches
  // the mirror with the first move.
  EXPECT_EQ(File("Game 77.tmp"), "<missing>");

  Move(-1, "(6 3) 24-18 13-10");
  // When the same side moves twice, a "missing move" line for the other side is put between the
  // two moves.
  Move(-1, "(5 2) 13-8 6-4");  // White's move went missing
  Move(1, " Doubles => 2|doubles");
  Move(1, " Takes|accepts", -1);
  Move(1, "(6 3) can't move");
  Move(1, "(4 1) 24-20 6-5");  // Black's went missing
  const std::string game1 = header +
                            "O: (6 3) 24-18 13-10\r\n"
                            "X: missing move\r\n"
                            "O: (5 2) 13-8 6-4\r\n"
                            "X: doubles\r\n"
                            "O: accepts\r\n"
                            "X: (6 3) can't move\r\n"
                            "O: missing move\r\n"
                            "X: (4 1) 24-20 6-5\r\n";
  EXPECT_EQ(G().Transcript, game1);
  EXPECT_EQ(File("Game 77.tmp"), game1);
  EXPECT_TRUE(recorder_.Unlimited);
  EXPECT_EQ(recorder_.Lines.back(), "X: (4 1) 24-20 6-5");

  // The score is set before the result, since the result line reads it from the record. The result
  // appends the game to "White Black unlimited.gs", deletes the mirror and empties the transcript.
  G().WhiteScore = 2;
  GameResultText(Slot, 2, false);
  const std::string result1 = "X: wins\r\nscore in unlimited match: Bob-2 Ann-0\r\n\r\n";
  EXPECT_EQ(File("Bob Ann unlimited.gs"), game1 + result1);
  EXPECT_EQ(File("Game 77.tmp"), "<missing>");
  EXPECT_EQ(G().Transcript, "");

  StartNextGameTranscript(Slot);
  const std::string game2 = "Score is 2-0 in an unlimited match.\r\nBob is X - Ann is O\r\n";
  // Unlike StartTranscript, StartNextGameTranscript writes the new header to the mirror at once.
  EXPECT_EQ(File("Game 77.tmp"), game2);
  G().BlackScore = 1;
  GameResultText(Slot, -1, false);
  EXPECT_EQ(File("Bob Ann unlimited.gs"),
            game1 + result1 + game2 + "O: wins\r\nscore in unlimited match: Bob-2 Ann-1\r\n\r\n");

  // One name on both sides: the colours stand in for it.
  StartMatch(99999);
  G().BlackName = G().WhiteName = "Sam";
  G().WhiteScore = 3;
  G().BlackScore = 1;
  GameResultText(Slot, 1, false);
  EXPECT_EQ(File("Sam Sam unlimited.gs"),
            "X: wins\r\nscore in unlimited match: Black-3 White-1\r\n\r\n");
}

// ---- What the move list shows ----

TEST_F(TranscriptTest, MoveListGetsTheMoveLinesOfAMatch) {
  StartTranscript(Slot);
  Move(-1, "63: 24/18 13/10");
  G().BlackScore = 1;
  GameResultText(Slot, -1, false);
  G().GameNumber = 2;
  StartNextGameTranscript(Slot);
  Move(1, "52: 13/8 6/4");
  // The list leaves out the "point match" title. Header and result lines are moved four spaces to
  // the right, move lines stay as written, and a single empty line separates the games.
  const std::vector<std::string> expected = {
      "     Game 1",
      "     Ann : 0                         Bob : 0",
      "  1) 63: 24/18 13/10             ",
      "          Wins 1 point",
      "",
      "     Game 2",
      "     Ann : 1                         Bob : 0",
      "  1)                             52: 13/8 6/4                ",
  };
  EXPECT_EQ(recorder_.Lines, expected);
  EXPECT_FALSE(recorder_.Unlimited);

  StartMatch(99999);
  StartTranscript(Slot);
  // The unlimited header is shown at once as two list lines, without their line ends.
  const std::vector<std::string> unlimited = {"Score is 0-0 in an unlimited match.",
                                              "Bob is X - Ann is O"};
  EXPECT_EQ(recorder_.Lines, unlimited);
  EXPECT_TRUE(recorder_.Unlimited);
}

// ---- Resuming ----

// A resumed game reads the mirror back and goes on writing exactly where the transcript
// stood: after every entry of a match and of an unlimited game, a reload gives the same
// text and numbering.
TEST_F(TranscriptTest, ReloadContinuesWhereTheMirrorEnds) {
  for (int matchLength : {5, 99999}) {
    StartMatch(matchLength);
    // The steps cover a match move from each side, a move by the same side again, a double and
    // take, a dance, a game result with the next header, and a move in the second game.
    const std::vector<std::function<void()>> steps = {
        [] { StartTranscript(Slot); },
        [] { Move(-1, "63: 24/18 13/10"); },
        [] { Move(1, "52: 13/8 6/4"); },
        [] { Move(1, "31: 8/5 6/5"); },
        [] { Move(-1, " Doubles => 2|doubles"); },
        [] { Move(-1, " Takes|accepts", -1); },
        [] { Move(-1, "63:"); },
        [] {
          G().WhiteScore = 2;
          GameResultText(Slot, 2, false);
          G().GameNumber = 2;
          StartNextGameTranscript(Slot);
        },
        [] { Move(-1, "44: 13/9 13/9 9/5 9/5"); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i]();
      // The header of an unlimited match reaches the mirror with the first move.
      if (i == 0) continue;
      const TGame written = G();
      // "stale" proves that the reload replaces the transcript and does not append to it.
      G().Transcript = "stale";
      // The numbering as Initgame leaves it; an unlimited transcript has no game numbers.
      if (matchLength == 5) G().GameNumber = 1;
      G().MoveNumber = 1;
      G().LineColumn = 0;
      ReloadTranscript(Slot);
      const std::string at = std::to_string(matchLength) + " after step " + std::to_string(i);
      EXPECT_EQ(G().Transcript, written.Transcript) << at;
      EXPECT_EQ(G().GameNumber, written.GameNumber) << at;
      EXPECT_EQ(G().MoveNumber, written.MoveNumber) << at;
      EXPECT_EQ(G().LineColumn, written.LineColumn) << at;
      // The record as written is restored, so the next step goes on from it and not from what the
      // reload set.
      G() = written;
    }
  }

  // Without a mirror the transcript starts empty and the numbering stays.
  StartMatch(5);
  // Game id 78 has no mirror file.
  G().GameId = 78;
  G().Transcript = "stale";
  G().MoveNumber = 4;
  ReloadTranscript(Slot);
  EXPECT_EQ(G().Transcript, "");
  EXPECT_EQ(G().MoveNumber, 4);
  EXPECT_EQ(G().LineColumn, 0);
}

TEST_F(TranscriptTest, NothingIsWrittenWhileReplaying) {
  StartTranscript(Slot);
  const TGame before = G();
  Shared().Replaying = true;
  Move(-1, "63: 24/18 13/10");
  AppendTranscript(Slot, "x");
  GameResultText(Slot, 1, true);
  SaveTranscript(Slot);
  Shared().Replaying = false;
  EXPECT_EQ(G().Transcript, before.Transcript);
  EXPECT_EQ(G().LineColumn, before.LineColumn);
  // The only file is the mirror that StartTranscript wrote for this 5-point match before replaying
  // began; no save, result or move while replaying adds a file or changes it.
  EXPECT_EQ(AllFiles(), std::set<std::string>{"backgammon/Game 77.tmp"});
  EXPECT_EQ(File("Game 77.tmp"), before.Transcript);
}

// ---- Saving ----

TEST_F(TranscriptTest, SavedMatchFileNames) {
  struct Case {
    const char* black;
    const char* white;
    int matchLength, blackScore, whiteScore;
    const char* file;
  };
  // Black's name and score come first. Characters that can't be in a file name, such as ':', '/',
  // '<', '|' and '>', become '-'. A length of 1 is written as "point", any other as "points".
  const Case cases[] = {
      {"Ann", "Bob", 5, 1, 5, "Ann (1) Bob (5) 5 points match 05-03-2024.mat"},
      {"Ann", "Bob", 1, 0, 1, "Ann (0) Bob (1) 1 point match 05-03-2024.mat"},
      {"a:b", "c/d", 3, 3, 0, "a-b (3) c-d (0) 3 points match 05-03-2024.mat"},
      {"../../x", "<y|z>", 3, 0, 3, "..-..-x (0) -y-z- (3) 3 points match 05-03-2024.mat"},
  };
  for (const Case& c : cases) {
    StartMatch(c.matchLength);
    G().BlackName = c.black;
    G().WhiteName = c.white;
    StartTranscript(Slot);
    G().BlackScore = c.blackScore;
    G().WhiteScore = c.whiteScore;
    SaveTranscript(Slot);
    // The saved file is the transcript with one more line end, and the save deletes the mirror.
    EXPECT_EQ(File(c.file), G().Transcript + "\r\n") << c.file;
    EXPECT_EQ(File("Game 77.tmp"), "<missing>") << c.file;
  }
  // One file per case, and every one of them inside the game folder, even for names with '/', '\\'
  // or "..".
  EXPECT_EQ(AllFiles().size(), std::size(cases));
  for (const std::string& name : AllFiles()) EXPECT_EQ(name.rfind("backgammon/", 0), 0u) << name;
}

TEST_F(TranscriptTest, SavedMatchesAreNumberedUpTo1001) {
  const std::string base = "Ann (0) Bob (0) 5 points match 05-03-2024";
  StartTranscript(Slot);
  SaveTranscript(Slot);
  // A second save under the same name gets " #2" and leaves the first file as it was.
  SaveTranscript(Slot);
  EXPECT_EQ(File(base + " #2.mat"), G().Transcript + "\r\n");

  // Numbers #3 to #1001 are taken, so the next save does not make #1002 but appends its text to
  // #1001.
  for (int k = 3; k <= 1001; ++k) PutFile(base + " #" + std::to_string(k) + ".mat", "earlier\r\n");
  SaveTranscript(Slot);
  EXPECT_EQ(File(base + " #1001.mat"), "earlier\r\n" + G().Transcript + "\r\n");
  EXPECT_EQ(File(base + " #1000.mat"), "earlier\r\n");
  EXPECT_EQ(File(base + " #1002.mat"), "<missing>");
}

TEST_F(TranscriptTest, WithoutAGameFolderNothingIsWritten) {
  plugin::Frame().gameFolder.clear();
  const std::filesystem::path workingFolder = std::filesystem::current_path();
  // The working folder is moved to the test's folder, so that a write made relative to it would
  // show up in AllFiles.
  std::filesystem::current_path(folder_.Path());
  StartTranscript(Slot);
  Move(-1, "63: 24/18 13/10");
  SaveTranscript(Slot);
  // The transcript stays in memory even though there is nowhere to save it.
  EXPECT_EQ(G().Transcript, MatchHeader + "  1) 63: 24/18 13/10             ");
  StartMatch(99999);
  StartTranscript(Slot);
  Move(-1, "(6 3) 24-18 13-10");
  GameResultText(Slot, -1, false);
  EXPECT_EQ(G().Transcript, "");  // the next game starts afresh, as after a save
  // The working folder is restored before the last check, so later tests run where they began.
  std::filesystem::current_path(workingFolder);
  EXPECT_EQ(AllFiles(), std::set<std::string>{});
}

TEST_F(TranscriptTest, HostileNamesStayInsideTheGameFolder) {
  StartMatch(99999);
  G().WhiteName = "../../x";
  G().BlackName = "..\\..\\y";
  StartTranscript(Slot);
  Move(1, "(6 3) 1-7 12-15");
  SaveTranscript(Slot);
  // Both '/' and '\\' become '-', so the unlimited file stays in the game folder.
  EXPECT_EQ(AllFiles(), std::set<std::string>{"backgammon/..-..-x ..-..-y unlimited.gs"});
}

// ---- A game folder that cannot be written ----

// The game goes on with its transcript in memory; once the folder can be written again,
// the saves hold everything, nothing twice.
void ExpectGameOutlivesUnwritableFolder(const std::function<void()>& block,
                                        const std::function<void()>& unblock,
                                        const std::function<std::string(const char*)>& file) {
  // This helper is not part of the fixture, so it reaches the slot through GameAt and not G().
  GameAt(Slot)->MatchLength = 5;
  // The folder is blocked before the transcript starts, so even the first mirror write fails.
  block();
  StartTranscript(Slot);
  GameAt(Slot)->Turn = -1;
  AddTranscriptMove(Slot, "63: 24/18 13/10", 1);
  GameResultText(Slot, -1, false);
  SaveTranscript(Slot);
  // The failed save leaves the whole transcript, result line included, in memory.
  EXPECT_EQ(GameAt(Slot)->Transcript,
            MatchHeader + "  1) 63: 24/18 13/10             \r\n      Wins 1 point\r\n");
  unblock();
  // Once the folder can be written, a single save writes everything that was kept.
  SaveTranscript(Slot);
  EXPECT_EQ(file("Ann (0) Bob (0) 5 points match 05-03-2024.mat"),
            GameAt(Slot)->Transcript + "\r\n");

  TGame& game = *GameAt(Slot);
  game.MatchLength = 99999;
  // The first part's transcript is cleared, so the unlimited game starts without it.
  game.Transcript.clear();
  block();
  StartTranscript(Slot);
  AddTranscriptMove(Slot, "(6 3) 24-18 13-10", 1);
  // The first game's result can't be appended to the .gs file while the folder is blocked; the
  // check at the end shows it is written later, once.
  GameResultText(Slot, -1, false);
  StartNextGameTranscript(Slot);
  AddTranscriptMove(Slot, "(5 2) 13-8 6-4", 1);
  unblock();
  // The first move after unblocking writes the whole mirror again, not just this entry.
  AddTranscriptMove(Slot, "(4 1) 24-20 6-5", -1);
  EXPECT_EQ(file("Game 77.tmp"), game.Transcript);  // the mirror is whole again
  GameResultText(Slot, -1, false);
  EXPECT_EQ(game.Transcript, "");
  const std::string header = "Score is 0-0 in an unlimited match.\r\nBob is X - Ann is O\r\n";
  const std::string result = "O: wins\r\nscore in unlimited match: Bob-0 Ann-0\r\n\r\n";
  EXPECT_EQ(file("Bob Ann unlimited.gs"), header + "O: (6 3) 24-18 13-10\r\n" + result + header +
                                              "O: (5 2) 13-8 6-4\r\nX: (4 1) 24-20 6-5\r\n" +
                                              result);
}

TEST_F(TranscriptTest, ReadOnlyFolderStopsNoGame) {
  // The root user writes into read-only folders anyway, so the block would not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string folder = Folder();
  ASSERT_TRUE(platform::CreateFolders(folder));
  // Mode 0555 takes write permission away from the folder; 0755 gives it back.
  ExpectGameOutlivesUnwritableFolder([&] { ::chmod(folder.c_str(), 0555); },
                                     [&] { ::chmod(folder.c_str(), 0755); },
                                     [&](const char* name) { return File(name); });
}

// A file where the game folder should be refuses every write, even to root.
TEST_F(TranscriptTest, GameFolderBehindAFileStopsNoGame) {
  // A plain file stands where the folder should be, so the game folder can't be created under it.
  const std::string blocker = folder_.Path() + "blocked";
  plugin::Frame().gameFolder = blocker + "\\backgammon\\";
  ExpectGameOutlivesUnwritableFolder(
      [&] {
        // The folder tree is removed first, because saves made after the earlier unblock create
        // blocker/backgammon as directories again.
        std::filesystem::remove_all(blocker);
        ASSERT_TRUE(platform::WriteWholeFile(blocker, "a file"));
      },
      [&] { ASSERT_TRUE(platform::DeleteFileAt(blocker)); },
      [&](const char* name) {
        return platform::ReadWholeFile(blocker + "/backgammon/" + name).value_or("<missing>");
      });
}

// A disk that fills while the last numbered file is appended to leaves it as it was.
TEST_F(TranscriptTest, FullDiskLeavesAnExistingMatchFileWhole) {
  const std::string base = "Ann (0) Bob (0) 5 points match 05-03-2024";
  // The plain name and #2 to #1001 all exist, so the save has to append to #1001.
  PutFile(base + ".mat", "earlier\r\n");
  for (int k = 2; k <= 1001; ++k) PutFile(base + " #" + std::to_string(k) + ".mat", "earlier\r\n");
  StartTranscript(Slot);

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ is ignored, so a write past the limit fails instead of ending the process.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // The 9 bytes of "earlier\r\n" already in the file fit under the limit of 20; the transcript
  // after them does not.
  small.rlim_cur = 20;  // the old content fits, the transcript after it does not
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveTranscript(Slot);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  // The failed append leaves #1001 as it was, with nothing cut and nothing half written.
  EXPECT_EQ(File("Ann (0) Bob (0) 5 points match 05-03-2024 #1001.mat"), "earlier\r\n");
  EXPECT_EQ(File("Game 77.tmp"), G().Transcript);  // kept for a later save
  // With the limit lifted, the same save appends the whole transcript to #1001.
  SaveTranscript(Slot);
  EXPECT_EQ(File("Ann (0) Bob (0) 5 points match 05-03-2024 #1001.mat"),
            "earlier\r\n" + G().Transcript + "\r\n");
}

}  // namespace
