#include "backgammon/record_check.h"

#include "backgammon/cube_rules.h"
#include "backgammon/move_rules.h"

#include "channel/parse.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace backgammon {

namespace {

// A take raises the cube one level, a beaver two and a raccoon three, each from a cube
// that may still be doubled; nothing the rules do goes higher.
constexpr int HighestCubeLevel = LastDoublingLevel + 3;

constexpr int HighestDie = 6;

using plugin::Problems;

std::string SideName(int side) { return side > 0 ? "White" : "Black"; }

std::string Number(long long value) { return std::to_string(value); }

// Magnitudes in 64 bits: a broken record may hold any 32-bit number, the most negative too.
long long Magnitude(int value) { return std::llabs(static_cast<long long>(value)); }

// Turn names a side; 0 is a game standing still, anything else a fault reported apart.
bool HasSide(const TGame& game) { return game.Turn == SideWhite || game.Turn == SideBlack; }

bool IsTurnInProgress(int state) { return state == StateCheckerMove || state == StateMoveDone; }

bool IsDoublePending(int state) {
  return state == StateDoubleOffered || state == StateDoubleReceived || state == StateBeaver ||
         state == StateRaccoon;
}

// States in which a game of the match is being played, as opposed to none yet or one over.
bool IsGameRunning(int state) {
  return state != StateNone && state != StateGameOver && state != StateMatchOver;
}

// One checker move of TurnMoves: the die and the start point in the mover's numbering.
struct WrittenMove {
  int Die;
  int Point;
};

// TurnMoves read back, or nothing when it is not a list of "die/point-" entries.
std::optional<std::vector<WrittenMove>> ReadTurnMoves(const std::string& text) {
  std::vector<WrittenMove> moves;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('-', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view entry(text.data() + start, end - start);
    const std::size_t slash = entry.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == entry.size())
      return std::nullopt;
    for (std::size_t i = 0; i < entry.size(); ++i)
      if (i != slash && (entry[i] < '0' || entry[i] > '9')) return std::nullopt;
    if (entry.size() > 8) return std::nullopt;  // no die or point needs more digits
    moves.push_back({channel::TextToInt(entry.substr(0, slash), -1),
                     channel::TextToInt(entry.substr(slash + 1), -1)});
    start = end + 1;
  }
  return moves;
}

void CheckBoard(const BoardArray& board, int perSide, const char* name, Problems& problems) {
  for (int side : {SideWhite, SideBlack}) {
    const int left = CheckersLeft(board, side);
    if (left > perSide)
      problems.Add(std::string(name) + ": " + SideName(side) + " has " + Number(left) +
                   " checkers, more than the " + Number(perSide) + " of the variant");
  }
  if (board[WhiteBar] < 0) problems.Add(std::string(name) + ": Black checkers on White's bar");
  if (board[BlackBar] > 0) problems.Add(std::string(name) + ": White checkers on Black's bar");
}

// Everything that holds whatever the turn state, and that a new game's set-up writes
// (State and Turn it leaves to the flow).
void CheckAlways(const TGame& game, Problems& problems) {
  const int perSide = CheckersPerSide(game.Variant);
  if (game.FirstSide != SideWhite && game.FirstSide != SideBlack)
    problems.Add("FirstSide " + Number(game.FirstSide) + " is not a side");
  CheckBoard(game.Board, perSide, "Board", problems);

  if (Magnitude(game.Cube) > HighestCubeLevel)
    problems.Add("cube level " + Number(game.Cube) + " is beyond the " + Number(HighestCubeLevel) +
                 " the rules can reach");
  if (game.OpeningRoll && game.Cube != 0)
    problems.Add("the cube has been turned before the opening roll");
  if (game.OpeningRoll && (CheckersLeft(game.Board, SideWhite) < perSide ||
                           CheckersLeft(game.Board, SideBlack) < perSide))
    problems.Add("checkers borne off before the opening roll");
  if (game.Crawford && game.Cube != 0)
    problems.Add("the cube has been turned in the Crawford game");

  for (int side : {SideWhite, SideBlack})
    if (ScoreOf(game, side) < 0)
      problems.Add(SideName(side) + "'s score " + Number(ScoreOf(game, side)) + " is negative");
  if (game.Crawford) {
    const long long oneShort = static_cast<long long>(game.MatchLength) - 1;
    if (game.WhiteScore == game.BlackScore ||
        (game.WhiteScore != oneShort && game.BlackScore != oneShort))
      problems.Add("a Crawford game while no side alone is one point short of the match");
  }

  for (auto [name, die] : {std::pair{"Die1", game.Die1}, std::pair{"Die2", game.Die2}})
    if (die < -HighestDie || die > HighestDie)
      problems.Add(std::string(name) + " " + Number(die) + " is not a die");
  // A played die is kept negated in Die2 only: Die1 is always the die the next move uses.
  if (game.Die1 < 0) problems.Add("Die1 " + Number(game.Die1) + " is marked played");
  if ((game.Die1 == 0) != (game.Die2 == 0)) problems.Add("one die is 0 and the other is not");
  if (game.Die1 != 0 && Magnitude(game.Die1) == Magnitude(game.Die2) && game.Die1 != game.Die2)
    problems.Add("a double of " + Number(Magnitude(game.Die1)) + " with one die marked played");
  if (game.DiceUsed < 0 || game.DiceUsed > 4)
    problems.Add("DiceUsed " + Number(game.DiceUsed) + " is outside 0 to 4");
  if (game.LineColumn < 0 || game.LineColumn > 2)
    problems.Add("LineColumn " + Number(game.LineColumn) + " is outside 0 to 2");

  // The inbox is a queue taken from the front: a free entry is never followed by a used one.
  bool freeSeen = false;
  for (int i = 0; i < InboxSize; ++i) {
    const std::string& entry = game.Inbox[static_cast<std::size_t>(i)];
    if (entry.size() > static_cast<std::size_t>(InboxEntryLength))
      problems.Add("Inbox[" + Number(i) + "] is longer than " + Number(InboxEntryLength));
    if (entry.empty()) {
      freeSeen = true;
    } else if (freeSeen) {
      problems.Add("Inbox[" + Number(i) + "] is used after a free entry");
      break;
    }
  }

  for (auto [name, text] :
       {std::pair{"WhiteName", &game.WhiteName}, std::pair{"BlackName", &game.BlackName},
        std::pair{"OwnName", &game.OwnName}})
    if (text->find('|') != std::string::npos) problems.Add(std::string(name) + " holds a \"|\"");
  if (channel::UpperAscii(game.OwnName) != game.OwnName) problems.Add("OwnName is not upper-cased");
}

