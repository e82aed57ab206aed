// The plug-ins open their own dialogs from the host's actions, and what the player clicks
// there comes back in the reply, as a host sees it.

#include "tests/host/plugin_folder_test.h"

#include "platform/element_tree.h"
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PluginDialogsTest : public PluginFolderTest {
 protected:
  void TearDown() override {
    if (plugin_) plugin_->Clear3D();
    plugin_.reset();
    PluginFolderTest::TearDown();
  }
  // Clicks `names` in order once the dialog the action opens is on screen, noting whether
  // the last of them was showing.
  void ClickWhenOpen(std::vector<std::string> names) {
    dialogShown_ = false;
    platform::Post([this, names = std::move(names)] {
      for (const platform::Element& element : platform::ElementTree())
        if (element.Name == names.back() && element.Showing) dialogShown_ = true;
      for (const std::string& name : names) platform::ClickElement(name);
    });
  }

  std::unique_ptr<host::PluginInstance> plugin_;
  bool dialogShown_ = false;
};

// "Preferences" opens each game's options dialog; "Ok" without changes still tells the host
// the state of its buttons.
TEST_F(PluginDialogsTest, PreferencesOpensTheOptionsDialog) {
  struct Case {
    const char* game;
    const char* startText;
    const char* expected;
  };
  for (const Case& c :
       {Case{"backgammon", "ann:bob:5:42:1:0:x:0:0:77:ann", "RTTI:MainForm:GameB14:selected:"},
        Case{"chess", "Ann:Bob:170000:160000:3:0:5:99:x:ann", "RTTI:MainForm:GameB5:selected:"}}) {
    SCOPED_TRACE(c.game);
    plugin_ = LoadStarted(c.game);
    ASSERT_TRUE(plugin_);
    plugin_->Initgame(1, c.startText, "");
    ClickWhenOpen({"Stop"});  // both dialogs' "Ok"
    const std::string reply = plugin_->Action(1, 2);
    EXPECT_TRUE(dialogShown_);
    EXPECT_NE(reply.find(c.expected), std::string::npos) << reply;
    plugin_->Clear3D();
    plugin_.reset();
  }
}

// A resignation's level is chosen in the resign dialog and offered to the opponent; a
// cancelled dialog offers nothing.
TEST_F(PluginDialogsTest, TheResignDialogChoosesTheLevelOffered) {
  plugin_ = LoadStarted("backgammon");
  ASSERT_TRUE(plugin_);
  plugin_->Initgame(1, "ann:bob:5:42:1:0:x:0:0:77:ann", "");
  ClickWhenOpen({"Bcancel"});
  EXPECT_EQ(plugin_->Action(1, 11).find("ResignBG"), std::string::npos);
  ClickWhenOpen({"RadioButtonX2", "Bok"});
  const std::string reply = plugin_->Action(1, 11);
  EXPECT_TRUE(dialogShown_);
  EXPECT_NE(reply.find("SendG:77:bob:ResignBG:2|"), std::string::npos) << reply;
}

}  // namespace
