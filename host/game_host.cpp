/*
 * Runs one loaded plug-in. Every export call goes through CallFor, which records the call's slot
 * and marks this host as in progress, then carries out the reply through Carry. Carry updates the
 * host's state or routes Send commands to the relay. Commands the plug-in pushes during a call are
 * carried out at once, before that call's reply. Poll, called by tests or by a 50 ms timer, runs
 * the clocks down, answers due action delays and calls CheckTimer. OpenBoard connects the board
 * window's pointer events and repaints to the exports.
 */
#include "host/game_host.h"

#include "host/relay_link.h"

#include "channel/parse.h"
#include "platform/clock.h"
#include "platform/message_queue.h"

#include <algorithm>

namespace host {

GameHost::GameHost(std::string name, RelayLink* relay) : name_(std::move(name)), relay_(relay) {}

// The poll timer stops first so Poll cannot run during teardown. The board is reset before the
// other members are destroyed, while the plug-in and state its hooks reach still exist.
GameHost::~GameHost() {
  RunOnMessageLoop(false);
  if (relay_) relay_->Leave(this);
  board_.reset();
}

bool GameHost::Load(const std::string& pluginPath, std::string* error) {
  plugin_ = PluginInstance::Load(pluginPath, error);
  if (!plugin_) return false;
  // A pushed list is carried out at once, before the export that pushed it returns; it
  // belongs to the slot of the call in progress.
  plugin_->OnPush([this](const std::string& commands) { Apply(activeSlot_, commands); });
  return true;
}

namespace {
// The hosts whose export calls are under way, innermost last.
std::vector<const GameHost*>& CallsInProgress() {
  static std::vector<const GameHost*> calls;
  return calls;
}
}  // namespace

template <typename Call>
void GameHost::CallFor(int slot, Call&& call) {
  // The outer slot is saved and restored because Carry can nest calls. A Question answer is
  // delivered through GameProcess from inside a reply, and the outer call must get its own slot
  // back.
  int outer = activeSlot_;
  activeSlot_ = slot;
  CallsInProgress().push_back(this);
  std::string reply = call();
  CallsInProgress().pop_back();
  // The reply is carried out after this host leaves the in-progress list, and after any commands
  // pushed during the call.
  Apply(slot, reply);
  activeSlot_ = outer;
}

const GameHost* GameHost::InnermostCall() {
  return CallsInProgress().empty() ? nullptr : CallsInProgress().back();
}

void GameHost::InitDLL(const std::string& basePath) {
  // InitDLL and Clear3D belong to no game, so their replies are carried out as slot 1.
  CallFor(1, [&] { return plugin_->InitDLL(basePath); });
}

void GameHost::StartGame(int slot, const std::string& gameNumber, const std::string& gameText,
                         const std::string& resumeText, bool observer) {
  if (relay_) {
    // The relay is joined before Initgame, so Send commands in Initgame's reply can already be
    // routed.
    if (observer) relay_->Observe(this, slot, gameNumber);
    else relay_->Join(this, slot, gameNumber, name_);
  }
  clockSlot_ = slot;
  CallFor(slot, [&] { return plugin_->Initgame(slot, gameText, resumeText); });
}

void GameHost::Deliver(int slot, const std::string& message) {
  // The listener hears each message before the plug-in does.
  if (onMessage_) onMessage_(slot, message);
  CallFor(slot, [&] { return plugin_->GameProcess(slot, message); });
}

void GameHost::Act(int slot, std::int32_t code) {
  CallFor(slot, [&] { return plugin_->Action(slot, code); });
}

void GameHost::MouseDown(int slot, int x, int y, std::uint8_t button) {
  CallFor(slot, [&] { return plugin_->MouseDown(slot, x, y, button); });
}

void GameHost::MouseUp(int slot, int x, int y, std::uint8_t button) {
  CallFor(slot, [&] { return plugin_->MouseUp(slot, x, y, button); });
}

void GameHost::MouseMove(int slot, int x, int y) {
  CallFor(slot, [&] { return plugin_->MouseMove(slot, x, y); });
}

void GameHost::MouseDbl(int slot, int x, int y) {
  CallFor(slot, [&] { return plugin_->MouseDbl(slot, x, y); });
}

void GameHost::Click(int slot, int x, int y) {
  MouseDown(slot, x, y);
  MouseUp(slot, x, y);
}

bool GameHost::ChooseMenu(int slot, const std::string& itemName) {
  auto item = std::find_if(menu_.begin(), menu_.end(),
                           [&](const MenuItem& m) { return m.name == itemName; });
  if (item == menu_.end()) return false;
  std::int32_t code = item->code;
  // With code 7: if the item is shown checked, the call sends -7, otherwise 7. The sign gives the
  // state after the flip.
  if (item->toggle) {
    // The menu shows the state the plug-in last wrote; choosing the item flips it.
    bool checked = controls_.Value("MenuDlg", item->name, "checked") == "1";
    code = checked ? -code : code;
  }
  Act(slot, code);
  return true;
}

void GameHost::Clear3D() {
  CallFor(1, [&] { return plugin_->Clear3D(); });
}

void GameHost::Apply(int slot, const std::string& commandList) {
  for (const Command& command : SplitCommands(commandList)) Carry(slot, command);
}

void GameHost::Carry(int slot, const Command& command) {
  // Every command reaches the journal and the listener before it is carried out, including
  // commands that end in the unknown log.
  journal_.push_back(command.text);
  if (onCommand_) onCommand_(slot, command);
  const std::string& verb = command.verb;
  const auto& f = command.fields;
  // A missing field reads as "", so a "Display" with no field clears the status line.
  auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };

