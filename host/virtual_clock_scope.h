// The virtual clock for as long as a run of games lasts.
#pragma once

#include "platform/clock.h"

#include <cstdint>

namespace host {

// ---- Runs on the virtual clock ----

// VirtualClockScope switches the process to the virtual clock starting at `start` for its
// lifetime, and back to the real clock at the end, unless the virtual clock was on already
// (a test's), which it then leaves as it is.
class VirtualClockScope {
 public:
  explicit VirtualClockScope(std::uint32_t start) : wasVirtual_(platform::VirtualClockActive()) {
    if (!wasVirtual_) platform::UseVirtualClock(true, start);
  }
  ~VirtualClockScope() {
    if (!wasVirtual_) platform::UseVirtualClock(false);
  }
  VirtualClockScope(const VirtualClockScope&) = delete;
  VirtualClockScope& operator=(const VirtualClockScope&) = delete;

 private:
  bool wasVirtual_;
};

}  // namespace host
