#include "host/chess_soak.h"

#include "host/chess_auto_player.h"
#include "host/plugin_instance.h"
#include "host/screenshot.h"
#include "host/virtual_clock_scope.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>

namespace host {

namespace {

// The table of game `seed`: who confirms, how the board is drawn, who watches, the clocks.
ChessTableOptions RandomTable(const SoakOptions& options, std::uint32_t seed,
                              const std::string& folder) {
  ChessTableOptions table;
  table.pluginPath = options.PluginPath;
  table.folder = folder;
  table.confirm = seed % 3 == 0;
  table.max = seed % 4 == 1;
  table.observer = seed % 5 == 2;
  table.minutes = 1 + static_cast<int>(seed % 5);
  table.seconds = static_cast<int>(seed / 5 % 4);
  table.network = options.Network;
  return table;
}

// A text of the plug-in's as a terminal shows it: the host's piece tokens ("@chess\N;") as
// their letters and the one-byte half of a drawn result as "1/2".
std::string Printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i).starts_with("@chess\\") && i + 8 < text.size() && text[i + 8] == ';') {
      out += text[i + 7];
      i += 8;
    } else if (static_cast<unsigned char>(text[i]) == 0xBD) {
      out += "1/2";
    } else {
      out += text[i];
    }
  }
  return out;
}

// A random game as PlayRandomGame plays it, where in every fourth game the side to move now
// and then resigns or offers a draw before its move and the other side accepts or refuses at
// random. The offers draw from a generator of their own, so the moves of a game without one
// are those PlayRandomGame plays for the seed.
ChessGameRun PlaySoakGame(ChessTable& table, std::uint32_t seed, int maxPlies, int& offers) {
  if (seed % 4 != 3) return PlayRandomGame(table, seed, maxPlies);
  std::mt19937 random(seed);
  std::mt19937 offerRandom(seed * 7919u + 1);
  for (ChessSeat* seat : {&table.White(), &table.Black()}) {
    // The player's own question ("Do you want to resign?") is confirmed; the opponent's
    // resignation is accepted or refused at random.
    seat->player->AnswerBoxes([&offerRandom](const std::string& text) {
      return text.starts_with("Do you want") ? 1 : 1 + static_cast<int>(offerRandom() % 2);
    });
    seat->player->AnswerQuestions(
        [&offerRandom](int, const std::string&) { return static_cast<int>(offerRandom() % 2); });
  }
  ChessGameRun run;
  const int offersBefore = offers;
  while ((run.plies = table.White().player->Shadow().PlyCount) < maxPlies) {
    // One offer a game: the automatic player does not yet answer a second confirmation
    // that follows the first at once.
    if (offers == offersBefore && offerRandom() % 100 < 2) {
      ++offers;
      table.ToMove().host->Act(1, offerRandom() % 2 ? 6 : 3);
      if (!table.Settle()) {
        run.problem = "the game does not settle after an offer";
        break;
      }
      if (!table.Results().empty()) {
        run.result = table.Results().front();
        break;
      }
    }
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
  for (ChessSeat* seat : {&table.White(), &table.Black()}) {
    seat->player->AnswerBoxes(nullptr);
    seat->player->AnswerQuestions(nullptr);
  }
  return run;
}

}  // namespace

SoakSummary RunChessSoak(const SoakOptions& options, std::FILE* out) {
  VirtualClockScope clock(100000);
  SoakSummary summary;
  ResetExportTimings();
  long offersMade = 0;
  // The players' PGN files go into a folder of the run's own, removed at the end.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("gamehost-chess-soak-" + std::to_string(::getpid()));
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  for (int k = 0; k < options.Matches; ++k) {
    const std::uint32_t seed = options.Seed + static_cast<std::uint32_t>(k);
    const auto start = std::chrono::steady_clock::now();
    ChessGameRun run;
    int messages = 0, lost = 0, offers = 0;
    // A network outlives the tables and counts all their messages.
    const int deliveredBefore = options.Network ? options.Network->DeliveredCount() : 0;
    {
      ChessTable table;
      std::string error;
      if (!table.Open(RandomTable(options, seed, folder.string() + "/"), &error)) {
        std::fprintf(out, "gamehost: %s\n", error.c_str());
        break;
      }
      run = PlaySoakGame(table, seed, 400, offers);
      table.Settle();
      messages = table.Pump().DeliveredCount() - deliveredBefore;
      lost = table.Pump().PendingCount();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++summary.Matches;
    ++summary.Games;
    if (!run.result.empty()) ++summary.Finished;
    if (!run.problem.empty()) ++summary.Desyncs;
    summary.LostMessages += lost;
    offersMade += offers;
    summary.Messages += messages;
    summary.TotalMs += ms;
    summary.MaxMs = std::max(summary.MaxMs, ms);
    if (options.Verbose || !run.problem.empty() || lost != 0)
      std::fprintf(
          out, "game %d (seed %u): %d plies, result %s, messages %d, lost %d, %.1f ms%s%s\n", k + 1,
          seed, run.plies, run.result.empty() ? "none" : Printable(run.result).c_str(), messages,
          lost, ms, run.problem.empty() ? "" : ": ", run.problem.c_str());
    if (k == 99) PrintPeakResident(out, summary.Matches, "games");
    if (k % 100 == 99) {
      std::fprintf(out, "soak: %d games so far, %d desyncs\n", summary.Matches, summary.Desyncs);
      std::fflush(out);
    }
  }
  std::filesystem::remove_all(folder, ignored);
  std::fprintf(
      out,
      "soak: %d chess games (%d with a result, %ld messages), %d desyncs, %d lost "
      "messages, %ld resignations and draw offers; %.1f ms per game, %.1f ms the longest\n",
      summary.Matches, summary.Finished, summary.Messages, summary.Desyncs, summary.LostMessages,
      offersMade, summary.Matches ? summary.TotalMs / summary.Matches : 0.0, summary.MaxMs);
  PrintPeakResident(out, summary.Matches, "games");
  PrintExportTimings(out);
  return summary;
}

std::vector<std::string> RunDemoChessGame(const std::string& pluginPath,
                                          const std::string& outFolder, std::FILE* out) {
  VirtualClockScope clock(100000);
  std::vector<std::string> written;
  ChessTableOptions options;
  options.pluginPath = pluginPath;
  options.folder = outFolder + "/";
  options.minutes = 3;
  options.seconds = 2;
  ChessTable table;
  std::string error;
  if (!table.Open(options, &error)) {
    std::fprintf(out, "gamehost: %s\n", error.c_str());
    return written;
  }
  std::fprintf(out, "demo: Alice (White) against Bob (Black), 3 minutes and 2 seconds a move\n");
  const ChessGameRun run = PlayRandomGame(table, 2027, 400);
  table.Settle();
  for (const MoveList::Row& row : table.White().host->Moves().Rows())
    std::fprintf(out, "  %s %s %s\n", row.number.c_str(), Printable(row.white).c_str(),
                 Printable(row.black).c_str());
  std::fprintf(out, "demo: %s after %d plies%s%s\n",
               run.result.empty() ? "no result" : ("result " + Printable(run.result)).c_str(),
               run.plies, run.problem.empty() ? "" : ": ", run.problem.c_str());
  const std::string shot = outFolder + "/chess-final.png";
  if (SaveWindowShot(table.White().host->Board()->Form(), shot)) written.push_back(shot);
  for (ChessSeat* seat : {&table.White(), &table.Black()}) {
    seat->host->Plugin().SaveGame(seat->slot, "");
    if (std::filesystem::exists(seat->pgnFile)) written.push_back(seat->pgnFile);
  }
  return written;
}

}  // namespace host
