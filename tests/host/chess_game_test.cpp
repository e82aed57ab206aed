// Whole chess games between two plug-ins, each in its own host, joined by the relay:
// automatic players drag the pieces and answer the questions, and after every move both
// hosts' boards, clocks and move lists agree; at the end both save the same PGN.
#include "tests/chess/chess_pictures.h"
#include "tests/host/plugin_paths.h"

#include "chess/chess_rules.h"
#include "host/chess_auto_player.h"
#include "host/game_host.h"
#include "host/relay.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/user_locale.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using chess::Black;
using chess::White;

constexpr int kBoard = 400;
constexpr char kHalf = '\xBD';

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    words.emplace_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return words;
}

std::string Half(char code) { return std::string{kHalf, '-', code}; }

class ChessGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true, 100000);
    platform::SetHostFolder(pictures_.Folder());
    platform::SetRegistryFile(pictures_.Folder() + "registry.reg");
    platform::FixToday(platform::CalendarDate{2024, 3, 5});
  }
  void TearDown() override {
    table_.reset();
    platform::ResetWindowSystem();
    platform::FixToday(std::nullopt);
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
    platform::UseVirtualClock(false);
  }

  // Alice plays White against Bob, 5 minutes and 3 seconds a move, game 77; Eve watches.
  void StartGame(host::ChessTableOptions options = {}) {
    table_.reset();
    for (const char* name : {"Alice", "Bob"})
      std::filesystem::remove(pictures_.Folder() + name + ".pgn");
    options.pluginPath = PluginPath("chess");
    options.folder = pictures_.Folder();
    options.boardSize = kBoard;
    table_ = std::make_unique<host::ChessTable>();
    std::string error;
    ASSERT_TRUE(table_->Open(options, &error)) << error;
  }
  host::ChessSeat& WhiteSeat() { return table_->White(); }
  host::ChessSeat& BlackSeat() { return table_->Black(); }
  host::ChessSeat& EveSeat() { return *table_->Observer(); }
  host::Relay& TheRelay() { return table_->TheRelay(); }

  // ---- Playing ----

  void Settle() { ASSERT_TRUE(table_->Settle()) << "the game does not settle"; }
  std::vector<std::string> TakeWins() { return table_->TakeResults(); }
  host::ChessSeat& ToMove() { return table_->ToMove(); }
  // The side to move drags `move`; then everything settles and every seat agrees.
  void Move(std::string_view move) { ASSERT_EQ(table_->Move(move), "") << move; }
  void Play(std::string_view moves) { ASSERT_EQ(host::PlayScript(*table_, moves), ""); }
  // The side to move plays the moves `choose` picks until a plug-in reports a result, the
  // side to move has no move, or `maxPlies` plies stand. Returns the first result, or "".
  std::string PlayUntilResult(const std::function<std::string()>& choose, int maxPlies) {
    while (WhiteSeat().player->Shadow().PlyCount < maxPlies) {
      const std::string move = choose();
      if (move.empty()) break;
      Move(move);
      if (HasFatalFailure()) return {};
      if (!table_->Results().empty()) return table_->Results().front();
    }
    return {};
  }
  void ExpectAgreement(std::int32_t mover = 0) { EXPECT_EQ(table_->Disagreement(mover), ""); }
  static std::string LastTimer(const host::GameHost& host, int n) {
    return host::ChessTable::LastTimer(host, n);
  }

  // ---- The record ----

  // Both players save the game; the two files are the same, and the result is `result`
  // (when given). The thumbnails, White at the bottom for both, show the same position.
  void ExpectSamePgn(const std::string& result = {}) {
    const std::vector<platform::Rgb> white = host::ChessTable::Thumbnail(WhiteSeat());
    const std::vector<platform::Rgb> black = host::ChessTable::Thumbnail(BlackSeat());
    ASSERT_EQ(white.size(), black.size());
    for (std::size_t i = 0; i < white.size(); ++i)
      EXPECT_TRUE(chesstest::Near(white[i], black[i], 6)) << "the thumbnails differ on " << i;
    WhiteSeat().host->Plugin().SaveGame(1, "ALICE:x:1510|BOB:y:1620");
    BlackSeat().host->Plugin().SaveGame(1, "BOB:y:1620|ALICE:x:1510");
    const std::string whitePgn = platform::ReadWholeFile(WhiteSeat().pgnFile).value_or("");
    const std::string blackPgn = platform::ReadWholeFile(BlackSeat().pgnFile).value_or("");
    EXPECT_FALSE(whitePgn.empty());
    EXPECT_EQ(whitePgn, blackPgn);
    if (!result.empty()) {
      EXPECT_NE(whitePgn.find("[Result \"" + result + "\"]"), std::string::npos) << whitePgn;
    }
    ExpectReadBack(WhiteSeat().pgnFile);
    EXPECT_NE(whitePgn.find("[WhiteElo \"1510\"]\r\n[BlackElo \"1620\"]"), std::string::npos);
  }

  // The moves of the game from the shadow's move list, as "e2e4 e7e8q".
  std::string UciMoves() {
    const chess::TGame& game = WhiteSeat().player->Shadow();
    std::string moves;
    std::int32_t side = White;
    for (std::int32_t ply = 1; ply <= game.PlyCount; ++ply, side = -side) {
      const chess::DecodedMove move = chess::DecodeMoveCode(chess::StoredMoveCode(game, ply), side);
      if (!moves.empty()) moves += ' ';
      for (chess::Square square : {move.from, move.to}) {
        moves += static_cast<char>('a' + square.file - 1);
        moves += static_cast<char>('0' + square.rank);
      }
      if (move.promotion != 0) moves += "qrbn"[move.promotion - chess::Queen];
    }
    return moves;
  }
  // An independent PGN reader (pgn-extract, where it is installed) reads the saved game
  // back whole: every move legal, the same moves, and the result the file gives.
  void ExpectReadBack(const std::string& file) {
    const std::string reader = "/usr/games/pgn-extract";
    if (!platform::FileExists(reader)) return;
    const std::string out = pictures_.Folder() + "read.pgn";
    const std::string log = pictures_.Folder() + "read.log";
    const std::string command =
        reader + " -Wuci -s -o '" + out + "' -l '" + log + "' '" + file + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(platform::ReadWholeFile(log).value_or(""), "") << "the reader refused the game";
    const std::string text = platform::ReadWholeFile(out).value_or("");
    const std::size_t tagsEnd = text.find("\n\n");
    ASSERT_NE(tagsEnd, std::string::npos) << text;
    std::string movetext;
    for (const std::string& word : Words(text.substr(tagsEnd + 2))) {
      std::string clean;
      // The reader names a promotion's piece in capitals.
      for (char c : word)
        if (c != '\n' && c != '\r') clean += static_cast<char>(std::tolower(c));
      if (clean.empty()) continue;
      if (!movetext.empty()) movetext += ' ';
      movetext += clean;
    }
    const std::string saved = platform::ReadWholeFile(file).value_or("");
    const std::size_t at = saved.find("[Result \"") + 9;
    const std::string result = saved.substr(at, saved.find('"', at) - at);
    const std::string moves = UciMoves();
    EXPECT_EQ(movetext, moves.empty() ? result : moves + " " + result);
  }

  chesstest::ChessPictures pictures_;
  std::unique_ptr<host::ChessTable> table_;
};

