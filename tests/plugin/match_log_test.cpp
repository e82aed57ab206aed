// Match log lines from the host's game items, and the merge that keeps the log sorted and
// free of repeated games.
#include "plugin/match_log.h"

#include "channel/parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using plugin::MatchLogFormat;

// A game item from the host, the local player's name and the log line expected from them for the
// given format.
struct LineCase {
  MatchLogFormat format;
  const char* localName;
  std::string item;
  std::string line;
};

TEST(MatchLogLineTest, GameItemsBecomeLogLines) {
  // In the backgammon items the third field becomes the key and the fourth the opponent, and the
  // "x/y" pairs and the score swap sides with the names. Names are compared without regard to
  // case: "Zed" stands after "bob", although 'Z' sorts before 'b' in ASCII.
  const LineCase cases[] = {
      // Backgammon: the name that sorts first comes first, with its score and values.
      {MatchLogFormat::BackgammonOld, "Ann", "x:y:1005:bob:1500:20:1600:30:3-5 7p:r;",
       "1005 Ann bob 3 5 7 1500/20 1600/30 True "},
      {MatchLogFormat::BackgammonOld, "Zed", "x:y:1005:bob:1500:20:1600:30:3-5 7p:r;",
       "1005 bob Zed 5 3 7 1600/30 1500/20 True "},
      // The same name in another case: the opponent stands first.
      {MatchLogFormat::BackgammonOld, "Ann",
       "x:y:1005:ann:1500:20:1600:30:3-5 7p:", "1005 ann Ann 5 3 7 1600/30 1500/20 True "},
      {MatchLogFormat::BackgammonOld, "Ann", "x:y:7:bob:1:2:3:4:0-1 1p:a;c;",
       "7 Ann bob 0 1 1 1/2 3/4 False "},
      {MatchLogFormat::BackgammonNew, "Ann", "x:y:1005:bob:1500:20:1600:30:nack:3-5 7p:c;",
       "1005 Ann bob 3 5 7 1500/20 1600/30 False NACK "},
      // Missing fields still give every token.
      {MatchLogFormat::BackgammonOld, "Ann", "x:y:9", "9  Ann    / / True "},
      // Chess: White stands first.
      {MatchLogFormat::Chess, "Ann", "a:b:77:White:Bob:1500:10:1600:20:5Min:r;:Black resigns",
       "77 Ann Bob 5Min 99-0 1500/10 1600/20 True "},
      {MatchLogFormat::Chess, "Ann",
       "a:b:77:black:Bob:1500:10:1600:20:5Min+10s/m.:c;:White loses on time",
       "77 Bob Ann 5Min+10s/m. 0-100 1600/20 1500/10 False "},
  };
  // Streams the item, so a failing row names the item it came from.
  for (const LineCase& c : cases)
    EXPECT_EQ(plugin::MatchLogLine(c.format, c.item, c.localName), c.line) << c.item;
}

