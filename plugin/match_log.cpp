#include "plugin/match_log.h"

#include "channel/parse.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_set>
#include <vector>

namespace plugin {
namespace {

using channel::GetField;
using channel::GetFieldUpper;

constexpr std::string_view kLineEnd = "\r\n";

// Appends `token` and the space that follows every token of a log line.
void Token(std::string& line, std::string_view token) {
  line.append(token);
  line += ' ';
}

std::string Pair(std::string_view item, int first, int second) {
  return GetField(item, first) + "/" + GetField(item, second);
}

// A flags text holding "c;" marks a game that does not count.
std::string_view CountsWord(std::string_view flags) {
  return flags.find("c;") == std::string_view::npos ? "True" : "False";
}

std::string BackgammonLine(std::string_view item, std::string_view localName, bool newFormat) {
  const int shift = newFormat ? 1 : 0;
  const std::string score = GetField(item, 9 + shift);
  const std::string flags = GetField(item, 10 + shift);
  // "3-5 7p": the local player's score, the opponent's, then the match length.
  const std::string local = GetField(score, 1, '-');
  const std::string afterDash = GetField(score, 2, '-');
  const std::string opponent = GetField(afterDash, 1, ' ');
  const std::string length = GetField(GetField(afterDash, 2, ' '), 1, 'p');

  const std::string opponentName = GetField(item, 4);
  std::string line;
  Token(line, GetField(item, 3));
  if (channel::UpperAscii(localName) < channel::UpperAscii(opponentName)) {
    Token(line, localName);
    Token(line, opponentName);
    Token(line, local);
    Token(line, opponent);
    Token(line, length);
    Token(line, Pair(item, 5, 6));
    Token(line, Pair(item, 7, 8));
  } else {
    Token(line, opponentName);
    Token(line, localName);
    Token(line, opponent);
    Token(line, local);
    Token(line, length);
    Token(line, Pair(item, 7, 8));
    Token(line, Pair(item, 5, 6));
  }
  Token(line, CountsWord(flags));
  if (newFormat) Token(line, GetFieldUpper(item, 9));
  return line;
}

std::string ChessLine(std::string_view item, std::string_view localName) {
  const bool localIsWhite = GetFieldUpper(item, 4).find('W') != std::string::npos;
  const std::string opponentName = GetField(item, 5);
  std::string line;
  Token(line, GetField(item, 3));
  Token(line, localIsWhite ? std::string(localName) : opponentName);
  Token(line, localIsWhite ? opponentName : std::string(localName));
  Token(line, GetField(item, 10));
  Token(line, ChessResultCode(GetField(item, 12)));
  Token(line, localIsWhite ? Pair(item, 6, 7) : Pair(item, 8, 9));
  Token(line, localIsWhite ? Pair(item, 8, 9) : Pair(item, 6, 7));
  Token(line, CountsWord(GetField(item, 11)));
  return line;
}

// The sort key of a line: its first token as a number, 0 when it is none.
double LineKey(std::string_view line) {
  const std::size_t space = line.find(' ');
  return channel::GetFieldFloat(line.substr(0, space), 1, ' ');
}

// A file that exists but is marked read-only is the player's to keep: renaming a new log over
// it would go around the mark.
bool MarkedReadOnly(std::string_view path) {
  struct stat status {};
  const std::string native = platform::NativePath(path);
  return !native.empty() && ::stat(native.c_str(), &status) == 0 &&
         (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string ChessResultCode(std::string_view resultText) {
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"BLACK RESIGNS", "99-0"}, {"BLACK LOSES ON TIME", "100-0"},
      {"WHITE RESIGNS", "0-99"}, {"WHITE LOSES ON TIME", "0-100"},
      {"MUTUAL", "\xBD-0"},      {"STALEMATE", "\xBD-1"},
      {"REPETITION", "\xBD-2"},  {"50 MOVES", "\xBD-3"},
      {"30 MOVES", "\xBD-3"},    {"NOT ENOUGH", "\xBD-4"},
  };
  const std::string upper = channel::UpperAscii(resultText);
  std::string code = GetField(upper, 1, ' ');
  for (const auto& [words, result] : kCodes)  // a later match overrides an earlier one
    if (upper.find(words) != std::string::npos) code = result;
  return code;
}

std::string MatchLogLine(MatchLogFormat format, std::string_view item, std::string_view localName) {
  switch (format) {
    case MatchLogFormat::BackgammonOld: return BackgammonLine(item, localName, false);
    case MatchLogFormat::BackgammonNew: return BackgammonLine(item, localName, true);
    case MatchLogFormat::Chess: break;
  }
  return ChessLine(item, localName);
}

std::string NormalisedLogLine(MatchLogFormat format, std::string_view line) {
  if (format == MatchLogFormat::Chess) {
    const std::string minutes = GetField(line, 4, ' ');
    const std::string seconds = GetField(line, 5, ' ');
    std::string joined = channel::GetFields(line, 3, ' ') + " " + minutes;
    joined += channel::TextToInt(seconds, 0) != 0 ? "Min+" + seconds + "s/m. " : "Min ";
    return joined + channel::GetFieldRest(line, 6, ' ');
  }
  std::string normalised(line);
  if (GetFieldUpper(line, 2, ' ') > GetFieldUpper(line, 3, ' ')) {
    for (auto [first, second] : {std::pair{2, 3}, std::pair{4, 5}, std::pair{7, 8}}) {
      const std::string a = GetField(normalised, first, ' ');
      const std::string b = GetField(normalised, second, ' ');
      normalised = channel::ReplaceField(normalised, first, b, ' ');
      normalised = channel::ReplaceField(normalised, second, a, ' ');
    }
  }
  return normalised;
}

std::string MergedMatchLog(std::string_view log, MatchLogFormat format, std::string_view localName,
                           std::string_view history) {
  // The lines stay views into the file's bytes; only the new ones are stored apart.
  std::vector<std::string_view> lines;
  while (!log.empty()) {
    const std::size_t end = log.find_first_of("\r\n");
    lines.push_back(log.substr(0, end));
    if (end == std::string_view::npos) break;
    const std::size_t next = log.compare(end, 2, kLineEnd) == 0 ? end + 2 : end + 1;
    log.remove_prefix(next);
  }

  std::unordered_set<std::string_view> present(lines.begin(), lines.end());
  std::deque<std::string> added;  // stable addresses for the views above
  auto add = [&](std::string line) {
    if (present.count(line)) return;
    added.push_back(std::move(line));
    lines.push_back(added.back());
    present.insert(added.back());
  };
  if (history.find('|') != std::string_view::npos) {
    std::vector<std::string_view> items;
    for (std::string_view rest = history;;) {
      const std::size_t bar = rest.find('|');
      items.push_back(rest.substr(0, bar));
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    for (int k = channel::CountFields(history, '|'); k >= 1; --k)
      add(MatchLogLine(format, items[static_cast<std::size_t>(k - 1)], localName));
  } else if (!history.empty()) {
    add(NormalisedLogLine(format, history));
  }

  std::vector<std::pair<double, std::string_view>> keyed;
  keyed.reserve(lines.size());
  std::size_t size = 0;
  for (std::string_view line : lines) {
    keyed.emplace_back(LineKey(line), line);
    size += line.size() + kLineEnd.size();
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string merged;
  merged.reserve(size);
  for (const auto& entry : keyed) (merged += entry.second) += kLineEnd;
  return merged;
}

bool MergeIntoMatchLog(std::string_view path, MatchLogFormat format, std::string_view localName,
                       std::string_view history) {
  if (MarkedReadOnly(path)) return false;
  const std::optional<std::string> old = platform::ReadWholeFile(path);
  return platform::WriteWholeFile(
      path, MergedMatchLog(old ? std::string_view(*old) : std::string_view(), format, localName,
                           history));
}

}  // namespace plugin
