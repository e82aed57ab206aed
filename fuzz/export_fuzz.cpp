// One export target: the build names it (GP_FUZZ_TARGET), the script harness runs it on both
// plug-ins of a started host.
#include "fuzz/plugin_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const fuzz::Target& ThisTarget() {
  static const fuzz::Target* target = fuzz::FindTarget(GP_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target named %s\n", GP_FUZZ_TARGET);
    std::abort();
  }
  return *target;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ThisTarget();
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunScript(ThisTarget(), data, size);
  return 0;
}
