// Frames: the messages between the server and its player processes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace host::serve {

// ---- Frames on a byte stream ----

// A frame is a kind byte and a payload, written after a 4-byte big-endian length (of the
// kind byte and the payload). Kind 'J' carries a JSON object, 'P' a picture of part of the
// screen: four 16-bit big-endian numbers (left, top, width, height) and then a PNG file.
struct Frame {
  char Kind = 'J';
  std::string Payload;
};

inline constexpr char kJsonFrame = 'J';
inline constexpr char kPictureFrame = 'P';
// Nothing we send comes near this; a longer length means the stream is broken.
inline constexpr std::size_t kMaxFrameBytes = 16u << 20;

std::string EncodeFrame(char kind, std::string_view payload);

// FrameReader collects the bytes of a stream and hands out whole frames. After a length
// beyond kMaxFrameBytes it is broken for good: Next answers nothing and Broken true.
class FrameReader {
 public:
  void Feed(const char* data, std::size_t size) { buffer_.append(data, size); }
  std::optional<Frame> Next();
  bool Broken() const { return broken_; }

 private:
  std::string buffer_;
  bool broken_ = false;
};

// ---- Pictures ----

// The payload of a picture frame for the PNG of the rectangle at (left, top).
std::string PicturePayload(int left, int top, int width, int height, std::string_view png);

}  // namespace host::serve