  // An RTTI, Question, ActionDelay or SetTimer with the wrong field count matches no branch and
  // goes to the unknown log.
  if (verb == "RTTI" && f.size() == 4) {
    controls_.Set(f[0], f[1], f[2], f[3]);
  } else if (verb == "Display") {
    status_ = field(0);
  } else if (verb == "Event") {
    events_.push_back(field(0));
  } else if (verb == "Message") {
    messages_.push_back(field(0));
  } else if (verb == "Question" && f.size() == 3) {
    int questionSlot = channel::TextToInt(f[0], slot);
    int number = channel::TextToInt(f[1], 0);
    // Without an answerer the answer is 0. It is delivered at once, so GameProcess runs nested
    // inside this Carry.
    int answer = answerer_ ? answerer_(questionSlot, number, f[2]) : 0;
    Deliver(questionSlot, "Question:" + f[1] + ":" + std::to_string(answer));
  } else if (verb == "ActionDelay" && f.size() >= 3) {
    // A negative delay is clamped to 0, so the next Poll answers it.
    std::uint32_t ms = static_cast<std::uint32_t>(std::max(0, channel::TextToInt(f[1], 0)));
    delays_.push_back({platform::TickCount() + ms, channel::TextToInt(f[0], slot), f[2]});
  } else if (verb == "TimerON") {
    int n = channel::TextToInt(field(0), 0);
    // The clocks are run up to now before switching, so time already spent is charged to the clock
    // that was running. A value other than 1 or 2 stops both clocks.
    RunClocks(platform::TickCount());
    clocks_[0].running = n == 1;
    clocks_[1].running = n == 2;
    clockSlot_ = slot;
    lastCheckTimer_ = platform::TickCount();
  } else if (verb == "SetTimer" && f.size() >= 2) {
    int n = channel::TextToInt(f[0], 0);
    // Any clock number other than 1 or 2 is ignored.
    if (n == 1 || n == 2) clocks_[n - 1].remainingMs = channel::TextToInt(f[1], 0);
  } else if (verb == "Turn") {
    turn_ = field(0) == "on";
  } else if (verb == "MoveHeader") {
    if (field(0) == "End") {
      moves_.EndHeader();
    } else {
      MoveList::Column column{channel::TextToInt(field(0), 0), field(1), field(2), {}};
      if (f.size() > 3) column.extra.assign(f.begin() + 3, f.end());
      moves_.DefineColumn(std::move(column));
    }
  } else if (verb == "StartHistory") {
    moves_.Start();
  } else if (verb == "NewHistory") {
    moves_.NewRow(field(0), channel::GetFieldRest(command.text, 3, ':'));
  } else if (verb == "AddHistory") {
    moves_.AddToRow(channel::GetFieldRest(command.text, 2, ':'));
  } else if (verb == "EndHistory") {
    moves_.End();
  } else if (verb == "Layer") {
    layers_.push_back(field(0) + ":" + field(1));
  } else if (verb == "RefreshImg") {
    ++refreshes_;
  } else if (verb == "Modal") {
    modal_ = field(0) == "On";
  } else if (verb == "Ver") {
    version_ = field(0);
  } else if (verb == "RightClick") {
    rightClick_ = field(0) == "1";
  } else if (verb == "Menu") {
    // If LoadMenu yields nothing, the old menu stays.
    if (auto items = LoadMenu(field(0))) menu_ = std::move(*items);
  } else if (verb == "Send" || verb == "SendG" || verb == "SendW") {
    if (relay_) relay_->Route(this, slot, command);
  } else {
    unknown_.push_back(command.text);
  }
}

