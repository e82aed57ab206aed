#include "host/serve/player_process.h"

#include "host/game_host.h"
#include "host/serve/ansi_text.h"
#include "host/serve/frame.h"
#include "host/serve/player_link.h"
#include "host/serve/test_hints.h"

#include "channel/parse.h"

#include "platform/compositor.h"
#include "platform/host_folder.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "toolkit/png_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace host::serve {
namespace {

using nlohmann::json;

// The registry base path a game site hands its plug-ins; its third field names the site.
constexpr const char* kBasePath = "Software\\GameHost\\Reference";
// How often the page hears what changed: the screen, the controls, the clocks.
constexpr std::uint32_t kFlushMs = 50;
// The slot every game of a player process is played in: one game at a time.
constexpr int kSlot = 1;

// The smallest rectangle holding every pixel where the two pictures differ; empty when none.
platform::Rect ChangedArea(const platform::Bitmap& before, const platform::Bitmap& now) {
  if (before.Width() != now.Width() || before.Height() != now.Height() ||
      before.BytesPerPixel() != now.BytesPerPixel())
    return {0, 0, now.Width(), now.Height()};
  const int bytes = now.BytesPerPixel();
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = 0; y < now.Height(); ++y) {
    const std::uint8_t* a = before.Row(y);
    const std::uint8_t* b = now.Row(y);
    if (std::memcmp(a, b, static_cast<std::size_t>(now.Width() * bytes)) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    for (int x = 0; x < now.Width(); ++x)
      if (std::memcmp(a + x * bytes, b + x * bytes, static_cast<std::size_t>(bytes)) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  }
  if (right < 0) return {};
  return {left, top, right + 1, bottom + 1};
}

platform::Bitmap Crop(const platform::Bitmap& picture, const platform::Rect& area) {
  platform::Bitmap part(area.Width(), area.Height());
  const int bytes = picture.BytesPerPixel();
  for (int y = 0; y < area.Height(); ++y)
    std::memcpy(part.Row(y), picture.Row(area.Top + y) + area.Left * bytes,
                static_cast<std::size_t>(area.Width() * bytes));
  return part;
}

platform::PointerAction PointerActionOf(const std::string& name, bool* known) {
  *known = true;
  if (name == "down") return platform::PointerAction::Down;
  if (name == "up") return platform::PointerAction::Up;
  if (name == "move") return platform::PointerAction::Move;
  if (name == "dbl") return platform::PointerAction::DoubleClick;
  *known = false;
  return platform::PointerAction::Move;
}

// PlayerProcess is the host of one player: the GameHost with its plug-in, the link to the
// server, and what the page is shown of it.
class PlayerProcess {
 public:
  explicit PlayerProcess(const PlayerOptions& options) : options_(options) {}
  int Run();

 private:
  void Write(const std::string& bytes);
  void Send(const json& message) { Write(EncodeFrame(kJsonFrame, message.dump())); }
  void Wait(std::uint32_t timeoutMs);
  void Handle(const Frame& frame);
  bool EnsureHost(const std::string& game);
  void InvitationForm(const json& message);
  void SendInvitation(const json& message);
  void Invited(const json& message);
  void Start(const json& message);
  void Flush();
  bool FlushScreen();
  json State() const;
  json Clocks() const;
  int Ask(const std::string& text);

  PlayerOptions options_;
  std::unique_ptr<RelayLink> link_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<TestHints> hints_;
  std::string game_;
  std::string gameNumber_;
  bool observer_ = false;
  FrameReader reader_;
  bool closed_ = false;
  platform::Bitmap shown_;
  std::string lastState_, lastClocks_;
  int questionSerial_ = 0;
  std::map<int, int> answers_;
  std::vector<json> pendingHints_;
  std::string inviteRecord_;  // the invitation the dialog shows
  int stableFlushes_ = 0;
};

void PlayerProcess::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !closed_) {
    const ssize_t n = ::write(options_.Fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) closed_ = true;
    else done += static_cast<std::size_t>(n);
  }
}

// The loop's idle wait: the server's messages are this host's outside events.
void PlayerProcess::Wait(std::uint32_t timeoutMs) {
  pollfd watched{options_.Fd, POLLIN, 0};
  const int timeout = timeoutMs == platform::kWaitForever
                          ? -1
                          : static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT_MAX));
  if (::poll(&watched, 1, timeout) <= 0) return;
  char buffer[65536];
  const ssize_t n = ::read(options_.Fd, buffer, sizeof buffer);
  if (n <= 0) {
    if (n < 0 && errno == EINTR) return;
    // The server is gone, so is the player: nothing can reach this host any more, and a
    // dialog's nested loop would wait for ever.
    std::_Exit(0);
  }
  reader_.Feed(buffer, static_cast<std::size_t>(n));
  while (auto frame = reader_.Next()) platform::Post([this, f = std::move(*frame)] { Handle(f); });
  if (reader_.Broken()) std::_Exit(1);
}

