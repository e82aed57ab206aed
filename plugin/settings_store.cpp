/*
 * Reads and writes single settings through the platform registry, falling back to a default for a
 * missing value, and writes several values under one registry batch.
 */
#include "plugin/settings_store.h"

#include "channel/parse.h"

#include "platform/registry.h"

namespace plugin {

std::string ReadSetting(std::string_view key, std::string_view name, std::string_view fallback) {
  std::optional<std::string> value = platform::RegistryRead(key, name);
  // An empty stored value counts as missing.
  return value && !value->empty() ? *value : std::string(fallback);
}

int ReadNumberSetting(std::string_view key, std::string_view name, int fallback) {
  return channel::TextToInt(ReadSetting(key, name, std::to_string(fallback)), fallback);
}

void WriteSetting(std::string_view key, std::string_view name, std::string_view text) {
  platform::RegistryWrite(key, name, text);
}

void WriteSettings(std::string_view key,
                   const std::vector<std::pair<std::string_view, std::string>>& values) {
  platform::RegistryBatch batch;
  for (const auto& [name, text] : values) WriteSetting(key, name, text);
}

// Only the exact text "0" is off; " 0" and "00" read as on.
bool OnUnlessZero(std::string_view text) { return text != "0"; }

}  // namespace plugin
