#include "host/match_runner.h"

#include "channel/parse.h"
#include "platform/ascii.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/message_queue.h"
#include "platform/registry.h"

#include "channel/random.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace host {
namespace {

// The registry base path a game site hands its plug-ins; its third field names the site.
constexpr const char* kBasePath = "Software\\GameHost\\Reference";

bool IsUnlimited(int matchLength) { return matchLength > 10000; }

}  // namespace

void LinkHostFolder(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(to, error);
  for (const auto& entry : fs::directory_iterator(from, error)) {
    const fs::path target = fs::path(to) / entry.path().filename();
    if (platform::SameIgnoringCase(entry.path().filename().string(), "backgammon")) {
      fs::create_directories(target, error);
      for (const auto& file : fs::directory_iterator(entry.path(), error)) {
        const std::string ext = file.path().extension().string();
        if (ext == ".mat" || ext == ".tmp" || ext == ".gs") continue;
        if (!fs::exists(fs::symlink_status(target / file.path().filename())))
          fs::create_symlink(fs::absolute(file.path()), target / file.path().filename(), error);
      }
    } else if (!fs::exists(fs::symlink_status(target))) {
      fs::create_symlink(fs::absolute(entry.path()), target, error);
    }
  }
}

std::string StartText(const MatchSetup& setup, int player) {
  // Both players get the same text but for the side it is seen from and their own name:
  // the second player's plug-in holds the game mirrored, and both write the same
  // positions.
  const int firstSide = player == 0 ? setup.FirstSide : -setup.FirstSide;
  const std::string options =
      std::to_string(setup.Variant * 1000 + (setup.Jacoby ? 1 : 0) + (setup.Beaver ? 2 : 0));
  // A resumed game names the game one field earlier; its options come from the position.
  const bool resumed = !setup.Resume[player].empty();
  return setup.Names[0] + ":" + setup.Names[1] + ":" + std::to_string(setup.MatchLength) + ":" +
         std::to_string(setup.DiceSeed) + ":" + std::to_string(firstSide) +
         ":0:0:" + (resumed ? setup.GameNumber + ":" + options : options + ":" + setup.GameNumber) +
         ":" + setup.Names[player];
}

MatchRunner::MatchRunner(const std::string& pluginPath, MatchSetup setup,
                         std::array<AutoPolicy, 2> policies, std::uint32_t seed)
    : setup_(std::move(setup)), timing_(seed * 2246822519u + 3) {
  const std::string installation = platform::HostFolder();
  if (setup_.Network) pump_ = setup_.Network;
  deliveredBefore_ = pump_->DeliveredCount();
  recordBefore_ = pump_->ServerRecord().size();
  pump_->DeliverFromMessageLoop(setup_.DeliverFromLoop);
  for (int i = 0; i < 2; ++i) {
    folders_[i] = installation;
    if (!setup_.PlayerFolders.empty()) {
      folders_[i] = setup_.PlayerFolders + "/player" + std::to_string(i + 1) + "/";
      LinkHostFolder(installation, folders_[i]);
    }
    hosts_[i] = std::make_unique<GameHost>(setup_.Names[i], pump_->LinkFor(setup_.Names[i]));
    std::string error;
    // A plug-in takes its host folder when it is loaded.
    platform::SetHostFolder(folders_[i]);
    const bool loaded = hosts_[i]->Load(pluginPath, &error);
    platform::SetHostFolder(installation);
    if (!loaded) {
      error_ = error;
      return;
    }
    // The plug-in reads its settings when it starts: the player's own for this copy.
    const int invert = setup_.InvertBoard[i] ? -1 : 1;
    platform::RegistryWrite(std::string(kBasePath) + "\\Backgammon\\Options", "InvertBoard",
                            std::to_string(invert));
    hosts_[i]->InitDLL(kBasePath);
    auto [width, height] = hosts_[i]->OpenBoard(setup_.BoardWidth, setup_.BoardHeight, kSlot);
    players_[i] = std::make_unique<AutoPlayer>(*hosts_[i], kSlot, std::move(policies[i]),
                                               seed * 2 + static_cast<std::uint32_t>(i));
    const int firstSide = i == 0 ? setup_.FirstSide : -setup_.FirstSide;
    players_[i]->Begin(firstSide, i == 0, BoardLayout::ForImage(width, height, invert));
  }
  for (int i = 0; i < 2; ++i) {
    GameHost& host = *hosts_[i];
    host.StartGame(kSlot, setup_.GameNumber, StartText(setup_, i), setup_.Resume[i]);
    // The switches each player wants: Confirm and AutoMove are settings the buttons and the
    // menu toggle; AutoRoll lasts one game (the runner presses it again after each).
    host.Act(kSlot, setup_.Confirm[i] ? 15 : -15);
    if ((host.Controls().Value("MenuDlg", "M27", "checked") == "1") != setup_.AutoMove[i])
      host.Act(kSlot, 51);
    if (setup_.AutoRoll[i]) host.Act(kSlot, 16);
  }
  if (setup_.Observer && setup_.Resume[0].empty()) {
    observer_ = std::make_unique<GameHost>("Eve", pump_->LinkFor("Eve"));
    const std::string folder =
        setup_.PlayerFolders.empty() ? installation : setup_.PlayerFolders + "/observer/";
    if (folder != installation) LinkHostFolder(installation, folder);
    std::string error;
    platform::SetHostFolder(folder);
    const bool loaded = observer_->Load(pluginPath, &error);
    platform::SetHostFolder(installation);
    if (!loaded) {
      error_ = error;
      return;
    }
    observer_->InitDLL(kBasePath);
    // The players' game as the first one sees it, with a name of neither.
    std::string text = StartText(setup_, 0);
    text = text.substr(0, text.rfind(':') + 1) + "Eve";
    observer_->StartGame(kSlot, setup_.GameNumber, text, "", /*observer=*/true);
  }
}

