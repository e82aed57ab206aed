// Reading and writing the settings under the options key, one setting or a game's table.
#pragma once

#include "plugin/command_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plugin {

// ---- Settings ----

// The string value `name` under `key`, or `fallback` when the value is missing or empty.
// Never creates the key.
std::string ReadSetting(std::string_view key, std::string_view name, std::string_view fallback);

// A whole number stored as text; `fallback` when missing, empty or not a number.
int ReadNumberSetting(std::string_view key, std::string_view name, int fallback);

// Writes the string value, creating the key when needed. A store that cannot be saved is
// left as it was; settings are not worth failing a call for.
void WriteSetting(std::string_view key, std::string_view name, std::string_view text);

// Writes (name, text) pairs in their order, saving the store once for all of them.
void WriteSettings(std::string_view key,
                   const std::vector<std::pair<std::string_view, std::string>>& values);

// A switch stored as text: on unless the text is "0" ("no" and "" read as on).
bool OnUnlessZero(std::string_view text);

// ---- A game's table of settings ----

// How a stored text becomes a preference. Switches are written "1" and "0", numbers in
// decimal, texts as they are.
enum class SettingKind : std::uint8_t {
  Switch,     // on unless the text is "0"
  OnlyIfOne,  // on only when the text is "1"
  Number,     // a whole number; a text that is none gives the default
  Text,
};

// SettingKey names one member of a game's preferences `S` in the store. A game's table of
// keys, in the order it writes them, is the one place that names each value: loading and
// saving both walk it, so what is read and what is written cannot drift apart. Reads come in
// another order that the game has always kept, given by each key's `readOrder`; a value the
// game reads under another spelling than it writes says so with ReadAs. A missing or empty
// value loads as the member's default.
template <typename S>
struct SettingKey {
  std::string_view name;  // as written
  int readOrder = 0;      // 0 for the first value read
  SettingKind kind = SettingKind::Text;
  bool S::*flag = nullptr;
  int S::*number = nullptr;
  std::string S::*text = nullptr;
  std::string_view readName = {};  // empty: read as written

  static constexpr SettingKey Switch(std::string_view written, int position, bool S::*member) {
    return {written, position, SettingKind::Switch, member};
  }
  static constexpr SettingKey OnlyIfOne(std::string_view written, int position, bool S::*member) {
    return {written, position, SettingKind::OnlyIfOne, member};
  }
  static constexpr SettingKey Number(std::string_view written, int position, int S::*member) {
    return {written, position, SettingKind::Number, nullptr, member};
  }
  static constexpr SettingKey Text(std::string_view written, int position, std::string S::*member) {
    return {written, position, SettingKind::Text, nullptr, nullptr, member};
  }
  constexpr SettingKey ReadAs(std::string_view spelling) const {
    SettingKey key = *this;
    key.readName = spelling;
    return key;
  }

  std::string_view NameRead() const { return readName.empty() ? name : readName; }
  void Load(std::string_view key, const S& defaults, S& settings) const {
    switch (kind) {
      case SettingKind::Switch:
        settings.*flag = OnUnlessZero(ReadSetting(key, NameRead(), BoolText(defaults.*flag)));
        break;
      case SettingKind::OnlyIfOne:
        settings.*flag = ReadSetting(key, NameRead(), BoolText(defaults.*flag)) == "1";
        break;
      case SettingKind::Number:
        settings.*number = ReadNumberSetting(key, NameRead(), defaults.*number);
        break;
      case SettingKind::Text: settings.*text = ReadSetting(key, NameRead(), defaults.*text); break;
    }
  }
  std::string Saved(const S& settings) const {
    switch (kind) {
      case SettingKind::Switch:
      case SettingKind::OnlyIfOne: return std::string(BoolText(settings.*flag));
      case SettingKind::Number: return std::to_string(settings.*number);
      case SettingKind::Text: break;
    }
    return settings.*text;
  }
};

// True when the keys' read orders number them 0, 1, 2 ... each once, so loading reads each
// value exactly once; a game checks its table with it at compile time.
template <typename S, std::size_t N>
constexpr bool ReadOrderIsComplete(const SettingKey<S> (&keys)[N]) {
  for (std::size_t position = 0; position < N; ++position) {
    std::size_t found = 0;
    for (const SettingKey<S>& k : keys)
      if (k.readOrder == static_cast<int>(position)) ++found;
    if (found != 1) return false;
  }
  return true;
}

// Loads every key of the table into `settings`, in the order of reads.
template <typename S, std::size_t N>
void LoadSettingTable(std::string_view key, const SettingKey<S> (&keys)[N], const S& defaults,
                      S& settings) {
  for (std::size_t position = 0; position < N; ++position)
    for (const SettingKey<S>& k : keys)
      if (k.readOrder == static_cast<int>(position)) k.Load(key, defaults, settings);
}

// Writes every key of the table from `settings`, in the table's order, in one save.
template <typename S, std::size_t N>
void SaveSettingTable(std::string_view key, const SettingKey<S> (&keys)[N], const S& settings) {
  std::vector<std::pair<std::string_view, std::string>> values;
  values.reserve(N);
  for (const SettingKey<S>& k : keys) values.emplace_back(k.name, k.Saved(settings));
  WriteSettings(key, values);
}

}  // namespace plugin