// Which side may have borne off every checker: only the mover, while its turn is finished
// and sent; then the game ends and a new start position comes.
void CheckCheckersLeft(const TGame& game, Problems& problems) {
  const int perSide = CheckersPerSide(game.Variant);
  if (game.State == StateGameOver || game.State == StateMatchOver) {
    for (int side : {SideWhite, SideBlack})
      if (CheckersLeft(game.Board, side) != perSide)
        problems.Add(SideName(side) + " has " + Number(CheckersLeft(game.Board, side)) +
                     " checkers, not the next game's " + Number(perSide));
    if (game.Board[WhiteBar] != 0 || game.Board[BlackBar] != 0)
      problems.Add("a checker on a bar after the game");
    if (game.Cube != 0) problems.Add("the cube is not centred after the game");
    if (!game.OpeningRoll) problems.Add("no opening roll ahead after the game");
    return;
  }
  if (game.State == StateNone) return;  // nothing is set up before the first game
  const bool finishing =
      game.State == StateCheckerMove || game.State == StateMoveDone || game.State == StateSendMove;
  int finished = 0;
  for (int side : {SideWhite, SideBlack}) {
    if (CheckersLeft(game.Board, side) != 0) continue;
    ++finished;
    if (HasSide(game) && (side != game.Turn || !finishing))
      problems.Add(SideName(side) + " has borne off every checker in state " + Number(game.State) +
                   (side != game.Turn ? " while the other side moves" : ""));
  }
  if (finished == 2) problems.Add("both sides have borne off every checker");
}

void CheckMatch(const TGame& game, Problems& problems) {
  if (!IsGameRunning(game.State) || game.MatchLength < 1 || IsUnlimited(game)) return;
  for (int side : {SideWhite, SideBlack})
    if (ScoreOf(game, side) >= game.MatchLength)
      problems.Add(SideName(side) + "'s score " + Number(ScoreOf(game, side)) +
                   " has reached the match length while the match goes on");
}

// A double waiting for its answer is one the doubler (Turn) was allowed to offer.
void CheckPendingDouble(const TGame& game, Problems& problems) {
  if (!IsDoublePending(game.State) || !HasSide(game)) return;
  if (static_cast<long long>(game.Cube) * game.Turn < 0)
    problems.Add("a double of a cube the other side owns");
  if (Magnitude(game.Cube) > LastDoublingLevel)
    problems.Add("a double of a cube at level " + Number(Magnitude(game.Cube)) + ", beyond " +
                 Number(LastDoublingLevel));
  if (game.Crawford) problems.Add("a double in the Crawford game");
  if (game.OpeningRoll) problems.Add("a double before the opening roll");
  if ((game.State == StateBeaver || game.State == StateRaccoon) && !game.Beaver)
    problems.Add("a beaver without the beaver option");
}

