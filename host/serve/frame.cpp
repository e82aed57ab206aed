/*
 * Frames are a four-byte big-endian length, a kind byte and the payload. The length counts the
 * kind byte plus the payload. FrameReader cuts whole frames out of a buffer that grows.
 */
#include "host/serve/frame.h"

#include <cstdint>

namespace host::serve {
namespace {

void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeFrame(char kind, std::string_view payload) {
  std::string frame;
  frame.reserve(payload.size() + 5);
  // The length includes the kind byte, so "abc" of any kind gets the length 4.
  PutBigEndian(frame, static_cast<std::uint32_t>(payload.size() + 1), 4);
  frame.push_back(kind);
  frame.append(payload);
  return frame;
}

std::optional<Frame> FrameReader::Next() {
  if (broken_ || buffer_.size() < 4) return std::nullopt;
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<std::uint8_t>(buffer_[i]);
  // A zero or oversized length leaves the reader broken for good and drops its buffer.
  if (length == 0 || length > kMaxFrameBytes) {
    broken_ = true;
    buffer_.clear();
    return std::nullopt;
  }
  // A frame that has only partly arrived stays in the buffer until the rest comes.
  if (buffer_.size() < 4 + length) return std::nullopt;
  Frame frame{buffer_[4], buffer_.substr(5, length - 1)};
  buffer_.erase(0, 4 + length);
  return frame;
}

std::string PicturePayload(int left, int top, int width, int height, std::string_view png) {
  std::string payload;
  // Only the low 16 bits of each value are written, so −1 is written as FF FF.
  for (int value : {left, top, width, height})
    PutBigEndian(payload, static_cast<std::uint32_t>(value), 2);
  payload.append(png);
  return payload;
}

}  // namespace host::serve