int PlayerProcess::Run() {
  std::signal(SIGPIPE, SIG_IGN);
  platform::SetHostFolder(options_.Folder);
  platform::SetRegistryFile(options_.Folder + "settings.reg");
  platform::SetScreenMetrics({kScreenWidth, kScreenHeight, 24});
  platform::SetSoundDeviceEnabled(false);
  platform::SetSoundObserver([this](const platform::SoundRequest& request) {
    // The page fetches the file from this host's folder through the server.
    std::string file = request.file;
    std::replace(file.begin(), file.end(), '\\', '/');
    if (file.starts_with(options_.Folder)) file.erase(0, options_.Folder.size());
    Send({{"t", "sound"}, {"file", AnsiToUtf8(file)}});
  });
  link_ = MakePlayerLink([this](const std::string& text) { Write(EncodeFrame(kJsonFrame, text)); });
  platform::SetIdleWait([this](std::uint32_t timeoutMs) { Wait(timeoutMs); });
  const platform::TimerId flush = platform::StartTimer(kFlushMs, [this] { Flush(); });
  Send({{"t", "ready"}});
  platform::RunUntil([this] { return closed_; });
  platform::StopTimer(flush);
  if (host_) host_->Clear3D();
  hints_.reset();
  host_.reset();
  platform::SetIdleWait(nullptr);
  return 0;
}

void PlayerProcess::Handle(const Frame& frame) {
  if (frame.Kind != kJsonFrame) return;
  const json message = json::parse(frame.Payload, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object() || !message.contains("t") || !message["t"].is_string()) return;
  const std::string type = message["t"];
  // The server checked every field a page sent; what it composed itself is well formed.
  if (type == "start") {
    Start(message);
  } else if (type == "repaint") {
    shown_.Clear();
    lastState_.clear();
    lastClocks_.clear();
  } else if (type == "invform") {
    InvitationForm(message);
  } else if (type == "invsend") {
    SendInvitation(message);
  } else if (type == "invited") {
    Invited(message);
  } else if (type == "quit") {
    closed_ = true;
  } else if (type == "answer") {
    answers_[message.value("id", 0)] = message.value("yes", false) ? 1 : 0;
  } else if (type == "pointer") {
    bool known = false;
    const auto action = PointerActionOf(message.value("a", ""), &known);
    const auto button =
        message.value("b", 0) == 1 ? platform::MouseButton::Right : platform::MouseButton::Left;
    if (known)
      platform::InjectPointer(action, message.value("x", 0), message.value("y", 0), button);
  } else if (type == "key") {
    platform::InjectKeyStroke(message.value("key", 0), 0,
                              static_cast<char>(message.value("char", 0)));
  } else if (type == "text") {
    platform::InjectText(Utf8ToAnsi(message.value("text", "")));
  } else if (!host_) {
    return;
  } else if (type == "deliver") {
    host_->Deliver(message.value("slot", kSlot), Utf8ToAnsi(message.value("text", "")));
  } else if (type == "act") {
    host_->Act(kSlot, message.value("code", 0));
  } else if (type == "menu") {
    host_->ChooseMenu(kSlot, message.value("name", ""));
  } else if (type == "addhist") {
    host_->Plugin().AddHist(options_.Name, Utf8ToAnsi(message.value("history", "")));
  } else if (type == "save") {
    host_->Plugin().SaveGame(kSlot, "");
    Send({{"t", "saved"}});
  } else if (type == "hint" && hints_) {
    // Answered once the screen has settled (flushes without a change), as a person looks
    // before the next press: a press during a checker's slide or a dice roll would be lost.
    pendingHints_.push_back(message);
  }
}

// The host with the plug-in of `game` loaded, its board open; false when it cannot load.
bool PlayerProcess::EnsureHost(const std::string& game) {
  if (game != "backgammon" && game != "chess") return false;
  if (host_ && game != game_) {
    hints_.reset();
    host_->Clear3D();
    host_.reset();
  }
  if (host_) return true;
  host_ = std::make_unique<GameHost>(options_.Name, link_.get());
  std::string error;
  if (!host_->Load(options_.PluginFolder + "lib" + game + ".so", &error)) {
    Send({{"t", "error"}, {"text", "the " + game + " plug-in did not load: " + error}});
    host_.reset();
    return false;
  }
  host_->InitDLL(kBasePath);
  host_->OpenBoard(kBoardWidth, kBoardHeight, kSlot);
  host_->RunOnMessageLoop(true);
  host_->SetAnswerer([this](int, int, const std::string& text) { return Ask(text); });
  game_ = game;
  return true;
}