// The dice and moves of the turn being played (StateCheckerMove, StateMoveDone).
void CheckTurn(const TGame& game, Problems& problems) {
  if (game.Die1 < 1 || game.Die2 == 0) {
    problems.Add("dice " + Number(game.Die1) + " and " + Number(game.Die2) + " in a rolled turn");
    return;
  }
  const bool isDouble = game.Die1 == game.Die2;
  if (game.OpeningRoll && isDouble) problems.Add("a double on the opening roll");
  if (!isDouble) {
    if (game.DiceUsed > 2)
      problems.Add(Number(game.DiceUsed) + " checkers moved with " + Number(game.Die1) + " and " +
                   Number(Magnitude(game.Die2)));
    if ((game.Die2 < 0) != (game.DiceUsed > 0))
      problems.Add("Die2 " + Number(game.Die2) + " after " + Number(game.DiceUsed) +
                   " checker moves: a die is marked played exactly when one has been");
  }

  const std::optional<std::vector<WrittenMove>> moves = ReadTurnMoves(game.TurnMoves);
  if (!moves) {
    problems.Add("TurnMoves \"" + game.TurnMoves + "\" is not a list of die/point- moves");
  } else {
    if (static_cast<int>(moves->size()) != game.DiceUsed)
      problems.Add("TurnMoves holds " + Number(static_cast<int>(moves->size())) +
                   " moves but DiceUsed is " + Number(game.DiceUsed));
    for (std::size_t k = 0; k < moves->size(); ++k) {
      const WrittenMove& move = (*moves)[k];
      if (move.Point < 1 || move.Point > OwnBar)
        problems.Add("TurnMoves starts a move on point " + Number(move.Point));
      // After a double every move uses the same die; otherwise the first move's die is the
      // one marked played in Die2 and the second the one left in Die1.
      const long long expected =
          isDouble || k == 1 ? game.Die1 : -static_cast<long long>(game.Die2);
      if (move.Die != expected)
        problems.Add("TurnMoves plays a " + Number(move.Die) + " where the dice say " +
                     Number(expected));
    }
  }

  if (game.State == StateMoveDone && HasSide(game)) {
    const bool complete = (!isDouble && game.DiceUsed == 2) || game.DiceUsed == 4 ||
                          IsDance(game.Board, game.Turn, game.Die1, game.Die2);
    if (!complete) problems.Add("the move is done while a die can still be played");
  }

  // The local mover's turn started from TurnStartBoard, which the undo restores: its own
  // moves only bear off its checkers and hit the other side's to the bar.
  if (!HasSide(game) || !IsLocalToAct(game)) return;
  const int mover = game.Turn;
  const BoardArray& start = game.TurnStartBoard;
  CheckBoard(start, CheckersPerSide(game.Variant), "TurnStartBoard", problems);
  if (game.DiceUsed == 0 && start != game.Board)
    problems.Add("the board differs from TurnStartBoard before any checker has moved");
  const int borneOff = CheckersLeft(start, mover) - CheckersLeft(game.Board, mover);
  if (borneOff < 0 || borneOff > game.DiceUsed)
    problems.Add(SideName(mover) + " went from " + Number(CheckersLeft(start, mover)) + " to " +
                 Number(CheckersLeft(game.Board, mover)) + " checkers while DiceUsed is " +
                 Number(game.DiceUsed));
  if (CheckersLeft(start, -mover) != CheckersLeft(game.Board, -mover))
    problems.Add(SideName(-mover) + " lost checkers in the other side's turn");
  if (PipCount(game.Board, -mover) < PipCount(start, -mover))
    problems.Add(SideName(-mover) + " came closer home in the other side's turn");
  if (moves) {
    long long diceSum = 0;
    for (const WrittenMove& move : *moves) diceSum += move.Die;
    const int travelled = PipCount(start, mover) - PipCount(game.Board, mover);
    // Each move takes the checker at least one pip and at most its die (less only when a
    // higher die bears a checker off).
    if (travelled < game.DiceUsed || travelled > diceSum)
      problems.Add(SideName(mover) + " travelled " + Number(travelled) +
                   " pips with dice adding up to " + Number(diceSum));
  }
}

}  // namespace

std::string CheckRecord(const TGame& game) {
  Problems problems;
  if (game.Turn < -1 || game.Turn > 1)
    problems.Add("Turn " + Number(game.Turn) + " is not a side or 0");
  if (game.State < StateNone || game.State > LastState)
    problems.Add("State " + Number(game.State) + " is not a turn state");
  CheckAlways(game, problems);
  CheckCheckersLeft(game, problems);
  CheckMatch(game, problems);
  CheckPendingDouble(game, problems);
  if (IsTurnInProgress(game.State)) CheckTurn(game, problems);
  return problems.Take();
}

std::string CheckNewGame(const TGame& game) {
  Problems problems;
  CheckAlways(game, problems);
  const int perSide = CheckersPerSide(game.Variant);
  for (int side : {SideWhite, SideBlack})
    if (CheckersLeft(game.Board, side) != perSide)
      problems.Add(SideName(side) + " starts with " + Number(CheckersLeft(game.Board, side)) +
                   " checkers, not " + Number(perSide));
  if (game.Board[WhiteBar] != 0 || game.Board[BlackBar] != 0)
    problems.Add("a checker starts on a bar");
  if (MirrorBoard(game.Board) != game.Board) problems.Add("the two sides do not start alike");
  if (game.Cube != 0) problems.Add("the cube does not start centred");
  if (!game.OpeningRoll) problems.Add("no opening roll ahead");
  if (game.DiceUsed != 0 || !game.TurnMoves.empty())
    problems.Add("dice used before the opening roll");
  if (game.WhiteScore != 0 || game.BlackScore != 0 || game.Crawford)
    problems.Add("a score before the match has begun");
  return problems.Take();
}

}  // namespace backgammon
