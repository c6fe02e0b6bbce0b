/*
 * Turns an RGB image into a complete PNG in memory. The pixel rows gain their filter bytes, are
 * wrapped uncompressed in a zlib stream, and that stream becomes the data of a single IDAT chunk
 * between IHDR and IEND. Every helper appends to a byte vector, so the order of the calls is the
 * order of the bytes in the file.
 */
#include "packaging/png_writer.h"

#include <algorithm>

namespace {

constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t STORED_BLOCK_LIMIT = 65535;  // LEN of a stored block is 16 bits
constexpr uint8_t COLOUR_TYPE_RGB = 2;
constexpr uint8_t FILTER_NONE = 0;

void put_u32_big_endian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void put_u16_little_endian(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

// Length, type, data, and the CRC over type and data.
void put_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  // The length counts the data alone, while the CRC below also covers the four type bytes.
  put_u32_big_endian(out, uint32_t(data.size()));
  // Kept as an offset, since the inserts may reallocate the vector and invalidate a pointer.
  size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_u32_big_endian(out, crc32_of(out.data() + type_at, out.size() - type_at));
}

// Each row prefixed with its filter byte, as the image data is defined before compression.
std::vector<uint8_t> filtered_rows(const rgb_image_t& image) {
  size_t row_size = size_t(image.width) * 3;
  std::vector<uint8_t> rows;
  rows.reserve((row_size + 1) * size_t(image.height));
  for (int y = 0; y < image.height; y++) {
    rows.push_back(FILTER_NONE);
    // The pixels must hold width * 3 * height bytes, as rows are cut out by offset alone.
    auto row = image.pixels.begin() + std::ptrdiff_t(row_size * size_t(y));
    rows.insert(rows.end(), row, row + std::ptrdiff_t(row_size));
  }
  return rows;
}

// zlib header (deflate, 32 KiB window, check bits), stored blocks, Adler-32 of the raw data.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so empty input still yields a final block of length 0. 70000
  // bytes give a block of 65535, then a last one of 4465.
  do {
    size_t length = std::min(STORED_BLOCK_LIMIT, raw.size() - at);
    bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
    put_u16_little_endian(out, uint32_t(length));
    put_u16_little_endian(out, uint32_t(~length & 0xFFFF));
    out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + length));
    at += length;
  } while (at < raw.size());
  put_u32_big_endian(out, adler32_of(raw.data(), raw.size()));
  return out;
}

}  // namespace

uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc) {
  // Inverting on entry and exit lets an earlier result be passed back in to continue the sum.
  crc = ~crc;
  for (size_t i = 0; i < size; i++) {
    crc ^= data[i];
    // The subtraction gives an all-ones mask when the low bit is set, otherwise zero.
    for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

uint32_t adler32_of(const uint8_t* data, size_t size) {
  constexpr uint32_t MODULUS = 65521;
  uint32_t low = 1, high = 0;
  for (size_t i = 0; i < size; i++) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    low = (low + data[i]) % MODULUS;
    high = (high + low) % MODULUS;
  }
  return (high << 16) | low;
}

std::vector<uint8_t> encode_png(const rgb_image_t& image) {
  std::vector<uint8_t> header;
  put_u32_big_endian(header, uint32_t(image.width));
  put_u32_big_endian(header, uint32_t(image.height));
  header.insert(header.end(), {8, COLOUR_TYPE_RGB, 0, 0, 0});  // depth, colour, deflate, filter, no interlace

  std::vector<uint8_t> file(SIGNATURE, SIGNATURE + sizeof SIGNATURE);
  put_chunk(file, "IHDR", header);
  put_chunk(file, "IDAT", zlib_stored(filtered_rows(image)));
  put_chunk(file, "IEND", {});
  return file;
}
