// A chess plug-in loaded through the host kit into a folder of its own, on a fixed date, as
// a host starts it: what the tests of the plug-in's exports and of its PGN file share.
#pragma once

#include "tests/host/plugin_paths.h"
#include "tests/platform/test_folder.h"

#include "host/plugin_instance.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "platform/user_locale.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

class ChessPluginFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetHostFolder(folder_.Path());
    platform::SetRegistryFile(folder_.Path() + "registry.reg");
    platform::FixToday(platform::CalendarDate{2024, 3, 5});
    std::string error;
    plugin_ = host::PluginInstance::Load(PluginPath("chess"), &error);
    ASSERT_TRUE(plugin_) << error;
    plugin_->InitDLL("Software\\Site\\Demo");
  }
  void TearDown() override {
    plugin_.reset();
    platform::FixToday(std::nullopt);
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }
  TestFolder folder_;
  std::unique_ptr<host::PluginInstance> plugin_;
};
