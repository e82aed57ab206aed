// Driving a modal dialog from inside its loop: steps run one after another from the message
// queue, each once the input the one before injected has been delivered. When the steps run
// out with the dialog still open, its loop runs dry and ends (the virtual clock has nothing
// left to wait for), so a test that forgets to close it fails instead of hanging.
#pragma once

#include "platform/element_tree.h"
#include "platform/message_queue.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using DialogStep = std::function<void()>;

inline void PostSteps(std::vector<DialogStep> steps, std::size_t next = 0) {
  if (next >= steps.size()) return;
  platform::Post([steps = std::move(steps), next]() mutable {
    steps[next]();
    PostSteps(std::move(steps), next + 1);
  });
}

// A step clicking the showing element of that name.
inline DialogStep ClickOn(std::string name) {
  return [name = std::move(name)] { platform::ClickElement(name); };
}

// What the showing element of that name reads: "<hidden>" or "<none>" otherwise.
inline std::string ShownText(std::string_view name) {
  auto element = platform::FindElement(name);
  if (!element) return "<none>";
  return element->Showing ? element->Caption : "<hidden>";
}

// Whether the showing element of that name takes input.
inline bool ShownEnabled(std::string_view name) {
  auto element = platform::FindElement(name);
  return element && element->Showing && element->Enabled;
}
