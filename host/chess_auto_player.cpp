/*
 * Drives chess plug-ins from outside through their hosts. A ChessAutoPlayer keeps a shadow game in
 * a chess-rules slot, replays the host's move list onto it by matching the text of each legal
 * move, and plays moves by injecting mouse input at screen points worked out from the board
 * geometry. A ChessTable seats Alice as White, Bob as Black and, if asked, Eve as an observer.
 * Each seat is a GameHost loaded with the plug-in and its registry options and linked through the
 * given network or an in-process relay. Move drags a move on the board of the side to move, Settle
 * pumps messages and virtual time until nothing is pending, and Disagreement checks every seat
 * against Alice. PlayScript and PlayRandomGame play whole games through Move.
 */
#include "host/chess_auto_player.h"

#include "host/game_host.h"
#include "host/relay.h"

#include "chess/chess_rules.h"
#include "platform/clock.h"
#include "platform/element_tree.h"
#include "platform/host_controls.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/registry.h"
#include "platform/window_system.h"
#include "toolkit/bmp_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace host {
namespace {

using chess::Square;

// PromotionOf and MoveName add chess::Queen to an index in this string, and LegalMoves loops from
// Queen to Knight, so these piece codes must be consecutive in this order.
constexpr std::string_view kPromotionLetters = "qrbn";  // queen 2, rook 3, bishop 4, knight 5

// Takes a file letter and a rank digit without checking them: "e4" gives {5, 4}.
Square SquareOf(std::string_view name) { return {name[0] - 'a' + 1, name[1] - '0'}; }

std::int32_t PromotionOf(std::string_view move) {
  // Four letters, or a fifth letter not in the list, means no promotion (0); "e7e8n" finds index 3
  // and returns 3 + Queen.
  if (move.size() < 5) return 0;
  const std::size_t at = kPromotionLetters.find(move[4]);
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + chess::Queen;
}

// This is the inverse of SquareOf plus PromotionOf: {5,2}, {5,4}, 0 gives "e2e4".
std::string MoveName(Square from, Square to, std::int32_t promotion) {
  std::string name{static_cast<char>('a' + from.file - 1), static_cast<char>('0' + from.rank),
                   static_cast<char>('a' + to.file - 1), static_cast<char>('0' + to.rank)};
  if (promotion != 0) name += kPromotionLetters[static_cast<std::size_t>(promotion - chess::Queen)];
  return name;
}

// Rounds half-way values to the even neighbour, as the board's own square formula does.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// ---- Where the squares are ----

ChessBoardGeometry ChessBoardGeometry::For(int width, int height, bool max, bool flipped) {
  ChessBoardGeometry geometry;
  // Max mode fits 8 squares across the shorter side and the other mode fits 10; at 400 by 360 in
  // the other mode a square is 36. A negative size clamps to 0.
  geometry.squareSize = std::max(0, std::min(width, height)) / (max ? 8 : 10);
  geometry.centreX = width / 2;
  geometry.centreY = height / 2;
  geometry.max = max;
  geometry.flipped = flipped;
  geometry.width = width;
  geometry.height = height;
  return geometry;
}

std::pair<int, int> ChessBoardGeometry::Centre(int file, int rank) const {
  double f = flipped ? 9 - file : file;
  const double r = flipped ? 9 - rank : rank;
  // In max mode the chooser columns 0 and 9 are pulled half a square inward.
  if (max && f == 0) f = 0.5;
  if (max && f == 9) f = 8.5;
  // Builds the square's box, clips it to the picture, and returns the box's midpoint. At 400 by
  // 400 with squares of 40, file 5 rank 4 gives left 200, right 240, top 200, bottom 240, so the
  // point is (220, 220). Clipping moves the points of edge squares inward.
  const int left = std::max(0, centreX + RoundEven((f - 5) * squareSize));
  const int top = std::max(0, centreY + RoundEven((4 - r) * squareSize));
  const int right = std::min(width, centreX + RoundEven((f - 5) * squareSize) + squareSize);
  const int bottom = std::min(height, centreY + RoundEven((4 - r) * squareSize) + squareSize);
  return {(left + right) / 2, (top + bottom) / 2};
}

// ---- The player ----

ChessAutoPlayer::ChessAutoPlayer(GameHost& host, std::int32_t side, int shadowSlot, int width,
                                 int height, bool max)
    : host_(host),
      side_(side),
      shadowSlot_(shadowSlot),
      geometry_(ChessBoardGeometry::For(width, height, max, side == chess::Black)) {
  // The shadow slot is reset, so a reused slot starts again from the opening position.
  NewGame();
}

// Stops the box timer, whose callback captures this.
ChessAutoPlayer::~ChessAutoPlayer() { AnswerBoxes(nullptr); }

const chess::TGame& ChessAutoPlayer::Shadow() const { return chess::Game(shadowSlot_); }

void ChessAutoPlayer::NewGame() {
  chess::TGame& game = chess::Game(shadowSlot_);
  game = chess::TGame{};
  chess::SetStartPosition(shadowSlot_);
}

std::vector<std::string> ChessAutoPlayer::LegalMoves() const {
  const chess::TGame& game = Shadow();
  std::vector<std::string> moves;
  // A Turn of zero gives no moves.
  if (game.Turn == 0) return moves;
  for (int f = 1; f <= 8; ++f)
    for (int r = 1; r <= 8; ++r) {
      const std::int32_t piece = game.Board[f][r];
      // Only pieces whose sign matches Turn, that is the side to move's, are tried.
      if (piece * game.Turn <= 0) continue;
      for (int tf = 1; tf <= 8; ++tf)
        for (int tr = 1; tr <= 8; ++tr) {
          if (!chess::TryMove(shadowSlot_, f, r, tf, tr, true, false)) continue;
          // A pawn reaching rank 1 or 8 becomes four moves, one per promotion piece.
          if (std::abs(piece) == chess::Pawn && (tr == 1 || tr == 8)) {
            for (std::int32_t kind = chess::Queen; kind <= chess::Knight; ++kind)
              moves.push_back(MoveName({f, r}, {tf, tr}, kind));
          } else {
            moves.push_back(MoveName({f, r}, {tf, tr}, 0));
          }
        }
    }
  return moves;
}

std::string ChessAutoPlayer::MoveText(std::string_view move) const {
  chess::TGame& game = chess::Game(shadowSlot_);
  // The move is really played and then undone: both the game and the shared last-move text are
  // restored, so the shadow is unchanged. An illegal move gives "".
  const chess::TGame saved = game;
  const std::string savedText = chess::LastMoveText();
  const Square from = SquareOf(move.substr(0, 2));
  const Square to = SquareOf(move.substr(2, 2));
  game.PromotionPiece = PromotionOf(move);
  std::string text;
  if (chess::TryMove(shadowSlot_, from.file, from.rank, to.file, to.rank, false, false)) {
    // Turn is flipped before SideInCheck, so "+" is added when the side now to move is in check.
    game.Turn = -game.Turn;
    text = chess::LastMoveText();
    if (chess::SideInCheck(shadowSlot_)) text += "+";
  }
  game = saved;
  chess::LastMoveText() = savedText;
  return text;
}

void ChessAutoPlayer::PlayOnShadow(std::string_view move) {
  chess::TGame& game = chess::Game(shadowSlot_);
  const Square from = SquareOf(move.substr(0, 2));
  const Square to = SquareOf(move.substr(2, 2));
  const std::int32_t promotion = PromotionOf(move);
  // The TryMove result is not checked. PromotionPiece is cleared afterwards so that later moves do
  // not promote. Then the turn flips, the ply count rises, and the move code is stored at the new
  // ply.
  game.PromotionPiece = promotion;
  chess::TryMove(shadowSlot_, from.file, from.rank, to.file, to.rank, false, false);
  game.PromotionPiece = 0;
  game.Turn = -game.Turn;
  game.PlyCount += 1;
  chess::StoreMoveCode(game, game.PlyCount, chess::EncodeMoveCode(from, to, promotion));
}

bool ChessAutoPlayer::Follow() {
  // Rows are flattened to plies, White's move then Black's if any. Replay starts at the shadow's
  // PlyCount, so rows {1 e4 e5} and {2 Nf3 -} with the shadow at 2 plays only Nf3.
  std::vector<std::string> plies;
  for (const MoveList::Row& row : host_.Moves().Rows()) {
    plies.push_back(row.white);
    if (!row.black.empty()) plies.push_back(row.black);
  }
  for (std::size_t ply = static_cast<std::size_t>(Shadow().PlyCount); ply < plies.size(); ++ply) {
    bool found = false;
    for (const std::string& move : LegalMoves()) {
      if (MoveText(move) != plies[ply]) continue;
      PlayOnShadow(move);
      found = true;
      break;
    }
    // false at the first listed text that no legal move produces.
    if (!found) return false;
  }
  return true;
}

std::string ChessAutoPlayer::ChooseRandom(std::mt19937& random) const {
  const std::vector<std::string> moves = LegalMoves();
  // No legal moves gives "".
  if (moves.empty()) return {};
  return moves[random() % moves.size()];
}

// ---- Acting at the board ----

std::pair<int, int> ChessAutoPlayer::ScreenCentre(int file, int rank) const {
  auto [x, y] = geometry_.Centre(file, rank);
  // Geometry gives points inside the picture; the board's paint box on screen turns them into
  // screen points.
  const platform::Rect box = platform::ScreenRect(host_.Board()->PaintBox());
  return {box.Left + x, box.Top + y};
}

void ChessAutoPlayer::Lift(std::string_view square) {
  const Square at = SquareOf(square);
  // The other players' boards may lie over this one on the screen.
  platform::ActivateWindow(host_.Board()->Form());
  auto [x, y] = ScreenCentre(at.file, at.rank);
  platform::InjectMove(x, y);
  platform::InjectPress(x, y);
  platform::InjectMove(x + 3, y - 2);
  platform::ProcessPendingMessages();
}

void ChessAutoPlayer::Drop(std::string_view square) {
  const Square at = SquareOf(square);
  platform::ActivateWindow(host_.Board()->Form());
  auto [x, y] = ScreenCentre(at.file, at.rank);
  platform::InjectMove(x, y);
  platform::InjectRelease(x, y);
  platform::ProcessPendingMessages();
}

void ChessAutoPlayer::Drag(std::string_view move) {
  // For a promotion the chooser is clicked as a third point, after the drop.
  Lift(move.substr(0, 2));
  Drop(move.substr(2, 2));
  const auto points = DragPoints(move);
  if (points.size() == 3) {
    platform::ActivateWindow(host_.Board()->Form());
    platform::InjectClick(points[2].first, points[2].second);
    platform::ProcessPendingMessages();
  }
}

std::vector<std::pair<int, int>> ChessAutoPlayer::DragPoints(std::string_view move) const {
  const Square from = SquareOf(move.substr(0, 2));
  const Square to = SquareOf(move.substr(2, 2));
  std::vector<std::pair<int, int>> points = {ScreenCentre(from.file, from.rank),
                                             ScreenCentre(to.file, to.rank)};
  if (const std::int32_t promotion = PromotionOf(move)) {
    // The chooser stands beside the board on the mover's side: White's queen on rank 8
    // down to the knight on rank 5, Black's queen on rank 1 up to the knight on rank 4.
    const std::int32_t mover = to.rank == 8 ? chess::White : chess::Black;
    const int file = mover == chess::White ? 9 : 0;
    const int rank = mover == chess::White ? 10 - promotion : promotion - 1;
    points.push_back(ScreenCentre(file, rank));
  }
  return points;
}

void ChessAutoPlayer::Click(int file, int rank) {
  platform::ActivateWindow(host_.Board()->Form());
  auto [x, y] = ScreenCentre(file, rank);
  platform::InjectClick(x, y);
  platform::ProcessPendingMessages();
}

// ---- Answering ----

void ChessAutoPlayer::AnswerBoxes(std::function<int(const std::string& text)> answer) {
  // A null answer stops the timer and zeroes it; otherwise the timer is started only if none is
  // running, and a new answer keeps the running timer.
  answer_ = std::move(answer);
  if (!answer_) {
    platform::StopTimer(boxTimer_);
    boxTimer_ = 0;
    return;
  }
  // The box runs a loop of its own; a timer of that loop finds it open and answers.
  if (boxTimer_ == 0) boxTimer_ = platform::StartTimer(10, [this] { AnswerOpenBox(); });
}

void ChessAutoPlayer::AnswerQuestions(
    std::function<int(int number, const std::string& text)> answer) {
  if (!answer) {
    host_.SetAnswerer(nullptr);
    return;
  }
  // The host's first int is dropped, and only the number and text reach answer.
  host_.SetAnswerer([answer = std::move(answer)](int, int number, const std::string& text) {
    return answer(number, text);
  });
}

void ChessAutoPlayer::AnswerOpenBox() {
  // Only a box this host's plug-in opened is this player's to answer.
  if (!host_.ModalOpen()) {
    // clicked_ is reset once no box is open, so the next box gets answered.
    clicked_ = false;
    return;
  }
  // Prevents a second click while the same box stays open.
  if (clicked_) return;
  const std::optional<platform::Element> ok = platform::FindElement("Bok");
  if (!ok || !ok->Showing) return;
  const std::optional<platform::Element> text = platform::FindElement("Label1", ok->Form);
  const std::string question = text ? text->Caption : std::string();
  // The question is recorded even when no label is found, as "".
  answered_.push_back(question);
  // An answer of 1 clicks Bok and anything else clicks Bcancel; clicked_ stays false if the click
  // fails, so the next tick tries again.
  clicked_ = platform::ClickElement(answer_(question) == 1 ? "Bok" : "Bcancel", ok->Form);
}

// ---- A game between two hosts ----

namespace {

// StartGame uses this number, and kWinPrefix matches server lines for the same game.
constexpr const char* kGameNumber = "77";
constexpr std::string_view kWinPrefix = "Send:Win:77:";

bool Near(platform::Rgb a, platform::Rgb b) {
  constexpr int kBy = 6;  // the board picture is turned for Black: its JPEG pixels differ a little
  return std::abs(a.R - b.R) <= kBy && std::abs(a.G - b.G) <= kBy && std::abs(a.B - b.B) <= kBy;
}

// The first square where two sets of square colours differ, or "".
std::string FirstDifference(const std::vector<platform::Rgb>& a,
                            const std::vector<platform::Rgb>& b) {
  // A size mismatch yields a phrase that callers append after "on".
  if (a.size() != b.size()) return "of another size";
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Near(a[i], b[i]))
      return std::string{static_cast<char>('a' + i % 8), static_cast<char>('8' - i / 8)};
  return {};
}

}  // namespace

