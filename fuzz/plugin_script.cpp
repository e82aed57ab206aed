/*
 * Runs fuzz inputs as scripts of export calls on two plug-ins loaded into one long-lived host.
 * StartHost builds that host once: a temporary copy of the host folder, a settings file, the
 * virtual clock, and one seat per game holding its plug-in and board window. RunScript picks a
 * seat from the first byte and gives every slot the previous script touched its stock game back.
 * It then hands each call to Call, which decodes the operands with ScriptReader and delivers what
 * the plug-in posted. ScriptWriter writes the same byte layout that ScriptReader reads.
 */
#include "fuzz/plugin_script.h"

#include "host/board_window.h"
#include "host/plugin_instance.h"
#include "platform/clock.h"
#include "platform/host_folder.h"
#include "platform/message_queue.h"
#include "platform/registry.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace fuzz {

// ---- Targets ----

const std::vector<Target>& Targets() {
  // The first call of each list is the target's own export; the seed recorder cuts its scripts
  // around that call.
  static const std::vector<Target> targets = {
      {"initgame", {Op::Initgame}},
      {"gameprocess", {Op::GameProcess, Op::Initgame, Op::CheckTimer}},
      {"action", {Op::Action, Op::GameProcess, Op::SetState}},
      {"pointer", {Op::MouseDown, Op::MouseUp, Op::MouseMove, Op::MouseDbl, Op::GameProcess}},
      {"invitation", {Op::GetInv, Op::SetInvData, Op::GetInvSumm, Op::InvertInv, Op::GetInvData}},
      {"savegame", {Op::SaveGame, Op::GameProcess, Op::Initgame}},
      {"addhist", {Op::AddHist}},
      {"getelo", {Op::GetElo}},
      {"smallpos", {Op::SmallPos, Op::Initgame, Op::GameProcess}},
      {"paintcomb", {Op::PaintComb}},
  };
  return targets;
}

// Linear search by name; an unknown name gives nullptr.
const Target* FindTarget(std::string_view name) {
  for (const Target& target : Targets())
    if (name == target.Name) return &target;
  return nullptr;
}

// ---- Writing ----

ScriptWriter& ScriptWriter::Number(std::int32_t number) {
  // Four bytes, least significant first, as ScriptReader::Number reads them: 258 writes 02 01 00
  // 00, and -1 writes FF FF FF FF.
  const auto bits = static_cast<std::uint32_t>(number);
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>(bits >> shift));
  return *this;
}

ScriptWriter& ScriptWriter::Text(std::string_view text) {
  // A zero ends a text in the script, so the text is cut at its first zero: "ab\0c" writes "ab"
  // and one zero.
  bytes_.append(text.substr(0, text.find('\0')));
  bytes_.push_back('\0');
  return *this;
}

