// PNG files without a compression library: 8-bit RGB pixels in stored (uncompressed) deflate
// blocks, which every PNG reader accepts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct rgb_image_t {
  int width;
  int height;
  std::vector<uint8_t> pixels;  // red, green, blue per pixel, top row first
};

// CRC-32 as PNG chunks use it (reflected polynomial 0xEDB88320), continuing from `crc`.
uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc = 0);
// Adler-32 as the zlib stream inside IDAT ends with it.
uint32_t adler32_of(const uint8_t* data, size_t size);
// The whole file: signature, IHDR, one IDAT holding a zlib stream of stored blocks, IEND.
std::vector<uint8_t> encode_png(const rgb_image_t& image);
