#include "plugin/match_log.h"

#include "channel/parse.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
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

// The sort key of a line: its first token as a number, 0 when it is none. Keys are nearly
// always plain numbers, read here without a copy; any other token takes the field reader's
// way (decimal comma, sign, blanks).
double LineKey(std::string_view line) {
  const std::string_view token = line.substr(0, line.find(' '));
  double value = 0;
  const char* end = token.data() + token.size();
  auto [at, error] = std::from_chars(token.data(), end, value);
  if (error == std::errc() && at == end && std::isfinite(value)) return value;
  return channel::GetFieldFloat(token, 1, ' ');
}

// The log lines of a history: the items of a "|"-separated list from the last to the first,
// or the one line already in log form.
std::vector<std::string> NewLines(MatchLogFormat format, std::string_view localName,
                                  std::string_view history) {
  std::vector<std::string> lines;
  if (history.find('|') != std::string_view::npos) {
    std::vector<std::string_view> items;
    for (std::string_view rest = history;;) {
      const std::size_t bar = rest.find('|');
      items.push_back(rest.substr(0, bar));
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    for (int k = channel::CountFields(history, '|'); k >= 1; --k)
      lines.push_back(MatchLogLine(format, items[static_cast<std::size_t>(k - 1)], localName));
  } else if (!history.empty()) {
    lines.push_back(NormalisedLogLine(format, history));
  }
  return lines;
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
  using Keyed = std::pair<double, std::string_view>;
  auto largerKey = [](const Keyed& a, const Keyed& b) { return a.first > b.first; };

  // The new games, each once.
  const std::vector<std::string> added = NewLines(format, localName, history);
  std::vector<std::string_view> fresh;
  for (const std::string& line : added)
    if (std::find(fresh.begin(), fresh.end(), line) == fresh.end()) fresh.push_back(line);

  // The log's lines, as views into the file's bytes with their keys, in one pass. Lines end
  // with CR LF, LF or a lone CR; the next of each is remembered, so the walk stays one pass
  // whichever a file uses. New games the log already holds are dropped on the way.
  std::vector<Keyed> keyed;
  keyed.reserve(log.size() / 48 + fresh.size() + 1);
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t nextLf = log.find('\n'), nextCr = log.find('\r');
  bool sorted = true, crLfOnly = true;
  std::size_t size = 0;
  for (std::size_t at = 0; at < log.size();) {
    if (nextLf != kNone && nextLf < at) nextLf = log.find('\n', at);
    if (nextCr != kNone && nextCr < at) nextCr = log.find('\r', at);
    const std::size_t end = std::min(nextLf, nextCr);
    const std::string_view line = log.substr(at, end == kNone ? kNone : end - at);
    const Keyed entry{LineKey(line), line};
    if (!keyed.empty() && largerKey(entry, keyed.back())) sorted = false;
    keyed.push_back(entry);
    size += line.size() + kLineEnd.size();
    if (!fresh.empty()) std::erase(fresh, line);
    const bool crLf = end != kNone && end == nextCr && nextLf == end + 1;
    crLfOnly = crLfOnly && crLf;
    if (end == kNone) break;
    at = end + (crLf ? 2 : 1);
  }

  std::vector<Keyed> insert;
  for (std::string_view line : fresh) {
    insert.emplace_back(LineKey(line), line);
    size += line.size() + kLineEnd.size();
  }
  std::stable_sort(insert.begin(), insert.end(), largerKey);

  std::string merged;
  merged.reserve(size);
  if (sorted && crLfOnly) {
    // A log we wrote: its bytes stay as they are, and each new game goes in after the lines
    // of its key, where a stable sort of the whole would put it too.
    std::size_t copied = 0;
    auto from = keyed.begin();
    for (const Keyed& entry : insert) {
      from = std::upper_bound(from, keyed.end(), entry, largerKey);
      const std::size_t offset = from == keyed.end()
                                     ? log.size()
                                     : static_cast<std::size_t>(from->second.data() - log.data());
      merged.append(log.substr(copied, offset - copied));
      (merged += entry.second) += kLineEnd;
      copied = offset;
    }
    merged.append(log.substr(copied));
    return merged;
  }
  keyed.insert(keyed.end(), insert.begin(), insert.end());
  if (!sorted) std::stable_sort(keyed.begin(), keyed.end(), largerKey);
  else
    std::inplace_merge(keyed.begin(), keyed.end() - static_cast<std::ptrdiff_t>(insert.size()),
                       keyed.end(), largerKey);
  for (const Keyed& entry : keyed) (merged += entry.second) += kLineEnd;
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
