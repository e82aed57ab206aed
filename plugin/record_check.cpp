/*
 * Reports a broken game record on stderr and aborts, doing nothing when no faults were gathered.
 */
#include "plugin/record_check.h"

#include <cstdio>
#include <cstdlib>

namespace plugin {

void ExpectConsistent(const char* game, const std::string& problems, const char* where) {
  if (problems.empty()) return;
  std::fprintf(stderr, "%s record broken by %s: %s\n", game, where, problems.c_str());
  std::abort();
}

}  // namespace plugin
