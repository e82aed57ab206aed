// Records the seed corpora of the export targets from real games: three backgammon matches
// and three chess games between automatic players, with every export call the hosts make
// written as a script, plus a few calls of the exports no game makes (the invitation
// dialog, the match log, the rating calculator, the variant list), as a site's host makes them.
//   record_fuzz_seeds <corpus folder>
#include "fuzz/plugin_script.h"

#include "host/chess_soak.h"
#include "host/plugin_instance.h"
#include "host/soak.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using fuzz::Op;
using fuzz::ScriptWriter;

// ---- What the hosts called ----

struct RecordedCall {
  Op op = Op::Count;
  std::int32_t slot = 0;
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
};

struct Recording {
  bool chess = false;
  std::vector<RecordedCall> calls;
};

Op OpNamed(std::string_view name) {
  static const std::map<std::string_view, Op> ops = {
      {"Initgame", Op::Initgame},     {"GameProcess", Op::GameProcess},
      {"Action", Op::Action},         {"MouseDown", Op::MouseDown},
      {"MouseUp", Op::MouseUp},       {"MouseMove", Op::MouseMove},
      {"MouseDbl", Op::MouseDbl},     {"SaveGame", Op::SaveGame},
      {"SmallPos", Op::SmallPos},     {"AddHist", Op::AddHist},
      {"GetElo", Op::GetElo},         {"PaintComb", Op::PaintComb},
      {"SetInvData", Op::SetInvData}, {"GetInvSumm", Op::GetInvSumm},
      {"InvertInv", Op::InvertInv},   {"GetInvData", Op::GetInvData},
  };
  auto found = ops.find(name);
  return found == ops.end() ? Op::Count : found->second;
}

// Writes one call in the script's layout (see plugin_script.h).
void Write(ScriptWriter& out, const RecordedCall& call) {
  auto number = [&](std::size_t i) { return i < call.numbers.size() ? call.numbers[i] : 0; };
  auto text = [&](std::size_t i) { return i < call.texts.size() ? call.texts[i] : std::string(); };
  out.Call(call.op);
  switch (call.op) {
    case Op::Initgame: out.Slot(call.slot).Text(text(0)).Text(text(1)); break;
    case Op::GameProcess:
    case Op::SaveGame: out.Slot(call.slot).Text(text(0)); break;
    case Op::CheckTimer:
    case Op::Action: out.Slot(call.slot).Number(number(0)); break;
    case Op::MouseDown:
    case Op::MouseUp:
      out.Slot(call.slot).Number(number(0)).Number(number(1)).Flag(static_cast<uint8_t>(number(2)));
      break;
    case Op::MouseMove:
    case Op::MouseDbl: out.Slot(call.slot).Number(number(0)).Number(number(1)); break;
    case Op::SmallPos: out.Slot(call.slot); break;
    case Op::AddHist:
    case Op::GetInvData: out.Text(text(0)).Text(text(1)); break;
    case Op::GetElo:
      out.Text(text(0)).Text(text(1)).Number(number(0)).Flag(static_cast<uint8_t>(number(1)));
      break;
    case Op::PaintComb:
      out.Number(number(0)).Number(number(1)).Number(number(2)).Number(number(3));
      out.Flag(static_cast<uint8_t>(number(4))).Number(number(5)).Text(text(0)).Text(text(1));
      break;
    case Op::SetInvData:
    case Op::GetInvSumm:
    case Op::InvertInv: out.Text(text(0)); break;
    case Op::GetInv:
    case Op::SetState:
    case Op::Count: break;
  }
}

// ---- Seeds ----

constexpr std::size_t kSeedsPerTarget = 30;
constexpr std::size_t kMaxSeedBytes = 12 * 1024;
constexpr std::size_t kMaxSeedCalls = 300;

// Scripts of one recording for `target`: its calls that the target makes, cut after the
// first, a middle and the last call of the target's own export (so seeds end at a start, in
// the middle and near the end of a game).
std::vector<std::string> SeedsOf(const Recording& recording, const fuzz::Target& target) {
  std::vector<const RecordedCall*> kept;
  std::vector<std::size_t> own;  // where the target's own export was called, in `kept`
  for (const RecordedCall& call : recording.calls) {
    if (std::find(target.Calls.begin(), target.Calls.end(), call.op) == target.Calls.end())
      continue;
    if (call.op == target.Calls[0]) own.push_back(kept.size());
    kept.push_back(&call);
  }
  // Exports a game's host calls only now and then (SaveGame, SmallPos) are called where the
  // game's messages leave off.
  std::vector<RecordedCall> added;
  if (own.empty() && target.Calls[0] != Op::GameProcess) {
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (kept[i]->op == Op::GameProcess) own.push_back(i);
    for (std::size_t i : own)
      added.push_back({target.Calls[0], kept[i]->slot, {}, {"ann:x:1500|bob:y:1480"}});
  }
  std::vector<std::string> seeds;
  if (own.empty()) return seeds;
  for (std::size_t pick : {std::size_t{0}, own.size() / 3, own.size() * 2 / 3, own.size() - 1}) {
    const std::size_t end = own[pick] + 1;
    if (end > kMaxSeedCalls) continue;
    ScriptWriter out(recording.chess);
    for (std::size_t i = 0; i < end; ++i) Write(out, *kept[i]);
    if (!added.empty()) Write(out, added[pick]);
    if (out.Bytes().size() <= kMaxSeedBytes &&
        std::find(seeds.begin(), seeds.end(), out.Bytes()) == seeds.end())
      seeds.push_back(out.Bytes());
  }
  return seeds;
}

