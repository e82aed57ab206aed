// Hand-made files for the picture tests, beside the small pictures of bitmap_samples.h.
#pragma once

#include "tests/platform/bitmap_samples.h"

#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace samples {

// Appends the low 16 bits of v little-endian, low byte first; any higher bits are dropped.
inline void PutU16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// Writes the low half first, so all four bytes are little-endian.
inline void PutU32(std::string& s, std::uint32_t v) {
  PutU16(s, v & 0xFFFF);
  PutU16(s, v >> 16);
}

// A bitmap file written independently of the reader under test. `pixels` holds the picture
// top row first as palette indexes (bits <= 8) or colours; `topDown` stores the rows in that
// order with a negative height. Header sizes 12 (old core header), 40 and 108; bit fields
// (compression 3) for 16 and 32 bits use `masks` (red, green, blue).
struct BmpSpec {
  // Only 24 and 16 have layouts of their own above 8 bits; every other value above 8 is written in
  // the 32-bit layout.
  int bits = 24;
  bool topDown = false;
  // 12 selects the core header, with 16-bit sizes and 3-byte palette entries. Above 40, the masks
  // are written and the header is padded with zeros up to this size.
  int headerSize = 40;
  std::uint32_t compression = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  // Written as given, except that the core header fills it out with default entries to 2 to the
  // power of bits.
  std::vector<platform::Rgb> palette;
  std::vector<std::vector<platform::Rgb>> colours;  // bits > 8
  std::vector<std::vector<int>> indexes;            // bits <= 8
};

// Height is the row count and width the first row's length; every row is taken to be that wide.
inline std::string MakeBmp(const BmpSpec& spec) {
  int height = static_cast<int>(spec.bits <= 8 ? spec.indexes.size() : spec.colours.size());
  int width = static_cast<int>(spec.bits <= 8 ? spec.indexes[0].size() : spec.colours[0].size());
  std::string rows;
  for (int i = 0; i < height; ++i) {
    // The file stores rows bottom first unless topDown is set, so i counts rows in file order and
    // y maps each back to its picture row.
    int y = spec.topDown ? i : height - 1 - i;
    std::string row;
    std::uint32_t acc = 0;
    int accBits = 0;
    // Packs indexes most significant bits first; with 4 bits, indexes 1 then 2 give the byte 0x12.
    auto push = [&](std::uint32_t value, int bits) {
      acc = (acc << bits) | value;
      accBits += bits;
      while (accBits >= 8) {
        row += static_cast<char>((acc >> (accBits - 8)) & 0xFF);
        accBits -= 8;
      }
    };
    for (int x = 0; x < width; ++x) {
      if (spec.bits <= 8) {
        push(static_cast<std::uint32_t>(spec.indexes[y][x]), spec.bits);
        continue;
      }
      platform::Rgb c = spec.colours[y][x];
      if (spec.bits == 24) {
        row += static_cast<char>(c.B), row += static_cast<char>(c.G), row += static_cast<char>(c.R);
      } else if (spec.bits == 16) {
        // Keeps the top five bits of each channel, with red highest; for example Rgb 255,128,0
        // gives 0x7E00.
        std::uint32_t v = ((c.R >> 3) << 10) | ((c.G >> 3) << 5) | (c.B >> 3);
        PutU16(row, v);
      } else {  // 32
        if (spec.compression == 3) {
          auto place = [](std::uint8_t v, std::uint32_t mask) {
            // Each channel's byte is shifted up to the lowest set bit of its mask and cut to the
            // mask; mask 0xFF00 puts green in bits 8 to 15.
            int shift = __builtin_ctz(mask);
            return (static_cast<std::uint32_t>(v) << shift) & mask;
          };
          PutU32(row,
                 place(c.R, spec.masks[0]) | place(c.G, spec.masks[1]) | place(c.B, spec.masks[2]));
        } else {
          PutU32(row, (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B | 0xAA000000u);
        }
      }
    }
    // Leftover bits fill the high end of one last byte with zeros below them. The row is then
    // padded to a multiple of 4 bytes.
    if (accBits > 0) row += static_cast<char>((acc << (8 - accBits)) & 0xFF);
    while (row.size() % 4) row += '\0';
    rows += row;
  }
  // A palette entry takes 3 bytes under the core header and 4 otherwise, the fourth being zero.
  std::size_t entry = spec.headerSize == 12 ? 3 : 4;
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(spec.headerSize));
  if (spec.headerSize == 12) {
    PutU16(header, static_cast<std::uint32_t>(width));
    PutU16(header, static_cast<std::uint32_t>(height));
    PutU16(header, 1);
    PutU16(header, static_cast<std::uint32_t>(spec.bits));
  } else {
    PutU32(header, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored top first.
    PutU32(header, static_cast<std::uint32_t>(spec.topDown ? -height : height));
    PutU16(header, 1);
    PutU16(header, static_cast<std::uint32_t>(spec.bits));
    PutU32(header, spec.compression);
    // The image size field holds the padded pixel bytes; the colours-used field below holds the
    // palette length.
    PutU32(header, static_cast<std::uint32_t>(rows.size()));
    PutU32(header, 2835);
    PutU32(header, 2835);
    PutU32(header, static_cast<std::uint32_t>(spec.palette.size()));
    PutU32(header, 0);
    if (spec.headerSize > 40) {
      for (std::uint32_t m : spec.masks) PutU32(header, m);
      while (header.size() < static_cast<std::size_t>(spec.headerSize)) header += '\0';
    } else if (spec.compression == 3) {
      for (std::uint32_t m : spec.masks) PutU32(header, m);
    }
  }
  std::vector<platform::Rgb> colours = spec.palette;
  if (spec.headerSize == 12 && spec.bits <= 8)
    colours.resize(std::size_t{1} << spec.bits);  // always full there
  std::string palette;
  for (platform::Rgb c : colours) {
    palette += static_cast<char>(c.B), palette += static_cast<char>(c.G),
        palette += static_cast<char>(c.R);
    if (entry == 4) palette += '\0';
  }
  // Pixel data starts after the 14-byte file header, the info header and the palette. The size
  // field written next adds the rows to that.
  std::uint32_t offset = static_cast<std::uint32_t>(14 + header.size() + palette.size());
  std::string file = "BM";
  PutU32(file, offset + static_cast<std::uint32_t>(rows.size()));
  PutU32(file, 0);
  PutU32(file, offset);
  return file + header + palette + rows;
}

}  // namespace samples
