#include "backgammon/transcript.h"

#include "backgammon/game_observers.h"

#include "channel/parse.h"
#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/safe_name.h"
#include "platform/user_locale.h"
#include "plugin/frame.h"
#include "plugin/xstring.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace backgammon {
namespace {

using channel::CountFields;
using channel::GetField;
using channel::GetFieldInt;
using plugin::PadLeft;
using plugin::PadRight;
using plugin::TrimSpaces;

const std::string LineEnd = "\r\n";
// Each half of a match line: the move or cube text, padded so that the other side's
// column starts at the same place on every line.
constexpr int HalfWidth = 28;
// The move number in front of the left half: "  7) ".
constexpr int NumberWidth = 5;
constexpr int LastFileNumber = 1001;

std::string Number(int value) { return std::to_string(value); }

// The folder the transcript files go to, or "" before the host named one (a file then
// would land wherever the process happens to run).
const std::string& GameFolder() { return plugin::Frame().gameFolder; }

// The mirror a resumed game reads back. Named by the server's game number only, so no
// name from the network is part of it.
std::string MirrorPath(const TGame& game) {
  return GameFolder() + "Game " + Number(game.GameId) + ".tmp";
}

// Player names arrive from the network: they go through SafeFileName, so that a name
// like "../../x" stays one file name inside the game folder.
std::string UnlimitedPath(const TGame& game) {
  return GameFolder() +
         platform::SafeFileName(game.WhiteName + " " + game.BlackName + " unlimited") + ".gs";
}

std::string MatchName(const TGame& game) {
  return platform::SafeFileName(
      game.BlackName + " (" + Number(game.BlackScore) + ") " + game.WhiteName + " (" +
      Number(game.WhiteScore) + ") " + Number(game.MatchLength) + " point" +
      (game.MatchLength > 1 ? "s" : "") + " match " + platform::ShortDateText());
}

// The first free numbering of the match name; past 1000 the last one is appended to.
std::string MatchPath(const TGame& game) {
  const std::string base = GameFolder() + MatchName(game);
  if (!platform::FileExists(base + ".mat")) return base + ".mat";
  int k = 2;
  while (k < LastFileNumber && platform::FileExists(base + " #" + Number(k) + ".mat")) ++k;
  return base + " #" + Number(k) + ".mat";
}

// How much of each slot's Transcript its mirror holds, as this plug-in last wrote it, or
// Unknown. While the mirror holds all but the text just added (and nobody else changed its
// length), that text is appended; otherwise the mirror is written anew.
constexpr std::size_t Unknown = static_cast<std::size_t>(-1);
std::array<std::size_t, SlotCount> mirrorLength = [] {
  std::array<std::size_t, SlotCount> lengths;
  lengths.fill(Unknown);
  return lengths;
}();

// A failed write costs only the resume of this game: the transcript in memory is whole and
// the next addition writes the mirror anew.
void WriteMirror(std::int32_t slot, const TGame& game, std::string_view added) {
  if (GameFolder().empty()) return;
  const std::string path = MirrorPath(game);
  const std::size_t before = game.Transcript.size() - added.size();
  std::error_code error;
  const bool inStep = !added.empty() && mirrorLength[slot] == before &&
                      std::filesystem::file_size(platform::NativePath(path), error) == before;
  // Whole appends only: a kill in the middle of a plain one left half a line behind.
  const bool written =
      inStep ? platform::AppendWhole(path, added) : platform::WriteWholeFile(path, game.Transcript);
  mirrorLength[slot] = written ? game.Transcript.size() : Unknown;
}

void DeleteMirror(std::int32_t slot, const TGame& game) {
  mirrorLength[slot] = Unknown;
  if (GameFolder().empty()) return;
  platform::DeleteFileAt(MirrorPath(game));
}

// Lines as a text list reads them: a break is CR LF, CR or LF, and a break at the very
// end starts no further line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// The players line of a match game, with the scores before the game. Two players of the
// same name are told apart by their colours.
std::string PlayersLine(const TGame& game) {
  const bool same = game.WhiteName == game.BlackName;
  const std::string black = same ? "Black" : game.BlackName;
  const std::string white = same ? "White" : game.WhiteName;
  return " " + PadRight(black + " : " + Number(game.BlackScore), 32) + white + " : " +
         Number(game.WhiteScore) + LineEnd;
}

// The X/O line of an unlimited match: White is X, Black is O.
std::string SidesLine(const TGame& game) {
  if (game.WhiteName == game.BlackName) return "Black is X - White is O" + LineEnd;
  return game.WhiteName + " is X - " + game.BlackName + " is O" + LineEnd;
}

std::string UnlimitedScoreLine(const TGame& game) {
  if (game.WhiteName == game.BlackName)
    return "Black-" + Number(game.WhiteScore) + " White-" + Number(game.BlackScore);
  return game.WhiteName + "-" + Number(game.WhiteScore) + " " + game.BlackName + "-" +
         Number(game.BlackScore);
}

// An unlimited move's point, written in Black's numbering.
std::string FromText(int from) {
  if (from == 0 || from == 25) return "bar";
  if (from >= 1 && from <= 24) return Number(from);
  return {};
}

std::string ToText(int to) { return to >= 1 && to <= 24 ? Number(to) : "off"; }

void ResetLine(TGame& game) {
  game.MoveNumber = 1;
  game.LineColumn = 0;
}

}  // namespace