namespace {

// ---- Reading ----

class ScriptReader {
 public:
  ScriptReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  // Past the end every byte reads 0, so a truncated script still yields operands: zero numbers and
  // empty texts.
  std::uint8_t Byte() { return AtEnd() ? 0 : data_[at_++]; }
  // One signed byte: 0xFF reads -1, so slots from -128 to 127 reach the plug-in.
  std::int32_t Slot() { return static_cast<std::int8_t>(Byte()); }
  std::int32_t Number() {
    std::uint32_t bits = 0;
    // Little-endian assembly of four bytes; missing bytes count as 0.
    for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t{Byte()} << shift;
    return static_cast<std::int32_t>(bits);
  }
  std::string Text() {
    // The clamp is needed because at_ can already be size_ + 1 after a text that ran to the end.
    // Later texts then read empty.
    const std::size_t start = std::min(at_, size_);
    const auto* end = std::find(data_ + start, data_ + size_, std::uint8_t{0});
    std::string text(reinterpret_cast<const char*>(data_ + start),
                     static_cast<std::size_t>(end - (data_ + start)));
    // Steps past the terminating zero. With no zero, at_ becomes size_ + 1, which AtEnd treats as
    // the end.
    at_ = static_cast<std::size_t>(end - data_) + 1;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// ---- The host ----

constexpr int kMaxCalls = 400;
// After every 200th script, RemoveSavedFiles clears what the plug-ins saved.
constexpr int kCleanEvery = 200;

// The game a slot gets back before each script: a chess game some moves in, a backgammon
// match at its start.
struct Game {
  const char* Name;
  const char* StartText;
  const char* ResumeText;
};
// Indexed by seat: 0 is backgammon and 1 is chess. Name also gives the library lib<Name>.so that
// StartHost loads.
constexpr Game kGames[2] = {
    {"backgammon", "ann:bob:5:42:1:0:x:0:0:77:ann", ""},
    {"chess", "Ann:Bob:170000:160000:3:0:5:99:x:ann", "E2E4E7E5G1F3"},
};

// UsedSlots collects every slot the current script names (slot 1 from start-up as well), so the
// next RunScript resets exactly those.
struct Seat {
  std::unique_ptr<host::PluginInstance> Plugin;
  std::unique_ptr<host::BoardWindow> Board;
  std::set<std::int32_t> UsedSlots;
};

// Process-wide state shared by StartHost and RunScript; Runs counts scripts for the periodic
// clean-up.
struct Host {
  std::string Root;
  std::set<std::string> Installed;  // the files of the host folder before any script
  Seat Seats[2];
  int Runs = 0;
};

Host& TheHost() {
  static Host host;
  return host;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "fuzz host: %s\n", why.c_str());
  std::abort();
}

std::string ProgramFolder() {
  char path[4096];
  // readlink writes no terminator, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) Fail("cannot find the program's folder");
  const std::string program(path, static_cast<std::size_t>(length));
  // Keeps the trailing slash: /a/b/fuzzer gives /a/b/.
  return program.substr(0, program.rfind('/') + 1);
}

std::set<std::string> FilesUnder(const std::string& folder) {
  std::set<std::string> files;
  // Errors go into `error` instead of being thrown, so a missing folder yields an empty set.
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    files.insert(it->path().string());
  return files;
}

// What the plug-ins saved (games, logs, thumbnails) goes, so the folder stays as small as the
// installation; deepest entries first, so emptied folders go too.
void RemoveSavedFiles(const Host& host) {
  const std::set<std::string> now = FilesUnder(host.Root);
  std::error_code error;
  // In sorted order a folder precedes the paths under it, so the reverse visits contents first. A
  // folder that is still not empty fails quietly into `error`.
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!host.Installed.count(*it)) std::filesystem::remove(*it, error);
}

void DeliverPosted() {
  // Pumps posted messages until none is pending, at most 64 rounds, so a plug-in that posts on
  // every round still lets the pump end.
  for (int round = 0; round < 64 && platform::ProcessPendingMessages(); ++round) {}
}

void Call(Seat& seat, Op op, ScriptReader& in) {
  host::PluginInstance& plugin = *seat.Plugin;
  // Every slot read is remembered, whatever its value, so the next script resets it.
  auto slot = [&] {
    const std::int32_t read = in.Slot();
    seat.UsedSlots.insert(read);
    return read;
  };
  switch (op) {
    case Op::Initgame: {
      const std::int32_t s = slot();
      // Read into a variable first: argument evaluation order is unspecified, so two in.Text()
      // calls inside one call could swap the texts. The same holds for the other multi-text calls.
      const std::string game = in.Text();
      plugin.Initgame(s, game, in.Text());
      break;
    }
    case Op::GameProcess: {
      const std::int32_t s = slot();
      plugin.GameProcess(s, in.Text());
      break;
    }
    case Op::CheckTimer: {
      const std::int32_t s = slot();
      // Advances the virtual clock by less than ten minutes. For example, -1 becomes 4294967295 %
      // 600000 = 167295 ms.
      platform::RunFor(static_cast<std::uint32_t>(in.Number()) % 600'000);
      plugin.CheckTimer(s);
      break;
    }
    case Op::Action: {
      const std::int32_t s = slot();
      plugin.Action(s, in.Number());
      break;
    }
    case Op::MouseDown:
    case Op::MouseUp: {
      // Declarators are initialized in order, so slot, x and y come from the script in that order.
      const std::int32_t s = slot(), x = in.Number(), y = in.Number();
      const std::uint8_t button = in.Byte();
      if (op == Op::MouseDown) plugin.MouseDown(s, x, y, button);
      else plugin.MouseUp(s, x, y, button);
      break;
    }
    case Op::MouseMove:
    case Op::MouseDbl: {
      const std::int32_t s = slot(), x = in.Number(), y = in.Number();
      if (op == Op::MouseMove) plugin.MouseMove(s, x, y);
      else plugin.MouseDbl(s, x, y);
      break;
    }
    case Op::SaveGame: {
      const std::int32_t s = slot();
      plugin.SaveGame(s, in.Text());
      break;
    }
    case Op::SmallPos: plugin.SmallPos(slot()); break;
    case Op::AddHist: {
      const std::string localPlayer = in.Text();
      plugin.AddHist(localPlayer, in.Text());
      break;
    }
    case Op::GetElo: {
      const std::string first = in.Text(), second = in.Text();
      const std::int32_t games = in.Number();
      plugin.GetElo(first, second, games, in.Byte() != 0);
      break;
    }
    case Op::PaintComb: {
      const std::int32_t left = in.Number(), top = in.Number(), right = in.Number(),
                         bottom = in.Number();
      // Only the low bit of the flag byte counts.
      const bool selected = in.Byte() & 1;
      const std::int32_t variant = in.Number();
      const std::string path = in.Text();
      plugin.PaintComb(path, left, top, right, bottom, in.Text(), selected, variant);
      break;
    }
    case Op::GetInv: plugin.GetInv(); break;
    case Op::SetInvData: plugin.SetInvData(in.Text()); break;
    case Op::GetInvSumm: plugin.GetInvSumm(in.Text()); break;
    case Op::InvertInv: plugin.InvertInv(in.Text()); break;
    case Op::GetInvData: {
      const std::string values = in.Text();
      std::string invitation = in.Text();
      plugin.GetInvData(values, invitation);
      break;
    }
    case Op::SetState: plugin.SetState(in.Byte()); break;
    // No target lists Count, so RunScript never passes it here.
    case Op::Count: break;
  }
  // Posted messages are delivered after each call, before the next call is read.
  DeliverPosted();
}

}  // namespace

// ---- Running ----

void StartHost() {
  Host& host = TheHost();
  // Starting once only: a loaded backgammon plug-in means the host is already up.
  if (host.Seats[0].Plugin) return;
  ::setenv("GAMEHOST_NO_SOUND", "1", 1);
  const std::string program = ProgramFolder();
  // In memory where the system offers it: the plug-ins flush every file they save.
  std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                        "/gameplugins-fuzz-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so pattern names the new folder afterwards.
  if (!::mkdtemp(pattern.data())) Fail("cannot make a folder for the host");
  host.Root = pattern + "/";
  std::error_code error;
  std::filesystem::copy(program + "host", host.Root + "host",
                        std::filesystem::copy_options::recursive, error);
  if (error)
    Fail("no host folder beside the program (build the host_folder target): " + error.message());
  // The plug-ins work in the private copy, so their saves land under Root.
  platform::SetHostFolder(host.Root + "host/");
  platform::SetRegistryFile(host.Root + "registry.reg");
  platform::UseVirtualClock(true, 1000);
  // Seat 0 loads backgammon and seat 1 chess, matching kGames.
  for (int chess = 0; chess < 2; ++chess) {
    Seat& seat = host.Seats[chess];
    std::string why;
    seat.Plugin = host::PluginInstance::Load(program + "lib" + kGames[chess].Name + ".so", &why);
    if (!seat.Plugin) Fail(why);
    seat.Plugin->InitDLL("Software\\Site\\Fuzz");
    seat.Board = std::make_unique<host::BoardWindow>(kGames[chess].Name, 480, 360,
                                                     host::BoardWindow::Hooks{});
    std::int32_t size[2] = {0, 0};
    seat.Plugin->Init3D(size, seat.Board->PaintBoxHandle(), seat.Board->ImageHandle());
    // Slot 1 counts as used, so the first script resets it too.
    seat.UsedSlots.insert(1);
  }
  DeliverPosted();
  // Taken after start-up's messages, so files written during start-up count as installed and
  // survive clean-up.
  host.Installed = FilesUnder(host.Root);
  // The folder goes when the fuzzer ends.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(TheHost().Root, ignored);
  });
}

