// A chess game set up and saved through the plug-in's exports, as a host does it.
#include "tests/chess/chess_plugin_fixture.h"

#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/user_locale.h"

#include <gtest/gtest.h>

namespace {

using ChessPluginTest = ChessPluginFixture;

TEST_F(ChessPluginTest, InitgameSetsUpANewGame) {
  EXPECT_EQ(plugin_->Initgame(1, "White:black:3:5", ""),
            "SetTimer:1:180000|SetTimer:2:180000|Display:Your turn|Turn:on|TimerON:0|"
            "MoveHeader:0:Move Number::3:20:::1|MoveHeader:1:White:White:10:50:::1|"
            "MoveHeader:2:Black:Black:10:50:::1|MoveHeader:End|"
            "RTTI:MainForm:GameB3:Enabled:1|RTTI:MainForm:GameB6:Enabled:1|");
}

TEST_F(ChessPluginTest, SlotsOutsideTheRecordsAreIgnored) {
  for (std::int32_t slot : {-1, 11, 1000000, -2147483647 - 1}) {
    EXPECT_EQ(plugin_->Initgame(slot, "White:black:3:5", "E2E4"), "") << slot;
    plugin_->SaveGame(slot, "");
  }
}

TEST_F(ChessPluginTest, AResumedGameIsSavedToTheSiteFile) {
  const std::string reply =
      plugin_->Initgame(2, "Ann:Ben:170000:160000:3:0:5:99:x:ann", "E2E4E7E5G1F3");
  EXPECT_TRUE(reply.ends_with(
      "StartHistory|NewHistory:1:e4|AddHistory:e5|NewHistory:2:@chess\\N;f3|EndHistory|"))
      << reply;
  plugin_->SaveGame(2, "ANN:x:1500|BEN:y:1600");
  EXPECT_EQ(platform::ReadWholeFile(folder_.Path() + "Chess/Demo.pgn").value_or("<missing>"),
            "[Event \"?\"]\r\n[Site \"Demo\"]\r\n[White \"Ann\"]\r\n[Black \"Ben\"]\r\n"
            "[WhiteElo \"1500\"]\r\n[BlackElo \"1600\"]\r\n[TimeControl \"300+3\"]\r\n"
            "[Result \"*\"]\r\n[PlyCount \"3\"]\r\n[EventDate \"2024.03.05\"]\r\n\r\n"
            "1. e4 e5 2. Nf3 *\r\n\r\n");
}

// A pawn promoted to a knight joins the two knights of the start: knights on c3, c5 and g3
// can each reach e4, so neither the file nor the rank alone names the one from c3.
TEST_F(ChessPluginTest, ThreeKnightsOnOneSquareAreToldApartByFileAndRank) {
  const std::string reply = plugin_->Initgame(
      1, "Ann:Ben:170000:160000:3:0:5:99:x:ann",
      "H2H4A7A6H4H5A6A5H5H6A8A7H6G7A7A8G7H?A8A7H8G6A7A8G6E5A8A7E5D7A7A8D7C5A8A7B1C3A7A8E2E3"
      "A8A7G1E2A7A8E2G3A8A7C3E4");
  EXPECT_TRUE(reply.ends_with("AddHistory:@chess\\R;a7|NewHistory:14:@chess\\N;c3e4|EndHistory|"))
      << reply;
  plugin_->SaveGame(1, "");
  const std::string pgn =
      platform::ReadWholeFile(folder_.Path() + "Chess/Demo.pgn").value_or("<missing>");
  EXPECT_NE(pgn.find("14. Nc3e4 "), std::string::npos) << pgn;
}

TEST_F(ChessPluginTest, AResumedHistoryIsCutAtTheLongestGameTheRulesAllow) {
  // 96 pawn moves, 30 captures and 2 castlings can each restart the 50-move count, so no
  // game passes 128 + 129 * 99 = 12,899 plies; a history is cut at 12,900.
  constexpr int LongestGame = 12'900;
  const char* knights[] = {"G1F3", "G8F6", "F3G1", "F6G8"};
  std::string history;
  for (int ply = 0; ply < LongestGame + 400; ++ply) history += knights[ply % 4];
  const std::string reply = plugin_->Initgame(1, "Ann:Ben:170000:160000:3:0:5:99:x:ann", history);
  int plies = 0;
  for (std::size_t at = reply.find("History:"); at != std::string::npos;
       at = reply.find("History:", at + 1))
    ++plies;
  EXPECT_EQ(plies, LongestGame);
  plugin_->SaveGame(1, "");
  EXPECT_NE(platform::ReadWholeFile(folder_.Path() + "Chess/Demo.pgn")
                .value_or("")
                .find("[PlyCount \"12900\"]"),
            std::string::npos);
}

}  // namespace
