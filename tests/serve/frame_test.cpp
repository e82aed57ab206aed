// Frames between the server and the player processes, and the texts they carry.
#include "host/serve/frame.h"
#include "host/serve/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace host::serve;

TEST(FrameTest, FramesComeOutWholeHoweverTheBytesArrive) {
  const std::string stream = EncodeFrame(kJsonFrame, R"({"t":"ready"})") +
                             EncodeFrame(kPictureFrame, PicturePayload(1, 2, 300, 4, "PNG")) +
                             EncodeFrame(kJsonFrame, "");
  FrameReader reader;
  std::vector<Frame> frames;
  for (char byte : stream) {  // one byte at a time, the worst a socket can do
    reader.Feed(&byte, 1);
    while (auto frame = reader.Next()) frames.push_back(*frame);
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].Kind, kJsonFrame);
  EXPECT_EQ(frames[0].Payload, R"({"t":"ready"})");
  EXPECT_EQ(frames[1].Kind, kPictureFrame);
  EXPECT_EQ(frames[1].Payload, std::string("\0\1\0\2\1\x2c\0\4PNG", 11));
  EXPECT_EQ(frames[2].Payload, "");
}

TEST(FrameTest, ALengthBeyondTheLimitBreaksTheReaderForGood) {
  for (const std::string& header : {std::string("\x7f\0\0\0", 4), std::string("\0\0\0\0", 4)}) {
    FrameReader reader;
    reader.Feed(header.data(), header.size());
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Broken());
    const std::string good = EncodeFrame(kJsonFrame, "{}");
    reader.Feed(good.data(), good.size());
    EXPECT_FALSE(reader.Next());
  }
}

TEST(AnsiTextTest, EveryByteSurvivesTheWayThroughJsonAndBack) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("\xbd-0"), "\xc2\xbd-0");  // a drawn result
  // Beyond one byte, and broken sequences, become "?".
  EXPECT_EQ(Utf8ToAnsi("a\xe2\x82\xac"
                       "b\xc3"),
            "a?b?");
}

}  // namespace