// Scripted games: the endings, castling both ways for both colours, en passant for both,
// and every promotion for both through the chooser.
TEST_F(ChessGameTest, ScriptedGames) {
  struct Game {
    const char* name;
    const char* moves;
    std::vector<std::string> wins;  // what the plug-ins report, in order
    const char* result;             // the PGN result both save
    bool max = false;               // the board without its margin of coordinates
    bool confirm = false;           // every move shown first and sent after the delay
  } games[] = {
      {"fool's mate", "f2f3 e7e5 g2g4 d8h4", {"0-1", "0-1"}, "0-1"},
      {"scholar's mate", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", {"1-0", "1-0"}, "1-0"},
      {"stalemate",
       "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 b8c8 f7g6 "
       "c8e6",
       {Half('1'), Half('1')},
       "1/2-1/2"},
      {"threefold repetition", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", {Half('2')}, "1/2-1/2"},
      {"castling: White king side, Black queen side",
       "e2e4 e7e5 g1f3 b8c6 f1c4 d7d6 e1g1 c8g4 d2d3 d8d7 b1c3 e8c8",
       {},
       "*"},
      {"castling: White queen side, Black king side",
       "d2d4 g8f6 c1f4 g7g6 b1c3 f8g7 d1d2 e8g8 e1c1",
       {},
       "*"},
      {"en passant both ways", "e2e4 a7a6 e4e5 d7d5 e5d6 c7c5 a2a3 c5c4 b2b4 c4b3", {}, "*"},
      {"queens", "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8q g2h1q", {}, "*"},
      {"rooks", "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8r g2h1r", {}, "*"},
      {"bishops", "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8b g2h1b", {}, "*"},
      {"knights", "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8n g2h1n", {}, "*"},
      // Without the margin the chooser stands over the board's edge files.
      {"rook and knight, board maximised",
       "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8r g2h1n",
       {},
       "*",
       true},
      {"bishop and queen, board maximised",
       "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8b g2h1q",
       {},
       "*",
       true},
      {"knight and rook, moves confirmed",
       "a2a4 h7h5 a4a5 h5h4 a5a6 h4h3 a6b7 h3g2 b7a8n g2h1r",
       {},
       "*",
       false,
       true},
      {"castling both ways, moves confirmed",
       "d2d4 g8f6 c1f4 g7g6 b1c3 f8g7 d1d2 e8g8 e1c1",
       {},
       "*",
       true,
       true},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.name);
    host::ChessTableOptions options;
    options.max = game.max;
    options.confirm = game.confirm;
    StartGame(options);
    Play(game.moves);
    if (HasFatalFailure()) return;
    EXPECT_EQ(TakeWins(), game.wins);
    ExpectSamePgn(game.result);
  }
}

// White's flag falls after 1. e4 e5: the clock's tick finds it (while White holds a piece),
// or White's next move comes too late and is not made. Either way both save the game lost on time.
TEST_F(ChessGameTest, TimeForfeit) {
  for (bool byMove : {false, true}) {
    SCOPED_TRACE(byMove ? "by a move that came too late" : "by the clock's tick");
    StartGame();
    Play("e2e4 e7e5");
    if (HasFatalFailure()) return;
    // The first move is free; White's clock stands at the full five minutes.
    EXPECT_EQ(LastTimer(*WhiteSeat().host, 1), "300000");
    platform::AdvanceVirtualClock(300001);
    if (byMove) {
      WhiteSeat().player->Drag("g1f3");
      EXPECT_TRUE(TheRelay().Pending().empty());  // nothing was sent
    } else {
      // The flag falls while White holds a piece: released, it goes back to its square.
      WhiteSeat().player->Lift("g1");
      WhiteSeat().host->Poll();
      WhiteSeat().player->Drop("f3");
    }
    EXPECT_EQ(WhiteSeat().host->StatusLine(), "White loses on time");
    EXPECT_FALSE(WhiteSeat().host->MyTurn());
    Settle();
    EXPECT_EQ(TakeWins(), std::vector<std::string>{"0-100"});
    ExpectAgreement();  // the late move was taken back
    EXPECT_EQ(WhiteSeat().player->Shadow().PlyCount, 2);
    ExpectSamePgn("0-1");
    const std::string pgn = platform::ReadWholeFile(BlackSeat().pgnFile).value_or("");
    EXPECT_NE(pgn.find("[Termination \"time forfeit\"]"), std::string::npos);
    EXPECT_NE(pgn.find("1. e4 e5 0-1"), std::string::npos) << pgn;
  }
}

// White asks to resign or to draw; Black accepts or refuses. An accepted request ends the
// game for both; after a refusal White's button works again and the game goes on, with the
// seconds Black was given to answer on both sides' clocks.
TEST_F(ChessGameTest, ResignationAndDrawOffers) {
  struct Case {
    std::int32_t action;
    bool accepted;
    std::vector<std::string> wins;
    const char* result;
    const char* button;
    const char* refusal;
  } cases[] = {
      {6, true, {"0-99"}, "0-1", "GameB6", ""},
      {6, false, {}, "*", "GameB6", "Your opponent refuse your resignation"},
      {3, true, {Half('0')}, "1/2-1/2", "GameB3", ""},
      {3, false, {}, "*", "GameB3", "Your opponent refuse the draw proposal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + (c.accepted ? " accepted" : " refused"));
    StartGame();
    Play("e2e4 e7e5");
    if (HasFatalFailure()) return;
    WhiteSeat().player->AnswerBoxes([](const std::string&) { return 1; });
    BlackSeat().player->AnswerBoxes([&](const std::string&) { return c.accepted ? 1 : 2; });
    std::vector<std::string> questions;
    BlackSeat().player->AnswerQuestions([&](int number, const std::string& text) {
      questions.push_back(std::to_string(number) + " " + text);
      return c.accepted ? 1 : 0;
    });
    WhiteSeat().host->Act(1, c.action);
    EXPECT_EQ(WhiteSeat().host->Controls().Value("MainForm", c.button, "Enabled"), "0");
    Settle();
    if (c.action == 6) {
      EXPECT_EQ(WhiteSeat().player->BoxesAnswered(),
                std::vector<std::string>{"Do you want to resign?"});
      EXPECT_EQ(BlackSeat().player->BoxesAnswered(),
                std::vector<std::string>{"Your opponent wants to resign\r\nDo you accept ?"});
    } else {
      EXPECT_EQ(questions,
                std::vector<std::string>{"2 Your opponent asks for draw game\r\nDo you accept ?"});
    }
    EXPECT_EQ(TakeWins(), c.wins);
    if (!c.accepted) {
      EXPECT_EQ(WhiteSeat().host->Events().back(), c.refusal);
      EXPECT_EQ(WhiteSeat().host->Controls().Value("MainForm", c.button, "Enabled"), "1");
      Play("g1f3 b8c6");
      if (HasFatalFailure()) return;
      // Black's five seconds to answer reached White's copy with Black's move.
      EXPECT_GT(std::stoi(LastTimer(*WhiteSeat().host, 2)), 300000 + 3000 + 5000 + 3000 - 1000);
    }
    ExpectSamePgn(c.result);
  }
}

// With Confirm the dropped piece is shown and sent after the delay; a press while it waits
// takes it back on the mover's board only.
TEST_F(ChessGameTest, ConfirmShowsTheMoveAndAPressCancelsIt) {
  host::ChessTableOptions options;
  options.confirm = true;
  options.delay = 800;
  StartGame(options);
  WhiteSeat().player->Drag("e2e4");
  EXPECT_EQ(WhiteSeat().host->StatusLine(), "Click to cancel Move");
  ASSERT_EQ(WhiteSeat().host->PendingDelays().size(), 1u);
  WhiteSeat().player->Click(1, 1);
  EXPECT_EQ(WhiteSeat().host->StatusLine(), "Your turn");
  Settle();  // the delay runs out and finds nothing to send
  EXPECT_TRUE(WhiteSeat().host->Moves().Rows().empty());
  EXPECT_TRUE(BlackSeat().host->Moves().Rows().empty());
  ExpectAgreement();
  const std::uint32_t before = platform::TickCount();
  Play("d2d4 d7d5 c1f4");
  if (HasFatalFailure()) return;
  EXPECT_GE(platform::TickCount() - before, 3u * 800);  // every move waited for its delay
  ExpectSamePgn("*");
}

// An onlooker's plug-in follows the game from both players' moves, its board turned for
// White, and plays no part in it.
TEST_F(ChessGameTest, AnObserverSeesEveryMove) {
  host::ChessTableOptions options;
  options.observer = true;
  StartGame(options);
  EXPECT_EQ(EveSeat().host->Controls().Value("MainForm", "GameB6", "Enabled"), "0");
  Play("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7");
  if (HasFatalFailure()) return;
  EXPECT_FALSE(EveSeat().host->MyTurn());
  EXPECT_EQ(EveSeat().host->StatusLine(), "White wins");
  EveSeat().player->Drag("a7a6");  // nothing happens on a watched board
  EXPECT_TRUE(TheRelay().Pending().empty());
}

// Random games through both hosts: whatever the moves, the two sides never fall out of step.
// CHESS_RANDOM_GAMES=N plays N games (to the end, or 400 plies) for a longer run by hand.
TEST_F(ChessGameTest, RandomGamesStayInStep) {
  const char* asked = std::getenv("CHESS_RANDOM_GAMES");
  const unsigned games = asked ? static_cast<unsigned>(std::atoi(asked)) : 3;
  const int maxPlies = asked ? 400 : 160;
  for (unsigned seed = 1; seed <= games; ++seed) {
    SCOPED_TRACE(seed);
    // Every third game with Confirm on and the board without its margin.
    host::ChessTableOptions options;
    options.confirm = options.max = seed % 3 == 0;
    StartGame(options);
    if (HasFatalFailure()) return;
    const host::ChessGameRun run = host::PlayRandomGame(*table_, seed, maxPlies);
    ASSERT_EQ(run.problem, "");
    EXPECT_GT(run.plies, 0);
    ExpectSamePgn();
  }
}

// Moves chosen to reach the two rule draws: after 1. e4 e5 only quiet piece moves that
// never bring back a position (the 50-move rule), or captures whenever there is one, until
// a side cannot mate (not enough material).
TEST_F(ChessGameTest, RuleDrawsOfLongGames) {
  constexpr int kScratch = 9;  // a record of this process's rules to try moves on
  std::set<std::pair<chess::TBoard, std::int32_t>> seen;
  auto after = [&](const std::string& move) {
    chess::TGame& scratch = chess::Game(kScratch);
    scratch = ToMove().player->Shadow();
    const chess::Square from{move[0] - 'a' + 1, move[1] - '0'};
    const chess::Square to{move[2] - 'a' + 1, move[3] - '0'};
    const bool capture = scratch.At(to) != 0;
    const bool pawn = std::abs(scratch.At(from)) == chess::Pawn;
    const bool castle =
        std::abs(scratch.At(from)) == chess::King && std::abs(to.file - from.file) == 2;
    scratch.PromotionPiece = chess::Queen;
    chess::TryMove(kScratch, from.file, from.rank, to.file, to.rank, false, false);
    return std::tuple{capture, pawn || castle, std::pair{scratch.Board, -scratch.Turn}};
  };
  {
    SCOPED_TRACE("fifty moves");
    std::mt19937 random(7);
    StartGame();
    Play("e2e4 e7e5");
    const std::string result = PlayUntilResult(
        [&] {
          // A check could leave only captures to answer it.
          std::vector<std::string> quiet;
          const host::ChessAutoPlayer& player = *ToMove().player;
          for (const std::string& move : player.LegalMoves()) {
            auto [capture, irreversible, position] = after(move);
            if (!capture && !irreversible && !seen.contains(position) &&
                !player.MoveText(move).ends_with('+'))
              quiet.push_back(move);
          }
          if (quiet.empty()) return std::string();
          const std::string move = quiet[random() % quiet.size()];
          seen.insert(std::get<2>(after(move)));
          return move;
        },
        200);
    if (HasFatalFailure()) return;
    EXPECT_EQ(result, Half('3'));
    EXPECT_EQ(WhiteSeat().player->Shadow().PlyCount, 2 + 99);
    ExpectSamePgn("1/2-1/2");
  }
  bool found = false;
  for (unsigned seed = 1; seed <= 20 && !found; ++seed) {
    SCOPED_TRACE("not enough material, seed " + std::to_string(seed));
    std::mt19937 random(seed);
    StartGame();
    const std::string result = PlayUntilResult(
        [&] {
          std::vector<std::string> captures;
          const std::vector<std::string> moves = ToMove().player->LegalMoves();
          for (const std::string& move : moves)
            if (std::get<0>(after(move))) captures.push_back(move);
          const std::vector<std::string>& from = captures.empty() ? moves : captures;
          return from.empty() ? std::string() : from[random() % from.size()];
        },
        400);
    if (HasFatalFailure()) return;
    if (result != Half('4')) continue;
    found = true;
    ExpectSamePgn("1/2-1/2");
  }
  EXPECT_TRUE(found);
}

}  // namespace