MatchRunner::~MatchRunner() {
  if (pokeTimer_) platform::StopTimer(pokeTimer_);
  // A player exists only beside a plug-in that loaded.
  for (int i = 0; i < 2; ++i)
    if (players_[i]) hosts_[i]->Clear3D();
  if (observer_ && error_.empty()) observer_->Clear3D();
  for (auto& player : players_) player.reset();
}

bool MatchRunner::Ready(std::string* error) const {
  if (error) *error = error_;
  return error_.empty();
}

bool MatchRunner::MatchOver() const {
  const std::vector<std::string>& records = pump_->ServerRecord();
  for (std::size_t i = recordBefore_; i < records.size(); ++i) {
    // A game stopped by agreement: an abandon or a draw accepted ("Send:Win:" game, code).
    if (records[i].rfind("Send:Win:", 0) == 0 && channel::CountFields(records[i], ':') == 4)
      return true;
  }
  for (const auto& player : players_) {
    const TurnInfo& info = player->Info();
    if (IsUnlimited(setup_.MatchLength)) {
      if (player->GamesFinished() < setup_.MaxGames) return false;
    } else if (std::max(info.OwnScore, info.OtherScore) < setup_.MatchLength) {
      return false;
    }
  }
  return true;
}

std::uint32_t MatchRunner::Draw(std::uint32_t range) { return channel::LcgStep(timing_, range); }

void MatchRunner::Poke() {
  for (auto& host : hosts_) {
    if (!host->ModalOpen() || Draw(100) >= static_cast<std::uint32_t>(setup_.PokePercent)) continue;
    // Anywhere on the board, as a person clicking beside the question would.
    const int x = static_cast<int>(Draw(static_cast<std::uint32_t>(setup_.BoardWidth)));
    const int y = static_cast<int>(Draw(static_cast<std::uint32_t>(setup_.BoardHeight)));
    ++pokes_;
    switch (Draw(3)) {
      case 0: host->MouseMove(kSlot, x, y); break;
      case 1: host->Click(kSlot, x, y); break;
      default:
        host->MouseDown(kSlot, x, y, 1);
        host->MouseUp(kSlot, x, y, 1);
        break;
    }
  }
}

