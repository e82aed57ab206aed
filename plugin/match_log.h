// The match log: one line per finished game in "match.log" in the game folder, largest key
// first, into which the host's finished games are merged.
#pragma once

#include <string>
#include <string_view>

namespace plugin {

// ---- Line formats ----

// How a game becomes a log line. Backgammon has written two: the new one adds the variant
// word and reads the host's items with the variant in field 9; a plug-in switches to it once
// the host has said it speaks the new format.
enum class MatchLogFormat { BackgammonOld, BackgammonNew, Chess };

// The log line of one of the host's ":"-separated game items; every token, the last
// included, is followed by one space. `localName` is the plug-in's user as the host knows it.
std::string MatchLogLine(MatchLogFormat format, std::string_view item, std::string_view localName);

// A line the host handed over already in log form, put in the log's shape: backgammon puts
// the names in order, chess joins its minutes and seconds into one time-control token.
std::string NormalisedLogLine(MatchLogFormat format, std::string_view line);

// The chess result code of a result text: its first word upper-cased, unless it names one of
// the known ends ("white resigns" gives "0-99", "draw by repetition" "\xBD-2").
std::string ChessResultCode(std::string_view resultText);

// ---- Merging ----

// `log` (the file's bytes, lines ended by CR LF, LF or CR) with the lines of `history` added
// where not already present, sorted by key, largest first, each line ended by CR LF.
// `history` is either "|"-separated game items or one line already in log form.
std::string MergedMatchLog(std::string_view log, MatchLogFormat format, std::string_view localName,
                           std::string_view history);

// Merges `history` into the log file at `path`. The merged log is written beside and renamed
// over the old one, so a crash, a kill or a full disk leaves the old or the new log whole; a
// log that cannot be written (a read-only file, a folder we may not write) is left as it was.
// An unreadable log counts as empty. False when nothing was written.
bool MergeIntoMatchLog(std::string_view path, MatchLogFormat format, std::string_view localName,
                       std::string_view history);

}  // namespace plugin