void GameHost::RunClocks(std::uint32_t now) {
  // The unsigned subtraction survives a wrap: a last tick of 0xFFFFFF00 and now 0x100 give 512 ms.
  std::uint32_t elapsed = now - lastClockTick_;  // wraps like the tick counter
  lastClockTick_ = now;
  for (Clock& clock : clocks_)
    if (clock.running) clock.remainingMs = std::max<std::int64_t>(0, clock.remainingMs - elapsed);
}

void GameHost::Poll() {
  std::uint32_t now = platform::TickCount();
  RunClocks(now);
  // Delays fire in the order they fall due; answering one may schedule another.
  for (;;) {
    auto due = std::min_element(delays_.begin(), delays_.end(),
                                [&](const PendingDelay& a, const PendingDelay& b) {
                                  // Signed differences keep the order across a tick wrap. An
                                  // overdue delay has a negative difference: due 5 at now 10 gives
                                  // -5.
                                  return static_cast<std::int32_t>(a.dueTick - now) <
                                         static_cast<std::int32_t>(b.dueTick - now);
                                });
    if (due == delays_.end() || static_cast<std::int32_t>(due->dueTick - now) > 0) break;
    // The delay is copied before it is erased, because Deliver may schedule new delays and
    // invalidate iterators. The search is repeated each turn.
    PendingDelay delay = *due;
    delays_.erase(due);
    Deliver(delay.slot, "ActionDelay:" + delay.token);
  }
  bool running = clocks_[0].running || clocks_[1].running;
  // CheckTimer runs at most once per kCheckTimerMs, and only for clockSlot_. TimerON resets
  // lastCheckTimer_, so the first check comes that long after a clock starts.
  if (running && now - lastCheckTimer_ >= kCheckTimerMs) {
    lastCheckTimer_ = now;
    CallFor(clockSlot_, [&] { return plugin_->CheckTimer(clockSlot_); });
  }
}

std::pair<int, int> GameHost::OpenBoard(int width, int height, int boardSlot) {
  boardSlot_ = boardSlot;
  BoardWindow::Hooks hooks;
  hooks.pointer = [this](const platform::PointerEvent& event) { Pointer(event); };
  hooks.painted = [this] { plugin_->Repaint(0); };
  board_ = std::make_unique<BoardWindow>(name_, width, height, std::move(hooks));
  // The size stays 0 by 0 unless Init3D writes it. Init3D does not go through CallFor, so its
  // result is not carried out as a reply.
  std::int32_t size[2] = {0, 0};
  plugin_->Init3D(size, board_->PaintBoxHandle(), board_->ImageHandle());
  return {size[0], size[1]};
}

void GameHost::Pointer(const platform::PointerEvent& event) {
  auto button = static_cast<std::uint8_t>(event.Button);
  // Pointer events always go to the slot OpenBoard was given.
  int slot = boardSlot_;
  switch (event.Action) {
    case platform::PointerAction::Down: MouseDown(slot, event.X, event.Y, button); break;
    case platform::PointerAction::Up: MouseUp(slot, event.X, event.Y, button); break;
    case platform::PointerAction::Move: MouseMove(slot, event.X, event.Y); break;
    case platform::PointerAction::DoubleClick: MouseDbl(slot, event.X, event.Y); break;
    // Any other pointer action is dropped.
    default: break;
  }
}

void GameHost::RunOnMessageLoop(bool on) {
  if (!on) {
    platform::StopTimer(pollTimer_);
    pollTimer_ = 0;
    return;
  }
  // A call while the timer already runs keeps the existing timer instead of starting a second one.
  if (pollTimer_ == 0) pollTimer_ = platform::StartTimer(50, [this] { Poll(); });
}

}  // namespace host
