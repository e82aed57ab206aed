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
#include "platform/host_controls.h"
#include "platform/host_folder.h"
#include "platform/message_queue.h"
#include "platform/registry.h"
#include "platform/user_locale.h"
#include "platform/window_system.h"
#include "toolkit/bmp_file.h"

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

// Both players' settings; every seat has a registry key of its own.
struct Options {
  bool confirm = false;
  int delay = 500;
  bool max = false;
};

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

// One seat at the game: its host, its player and what it was started with.
struct Seat {
  std::unique_ptr<host::GameHost> host;
  std::unique_ptr<host::ChessAutoPlayer> player;
  int slot = 1;
  std::string pgnFile;
};

class ChessGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true, 100000);
    platform::SetHostFolder(pictures_.Folder());
    platform::SetRegistryFile(pictures_.Folder() + "registry.reg");
    platform::FixToday(platform::CalendarDate{2024, 3, 5});
  }
  void TearDown() override {
    EndGame();
    platform::ResetWindowSystem();
    platform::FixToday(std::nullopt);
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
    platform::UseVirtualClock(false);
  }

  // Alice plays White against Bob, 5 minutes and 3 seconds a move, game 77; Eve watches.
  void StartGame(Options options = Options(), bool withObserver = false) {
    EndGame();
    relay_ = std::make_unique<host::Relay>();
    for (const char* name : {"Alice", "Bob"})
      std::filesystem::remove(pictures_.Folder() + name + ".pgn");
    served_ = 0;
    noticeSent_ = false;
    wins_.clear();
    white_ = Open("Alice", White, 1, 1, options);
    black_ = Open("Bob", Black, 1, 2, options);
    if (withObserver) eve_ = Open("Eve", 0, 3, 3, options);
  }
  Seat Open(const std::string& name, std::int32_t side, int slot, int shadowSlot,
            const Options& options) {
    Seat seat;
    seat.slot = slot;
    seat.host = std::make_unique<host::GameHost>(name, relay_.get());
    std::string error;
    EXPECT_TRUE(seat.host->Load(PluginPath("chess"), &error)) << error;
    const std::string key = "Software\\Site\\Test\\" + name + "\\Chess\\Options";
    seat.pgnFile = pictures_.Folder() + name + ".pgn";
    for (auto [value, text] : {std::pair{"Confirm", options.confirm ? "1" : "0"},
                               {"Move", "0"},
                               {"LastMove", "0"},
                               {"Sound", "0"},
                               {"Max", options.max ? "1" : "0"},
                               {"SaveOne", "0"}})
      (void)platform::RegistryWrite(key, value, text);
    (void)platform::RegistryWrite(key, "Delay", std::to_string(options.delay));
    (void)platform::RegistryWrite(key, "PGNfile", seat.pgnFile);
    seat.host->InitDLL("Software\\Site\\Test\\" + name);
    seat.host->OpenBoard(kBoard, kBoard, slot);
    std::string lower = name;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    seat.host->StartGame(slot, "77", "Alice:Bob:5:3:-:0:77:" + lower, "", side == 0);
    seat.player = std::make_unique<host::ChessAutoPlayer>(*seat.host, slot, side, shadowSlot,
                                                          kBoard, kBoard, options.max);
    return seat;
  }
  void EndGame() {
    for (Seat* seat : {&white_, &black_, &eve_}) {
      seat->player.reset();
      if (seat->host) seat->host->Clear3D();
      seat->host.reset();
    }
  }
  std::vector<Seat*> Seats() {
    std::vector<Seat*> seats{&white_, &black_};
    if (eve_.host) seats.push_back(&eve_);
    return seats;
  }

  // ---- The server and the hosts' clocks ----

  // Delivers what the relay holds and answers the hosts' delays on the virtual clock
  // until nothing waits; the first result a plug-in reports goes back to every seat as
  // the server's result notice.
  void Settle() {
    for (int round = 0; round < 100; ++round) {
      relay_->Deliver();
      ServeResults();
      std::optional<std::uint32_t> due;
      const std::uint32_t now = platform::TickCount();
      for (Seat* seat : Seats())
        for (const host::GameHost::PendingDelay& delay : seat->host->PendingDelays())
          if (!due || static_cast<std::int32_t>(delay.dueTick - *due) < 0) due = delay.dueTick;
      if (!due && relay_->Pending().empty()) return;
      if (due && static_cast<std::int32_t>(*due - now) > 0)
        platform::AdvanceVirtualClock(*due - now);
      for (Seat* seat : Seats()) seat->host->Poll();
    }
    FAIL() << "the game does not settle";
  }
  void ServeResults() {
    const std::vector<std::string>& record = relay_->ServerRecord();
    for (; served_ < record.size(); ++served_) {
      const std::string& line = record[served_];
      if (!line.starts_with("Send:Win:77:")) continue;
      wins_.push_back(line.substr(12));
      if (noticeSent_) continue;
      noticeSent_ = true;
      for (Seat* seat : Seats()) seat->host->Deliver(seat->slot, "PlayW:" + wins_.back());
    }
  }
  std::vector<std::string> TakeWins() {
    ServeResults();
    std::vector<std::string> wins;
    wins.swap(wins_);
    return wins;
  }

  // ---- Playing ----

  Seat& ToMove() { return white_.player->Shadow().Turn == Black ? black_ : white_; }
  // The side to move drags `move`; then everything settles and every seat is checked.
  void Move(std::string_view move) {
    SCOPED_TRACE(std::string(move));
    Seat& seat = ToMove();
    ASSERT_TRUE(seat.host->MyTurn()) << seat.host->Name() << " " << seat.host->StatusLine();
    seat.player->Drag(move);
    Settle();
    ExpectAgreement(seat.player->Side());
    ASSERT_EQ(white_.player->Shadow().PlyCount, ++plies_) << "the move was not made";
  }
  void Play(std::string_view moves) {
    plies_ = white_.player->Shadow().PlyCount;
    for (const std::string& move : Words(moves)) {
      Move(move);
      if (HasFatalFailure()) return;
    }
  }

  // The side to move plays the moves `choose` picks until a plug-in reports a result, the
  // side to move has no move, or `maxPlies` plies stand. Returns the first result, or "".
  std::string PlayUntilResult(const std::function<std::string()>& choose, int maxPlies) {
    plies_ = white_.player->Shadow().PlyCount;
    while (plies_ < maxPlies) {
      const std::string move = choose();
      if (move.empty()) break;
      Move(move);
      if (HasFatalFailure()) return {};
      ServeResults();
      if (!wins_.empty()) return wins_.front();
    }
    return {};
  }

  // ---- What must agree ----

  static std::string LastTimer(const host::GameHost& host, int n) {
    const std::string prefix = "SetTimer:" + std::to_string(n) + ":";
    const std::vector<std::string>& journal = host.Journal();
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
      if (it->starts_with(prefix)) return it->substr(prefix.size());
    return {};
  }
  // The position as the seat's board shows it: the colour in the middle of each square,
  // rank 8 to 1, file a to h, wherever the seat's board has the square. (The board picture
  // under the pieces is turned for Black, so its own pixels differ a little.)
  static std::vector<platform::Rgb> BoardColours(Seat& seat) {
    platform::ProcessPendingMessages();
    const platform::Bitmap* picture = platform::ImagePicture(seat.host->Board()->Image());
    std::vector<platform::Rgb> middles;
    for (int rank = 8; rank >= 1; --rank)
      for (int file = 1; file <= 8; ++file) {
        auto [x, y] = seat.player->Geometry().Centre(file, rank);
        middles.push_back(picture->Pixel(x, y));
      }
    return middles;
  }
  // The same from the thumbnail SmallPos writes, White at the bottom for every seat.
  static std::vector<platform::Rgb> Thumbnail(Seat& seat) {
    auto [path, caption] = seat.host->Plugin().SmallPos(seat.slot);
    const platform::Bitmap picture = toolkit::LoadBmpFile(path);
    const int square = seat.player->Geometry().squareSize;
    std::vector<platform::Rgb> middles;
    for (int rank = 8; rank >= 1; --rank)
      for (int file = 1; file <= 8; ++file)
        middles.push_back(picture.Pixel(picture.Width() / 2 + (file - 5) * square + square / 2,
                                        picture.Height() / 2 + (4 - rank) * square + square / 2));
    return middles;
  }
  static void ExpectSameColours(const std::vector<platform::Rgb>& a,
                                const std::vector<platform::Rgb>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      EXPECT_TRUE(chesstest::Near(a[i], b[i], 6)) << what << " differ on square " << i;
  }

  // Every seat shows the same move list and position, and the clock of `mover` (White or
  // Black, 0 for none) the player just charged and sent. (The other clock may hold seconds
  // given to answer a request, which reach the opponent with the next move of that side.)
  void ExpectAgreement(std::int32_t mover = 0) {
    const std::vector<platform::Rgb> board = BoardColours(white_);
    for (Seat* seat : Seats()) {
      SCOPED_TRACE(seat->host->Name());
      ASSERT_TRUE(seat->player->Follow()) << "a listed move is not a legal move";
      EXPECT_TRUE(seat->player->Shadow().Board == white_.player->Shadow().Board);
      const auto& rows = seat->host->Moves().Rows();
      const auto& whiteRows = white_.host->Moves().Rows();
      ASSERT_EQ(rows.size(), whiteRows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, whiteRows[i].number);
        EXPECT_EQ(rows[i].white, whiteRows[i].white);
        EXPECT_EQ(rows[i].black, whiteRows[i].black);
      }
      if (mover != 0) {
        const int clock = mover == White ? 1 : 2;
        EXPECT_EQ(LastTimer(*seat->host, clock), LastTimer(*white_.host, clock));
      }
      ExpectSameColours(BoardColours(*seat), board, "the boards");
    }
  }
  // Both players save the game; the two files are the same, and the result is `result`
  // (when given).
  void ExpectSamePgn(const std::string& result = {}) {
    ExpectSameColours(Thumbnail(black_), Thumbnail(white_), "the thumbnails");
    white_.host->Plugin().SaveGame(1, "ALICE:x:1510|BOB:y:1620");
    black_.host->Plugin().SaveGame(1, "BOB:y:1620|ALICE:x:1510");
    const std::string white = platform::ReadWholeFile(white_.pgnFile).value_or("");
    const std::string black = platform::ReadWholeFile(black_.pgnFile).value_or("");
    EXPECT_FALSE(white.empty());
    EXPECT_EQ(white, black);
    if (!result.empty()) {
      EXPECT_NE(white.find("[Result \"" + result + "\"]"), std::string::npos) << white;
    }
    ExpectReadBack(white_.pgnFile);
    EXPECT_NE(white.find("[WhiteElo \"1510\"]\r\n[BlackElo \"1620\"]"), std::string::npos);
  }

  // The moves of the game from the shadow's move list, as "e2e4 e7e8q".
  std::string UciMoves() const {
    const chess::TGame& game = white_.player->Shadow();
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
  std::unique_ptr<host::Relay> relay_;
  Seat white_, black_, eve_;
  std::size_t served_ = 0;
  bool noticeSent_ = false;
  std::vector<std::string> wins_;
  int plies_ = 0;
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
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.name);
    Options options;
    options.max = game.max;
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
    EXPECT_EQ(LastTimer(*white_.host, 1), "300000");
    platform::AdvanceVirtualClock(300001);
    if (byMove) {
      white_.player->Drag("g1f3");
      EXPECT_TRUE(relay_->Pending().empty());  // nothing was sent
    } else {
      // The flag falls while White holds a piece: released, it goes back to its square.
      white_.player->Lift("g1");
      white_.host->Poll();
      white_.player->Drop("f3");
    }
    EXPECT_EQ(white_.host->StatusLine(), "White loses on time");
    EXPECT_FALSE(white_.host->MyTurn());
    Settle();
    EXPECT_EQ(TakeWins(), std::vector<std::string>{"0-100"});
    plies_ = 2;
    ExpectAgreement();  // the late move was taken back
    EXPECT_EQ(white_.player->Shadow().PlyCount, 2);
    ExpectSamePgn("0-1");
    const std::string pgn = platform::ReadWholeFile(black_.pgnFile).value_or("");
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
    white_.player->AnswerBoxes([](const std::string&) { return 1; });
    black_.player->AnswerBoxes([&](const std::string&) { return c.accepted ? 1 : 2; });
    std::vector<std::string> questions;
    black_.host->SetAnswerer([&](int, int number, const std::string& text) {
      questions.push_back(std::to_string(number) + " " + text);
      return c.accepted ? 1 : 0;
    });
    white_.host->Act(1, c.action);
    EXPECT_EQ(white_.host->Controls().Value("MainForm", c.button, "Enabled"), "0");
    Settle();
    if (c.action == 6) {
      EXPECT_EQ(white_.player->BoxesAnswered(), std::vector<std::string>{"Do you want to resign?"});
      EXPECT_EQ(black_.player->BoxesAnswered(),
                std::vector<std::string>{"Your opponent wants to resign\r\nDo you accept ?"});
    } else {
      EXPECT_EQ(questions,
                std::vector<std::string>{"2 Your opponent asks for draw game\r\nDo you accept ?"});
    }
    EXPECT_EQ(TakeWins(), c.wins);
    if (!c.accepted) {
      EXPECT_EQ(white_.host->Events().back(), c.refusal);
      EXPECT_EQ(white_.host->Controls().Value("MainForm", c.button, "Enabled"), "1");
      Play("g1f3 b8c6");
      if (HasFatalFailure()) return;
      // Black's five seconds to answer reached White's copy with Black's move.
      EXPECT_GT(std::stoi(LastTimer(*white_.host, 2)), 300000 + 3000 + 5000 + 3000 - 1000);
    }
    ExpectSamePgn(c.result);
  }
}