// ---- Invitations, as the plug-in of the game describes them ----

// The invitation dialog for inviting `to`: the plug-in prepares the host's dialog (GetInv),
// completes a record with its remembered defaults (GetInvData) and shows it (SetInvData);
// the page gets the dialog's controls as the plug-in set them.
void PlayerProcess::InvitationForm(const json& message) {
  const std::string game = message.value("game", "");
  if (!EnsureHost(game)) return;
  PluginInstance& plugin = host_->Plugin();
  host_->Apply(kSlot, plugin.GetInv());
  inviteRecord_ = "2:" + Utf8ToAnsi(message.value("to", ""));
  host_->Apply(kSlot, plugin.GetInvData("", inviteRecord_));
  host_->Apply(kSlot, plugin.SetInvData(inviteRecord_));
  static const char* const kControls[] = {
      "LabelWhat", "PlayerName", "InvTimeLT1", "InvTimeST1", "InvTimeLT2", "InvTimeST2",
      "InvComb",   "InvJacoby",  "InvBeaver",  "InvUnrated", "Unlim",      "InvR1",
      "InvR2",     "InvR3",      "Label1",     "Label2",     "Comment",    "LabelResume"};
  static const char* const kProperties[] = {"Visible",   "Caption", "Value",    "Selected", "items",
                                            "itemIndex", "text",    "MinValue", "MaxValue"};
  json controls = json::object();
  for (const char* control : kControls) {
    json properties = json::object();
    for (const char* property : kProperties)
      if (auto value = host_->Controls().Get("InvDlg", control, property))
        properties[property] = AnsiToUtf8(*value);
    controls[control] = properties;
  }
  Send({{"t", "invform"}, {"game", game}, {"to", message.value("to", "")}, {"controls", controls}});
}

// The dialog's values as the page read them: the plug-in makes the record and its summary,
// which go to the server.
void PlayerProcess::SendInvitation(const json& message) {
  if (!host_ || inviteRecord_.empty()) return;
  std::string record = inviteRecord_;
  host_->Apply(kSlot, host_->Plugin().GetInvData(Utf8ToAnsi(message.value("values", "")), record));
  Send({{"t", "invitation"},
        {"to", AnsiToUtf8(channel::GetField(record, 2, ':'))},
        {"game", game_},
        {"record", AnsiToUtf8(record)},
        {"summary", AnsiToUtf8(host_->Plugin().GetInvSumm(record))}});
  inviteRecord_.clear();
}

// An invitation received: the record seen from this side (InvertInv, a received kind) and
// the summary the plug-in writes for it.
void PlayerProcess::Invited(const json& message) {
  const std::string game = message.value("game", "");
  if (!EnsureHost(game)) return;
  std::string record = host_->Plugin().InvertInv(Utf8ToAnsi(message.value("record", "")));
  record = channel::ReplaceField(channel::ReplaceField(record, 1, "0"), 2,
                                 Utf8ToAnsi(message.value("from", "")));
  Send({{"t", "invited"},
        {"from", message.value("from", "")},
        {"game", game},
        {"summary", AnsiToUtf8(host_->Plugin().GetInvSumm(record))}});
}

void PlayerProcess::Start(const json& message) {
  const std::string game = message.value("game", "");
  if (!EnsureHost(game)) return;
  gameNumber_ = message.value("number", "");
  observer_ = message.value("observer", false);
  const std::string text = Utf8ToAnsi(message.value("text", ""));
  hints_.reset();
  if (options_.TestHints) {
    // The hints' player follows the game from its first command, so it starts first; it
    // takes over the answerer, and the page answers all the same.
    hints_ = MakeTestHints(*host_, game_, text, observer_);
    host_->SetAnswerer([this](int, int, const std::string& ask) { return Ask(ask); });
  }
  host_->StartGame(kSlot, gameNumber_, text, Utf8ToAnsi(message.value("resume", "")), observer_);
  Send({{"t", "started"}, {"game", game_}, {"number", gameNumber_}, {"observer", observer_}});
}