bool MatchRunner::Round() {
  std::array<int, 2> gamesBefore = {players_[0]->GamesFinished(), players_[1]->GamesFinished()};
  if (setup_.PokePercent > 0 && !pokeTimer_)
    pokeTimer_ = platform::StartTimer(3, [this] { Poke(); });
  const int burst = 1 + static_cast<int>(Draw(static_cast<std::uint32_t>(setup_.Burst)));
  const bool hold = static_cast<int>(Draw(100)) < setup_.HoldPercent;
  bool progressed = !hold && pump_->Deliver(burst) > 0;
  if (!progressed)
    for (auto& player : players_) progressed = player->Step() || progressed;
  if (!progressed && hold) progressed = pump_->Deliver(burst) > 0;
  for (int i = 0; i < 2; ++i) {
    // AutoRoll lasts one game; a player who wants it presses the button again.
    if (setup_.AutoRoll[i] && players_[i]->GamesFinished() != gamesBefore[i])
      hosts_[i]->Act(kSlot, 16);
  }
  if (progressed) return true;
  // Nothing to do now: move the clock to the first action delay that falls due.
  std::uint32_t wait = std::numeric_limits<std::uint32_t>::max();
  const std::uint32_t now = platform::TickCount();
  for (auto& host : hosts_)
    for (const auto& delay : host->PendingDelays())
      wait = std::min(wait, static_cast<std::uint32_t>(std::max<std::int32_t>(
                                0, static_cast<std::int32_t>(delay.dueTick - now))));
  if (wait == std::numeric_limits<std::uint32_t>::max()) return platform::ProcessPendingMessages();
  platform::AdvanceVirtualClock(wait);
  for (auto& host : hosts_) host->Poll();
  return true;
}

void MatchRunner::CountDesyncs(MatchResult& result) const {
  for (const GameHost* host : {hosts_[0].get(), hosts_[1].get(), observer_.get()})
    if (host)
      for (const std::string& message : host->Messages())
        if (message.find("synchronization") != std::string::npos) ++result.Desyncs;
  // What each side told the server at the start and end of every game: the same positions
  // and, by name, the same scores.
  const auto& a0 = players_[0]->Reported();
  const auto& b0 = players_[1]->Reported();
  for (std::size_t i = 0; i < std::min(a0.size(), b0.size()); ++i)
    if (a0[i] != b0[i]) ++result.Desyncs;
  if (a0.size() != b0.size()) ++result.Desyncs;
  const TurnInfo& a = players_[0]->Info();
  const TurnInfo& b = players_[1]->Info();
  if (a.OwnScore != b.OtherScore || a.OtherScore != b.OwnScore) ++result.Desyncs;
}

MatchResult MatchRunner::Play() {
  MatchResult result;
  if (!error_.empty()) {
    result.Failure = error_;
    return result;
  }
  while (!MatchOver() && result.Steps < setup_.MaxSteps) {
    ++result.Steps;
    const bool progressed = Round();
    if (!progressed) {
      // Where each side stood, for the person reading the report.
      result.Failure = "stalled";
      for (int i = 0; i < 2; ++i)
        result.Failure += std::string(i ? "; " : " (") + setup_.Names[i] + ": \"" +
                          hosts_[i]->StatusLine() + "\"" + (hosts_[i]->MyTurn() ? " to act" : "") +
                          (hosts_[i]->ModalOpen() ? ", modal" : "");
      result.Failure += ")";
      break;
    }
    if (!hosts_[0]->Messages().empty() || !hosts_[1]->Messages().empty() ||
        (observer_ && !observer_->Messages().empty())) {
      result.Failure = "stopped with a message";
      break;
    }
  }
  if (result.Steps >= setup_.MaxSteps) result.Failure = "out of steps";
  result.Finished = MatchOver();
  // What is still on its way (the last move to the observer) arrives; what cannot is lost.
  pump_->Deliver(1000);
  result.Games = std::max(players_[0]->GamesFinished(), players_[1]->GamesFinished());
  result.Scores = {players_[0]->Info().OwnScore, players_[1]->Info().OwnScore};
  result.Messages = pump_->DeliveredCount() - deliveredBefore_;
  result.LostMessages = pump_->PendingCount();
  result.Stuck = players_[0]->StuckSteps() + players_[1]->StuckSteps();
  result.Pokes = pokes_;
  CountDesyncs(result);
  return result;
}

}  // namespace host
