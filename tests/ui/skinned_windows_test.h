// A test of the plug-ins' windows: a fresh window system on the virtual clock and the
// plug-in's windows (skin store, message box) with the "default" skin of the generated host
// installation.
#pragma once

#include "platform/clock.h"
#include "platform/element_tree.h"
#include "platform/message_queue.h"
#include "platform/window_system.h"
#include "ui/plugin_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class SkinnedWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    platform::UseVirtualClock(true);
    const char* bin = std::getenv("GAMEPLUGINS_BIN");
    ASSERT_NE(bin, nullptr);
    windows.Create(std::string(bin) + "/host/");
    ASSERT_TRUE(windows.Store()->SetImage("default", "default"));
  }
  void TearDown() override {
    windows.Release();
    platform::ResetWindowSystem();
  }
  // Delivers everything the window system has waiting.
  static void Pump() {
    while (platform::ProcessPendingMessages()) {}
  }
  // Clicks the element named so, as a person would, and lets the click take effect.
  static void Click(const char* name) {
    ASSERT_TRUE(platform::ClickElement(name)) << name;
    Pump();
  }
  // The caption of the element named so: "<hidden>" when it is not showing, "<none>" when
  // there is no such element.
  static std::string Shown(const char* name) {
    auto element = platform::FindElement(name);
    if (!element) return "<none>";
    return element->Showing ? element->Caption : "<hidden>";
  }
  ui::PluginWindows windows;
};
