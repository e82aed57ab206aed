// InitDLL with a settings store as large as real registry exports get (100,000 keys), against
// the anchor of reading the same file with plain stdio. The counter "vs_stdio" is the ratio of
// the two, both measured in the same iterations.
#include "host/plugin_instance.h"
#include "platform/files.h"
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

constexpr int StoreKeys = 100'000;

// The folder of this program, where the build puts the plug-ins beside it.
std::string ProgramFolder() {
  if (const char* bin = std::getenv("GAMEPLUGINS_BIN"); bin && *bin) return std::string(bin) + "/";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

// A registry export with `keys` keys of another program, each with a string and a number,
// and the chess options last, where a search from the top finds them latest.
std::string LargeStore(int keys) {
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  for (int i = 0; i < keys; ++i) {
    const std::string n = std::to_string(i);
    text += "\r\n[HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(i % 97) + "\\Product" + n +
            "\\Settings]\r\n\"LastFolder\"=\"C:\\\\Users\\\\Someone\\\\Documents\\\\" + n +
            "\"\r\n\"Count\"=dword:0000002a\r\n";
  }
  text +=
      "\r\n[HKEY_CURRENT_USER\\Software\\XF\\Site\\Chess\\Options]\r\n\"Sound\"=\"0\"\r\n\"Delay\"="
      "\"500\"\r\n";
  return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_InitDLLWithLargeStore(benchmark::State& state) {
  const std::string folder = "/tmp/gameplugins-bench-" + std::to_string(::getpid()) + "/";
  const std::string store = folder + "registry.reg", scratch = folder + "scratch.reg";
  if (!platform::WriteWholeFile(store, LargeStore(StoreKeys))) std::abort();
  std::string error;
  auto plugin = host::PluginInstance::Load(ProgramFolder() + "libchess.so", &error);
  if (!plugin) {
    state.SkipWithError(error.c_str());
    return;
  }
  double initTotal = 0, stdioTotal = 0;
  std::string bytes(std::filesystem::file_size(store), '\0');
  for (auto _ : state) {
    // The anchor: the same file read whole with stdio.
    Clock::time_point start = Clock::now();
    std::FILE* file = std::fopen(store.c_str(), "rb");
    if (!file || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    stdioTotal += Seconds(Clock::now() - start);

    platform::SetRegistryFile(store);  // nothing of the store is held from the last round
    start = Clock::now();
    std::string reply = plugin->InitDLL("Software\\XF\\Site");
    const double init = Seconds(Clock::now() - start);
    initTotal += init;
    state.SetIterationTime(init);
    if (reply.find("GameB4:selected:0|") == std::string::npos)
      state.SkipWithError("the stored setting was not read");
    platform::SetRegistryFile(scratch);  // Clear3D's save goes elsewhere, untimed
    plugin->Clear3D();
  }
  state.counters["vs_stdio"] = initTotal / stdioTotal;
  state.counters["store_MB"] = static_cast<double>(bytes.size()) / 1e6;
  plugin.reset();
  platform::SetRegistryFile("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InitDLLWithLargeStore)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
