/*
 * Keeps one process-wide list of sound file paths, an optional pointer to the switch that mutes
 * playback, and a stored beep index. LoadSounds must fill the list before PlaySoundIndex can play
 * anything, and ReleaseSounds empties it again.
 */
#include "plugin/sound_list.h"

#include "platform/files.h"
#include "platform/sound.h"

namespace plugin {
namespace {

struct SoundListState {
  std::vector<std::string> files;
  const bool* soundOn = nullptr;
  int beepIndex = -1;
};

SoundListState& State() {
  static SoundListState state;
  return state;
}

}  // namespace

void LoadSounds(const std::string& folder, const std::vector<std::string>& names) {
  SoundListState& state = State();
  state.files.clear();
  for (const std::string& name : names)
    state.files.push_back(platform::FileExists(name) ? name : folder + name);
}

void PlaySoundIndex(int index, bool wait) {
  SoundListState& state = State();
  // With no switch set, sounds play.
  if (state.soundOn && !*state.soundOn) return;
  // Out-of-range indices, including the beep index's initial -1, play nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= state.files.size()) return;
  platform::PlayWave({index, state.files[static_cast<std::size_t>(index)], wait});
}

void ReleaseSounds() { State().files.clear(); }

const std::vector<std::string>& SoundFiles() { return State().files; }

void SetSoundSwitch(const bool* soundOn) { State().soundOn = soundOn; }

int BeepIndex() { return State().beepIndex; }

void SetBeepIndex(int index) { State().beepIndex = index; }

}  // namespace plugin
