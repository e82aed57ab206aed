/*
 * Checks and applies single checker moves and judges whole rolls. Most checks first turn the board
 * into the mover's own numbering, mirrored for Black, so the mover always moves down toward index
 * 0 and the opponent's bar sits at index 0. CheckOwn is the one legality test, and CanPlayOwn,
 * CanUseBothDice and ArrangeDice build on it by trying every point. ApplyMove instead works on the
 * real board with a direction sign.
 */
#include "backgammon/move_rules.h"

#include <cassert>
#include <utility>

namespace backgammon {

namespace {

// Refusal texts returned by CheckMove and CheckOwn; an empty view means the move is allowed.
constexpr std::string_view kPlayed = "Played";
constexpr std::string_view kCoord = "coord";
constexpr std::string_view kOnBar = "You still have checker on the bar";
constexpr std::string_view kEmpty = "There is no checker on this point";
constexpr std::string_view kOtherColor = "You have the other color";
constexpr std::string_view kOccupied = "The arrival point is occupied";
constexpr std::string_view kNotHome =
    "You can't bear off until you move all your chcker in your inner board";
constexpr std::string_view kNotFarthest = "You can bear off only the most farther checker";

// Only negative sides count as Black; 0 and any positive side are treated as White.
bool IsBlack(int side) { return side < 0; }

// Returned by value, so callers may change the result without touching the real board.
BoardArray OwnBoard(const BoardArray& board, int side) {
  return IsBlack(side) ? MirrorBoard(board) : board;
}

// CheckMove on a board already in the mover's own numbering; `farthest` is its
// FarthestChecker, computed once by callers that try many points.
std::string_view CheckOwn(const BoardArray& own, int farthest, int point, int die) {
  if (die < 0) return kPlayed;
  if (point < 0 || point >= BoardSize) return kCoord;
  // While the mover has a checker on its bar, only that checker may move.
  if (own[OwnBar] > 0 && point != OwnBar) return kOnBar;
  // Index 0 is the opponent's bar, holding negative counts, so a move from it ends here or on the
  // next test.
  if (own[point] == 0) return kEmpty;
  if (own[point] < 0) return kOtherColor;
  const int target = point - die;  // die >= 0, so target <= point <= 25
  // Two or more opposing checkers block the point; a single one may be hit.
  if (target > 0) return own[target] <= -2 ? kOccupied : std::string_view();
  // An exact bear-off needs every checker in the home board: with the farthest checker on 8, a 3
  // rolled from point 3 gives kNotHome.
  if (target == 0) return farthest <= 6 ? std::string_view() : kNotHome;
  // Overshooting bears off only from the farthest point: with checkers on 4 and 2, a 6 may take
  // the one on 4 but not the one on 2.
  return point == farthest ? std::string_view() : kNotFarthest;
}

// True when any index passes CheckOwn; the farthest checker is found once for all the tries.
bool CanPlayOwn(const BoardArray& own, int die) {
  if (die < 0) return false;
  const int farthest = FarthestChecker(own);
  for (int point = 0; point < BoardSize; ++point)
    if (CheckOwn(own, farthest, point, die).empty()) return true;
  return false;
}

// Applies a move to a board in the mover's own numbering: the mover always moves down.
void ApplyOwn(BoardArray& own, int point, int die) {
  const int target = point - die;
  // An arrival outside 1 to 24 is a bear-off, so only the origin loses a checker.
  if (target >= 1 && target <= 24) {
    // A lone opposing checker is hit and moved to the opponent's bar.
    if (own[target] == -1) {
      own[target] = 0;
      own[0] -= 1;  // the opponent's bar, index 0 in the mover's numbering
    }
    own[target] += 1;
  }
  own[point] -= 1;
}

}  // namespace

// Repeats the die and range checks on the real index before mirroring, so the mirrored index stays
// inside the array.
std::string_view CheckMove(const BoardArray& board, int side, int point, int die) {
  if (die < 0) return kPlayed;
  if (point < 0 || point >= BoardSize) return kCoord;
  const BoardArray own = OwnBoard(board, side);
  const int ownPoint = IsBlack(side) ? BoardSize - 1 - point : point;
  return CheckOwn(own, FarthestChecker(own), ownPoint, die);
}

MoveResult ApplyMove(BoardArray& board, int side, int point, int die) {
  if (point < 0 || point >= BoardSize) return {NoPoint, NoHit};
  // White moves toward lower indices and Black toward higher: White from 13 with a 5 lands on 8,
  // Black from 13 with a 5 on 18.
  const int sign = IsBlack(side) ? SideBlack : SideWhite;
  // 64 bits: a die from a malformed message may be any 32-bit number.
  const long long target = static_cast<long long>(point) - static_cast<long long>(sign) * die;
  // Starts as a bear-off; only an arrival on 1 to 24 replaces Target.
  MoveResult result{BorneOff, NoHit};
  if (target >= 1 && target <= 24) {
    const int t = static_cast<int>(target);
    if (board[t] == -sign) {
      board[t] = 0;
      // The hit checker goes to its own side's bar, whose count grows in the opponent's sign:
      // White hitting a lone Black checker adds -1 to BlackBar.
      result.HitBar = sign == SideWhite ? BlackBar : WhiteBar;
      board[result.HitBar] -= sign;
    }
    board[t] += sign;
    result.Target = t;
  }
  // The origin loses one checker in every case, a bear-off included.
  board[point] -= sign;
  return result;
}

// Index 0 is skipped: in the mover's numbering it is the opponent's bar.
int FarthestChecker(const BoardArray& ownBoard) {
  for (int point = BoardSize - 1; point >= 1; --point)
    if (ownBoard[point] > 0) return point;
  return 0;
}

bool SameBoard(const BoardArray& a, const BoardArray& b) { return a == b; }

bool CanPlayDie(const BoardArray& board, int side, int die) {
  return CanPlayOwn(OwnBoard(board, side), die);
}

bool IsDance(const BoardArray& board, int side, int dieA, int dieB) {
  const BoardArray own = OwnBoard(board, side);
  return !CanPlayOwn(own, dieA) && !CanPlayOwn(own, dieB);
}

bool CanUseBothDice(const BoardArray& board, int side, int dieX, int dieY) {
  const BoardArray own = OwnBoard(board, side);
  const int farthest = FarthestChecker(own);
  // X first, then Y first; the first order that succeeds ends the search.
  for (auto [first, second] : {std::pair{dieX, dieY}, std::pair{dieY, dieX}}) {
    for (int point = 0; point < BoardSize; ++point) {
      if (!CheckOwn(own, farthest, point, first).empty()) continue;
      BoardArray copy = own;
      ApplyOwn(copy, point, first);
      // In own numbering the mover's checkers are positive, so they are counted as White's
      // whatever the real side.
      if (CheckersLeft(copy, SideWhite) == 0) return false;
      if (CanPlayOwn(copy, second)) return true;
    }
  }
  return false;
}

bool ArrangeDice(TGame& game) {
  // Example: dice 2 and 5 become 5 and 2; if no checker can move 5 they go back to 2 and 5, even
  // when the 2 cannot be played either.
  if (game.Die1 < game.Die2) std::swap(game.Die1, game.Die2);
  if (!CanPlayDie(game.Board, game.Turn, game.Die1)) std::swap(game.Die1, game.Die2);
  game.DiceUsed = 0;
  return IsDance(game.Board, game.Turn, game.Die1, game.Die2);
}

bool CanAutoBearOff(const TGame& game) {
  const BoardArray& board = game.Board;
  // farthestWhite ends as the highest index with a White checker and farthestBlack as the lowest
  // with a Black one (the top index when Black has none); a Black checker below the highest White
  // one means contact.
  int farthestWhite = 0;
  for (int i = 0; i < BoardSize; ++i)
    if (board[i] > 0) farthestWhite = i;
  int farthestBlack = BoardSize - 1;
  for (int i = BoardSize - 1; i >= 0; --i)
    if (board[i] < 0) farthestBlack = i;
  if (farthestBlack < farthestWhite) return false;
  const bool selfPlay = IsSelfPlay(game);
  // No White checker may stand on 7 or above; in self-play the mirrored indices must also hold no
  // Black checker outside Black's home board.
  for (int i = 7; i < BoardSize; ++i) {
    if (board[i] > 0) return false;
    if (selfPlay && board[BoardSize - 1 - i] < 0) return false;
  }
  return true;
}

}  // namespace backgammon
