#include "host/chess_auto_player.h"

#include "host/game_host.h"

#include "chess/chess_rules.h"
#include "platform/element_tree.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {
namespace {

using chess::Square;

constexpr std::string_view kPromotionLetters = "qrbn";  // queen 2, rook 3, bishop 4, knight 5

Square SquareOf(std::string_view name) { return {name[0] - 'a' + 1, name[1] - '0'}; }

std::int32_t PromotionOf(std::string_view move) {
  if (move.size() < 5) return 0;
  const std::size_t at = kPromotionLetters.find(move[4]);
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + chess::Queen;
}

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
  if (max && f == 0) f = 0.5;
  if (max && f == 9) f = 8.5;
  const int left = std::max(0, centreX + RoundEven((f - 5) * squareSize));
  const int top = std::max(0, centreY + RoundEven((4 - r) * squareSize));
  const int right = std::min(width, centreX + RoundEven((f - 5) * squareSize) + squareSize);
  const int bottom = std::min(height, centreY + RoundEven((4 - r) * squareSize) + squareSize);
  return {(left + right) / 2, (top + bottom) / 2};
}

// ---- The player ----

ChessAutoPlayer::ChessAutoPlayer(GameHost& host, int slot, std::int32_t side, int shadowSlot,
                                 int width, int height, bool max)
    : host_(host),
      slot_(slot),
      side_(side),
      shadowSlot_(shadowSlot),
      geometry_(ChessBoardGeometry::For(width, height, max, side == chess::Black)) {
  NewGame();
}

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
  if (game.Turn == 0) return moves;
  for (int f = 1; f <= 8; ++f)
    for (int r = 1; r <= 8; ++r) {
      const std::int32_t piece = game.Board[f][r];
      if (piece * game.Turn <= 0) continue;
      for (int tf = 1; tf <= 8; ++tf)
        for (int tr = 1; tr <= 8; ++tr) {
          if (!chess::TryMove(shadowSlot_, f, r, tf, tr, true, false)) continue;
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
  const chess::TGame saved = game;
  const std::string savedText = chess::LastMoveText();
  const Square from = SquareOf(move.substr(0, 2));
  const Square to = SquareOf(move.substr(2, 2));
  game.PromotionPiece = PromotionOf(move);
  std::string text;
  if (chess::TryMove(shadowSlot_, from.file, from.rank, to.file, to.rank, false, false)) {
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
  game.PromotionPiece = promotion;
  chess::TryMove(shadowSlot_, from.file, from.rank, to.file, to.rank, false, false);
  game.PromotionPiece = 0;
  game.Turn = -game.Turn;
  game.PlyCount += 1;
  chess::StoreMoveCode(game, game.PlyCount, chess::EncodeMoveCode(from, to, promotion));
}

bool ChessAutoPlayer::Follow() {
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
    if (!found) return false;
  }
  return true;
}

std::string ChessAutoPlayer::ChooseRandom(std::mt19937& random) const {
  const std::vector<std::string> moves = LegalMoves();
  if (moves.empty()) return {};
  return moves[random() % moves.size()];
}

// ---- Acting at the board ----

std::pair<int, int> ChessAutoPlayer::ScreenCentre(int file, int rank) const {
  auto [x, y] = geometry_.Centre(file, rank);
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
  const Square to = SquareOf(move.substr(2, 2));
  Lift(move.substr(0, 2));
  Drop(move.substr(2, 2));
  if (const std::int32_t promotion = PromotionOf(move)) {
    // The chooser stands beside the board on the mover's side: White's queen on rank 8
    // down to the knight on rank 5, Black's queen on rank 1 up to the knight on rank 4.
    const std::int32_t mover = to.rank == 8 ? chess::White : chess::Black;
    const int file = mover == chess::White ? 9 : 0;
    const int rank = mover == chess::White ? 10 - promotion : promotion - 1;
    Click(file, rank);
  }
}

void ChessAutoPlayer::Click(int file, int rank) {
  platform::ActivateWindow(host_.Board()->Form());
  auto [x, y] = ScreenCentre(file, rank);
  platform::InjectClick(x, y);
  platform::ProcessPendingMessages();
}

// ---- Answering ----

void ChessAutoPlayer::AnswerBoxes(std::function<int(const std::string& text)> answer) {
  answer_ = std::move(answer);
  if (!answer_) {
    platform::StopTimer(boxTimer_);
    boxTimer_ = 0;
    return;
  }
  // The box runs a loop of its own; a timer of that loop finds it open and answers.
  if (boxTimer_ == 0) boxTimer_ = platform::StartTimer(10, [this] { AnswerOpenBox(); });
}

void ChessAutoPlayer::AnswerOpenBox() {
  // Only a box this host's plug-in opened is this player's to answer.
  if (!host_.ModalOpen()) {
    clicked_ = false;
    return;
  }
  if (clicked_) return;
  const std::optional<platform::Element> ok = platform::FindElement("Bok");
  if (!ok || !ok->Showing) return;
  const std::optional<platform::Element> text = platform::FindElement("Label1", ok->Form);
  const std::string question = text ? text->Caption : std::string();
  answered_.push_back(question);
  clicked_ = platform::ClickElement(answer_(question) == 1 ? "Bok" : "Bcancel", ok->Form);
}

}  // namespace host
