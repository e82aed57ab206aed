#include "chess/chess_settings.h"

#include "plugin/settings_store.h"

namespace chess {

namespace {

using Key = plugin::SettingKey<ChessSettings>;

// Every preference in the order it is written; the number is its place in the order of reads.
// The first time is read as "time1" and written as "Time1", as the game always has; the
// store compares names without regard to case, so the two meet.
constexpr Key kKeys[] = {
    Key::Switch("Sound", 0, &ChessSettings::sound),
    Key::Switch("Confirm", 1, &ChessSettings::confirm),
    Key::Switch("Move", 3, &ChessSettings::move),
    Key::Switch("Max", 9, &ChessSettings::max),
    Key::Number("Time1", 4, &ChessSettings::time1).ReadAs("time1"),
    Key::Number("Time2", 5, &ChessSettings::time2),
    Key::Number("Delay", 6, &ChessSettings::delay),
    Key::Switch("LastMove", 8, &ChessSettings::lastMove),
    Key::Text("Board", 7, &ChessSettings::board),
    Key::Text("PGNfile", 10, &ChessSettings::pgnFile),
    Key::OnlyIfOne("SaveOne", 11, &ChessSettings::saveOne),
    Key::Number("Beep", 2, &ChessSettings::beep),
};
static_assert(plugin::ReadOrderIsComplete(kKeys));

}  // namespace

ChessSettings& Settings() {
  static ChessSettings settings;
  return settings;
}

void LoadSettings(const std::string& key, const std::string& defaultPgnFile) {
  ChessSettings defaults;
  defaults.pgnFile = defaultPgnFile;
  plugin::LoadSettingTable(key, kKeys, defaults, Settings());
}

void SaveSettings(const std::string& key) { plugin::SaveSettingTable(key, kKeys, Settings()); }

}  // namespace chess
