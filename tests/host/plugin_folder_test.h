// A test whose plug-ins run in a host folder of their own, with a settings store inside it:
// what the tests that load plug-ins through the host kit share.
#pragma once

#include "tests/host/plugin_paths.h"
#include "tests/platform/test_folder.h"

#include "host/plugin_instance.h"
#include "platform/host_folder.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class PluginFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetHostFolder(folder_.Path());
    platform::SetRegistryFile(folder_.Path() + "registry.reg");
  }
  void TearDown() override {
    platform::SetHostFolder("");
    platform::SetRegistryFile("");
  }
  // A copy of the plug-in `name` ("backgammon", "chess"), not yet started.
  std::unique_ptr<host::PluginInstance> Load(const std::string& name) {
    std::string error;
    auto plugin = host::PluginInstance::Load(PluginPath(name), &error);
    EXPECT_TRUE(plugin) << error;
    return plugin;
  }
  // The same after InitDLL, as a host starts it.
  std::unique_ptr<host::PluginInstance> LoadStarted(const std::string& name) {
    auto plugin = Load(name);
    if (plugin) plugin->InitDLL("Software\\Site\\Demo");
    return plugin;
  }
  TestFolder folder_;
};
