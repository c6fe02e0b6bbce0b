/*
 * Checks the PNG encoder by reading its output back with a small decoder. read_chunks splits the
 * file and recomputes each CRC, then inflate_stored unwraps the IDAT data into raw rows, which
 * must equal rows built straight from the pixels. Both helpers lean on crc32_of and adler32_of
 * themselves, so a separate test pins those two to known values.
 */
#include "packaging/png_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint8_t* bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

uint32_t big_endian_u32(const std::vector<uint8_t>& data, size_t at) {
  // Each high byte is widened before its shift: a uint8_t promotes to int, where 0x80 or more
  // shifted by 24 would not fit.
  return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
}

struct chunk_t {
  std::string type;
  std::vector<uint8_t> data;
  bool crc_matches;
};

// The chunks after the signature, as a reader walks them.
std::vector<chunk_t> read_chunks(const std::vector<uint8_t>& file) {
  std::vector<chunk_t> chunks;
  size_t at = 8;
  // 12 is the size of an empty chunk: length, type and CRC, four bytes each.
  while (at + 12 <= file.size()) {
    uint32_t length = big_endian_u32(file, at);
    // A length running past the end stops the walk with `at` short of the file size, so the check
    // after the loop fails.
    if (at + 12 + length > file.size()) break;
    const uint8_t* type = file.data() + at + 4;
    uint32_t crc = big_endian_u32(file, at + 8 + length);
    // The CRC covers the type and the data but not the length field, hence 4 + length bytes from
    // the type on.
    chunks.push_back({std::string(type, type + 4), std::vector<uint8_t>(type + 4, type + 4 + length),
                      crc32_of(type, 4 + length) == crc});
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
  return chunks;
}

// The data of a zlib stream made of stored blocks; fails the test on any other block or a bad check.
std::vector<uint8_t> inflate_stored(const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> raw;
  EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0) << "zlib header check bits";
  EXPECT_EQ(stream[0] & 0x0F, 8) << "deflate";
  size_t at = 2;
  bool last = false;
  while (!last && at + 5 <= stream.size()) {
    // Bit 0 marks the final block; the two type bits and the padding above them must be 0 for a
    // stored block.
    last = stream[at] & 1;
    EXPECT_EQ(stream[at] >> 1, 0) << "stored block type";
    // Stored-block lengths are little-endian, unlike the chunk fields and the closing Adler-32.
    unsigned length = stream[at + 1] | stream[at + 2] << 8;
    unsigned inverse = stream[at + 3] | stream[at + 4] << 8;
    EXPECT_EQ(length ^ 0xFFFFu, inverse);
    raw.insert(raw.end(), stream.begin() + std::ptrdiff_t(at + 5), stream.begin() + std::ptrdiff_t(at + 5 + length));
    at += 5 + length;
  }
  EXPECT_TRUE(last) << "stream ends without a final block";
  EXPECT_EQ(at + 4, stream.size());
  EXPECT_EQ(big_endian_u32(stream, at), adler32_of(raw.data(), raw.size()));
  return raw;
}

TEST(PngWriter, ChecksumsMatchTheirPublishedCheckValues) {
  EXPECT_EQ(crc32_of(bytes("123456789"), 9), 0xCBF43926u);
  // Passing the CRC of the first part as the third argument continues it over the next bytes.
  EXPECT_EQ(crc32_of(bytes("6789"), 4, crc32_of(bytes("12345"), 5)), 0xCBF43926u);
  EXPECT_EQ(crc32_of(nullptr, 0), 0u);
  EXPECT_EQ(adler32_of(bytes("Wikipedia"), 9), 0x11E60398u);
  EXPECT_EQ(adler32_of(nullptr, 0), 1u);
}

// A reader gets back every pixel, row by row behind a filter byte 0, from images of one and of
// several stored blocks (a block holds at most 65535 bytes).
TEST(PngWriter, ImagesReadBackPixelForPixel) {
  for (int width : {3, 200}) {
    // 3x2 gives 2 * (1 + 9) = 20 raw bytes, one block; 200x120 gives 120 * 601 = 72120, more than
    // one block holds.
    rgb_image_t image{width, width == 3 ? 2 : 120, {}};
    for (int i = 0; i < image.width * image.height * 3; i++) image.pixels.push_back(uint8_t(i * 7 + i / 3));
    std::vector<uint8_t> file = encode_png(image);

    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(file.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::vector<chunk_t> chunks = read_chunks(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (const chunk_t& chunk : chunks) EXPECT_TRUE(chunk.crc_matches) << chunk.type;

    const std::vector<uint8_t>& header = chunks[0].data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(big_endian_u32(header, 0), uint32_t(image.width));
    EXPECT_EQ(big_endian_u32(header, 4), uint32_t(image.height));
    EXPECT_EQ(std::vector<uint8_t>(header.begin() + 8, header.end()), (std::vector<uint8_t>{8, 2, 0, 0, 0}));

    std::vector<uint8_t> expected;
    for (int y = 0; y < image.height; y++) {
      expected.push_back(0);
      auto row = image.pixels.begin() + y * image.width * 3;
      expected.insert(expected.end(), row, row + image.width * 3);
    }
    EXPECT_EQ(inflate_stored(chunks[1].data), expected) << "width " << width;
  }
}

}  // namespace