// ---- Writing the transcript ----

void AppendTranscript(std::int32_t slot, std::string_view text) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  game->Transcript += text;
  WriteMirror(slot, *game, text);
  RefreshMoveList(slot);
}

void AddTranscriptMove(std::int32_t slot, std::string_view text, int column) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  const bool unlimited = IsUnlimited(*game);
  std::string entry(text);
  if (CountFields(text, '|') == 2) entry = GetField(text, unlimited ? 2 : 1, '|');
  const bool left = game->Turn * column == -1;

  if (unlimited) {
    const char last = LastMoveMarker(game->Transcript);
    if (left && last == 'O') AppendTranscript(slot, "X: missing move" + LineEnd);
    if (!left && last == 'X') AppendTranscript(slot, "O: missing move" + LineEnd);
    AppendTranscript(slot, (left ? "O: " : "X: ") + entry + LineEnd);
    return;
  }
  const std::string number = PadLeft(Number(game->MoveNumber), 3) + ") ";
  if (left) {
    AppendTranscript(slot, number + PadRight(entry, HalfWidth));
    game->LineColumn = 1;
    return;
  }
  if (game->LineColumn != 1) AppendTranscript(slot, number + std::string(HalfWidth, ' '));
  AppendTranscript(slot, PadRight(entry, HalfWidth) + LineEnd);
  game->LineColumn = 2;
  game->MoveNumber += 1;
}

std::string MoveText(const TGame& game, std::string_view moves) {
  const int a = std::abs(game.Die1);
  const int b = std::abs(game.Die2);
  const int hi = std::max(a, b);
  const int lo = std::min(a, b);
  const bool unlimited = IsUnlimited(game);
  std::string text =
      unlimited ? "(" + Number(hi) + " " + Number(lo) + ")" : Number(hi) + Number(lo) + ":";
  bool any = false;
  for (int k = 1; k <= CountFields(moves, '-'); ++k) {
    const std::string move = GetField(moves, k, '-');
    if (move.empty()) continue;
    const int die = std::abs(GetFieldInt(move, 1, '/'));
    const int point = GetFieldInt(move, 2, '/');
    any = true;
    if (!unlimited) {
      text += " " + Number(point) + "/" + Number(std::max(0, point - die));
    } else if (game.Turn == SideWhite) {
      text += " " + FromText(25 - point) + "-" + ToText(25 - (point - die));
    } else {
      text += " " + FromText(point) + "-" + ToText(std::max(0, point - die));
    }
  }
  if (unlimited && !any) text += " can't move";
  return text;
}

void StartTranscript(std::int32_t slot) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  ResetLine(*game);
  mirrorLength[slot] = Unknown;  // a new game, perhaps another mirror
  if (IsUnlimited(*game)) {
    game->Transcript = "Score is 0-0 in an unlimited match." + LineEnd + SidesLine(*game);
    RefreshMoveList(slot);
    return;
  }
  game->Transcript = Number(game->MatchLength) + " point match" + LineEnd + LineEnd + " Game 1" +
                     LineEnd + PlayersLine(*game);
  AppendTranscript(slot, "");
}

void StartNextGameTranscript(std::int32_t slot) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  ResetLine(*game);
  if (IsUnlimited(*game)) {
    AppendTranscript(slot, "Score is " + Number(game->WhiteScore) + "-" + Number(game->BlackScore) +
                               " in an unlimited match." + LineEnd + SidesLine(*game));
  } else {
    AppendTranscript(slot, LineEnd + LineEnd + " Game " + Number(game->GameNumber) + LineEnd +
                               PlayersLine(*game));
  }
}