// ChessResultCode looks for phrases of its table in the result text without regard to case. When
// two phrases match, the later table entry wins; when none does, the code is the text's first word
// in capitals.
TEST(MatchLogLineTest, ChessResultCodes) {
  const std::pair<std::string, std::string> cases[] = {
      {"white resigns", "0-99"},
      {"Black resigns", "99-0"},
      {"White loses on time", "0-100"},
      {"Black loses on time", "100-0"},
      {"Draw by mutual agreement", "\xBD-0"},
      {"Stalemate", "\xBD-1"},
      {"Game drawn by repetition", "\xBD-2"},
      {"Draw by the 50 moves rule", "\xBD-3"},
      {"Draw by the 30 moves rule", "\xBD-3"},
      {"not enough material", "\xBD-4"},
      {"white resigns after a repetition", "\xBD-2"},  // the later word of the table wins
      {"1-0 white mates", "1-0"},                      // otherwise the first word
      {"checkmate", "CHECKMATE"},
      {"", ""},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(plugin::ChessResultCode(text), code) << text;
}

// NormalisedLogLine reorders one log line into the log's own shape. A backgammon line puts the
// names in sorting order and swaps the scores and pairs with them. Chess turns the minutes and
// increment tokens into one time text: "5 10" becomes "5Min+10s/m." and "5 0" becomes "5Min".
TEST(MatchLogLineTest, SingleLinesTakeTheLogsShape) {
  const std::tuple<MatchLogFormat, std::string, std::string> cases[] = {
      {MatchLogFormat::BackgammonOld, "1005 bob Ann 5 3 7 1600/30 1500/20 True ",
       "1005 Ann bob 3 5 7 1500/20 1600/30 True "},
      {MatchLogFormat::BackgammonNew, "1005 Ann bob 3 5 7 1500/20 1600/30 True HYPER ",
       "1005 Ann bob 3 5 7 1500/20 1600/30 True HYPER "},
      {MatchLogFormat::Chess, "77 Ann Bob 5 10 99-0 1500/10 1600/20 True ",
       "77 Ann Bob 5Min+10s/m. 99-0 1500/10 1600/20 True "},
      {MatchLogFormat::Chess, "77 Ann Bob 5 0 99-0 1500/10 1600/20 True ",
       "77 Ann Bob 5Min 99-0 1500/10 1600/20 True "},
  };
  for (const auto& [format, line, normalised] : cases)
    EXPECT_EQ(plugin::NormalisedLogLine(format, line), normalised) << line;
}

// A log text, a host history and the merged log expected for Ann in the old backgammon format.
struct MergeCase {
  const char* name;
  std::string log;
  std::string history;
  std::string merged;
};

// The history is a list of game items split by bars, or a single log line. The merged log is
// sorted by its first field as a number, largest first, and each line ends in CR LF.
TEST(MatchLogMergeTest, MergesSortsAndDropsRepeatedGames) {
  const std::string game = "x:y:5:bob:1:2:3:4:1-0 1p:";
  // The line that game becomes for Ann, written with its CR LF end.
  const std::string line = "5 Ann bob 1 0 1 1/2 3/4 True \r\n";
  const MergeCase cases[] = {
      {"an empty history still sorts", "5 a \r\n9 b \r\n1 c \r\n", "", "9 b \r\n5 a \r\n1 c \r\n"},
      {"the same game twice gives one line", "", game + "|" + game, line},
      {"a game the log holds is not added", line, game + "|", line},
      {"a line that differs in a space is another game", "5 Ann bob 1 0 1 1/2 3/4 True\r\n",
       game + "|", "5 Ann bob 1 0 1 1/2 3/4 True\r\n" + line},
      {"any line end reads, CR LF is written", "1 a \n3 b \r2 c ", "", "3 b \r\n2 c \r\n1 a \r\n"},
      {"keys that are no number sort as 0; a comma is a decimal mark",
       "-1 d \r\nabc e \r\n2,5 f \r\n2 g \r\n", "", "2,5 f \r\n2 g \r\nabc e \r\n-1 d \r\n"},
      {"a bar alone holds no game", "1 a \r\n", "|", "1 a \r\n"},
      {"a single line is normalised and added", "9 z \r\n", "6 bob Ann 0 1 1 3/4 1/2 True ",
       "9 z \r\n6 Ann bob 1 0 1 1/2 3/4 True \r\n"},
  };
  // Every case merges for Ann in the old backgammon format, so only the log and history vary.
  for (const MergeCase& c : cases)
    EXPECT_EQ(plugin::MergedMatchLog(c.log, MatchLogFormat::BackgammonOld, "Ann", c.history),
              c.merged)
        << c.name;
}

// Builds a log of keys 0 to 99999 in a shuffled order. The fixed seed 16 makes every run use the
// same order.
TEST(MatchLogMergeTest, AHundredThousandLineLogMergesWhole) {
  constexpr int kLines = 100000;
  std::vector<int> keys(kLines);
  for (int k = 0; k < kLines; ++k) keys[static_cast<std::size_t>(k)] = k;
  std::shuffle(keys.begin(), keys.end(), std::mt19937(16));
  std::string log;
  for (int key : keys) log += std::to_string(key) + " Ann bob 1 0 1 1/2 3/4 True \r\n";

  // One game the log already holds and one new one between two old keys.
  const std::string history = "x:y:4711:bob:1:2:3:4:1-0 1p:|x:y:4711.5:bob:1:2:3:4:1-0 1p:";
  const std::string merged =
      plugin::MergedMatchLog(log, MatchLogFormat::BackgammonOld, "Ann", history);

  std::vector<double> mergedKeys;
  for (std::size_t at = 0; at < merged.size();) {
    const std::size_t end = merged.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    // Reads each line's first field, which is its key, as a number.
    mergedKeys.push_back(channel::GetFieldFloat(merged.substr(at, end - at), 1, ' '));
    at = end + 2;
  }
  ASSERT_EQ(mergedKeys.size(), static_cast<std::size_t>(kLines + 1));
  // Reading the keys from the end must give ascending order, so the merged log descends.
  EXPECT_TRUE(std::is_sorted(mergedKeys.rbegin(), mergedKeys.rend()));
  // The keys 99999 down to 4712 come first, which is 95288 lines, or kLines - 4712. 4711.5
  // therefore sits at that index.
  EXPECT_EQ(mergedKeys[kLines - 4712], 4711.5);
  EXPECT_EQ(mergedKeys.front(), kLines - 1);
  EXPECT_EQ(mergedKeys.back(), 0);
}

}  // namespace