void RunScript(const Target& target, const std::uint8_t* data, std::size_t size) {
  Host& host = TheHost();
  // An empty input or an empty call list does nothing; the modulo below needs a non-empty list.
  if (size == 0 || target.Calls.empty()) return;
  ScriptReader in(data, size);
  // The low bit picks the seat: ScriptWriter's 'B' is even and its 'C' is odd.
  const int chess = in.Byte() & 1;
  Seat& seat = host.Seats[chess];
  for (std::int32_t slot : seat.UsedSlots)
    seat.Plugin->Initgame(slot, kGames[chess].StartText, kGames[chess].ResumeText);
  seat.UsedSlots.clear();
  DeliverPosted();
  for (int calls = 0; calls < kMaxCalls && !in.AtEnd(); ++calls) {
    const std::uint8_t code = in.Byte();
    // Any byte is accepted. A code the target lists is used as it is; any other code, including
    // those past Count, maps to Calls[code % size]. With three calls, code 200 picks Calls[2].
    const Op wanted = static_cast<Op>(code);
    const bool listed =
        std::find(target.Calls.begin(), target.Calls.end(), wanted) != target.Calls.end();
    Call(seat, listed ? wanted : target.Calls[code % target.Calls.size()], in);
  }
  // Counts only scripts that got past the early return above.
  if (++host.Runs % kCleanEvery == 0) RemoveSavedFiles(host);
}

}  // namespace fuzz
