// A saved match file read by another program: whole matches played with the rules alone,
// written through the transcript as the game flow writes it, and imported by GNU
// Backgammon, which must find the same games and the same final score. Skipped where
// gnubg is not installed.
#include "tests/backgammon/gnubg_peer.h"
#include "tests/platform/test_folder.h"

#include "backgammon/backgammon_setup.h"
#include "backgammon/checker_play.h"
#include "backgammon/cube_rules.h"
#include "backgammon/dice.h"
#include "backgammon/move_rules.h"
#include "backgammon/random_player.h"
#include "backgammon/transcript.h"
#include "platform/files.h"
#include "platform/user_locale.h"
#include "plugin/frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace backgammon;

constexpr std::int32_t Slot = 2;

// The end of a game as the flow handles it: score, Crawford, the result line and, unless
// the match is over, the next game's header and a fresh board. True when the match is over.
bool EndGame(TGame& game, int points) {
  (points > 0 ? game.WhiteScore : game.BlackScore) += std::abs(points);
  ApplyCrawfordRule(game, points);
  const bool matchEnd = game.WhiteScore >= game.MatchLength || game.BlackScore >= game.MatchLength;
  GameResultText(Slot, points, matchEnd);
  if (matchEnd) return true;
  game.GameNumber += 1;
  StartNextGameTranscript(Slot);
  SetupPosition(game);
  game.Cube = 0;
  game.OpeningRoll = true;
  return false;
}

// A whole match between two random players at one screen; every cube decision and every
// turn goes into the transcript. Returns the score after each game, "Black | White".
std::vector<std::string> PlayMatch(int matchLength, std::uint32_t seed) {
  TGame& game = *GameAt(Slot);
  game = TGame{};
  game.BlackName = "Ann";
  game.WhiteName = "Bob";
  game.WhiteLocal = game.BlackLocal = true;
  game.GameId = 5;
  game.MatchLength = matchLength;
  game.DiceSeed = static_cast<std::int32_t>(seed);
  game.GameNumber = game.MoveNumber = 1;
  game.OpeningRoll = true;
  SetupPosition(game);
  StartTranscript(Slot);
  RandomPlayer player(seed);
  std::vector<std::string> scores;
  const auto gameOver = [&](int points) {
    const bool matchEnd = EndGame(game, points);
    scores.push_back(std::to_string(game.BlackScore) + " | " + std::to_string(game.WhiteScore));
    return matchEnd;
  };

  for (int turn = 0; turn < 100000; ++turn) {
    // Now and then a double from the centre, so that games stay short and a match has
    // several of them.
    if (CanDouble(game) && game.Cube == 0 && player.Next(12) == 0) {
      const int value = CubeValue(std::abs(game.Cube) + 1);
      AddTranscriptMove(Slot, " Doubles => " + std::to_string(value) + "|doubles", 1);
      if (player.Next(3) == 0) {
        AddTranscriptMove(Slot, " Drops|rejects", -1);
        if (gameOver(CubeValue(game.Cube) * game.Turn)) return scores;
        continue;
      }
      game.Cube = -(std::abs(game.Cube) + 1) * game.Turn;
      AddTranscriptMove(Slot, " Takes|accepts", -1);
    }
    RollDice(game);
    const bool dance = ArrangeDice(game);
    game.State = StateCheckerMove;
    game.TurnStartBoard = game.Board;
    while (!dance && game.State == StateCheckerMove)
      ClickInCheckerMove(Slot, player.ChooseClick(game));
    AddTranscriptMove(Slot, MoveText(game, game.TurnMoves), 1);
    game.OpeningRoll = false;
    if (CheckersLeft(game.Board, game.Turn) == 0) {
      if (gameOver(WinKind(game) * CubeValue(game.Cube) * game.Turn)) return scores;
      continue;
    }
    game.Turn = -game.Turn;
    game.State = StateRollOrDouble;
  }
  ADD_FAILURE() << "the match did not end";
  return scores;
}

TEST(TranscriptGnubgTest, SavedMatchImportsWithItsGamesAndScore) {
  const std::optional<std::string> gnubg = gnubgpeer::FindGnubg();
  if (!gnubg) GTEST_SKIP() << "gnubg is not installed";
  TestFolder folder;
  plugin::Frame().gameFolder = folder.Path() + "backgammon\\";
  platform::FixToday(platform::CalendarDate{2024, 3, 5});
  platform::FixShortDateFormat("dd/MM/yyyy");

  std::string allText;
  for (const auto& [matchLength, seed] : {std::pair{5, 8u}, std::pair{3, 3u}}) {
    const std::vector<std::string> scores = PlayMatch(matchLength, seed);
    EXPECT_GE(scores.size(), 3u) << "a match of several games shows the games' headers";
    const TGame& game = *GameAt(Slot);
    SaveTranscript(Slot);
    const std::string saved = "Ann (" + std::to_string(game.BlackScore) + ") Bob (" +
                              std::to_string(game.WhiteScore) + ") " + std::to_string(matchLength) +
                              " points match 05-03-2024.mat";
    const std::optional<std::string> text =
        platform::ReadWholeFile(folder.Path() + "backgammon/" + saved);
    ASSERT_TRUE(text) << saved;
    const std::string output = gnubgpeer::ImportAndRun(
        *gnubg, folder.Path(), *text, "show score\nshow scoresheet\nshow pipcount\n");
    allText += *text;
    std::smatch score;
    ASSERT_TRUE(std::regex_search(
        output, score, std::regex(R"(The score \(after (\d+) games?\) is: Ann (\d+), Bob (\d+))")))
        << output << "\n"
        << *text;
    EXPECT_EQ(std::stoul(score[1]), scores.size()) << output << "\n" << *text;
    EXPECT_EQ(std::stoi(score[2]), game.BlackScore) << output << "\n" << *text;
    EXPECT_EQ(std::stoi(score[3]), game.WhiteScore) << output << "\n" << *text;
    // The final position, which gnubg reaches only by reading every move as we played it.
    std::smatch pips;
    ASSERT_TRUE(std::regex_search(output, pips,
                                  std::regex(R"(The pip counts are: (\w+) (\d+), (\w+) (\d+))")))
        << output;
    const int annPips = PipCount(game.Board, SideBlack);
    const int bobPips = PipCount(game.Board, SideWhite);
    EXPECT_EQ(std::stoi(pips[pips[1] == "Ann" ? 2 : 4]), annPips) << output << "\n" << *text;
    EXPECT_EQ(std::stoi(pips[pips[1] == "Bob" ? 2 : 4]), bobPips) << output << "\n" << *text;
    // The score sheet: one row per game, the scores after it.
    std::vector<std::string> sheet;
    std::istringstream lines(output);
    const std::regex row(R"(\s*(\d+) \| (\d+)\s*)");
    for (std::string line; std::getline(lines, line);)
      if (std::smatch m; std::regex_match(line, m, row))
        sheet.push_back(m.str(1) + " | " + m.str(2));
    EXPECT_EQ(sheet, scores) << output << "\n" << *text;
  }

  // The matches hold what the reader has to get right besides moves.
  EXPECT_NE(allText.find(" Takes"), std::string::npos);
  EXPECT_NE(allText.find(" Drops"), std::string::npos);
  EXPECT_TRUE(std::regex_search(allText, std::regex(R"(\) \d\d: {25})"))) << "a dance";

  platform::FixToday(std::nullopt);
  platform::FixShortDateFormat(std::nullopt);
  plugin::Frame().gameFolder.clear();
}

}  // namespace