// A question the plug-in has the host ask: the page answers it; meanwhile the loop goes on
// (the clocks, the board, the other player's messages), as under a host's own dialog.
int PlayerProcess::Ask(const std::string& text) {
  const int id = ++questionSerial_;
  Send({{"t", "question"}, {"id", id}, {"text", AnsiToUtf8(text)}});
  platform::RunUntil([&] { return closed_ || answers_.contains(id); });
  const int answer = answers_.contains(id) ? answers_[id] : 0;
  answers_.erase(id);
  return answer;
}

json PlayerProcess::State() const {
  const ControlStore& controls = host_->Controls();
  auto value = [&](const std::string& control, const char* property) {
    return AnsiToUtf8(controls.Value("MainForm", control, property));
  };
  json buttons = json::array();
  for (int n = 1; n <= 16; ++n) {
    const std::string name = "GameB" + std::to_string(n);
    buttons.push_back({{"n", n},
                       {"caption", value(name, "caption")},
                       {"visible", value(name, "Visible") == "1"},
                       {"enabled", value(name, "Enabled") != "0"},
                       {"selected", value(name, "selected") == "1"},
                       {"group", value(name, "Group")},
                       {"imageType", value(name, "ImageType")}});
  }
  json columns = json::array();
  for (const MoveList::Column& column : host_->Moves().Columns())
    columns.push_back(AnsiToUtf8(column.caption));
  json rows = json::array();
  for (const MoveList::Row& row : host_->Moves().Rows())
    rows.push_back({AnsiToUtf8(row.number), AnsiToUtf8(row.white), AnsiToUtf8(row.black)});
  json menu = json::array();
  for (const MenuItem& item : host_->Menu())
    menu.push_back({{"name", item.name},
                    {"caption", AnsiToUtf8(item.caption)},
                    {"toggle", item.toggle},
                    {"checked", controls.Value("MenuDlg", item.name, "checked") == "1"}});
  auto texts = [](const std::vector<std::string>& list) {
    json out = json::array();
    for (const std::string& text : list) out.push_back(AnsiToUtf8(text));
    return out;
  };
  return {
      {"t", "state"},
      {"game", game_},
      {"number", gameNumber_},
      {"observer", observer_},
      {"status", AnsiToUtf8(host_->StatusLine())},
      {"turn", host_->MyTurn()},
      {"modal", host_->ModalOpen()},
      {"buttons", buttons},
      {"data",
       {value("GameData", "caption"), value("GameData2", "caption"),
        value("GameData3", "caption")}},
      {"clockVisible", AnsiToUtf8(controls.Value("MainForm", "PaintboxCLock", "Visible")) != "0"},
      {"moves", {{"columns", columns}, {"rows", rows}}},
      {"menu", menu},
      {"events", texts(host_->Events())},
      {"messages", texts(host_->Messages())}};
}

json PlayerProcess::Clocks() const {
  json clocks = json::array();
  for (int n = 1; n <= 2; ++n)
    clocks.push_back(
        {{"ms", host_->ClockOf(n).remainingMs}, {"running", host_->ClockOf(n).running}});
  return {{"t", "clocks"}, {"clocks", clocks}};
}

void PlayerProcess::Flush() {
  if (closed_) return;
  if (host_) {
    const std::string state = State().dump();
    if (state != lastState_) {
      Write(EncodeFrame(kJsonFrame, state));
      lastState_ = state;
    }
    const std::string clocks = Clocks().dump();
    if (clocks != lastClocks_) {
      Write(EncodeFrame(kJsonFrame, clocks));
      lastClocks_ = clocks;
    }
  }
  stableFlushes_ = FlushScreen() ? 0 : stableFlushes_ + 1;
  if (stableFlushes_ >= 2 && !pendingHints_.empty()) {
    std::vector<json> hints;
    hints.swap(pendingHints_);
    for (const json& hint : hints)
      if (hints_) Send(hints_->Answer(hint));
  }
}

// What changed on the screen since the page last saw it, as one PNG of the changed area;
// false when nothing did.
bool PlayerProcess::FlushScreen() {
  platform::Bitmap now;
  platform::RenderScreen(now);
  const platform::Rect area = ChangedArea(shown_, now);
  if (area.Width() <= 0 || area.Height() <= 0) return false;
  const std::string png = toolkit::EncodePng(Crop(now, area));
  Write(EncodeFrame(kPictureFrame,
                    PicturePayload(area.Left, area.Top, area.Width(), area.Height(), png)));
  shown_ = std::move(now);
  return true;
}

}  // namespace

int RunPlayerProcess(const PlayerOptions& options) {
  PlayerProcess process(options);
  return process.Run();
}

}  // namespace host::serve
