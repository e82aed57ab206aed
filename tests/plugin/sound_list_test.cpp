/*
 * Checks the plug-in's sound list. LoadSounds joins each name to the game folder as plain text,
 * unless the name is a file that exists, and SoundFiles returns the result in the given order.
 * PlaySoundIndex passes a request to the platform observer only for an index inside the list, and
 * only while the switch flag reads true. The list, the switch pointer and the observer outlive a
 * test, so each test clears them before it ends.
 */
#include "tests/platform/test_folder.h"

#include "platform/files.h"
#include "platform/sound.h"
#include "plugin/sound_list.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundListTest, NamesAreFilesInTheGameFolderUnlessTheyAreExistingPaths) {
  TestFolder folder;
  std::string beep = folder.Path() + "data/beep.wav";
  ASSERT_TRUE(platform::WriteWholeFile(beep, "RIFF"));
  plugin::LoadSounds("/games/backgammon\\", {"piece.wav", "dice.wav", beep});
  EXPECT_EQ(plugin::SoundFiles(), (std::vector<std::string>{"/games/backgammon\\piece.wav",
                                                            "/games/backgammon\\dice.wav", beep}));
  plugin::ReleaseSounds();
  EXPECT_TRUE(plugin::SoundFiles().empty());
}

TEST(SoundListTest, PlaysByIndexOnlyWhileSoundIsOn) {
  std::vector<platform::SoundRequest> heard;
  platform::SetSoundObserver([&](const platform::SoundRequest& r) { heard.push_back(r); });
  plugin::LoadSounds("/g/", {"piece.wav", "dice.wav"});
  bool soundOn = true;
  plugin::SetSoundSwitch(&soundOn);
  plugin::PlaySoundIndex(1, false);
  plugin::PlaySoundIndex(0, true);
  plugin::PlaySoundIndex(2, false);  // outside the list
  plugin::PlaySoundIndex(-1, false);
  soundOn = false;  // read at the moment of playing
  plugin::PlaySoundIndex(0, false);
  // Only the calls with index 1 and then 0 reach the observer, each carrying the joined path and
  // the wait flag it was given.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].index, 1);
  EXPECT_EQ(heard[0].file, "/g/dice.wav");
  EXPECT_FALSE(heard[0].wait);
  EXPECT_TRUE(heard[1].wait);
  // soundOn is a local, so the switch must not keep pointing at it once this test returns.
  plugin::SetSoundSwitch(nullptr);
  platform::SetSoundObserver(nullptr);
  plugin::ReleaseSounds();
}

}  // namespace
