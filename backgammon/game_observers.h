// GameObserver: the narrow way from the game flow to the dice statistics and the move list.
#pragma once

#include <string>
#include <vector>

namespace backgammon {

// ---- What the flow reports ----

// GameObserver hears what the two record-keeping windows show: every roll the local user
// sees played (not the opening roll, not a replay, not while only watching; own when the
// local user is the one to act), the move lines of a slot's transcript each time it
// changes (whole lines for an unlimited match), and the end of a match, which closes the
// move list. The defaults do nothing, so the flow runs
// and is tested without windows; the plug-in installs its windows, tests a recorder.
class GameObserver {
 public:
  virtual ~GameObserver() = default;

  virtual void RecordRoll(int a, int b, bool own) { (void)a, (void)b, (void)own; }
  virtual void MoveListChanged(const std::vector<std::string>& lines, bool unlimited) {
    (void)lines, (void)unlimited;
  }
  virtual void MatchEnded() {}
};

// ---- The observer in use ----

// The observer the flow reports to: the do-nothing one until SetGameObserver installs
// another.
GameObserver& TheGameObserver();
// Installs an observer (not owned; it must outlive its use); nullptr goes back to the default.
void SetGameObserver(GameObserver* observer);

}  // namespace backgammon
