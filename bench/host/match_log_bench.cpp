// AddHist into a match log of 10,000 and of 100,000 games, against the anchor of reading and
// writing the same file once with plain stdio. The counter "vs_stdio" is the ratio of the
// two, both measured in the same iterations.
#include "host/plugin_instance.h"
#include "platform/files.h"
#include "platform/host_folder.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string ProgramFolder() {
  if (const char* bin = std::getenv("GAMEPLUGINS_BIN"); bin && *bin) return std::string(bin) + "/";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

// A backgammon log of `games` lines, largest key first, as years of play leave it.
std::string LargeLog(int games) {
  std::string text;
  for (int key = games; key > 0; --key)
    text += std::to_string(1000000 + key) + " Player" + std::to_string(key % 613) + " Someone " +
            std::to_string(key % 7) + " " + std::to_string(key % 5) + " 7 1523.44/812 1498.12/" +
            std::to_string(key) + " True \r\n";
  return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_AddHist(benchmark::State& state) {
  const std::string folder = "/tmp/gameplugins-bench-" + std::to_string(::getpid()) + "/";
  platform::SetHostFolder(folder);
  platform::SetRegistryFile(folder + "registry.reg");
  std::string error;
  auto plugin = host::PluginInstance::Load(ProgramFolder() + "libbackgammon.so", &error);
  if (!plugin) {
    state.SkipWithError(error.c_str());
    return;
  }
  plugin->InitDLL("Software\\XF\\Site");
  const std::string log = platform::NativePath(plugin->InitMatch().logPath);
  const std::string anchorFile = folder + "anchor.log";
  if (!platform::WriteWholeFile(log, LargeLog(static_cast<int>(state.range(0))))) std::abort();

  double addTotal = 0, stdioTotal = 0;
  int key = 5000000;
  for (auto _ : state) {
    // The anchor: the log read whole and written whole once with stdio.
    Clock::time_point start = Clock::now();
    std::string bytes(std::filesystem::file_size(log), '\0');
    std::FILE* in = std::fopen(log.c_str(), "rb");
    if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) std::abort();
    std::fclose(in);
    std::FILE* out = std::fopen(anchorFile.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    std::fclose(out);
    stdioTotal += Seconds(Clock::now() - start);

    // One finished game, new to the log, merged in.
    const std::string game = "x:y:" + std::to_string(++key) + ":Someone:1500:20:1510:30:3-5 7p:r;|";
    start = Clock::now();
    plugin->AddHist("Player", game);
    const double add = Seconds(Clock::now() - start);
    addTotal += add;
    state.SetIterationTime(add);
  }
  state.counters["vs_stdio"] = addTotal / stdioTotal;
  state.counters["log_MB"] = static_cast<double>(std::filesystem::file_size(log)) / 1e6;
  plugin.reset();
  platform::SetHostFolder("");
  platform::SetRegistryFile("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AddHist)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
