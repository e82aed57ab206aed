#include "backgammon/backgammon_settings.h"

#include "plugin/settings_store.h"

namespace backgammon {

namespace {

using Key = plugin::SettingKey<BackgammonSettings>;

// Every preference in the order it is written; the number is its place in the order of reads.
constexpr Key kKeys[] = {
    Key::Switch("Sound", 0, &BackgammonSettings::sound),
    Key::Switch("Confirm", 1, &BackgammonSettings::confirm),
    Key::Switch("Move", 3, &BackgammonSettings::move),
    Key::Switch("AutoRool", 5, &BackgammonSettings::autoRool),
    Key::Switch("AutoMove", 6, &BackgammonSettings::autoMove),
    Key::Switch("AutoRoolND", 7, &BackgammonSettings::autoRoolND),
    Key::Number("Match", 4, &BackgammonSettings::match),
    Key::Number("InvertBoard", 8, &BackgammonSettings::invertBoard),
    Key::Text("Board", 10, &BackgammonSettings::board),
    Key::Text("CheckerWhite", 11, &BackgammonSettings::checkerWhite),
    Key::Text("CheckerBlack", 12, &BackgammonSettings::checkerBlack),
    Key::Number("Delay", 9, &BackgammonSettings::delay),
    Key::Number("Beep", 2, &BackgammonSettings::beep),
};
static_assert(plugin::ReadOrderIsComplete(kKeys));

}  // namespace

BackgammonSettings& Settings() {
  static BackgammonSettings settings;
  return settings;
}

void LoadSettings(const std::string& key) {
  BackgammonSettings& s = Settings();
  plugin::LoadSettingTable(key, kKeys, BackgammonSettings{}, s);
  // The "No double" button always starts off, whatever was stored; the stored value is
  // still read so the order of reads stays as it was.
  s.autoRool = false;
  if (s.invertBoard == 0) s.invertBoard = 1;
}

void SaveSettings(const std::string& key) { plugin::SaveSettingTable(key, kKeys, Settings()); }

}  // namespace backgammon
