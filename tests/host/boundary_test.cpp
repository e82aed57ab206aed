// The boundary itself: which symbols a plug-in shows, who owns which text, and that garbage
// from a host never breaks a call.
#include "tests/host/plugin_paths.h"

#include "abi/gameplugin.h"
#include "host/plugin_instance.h"
#include "runtime/host_text.h"
#include "runtime/hostmm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>

namespace {

// A failed load is recorded as a non-fatal expectation with the loader's message, and null is
// returned, so callers must check the result.
std::unique_ptr<host::PluginInstance> Load(const std::string& name) {
  std::string error;
  auto plugin = host::PluginInstance::Load(PluginPath(name), &error);
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

// Collects the defined dynamic symbols that nm reports for the library. If the pipe cannot open,
// the set stays empty and the comparison fails.
std::set<std::string> DynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  std::string command = "nm -D --defined-only " + path;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    // Strips the line ending so the name compares equal to the expected spelling.
    text.erase(text.find_last_not_of("\r\n") + 1);
    std::size_t space = text.rfind(' ');
    // The name is the last field. With no space, rfind gives npos, which plus one wraps to 0, so
    // the whole line is kept.
    names.insert(text.substr(space + 1));
  }
  ::pclose(pipe);
  return names;
}

TEST(BoundaryTest, EachPluginExportsExactlyTheTwentySixNames) {
  // The export set must match exactly, with nothing extra and nothing missing.
  const std::set<std::string> expected = {GP_EXPORT_NAMES};
  ASSERT_EQ(expected.size(), 26u);
  for (const char* name : {"backgammon", "chess"}) {
    EXPECT_EQ(DynamicSymbols(PluginPath(name)), expected) << name;
  }
}

TEST(BoundaryTest, AnEmptyReplyIsTheNullTextAndTheOldReplyIsReleased) {
  auto plugin = Load("chess");
  ASSERT_TRUE(plugin);
  plugin->InitDLL("x");
  // The block count is taken before the old reply is made. It must come back to this value, so the
  // plug-in released the old reply itself.
  std::size_t before = HostMemBlocksInUse();
  GpText reply = HostText("old reply").Release();
  plugin->Exports().CheckTimer(&reply, 1);
  EXPECT_EQ(reply, nullptr);
  EXPECT_EQ(HostMemBlocksInUse(), before);
}

TEST(BoundaryTest, TextsCrossBothWaysWithoutLeaks) {
  // The plug-ins and every text live inside the inner scope, so at its end all host blocks they
  // used must be freed.
  std::size_t before = HostMemBlocksInUse();
  {
    auto backgammon = Load("backgammon");
    auto chess = Load("chess");
    ASSERT_TRUE(backgammon && chess);
    for (int round = 0; round < 3; ++round) {
      backgammon->InitDLL("Software\\Site\\Name");
      chess->InitDLL("Software\\Site\\Name");
      backgammon->GameProcess(1, "Play:1:a:b:xyz");
      chess->Initgame(2, "game text", "resume text");
      std::string invitation = "1:2:3";
      chess->GetInvData("values", invitation);
      backgammon->InitMatch();
      backgammon->SmallPos(1);
      chess->PaintComb("path", 0, 0, 1, 1, "caption", true, 0);
      backgammon->Clear3D();
      chess->Clear3D();
    }
    // A borrowed argument comes back with the reference count the host gave it.
    HostText message("GameProcess message");
    GpText reply = nullptr;
    chess->Exports().GameProcess(&reply, 1, message.Get());
    int32_t count;
    // The reference count is stored GP_TEXT_HEADER bytes before the text. memcpy reads it without
    // assuming alignment.
    std::memcpy(&count, message.Get() - GP_TEXT_HEADER, sizeof count);
    EXPECT_EQ(count, 1);
    GpTextRelease(reply);
  }
  EXPECT_EQ(HostMemBlocksInUse(), before);
}

TEST(BoundaryTest, TwoInstancesOfOnePluginKeepSeparateState) {
  // Each copy has its own generator for the scrambler's start values, so two fresh copies
  // draw the same start values however much the other one has drawn.
  auto first = Load("chess");
  auto second = Load("chess");
  ASSERT_TRUE(first && second);
  auto header = [](host::PluginInstance& plugin) {
    GpText reply = nullptr;
    plugin.Exports().InitDLL(&reply, nullptr, nullptr);
    HostText owned = HostText::Adopt(reply);
    // Returns the reply's first byte, or -1 for an empty reply.
    return owned.View().empty() ? -1 : static_cast<unsigned char>(owned.View()[0]);
  };
  std::vector<int> firstHeaders;
  for (int i = 0; i < 5; ++i) firstHeaders.push_back(header(*first));
  // adjacent_find with not_equal_to finds the first pair of differing neighbours, so the first
  // copy's five headers must not all be equal.
  EXPECT_EQ(header(*second), firstHeaders[0]);
  EXPECT_NE(std::adjacent_find(firstHeaders.begin(), firstHeaders.end(), std::not_equal_to<>()),
            firstHeaders.end());
}

TEST(BoundaryTest, GarbageInGivesAShortReplyNeverACrash) {
  auto plugin = Load("backgammon");
  ASSERT_TRUE(plugin);
  plugin->InitDLL("x");
  // A fixed seed makes every round's garbage repeatable.
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::string garbage(static_cast<std::size_t>(random() % 400), ' ');
    for (char& c : garbage) c = static_cast<char>(random());
    // Slots run from -15 to 24, so negative and unknown slots are included.
    int slot = static_cast<int>(random() % 40) - 15;
    HostText raw(garbage);
    GpText reply = nullptr;
    plugin->Exports().GameProcess(&reply, slot, raw.Get());
    plugin->Exports().Initgame(&reply, slot, raw.Get(), raw.Get());
    plugin->Exports().Action(&reply, slot, static_cast<int32_t>(random()));
    plugin->Exports().MouseUp(&reply, slot, static_cast<int32_t>(random()), -5, 0, 0);
    // One reply variable passes through all four calls and is released once at the end.
    GpTextRelease(reply);
  }
  // Null out-variables and null texts are accepted too.
  plugin->Exports().InitMatch(nullptr, nullptr, nullptr);
  plugin->Exports().GetInvData(nullptr, nullptr, nullptr);
  plugin->Exports().Init3D(nullptr, nullptr, nullptr);
  plugin->Exports().SmallPos(nullptr, 99, 0, 0, nullptr);
}

}  // namespace
