// A chess plug-in loaded through the host kit into a folder of its own, started, on a fixed
// date, as a host starts it: what the tests of the plug-in's exports and of its PGN file
// share.
#pragma once

#include "tests/host/plugin_folder_test.h"

#include "host/plugin_instance.h"
#include "platform/user_locale.h"

#include <memory>
#include <optional>

class ChessPluginFixture : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    platform::FixToday(platform::CalendarDate{2024, 3, 5});
    plugin_ = LoadStarted("chess");
    ASSERT_TRUE(plugin_);
  }
  void TearDown() override {
    plugin_.reset();
    platform::FixToday(std::nullopt);
    PluginFolderTest::TearDown();
  }
  std::unique_ptr<host::PluginInstance> plugin_;
};