// Calls of the exports no game makes, as a host makes them.
std::vector<Recording> HostOnlyCalls() {
  auto call = [](Op op, std::vector<std::int32_t> numbers, std::vector<std::string> texts) {
    return RecordedCall{op, 0, std::move(numbers), std::move(texts)};
  };
  std::vector<Recording> recordings;
  for (bool chess : {false, true}) {
    Recording r{chess, {}};
    r.calls.push_back(call(Op::GetInv, {}, {}));
    for (const char* record : {"1:Anna:7:2003:0:10:hello/there", "0:Bob:99999:2003:0:0:",
                               "3:Cy:5:1001:0:21:", "2:Bob:15:7:1:0:", "100:Z:q"}) {
      r.calls.push_back(call(Op::SetInvData, {}, {record}));
      r.calls.push_back(call(Op::GetInvSumm, {}, {record}));
      r.calls.push_back(call(Op::InvertInv, {}, {record}));
    }
    r.calls.push_back(call(Op::GetInvData, {},
                           {chess ? "PlayerName/D:InvTimeST1/1:InvTimeST2/1:InvR1/0:InvR2/1:"
                                    "InvUnrated/0:Spintourn/:Comment/x"
                                  : "PlayerName/Ann:InvTimeST1/7:Unlim/0:InvComb/2:InvJacoby/1:"
                                    "InvBeaver/1:InvUnrated/1:Spintourn/4:Comment/a/b",
                            "11:x:1"}));
    r.calls.push_back(call(Op::AddHist, {},
                           {"Ann", chess ? "a:b:5:b:Bob:1:2:3:4:5Min+2s/m.:r;:Game drawn|"
                                         : "x:y:12:bob:1500:20:1600:30:3-5 7p:r;|"}));
    r.calls.push_back(call(
        Op::AddHist, {},
        {"Ann", chess ? "8 Ann Bob 3 0 99-0 1/1 2/2 True " : "10 Zed Ann 0 1 3 2/2 1/1 True "}));
    r.calls.push_back(call(Op::GetElo, {7, 0}, {"a:b:1500:12", "c:d:1480.5:400"}));
    r.calls.push_back(call(Op::GetElo, {0, 1}, {"", ""}));
    for (std::int32_t variant = 0; variant <= 4; ++variant)
      r.calls.push_back(call(Op::PaintComb,
                             {0, variant * 20, 180, variant * 20 + 20, variant & 1, variant},
                             {"", chess ? "Five minutes" : "Backgammon"}));
    recordings.push_back(std::move(r));
  }
  return recordings;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_fuzz_seeds <corpus folder>\n");
    return 2;
  }
  const std::string corpus = argv[1];
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  const std::string program(self, static_cast<std::size_t>(length));
  const std::string bin = program.substr(0, program.rfind('/') + 1);
  ::setenv("GAMEHOST_NO_SOUND", "1", 1);
  const std::string store = "/tmp/record-fuzz-seeds-" + std::to_string(::getpid()) + ".reg";
  platform::SetHostFolder(bin + "host/");
  platform::SetRegistryFile(store);

  std::map<const host::PluginInstance*, Recording> byInstance;
  std::vector<Recording> recordings;
  host::PluginInstance::SetRecorder([&](const host::PluginInstance::CallRecord& record) {
    Recording& r = byInstance[record.instance];
    r.chess = record.instance->SourcePath().find("chess") != std::string::npos;
    // A new game in a slot starts a new recording (copies of one file may share an address).
    if (record.name == "Initgame" && !r.calls.empty()) {
      recordings.push_back(std::move(r));
      r = Recording{recordings.back().chess, {}};
    }
    r.calls.push_back({OpNamed(record.name), record.slot, record.numbers, record.texts});
  });
  host::SoakOptions options;
  options.Matches = 3;
  options.PluginPath = bin + "libbackgammon.so";
  host::RunSoak(options, stdout);
  options.Game = "chess";
  options.PluginPath = bin + "libchess.so";
  host::RunChessSoak(options, stdout);
  host::PluginInstance::SetRecorder(nullptr);
  for (auto& [instance, recording] : byInstance) recordings.push_back(std::move(recording));
  for (Recording& recording : HostOnlyCalls()) recordings.push_back(std::move(recording));
  std::remove(store.c_str());

  for (const fuzz::Target& target : fuzz::Targets()) {
    std::vector<std::string> seeds;
    // Round robin over the recordings, so the seeds come from many games.
    std::vector<std::vector<std::string>> perRecording;
    for (const Recording& recording : recordings)
      perRecording.push_back(SeedsOf(recording, target));
    for (std::size_t round = 0; seeds.size() < kSeedsPerTarget; ++round) {
      bool any = false;
      for (const auto& list : perRecording)
        if (round < list.size() && seeds.size() < kSeedsPerTarget) {
          seeds.push_back(list[round]);
          any = true;
        }
      if (!any) break;
    }
    const std::string folder = corpus + "/" + target.Name;
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/seed-%02zu", i);
      platform::WriteWholeFile(folder + name, seeds[i]);
    }
    std::printf("%s: %zu seeds\n", target.Name, seeds.size());
  }
  return 0;
}