ChessTable::~ChessTable() {
  for (ChessSeat* seat : {&white_, &black_, &eve_}) {
    // The player goes before its host, which it refers to, and Clear3D runs before the host is
    // destroyed.
    seat->player.reset();
    if (seat->host) seat->host->Clear3D();
    seat->host.reset();
  }
}

bool ChessTable::Open(const ChessTableOptions& options, std::string* error) {
  options_ = options;
  // A relay and an in-process pump are made even when a network is given.
  relay_ = std::make_unique<Relay>();
  inProcess_ = std::make_unique<InProcessPump>(*relay_);
  pump_ = options.network ? options.network : inProcess_.get();
  // A network that outlives the table holds the results of earlier tables too.
  served_ = pump_->ServerRecord().size();
  // Each seat gets its own shadow slot: Alice 1, Bob 2, Eve 3; Eve has side 0. A failed seat has
  // no host, and error says why.
  white_ = Seat("Alice", chess::White, 1, 1, error);
  if (!white_.host) return false;
  black_ = Seat("Bob", chess::Black, 1, 2, error);
  if (!black_.host) return false;
  if (options.observer) {
    eve_ = Seat("Eve", 0, 3, 3, error);
    if (!eve_.host) return false;
  }
  return true;
}

ChessSeat ChessTable::Seat(const std::string& name, std::int32_t side, int slot, int shadowSlot,
                           std::string* error) {
  ChessSeat seat;
  auto host = std::make_unique<GameHost>(name, pump_->LinkFor(name));
  // If loading fails, the seat comes back empty.
  if (!host->Load(options_.pluginPath, error)) return seat;
  seat.slot = slot;
  seat.pgnFile = options_.folder + name + ".pgn";
  const std::string base = "Software\\Site\\Test\\" + name;
  const std::string key = base + "\\Chess\\Options";
  // The options are written under the player's key before InitDLL is given the base key.
  for (auto [value, text] : {std::pair{"Confirm", options_.confirm ? "1" : "0"},
                             {"Move", "0"},
                             {"LastMove", "0"},
                             {"Sound", "0"},
                             {"Max", options_.max ? "1" : "0"},
                             {"SaveOne", "0"}})
    (void)platform::RegistryWrite(key, value, text);
  (void)platform::RegistryWrite(key, "Delay", std::to_string(options_.delay));
  (void)platform::RegistryWrite(key, "PGNfile", seat.pgnFile);
  host->InitDLL(base);
  host->OpenBoard(options_.boardSize, options_.boardSize, slot);
  // "Alice" gives "alice", so with 5 minutes and 0 seconds the text is
  // "Alice:Bob:5:0:-:0:77:alice".
  const std::string own(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
  const std::string gameText = "Alice:Bob:" + std::to_string(options_.minutes) + ":" +
                               std::to_string(options_.seconds) + ":-:0:77:" + own + name.substr(1);
  host->StartGame(slot, kGameNumber, gameText, "", side == 0);
  seat.player = std::make_unique<ChessAutoPlayer>(*host, side, shadowSlot, options_.boardSize,
                                                  options_.boardSize, options_.max);
  seat.host = std::move(host);
  return seat;
}

std::vector<ChessSeat*> ChessTable::Seats() {
  std::vector<ChessSeat*> seats{&white_, &black_};
  if (eve_.host) seats.push_back(&eve_);
  return seats;
}

ChessSeat& ChessTable::ToMove() {
  // The side to move comes from Alice's shadow; anything but Black means White.
  return white_.player->Shadow().Turn == chess::Black ? black_ : white_;
}

bool ChessTable::Settle() {
  // Each round delivers everything and serves results. It then finds the earliest pending delay of
  // all seats, advances the virtual clock to it, and polls the hosts. It gives false after 100
  // rounds that never drain.
  for (int round = 0; round < 100; ++round) {
    pump_->Deliver(100000);
    ServeResults();
    std::optional<std::uint32_t> due;
    const std::uint32_t now = platform::TickCount();
    for (ChessSeat* seat : Seats())
      for (const GameHost::PendingDelay& delay : seat->host->PendingDelays())
        if (!due || static_cast<std::int32_t>(delay.dueTick - *due) < 0) due = delay.dueTick;
    if (!due && pump_->PendingCount() == 0) return true;
    if (due && static_cast<std::int32_t>(*due - now) > 0) platform::AdvanceVirtualClock(*due - now);
    for (ChessSeat* seat : Seats()) seat->host->Poll();
  }
  return false;
}

void ChessTable::ServeResults() {
  const std::vector<std::string>& record = pump_->ServerRecord();
  // served_ is a cursor into the pump's record. Only win lines count, and only the first result is
  // sent to every seat as PlayW.
  for (; served_ < record.size(); ++served_) {
    const std::string& line = record[served_];
    if (!line.starts_with(kWinPrefix)) continue;
    results_.push_back(line.substr(kWinPrefix.size()));
    if (noticeSent_) continue;
    noticeSent_ = true;
    for (ChessSeat* seat : Seats()) seat->host->Deliver(seat->slot, "PlayW:" + results_.back());
  }
}

std::vector<std::string> ChessTable::TakeResults() {
  ServeResults();
  std::vector<std::string> results;
  // The swap also empties results_.
  results.swap(results_);
  return results;
}

std::string ChessTable::Move(std::string_view move) {
  ChessSeat& seat = ToMove();
  // The plug-in's own view of the turn is checked before dragging.
  if (!seat.host->MyTurn())
    return "not " + seat.host->Name() + "'s turn: " + seat.host->StatusLine();
  const std::int32_t plies = white_.player->Shadow().PlyCount;
  const std::size_t resultsBefore = results_.size();
  seat.player->Drag(move);
  if (!Settle()) return "the game does not settle";
  // A move made after the mover's time ran out loses on time and is taken back: the game
  // ends where it stood, and only the loser's plug-in saw its clock run down.
  const bool lostOnTime =
      results_.size() > resultsBefore && white_.player->Shadow().PlyCount == plies;
  // On a loss on time the clock check is skipped with mover 0, since only the loser's clock ran
  // down.
  const std::string differs = Disagreement(lostOnTime ? 0 : seat.player->Side());
  if (!differs.empty()) return differs;
  if (lostOnTime) return {};
  // Exactly one ply must have been added.
  if (white_.player->Shadow().PlyCount != plies + 1) return "the move was not made";
  return {};
}

std::string ChessTable::Disagreement(std::int32_t mover) {
  // Alice's picture is the reference. Seats lists Alice first, so her shadow is caught up by
  // Follow before the others are compared with it.
  const std::vector<platform::Rgb> board = BoardColours(white_);
  const auto& whiteRows = white_.host->Moves().Rows();
  for (ChessSeat* seat : Seats()) {
    const std::string who = seat->host->Name() + ": ";
    if (!seat->player->Follow()) return who + "a listed move is not a legal move";
    if (seat->player->Shadow().Board != white_.player->Shadow().Board)
      return who + "the position differs";
    const auto& rows = seat->host->Moves().Rows();
    if (rows.size() != whiteRows.size()) return who + "the move list differs in length";
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].number != whiteRows[i].number || rows[i].white != whiteRows[i].white ||
          rows[i].black != whiteRows[i].black)
        return who + "the move list differs in row " + std::to_string(i + 1);
    if (mover != 0) {
      // Clock 1 is White's and clock 2 is Black's; each seat's last SetTimer value must match
      // Alice's.
      const int clock = mover == chess::White ? 1 : 2;
      if (LastTimer(*seat->host, clock) != LastTimer(*white_.host, clock))
        return who + "clock " + std::to_string(clock) + " differs";
    }
    const std::string square = FirstDifference(BoardColours(*seat), board);
    if (!square.empty()) return who + "the board differs from Alice's on " + square;
  }
  return {};
}