void GameResultText(std::int32_t slot, int points, bool matchEnd) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  const bool whiteWon = points > 0;
  if (IsUnlimited(*game)) {
    game->Transcript += (whiteWon ? "X: wins" : "O: wins") + LineEnd +
                        "score in unlimited match: " + UnlimitedScoreLine(*game) + LineEnd +
                        LineEnd;
    FlushUnlimitedGame(slot);
    return;
  }
  const std::string wins = "Wins " + Number(std::abs(points)) + " point";
  if (whiteWon) {
    if (game->LineColumn != 1) AppendTranscript(slot, std::string(NumberWidth + HalfWidth, ' '));
    AppendTranscript(slot, " " + wins);
  } else {
    if (game->LineColumn == 1) AppendTranscript(slot, LineEnd);
    AppendTranscript(slot, "      " + wins);
  }
  if (matchEnd) AppendTranscript(slot, " and the match");
  AppendTranscript(slot, LineEnd);
}

char LastMoveMarker(std::string_view text) {
  if (text.size() < 2) return ' ';
  const std::size_t brk = text.substr(0, text.size() - 2).rfind(LineEnd);
  if (brk == std::string_view::npos) return ' ';
  const std::string_view line = text.substr(brk + LineEnd.size());
  if (line.starts_with("X: (")) return 'X';
  if (line.starts_with("O: (")) return 'O';
  return ' ';
}

// ---- Files ----

void FlushUnlimitedGame(std::int32_t slot) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  // The file holds every game between the two names: a game goes in whole or not at all.
  // When it cannot be written the game stays in the transcript and its mirror, and goes
  // to the file with the next game that can. Without a game folder there is nowhere to
  // keep games, and the match goes on as after a save.
  if (!GameFolder().empty() && !game->Transcript.empty()) {
    if (!platform::AppendWhole(UnlimitedPath(*game), game->Transcript)) {
      RefreshMoveList(slot);
      return;
    }
    DeleteMirror(slot, *game);
  }
  game->Transcript.clear();
  RefreshMoveList(slot);
}

void RefreshMoveList(std::int32_t slot) {
  const TGame* game = GameAt(slot);
  if (game == nullptr) return;
  const bool unlimited = IsUnlimited(*game);
  std::vector<std::string> lines = SplitLines(game->Transcript);
  if (!unlimited) {
    // Only the move lines, the game and player lines and the results are shown, set off
    // from the move numbers; of the blank lines only the lowest stays.
    std::vector<std::string> shown;
    bool blankSeen = false;
    for (std::size_t i = lines.size(); i-- > 0;) {
      std::string& line = lines[i];
      const bool hasParen = line.find(')') != std::string::npos;
      if (TrimSpaces(line).empty()) {
        if (i == 0 || blankSeen) continue;
        blankSeen = true;
      } else if (line[0] != ' ' && !hasParen) {
        continue;
      } else if (!hasParen || line.compare(1, 4, "Game") == 0) {
        line = "    " + line;
      }
      shown.push_back(std::move(line));
    }
    std::reverse(shown.begin(), shown.end());
    lines = std::move(shown);
  }
  TheGameObserver().MoveListChanged(lines, unlimited);
}

void ReloadTranscript(std::int32_t slot) {
  TGame* game = GameAt(slot);
  if (game == nullptr) return;
  mirrorLength[slot] = Unknown;
  game->Transcript.clear();
  std::vector<std::string> lines;
  if (!GameFolder().empty())
    lines = SplitLines(platform::ReadWholeFile(MirrorPath(*game)).value_or(""));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) game->Transcript += LineEnd;
    game->Transcript += lines[i];
  }
  for (const std::string& line : lines) {
    if (line.starts_with(" Game")) {
      game->GameNumber = GetFieldInt(line, 3, ' ');
      ResetLine(*game);
    } else if (line.size() >= 4 && line[3] == ')') {
      game->MoveNumber = GetFieldInt(line.substr(0, 3), 1, ' ', true);
      game->LineColumn = line.size() > 50 ? 2 : 1;
    }
  }
  // Without a mirror there is nothing to continue: the transcript starts afresh.
  if (!game->Transcript.empty()) {
    if (game->LineColumn == 2) {
      game->Transcript += LineEnd;
      game->MoveNumber += 1;
    } else if (game->LineColumn == 0) {
      game->Transcript += LineEnd;
    }
  }
  RefreshMoveList(slot);
}

void SaveTranscript(std::int32_t slot) {
  TGame* game = GameAt(slot);
  if (game == nullptr || Shared().Replaying) return;
  if (IsUnlimited(*game)) {
    FlushUnlimitedGame(slot);
    return;
  }
  if (GameFolder().empty()) return;
  // Beside and renamed: a full or read-only folder leaves an existing file as it was and
  // keeps the mirror, so the match can still be saved.
  if (!platform::AppendWhole(MatchPath(*game), game->Transcript + LineEnd)) return;
  DeleteMirror(slot, *game);
}

}  // namespace backgammon