// With Confirm the dropped piece is shown and sent after the delay; a press while it waits
// takes it back on the mover's board only.
TEST_F(ChessGameTest, ConfirmShowsTheMoveAndAPressCancelsIt) {
  Options options;
  options.confirm = true;
  options.delay = 800;
  StartGame(options);
  white_.player->Drag("e2e4");
  EXPECT_EQ(white_.host->StatusLine(), "Click to cancel Move");
  ASSERT_EQ(white_.host->PendingDelays().size(), 1u);
  white_.player->Click(1, 1);
  EXPECT_EQ(white_.host->StatusLine(), "Your turn");
  Settle();  // the delay runs out and finds nothing to send
  EXPECT_TRUE(white_.host->Moves().Rows().empty());
  EXPECT_TRUE(black_.host->Moves().Rows().empty());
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
  StartGame(Options(), /*withObserver=*/true);
  EXPECT_EQ(eve_.host->Controls().Value("MainForm", "GameB6", "Enabled"), "0");
  Play("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7");
  if (HasFatalFailure()) return;
  EXPECT_FALSE(eve_.host->MyTurn());
  EXPECT_EQ(eve_.host->StatusLine(), "White wins");
  eve_.player->Drag("a7a6");  // nothing happens on a watched board
  EXPECT_TRUE(relay_->Pending().empty());
}

// Random games through both hosts: whatever the moves, the two sides never fall out of step.
// CHESS_RANDOM_GAMES=N plays N games (to the end, or 400 plies) for a longer run by hand.
TEST_F(ChessGameTest, RandomGamesStayInStep) {
  const char* asked = std::getenv("CHESS_RANDOM_GAMES");
  const unsigned games = asked ? static_cast<unsigned>(std::atoi(asked)) : 2;
  const int maxPlies = asked ? 400 : 160;
  for (unsigned seed = 1; seed <= games; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    StartGame();
    PlayUntilResult([&] { return ToMove().player->ChooseRandom(random); }, maxPlies);
    if (HasFatalFailure()) return;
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
    EXPECT_EQ(white_.player->Shadow().PlyCount, 2 + 99);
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