std::string ChessTable::LastTimer(const GameHost& host, int n) {
  const std::string prefix = "SetTimer:" + std::to_string(n) + ":";
  const std::vector<std::string>& journal = host.Journal();
  // Searches from the newest entry so the latest setting wins; "" when there is none.
  for (auto it = journal.rbegin(); it != journal.rend(); ++it)
    if (it->starts_with(prefix)) return it->substr(prefix.size());
  return {};
}

std::vector<platform::Rgb> ChessTable::BoardColours(ChessSeat& seat) {
  // Pending messages are processed first, so the picture reflects what they change.
  platform::ProcessPendingMessages();
  std::vector<platform::Rgb> middles;
  const platform::Bitmap* picture = platform::ImagePicture(seat.host->Board()->Image());
  // No picture gives an empty list, which FirstDifference reports as "of another size" against a
  // full one.
  if (picture == nullptr) return middles;
  for (int rank = 8; rank >= 1; --rank)
    for (int file = 1; file <= 8; ++file) {
      auto [x, y] = seat.player->Geometry().Centre(file, rank);
      middles.push_back(picture->Pixel(x, y));
    }
  return middles;
}

std::vector<platform::Rgb> ChessTable::Thumbnail(ChessSeat& seat) {
  // Samples the plug-in's small-position bitmap around its centre at the board's square size, with
  // no flipping. At 300 by 300 with squares of 30, a8 is read at (45, 45).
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

// ---- Policies ----

std::string PlayScript(ChessTable& table, std::string_view script) {
  while (!script.empty()) {
    // Splits on single spaces; an empty piece from a doubled space is skipped.
    const std::size_t space = script.find(' ');
    const std::string_view move = script.substr(0, space);
    script = space == std::string_view::npos ? std::string_view() : script.substr(space + 1);
    if (move.empty()) continue;
    const std::string problem = table.Move(move);
    // Stops at the first move that fails, naming it.
    if (!problem.empty()) return std::string(move) + ": " + problem;
  }
  return {};
}

ChessGameRun PlayRandomGame(ChessTable& table, std::uint32_t seed, int maxPlies) {
  std::mt19937 random(seed);
  ChessGameRun run;
  // plies is re-read from Alice's shadow each pass. The game ends at maxPlies, when no legal move
  // is left, at a problem, or at the first result.
  while ((run.plies = table.White().player->Shadow().PlyCount) < maxPlies) {
    const std::string move = table.ToMove().player->ChooseRandom(random);
    if (move.empty()) break;
    run.problem = table.Move(move);
    if (!run.problem.empty()) {
      run.problem = move + ": " + run.problem;
      break;
    }
    if (!table.Results().empty()) {
      run.result = table.Results().front();
      run.plies = table.White().player->Shadow().PlyCount;
      break;
    }
  }
  return run;
}

}  // namespace host
