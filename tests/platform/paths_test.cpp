/*
 * Tests NativePath. It turns a path with either kind of separator into one with slashes and
 * matches existing components on disk regardless of case. It keeps the given spelling of
 * components that do not exist yet, and it returns an empty string for paths longer than
 * MaxPathLength. FileExists, WriteWholeFile and AppendToFile follow the same mapping and limit.
 */
#include "tests/platform/test_folder.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(NativePathTest, ResolvesExistingComponentsWithoutRegardToCase) {
  TestFolder folder;
  ASSERT_TRUE(platform::WriteWholeFile(folder.Path() + "backgammon/BoardGreen.jpg", "x"));
  std::string root = folder.Path();
  // Both components exist on disk, so their spellings there replace the ones asked for.
  EXPECT_EQ(platform::NativePath(root + "Backgammon\\boardGreen.jpg"),
            root + "backgammon/BoardGreen.jpg");
  EXPECT_TRUE(platform::FileExists(root + "BACKGAMMON\\BOARDGREEN.JPG"));
  // A new file keeps the name it was given; the folder above it is still found.
  EXPECT_EQ(platform::NativePath(root + "Backgammon\\New\\Thing.txt"),
            root + "backgammon/New/Thing.txt");
}

TEST(NativePathTest, FoldsSeparatorsAndKeepsRelativePaths) {
  // Runs of mixed separators fold into one slash; a trailing separator stays.
  EXPECT_EQ(platform::NativePath("/tmp//\\x\\y"), "/tmp/x/y");
  EXPECT_EQ(platform::NativePath("no-such-dir\\file"), "no-such-dir/file");
  EXPECT_EQ(platform::NativePath(""), "");
  EXPECT_EQ(platform::NativePath("/tmp\\"), "/tmp/");
}

TEST(NativePathTest, PathsLongerThanAnyFolderHoldsAreRefusedAtOnce) {
  TestFolder folder;
  const std::string root = folder.Path();
  std::string manyParts;  // "a/b\\a/b\\...", a component every other byte
  // Filled to exactly MaxPathLength once the root is prepended: the limit itself is accepted, and
  // one byte more (the "x" case) is refused.
  while (manyParts.size() < platform::MaxPathLength - root.size())
    manyParts += manyParts.size() % 4 ? "b\\" : "a/";
  manyParts.resize(platform::MaxPathLength - root.size());
  std::string huge;  // 1.3 MB of separators and letters
  while (huge.size() < 1'300'000) huge += "/\\a";
  struct Case {
    std::string path;
    bool refused;
  } cases[] = {
      {root + manyParts, false},
      {root + manyParts + "x", true},
      {root + std::string(platform::MaxPathLength, 'a'), true},
      {root + huge, true},
      {huge, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.size());
    std::string native = platform::NativePath(c.path);
    EXPECT_EQ(native.empty(), c.refused);
    if (!c.refused) {
      std::string expected = c.path;
      for (char& ch : expected)
        if (ch == '\\') ch = '/';
      EXPECT_EQ(native, expected);
    }
    // None of these paths exist on disk, whether accepted or refused.
    EXPECT_FALSE(platform::FileExists(c.path));
  }
  // Writing and appending refuse an over-long path too.
  EXPECT_FALSE(platform::WriteWholeFile(root + std::string(platform::MaxPathLength, 'a'), "x"));
  EXPECT_FALSE(platform::AppendToFile(root + std::string(platform::MaxPathLength, 'a'), "x"));
}

}  // namespace
