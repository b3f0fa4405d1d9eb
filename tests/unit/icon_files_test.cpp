/*
 * Checks the icon files without an image library. The test reads each file whole, walks the
 * directory at its start and hands each image to ExpectPng256 for size 256 or to ExpectDib for the
 * rest. Le and Be32 read their numbers through at, so an offset past the end throws and fails the
 * test. The sizes met on the way are gathered and compared as a set at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// The committed .ico files byte by byte, as the resource compiler and old versions of Windows read them.
namespace tapwright {
namespace {

constexpr const char* kIconFiles[] = {"idle.ico", "recording.ico", "key_rapid_fire.ico",
                                      "mouse_rapid_fire.ico", "playing.ico"};

// A file that cannot be opened gives an empty vector, which the size check in the test catches.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts at the highest byte and shifts down to the first, so the bytes 20 00 (hex) read as 0x20,
// or 32.
std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
  return value;
}

std::uint32_t Be32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
         std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
}

// A 32-bit DIB image: header, bottom-up BGRA, then the AND mask, which marks exactly the clear pixels, whose
// colour is black so that drawing with the mask alone leaves the background as it was.
void ExpectDib(const std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t bytes, int size) {
  // A failed ASSERT leaves only this function; the caller goes on with the next image.
  ASSERT_EQ(Le(file, at, 4), 40u);
  EXPECT_EQ(static_cast<int>(Le(file, at + 4, 4)), size);
  EXPECT_EQ(static_cast<int>(Le(file, at + 8, 4)), 2 * size);  // colour and mask together
  EXPECT_EQ(Le(file, at + 14, 2), 32u);
  EXPECT_EQ(Le(file, at + 16, 4), 0u);  // BI_RGB
  // One bit per pixel, with each row padded to four bytes: for size 48, 79 / 32 is 2, which makes
  // 8 bytes.
  const std::size_t maskRow = (size + 31) / 32 * 4;
  // For size 16 this is 40 + 1024 + 64 = 1128 bytes.
  ASSERT_EQ(bytes, 40 + 4u * size * size + maskRow * size);
  int clear = 0;
  int opaque = 0;
  int wrongMask = 0;
  int colouredClear = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t pixel = at + 40 + 4u * (y * size + x);
      const std::uint8_t alpha = file.at(pixel + 3);
      // The leftmost pixel is the highest bit: x = 10 lies in byte 1 under 0x80 >> 2 = 0x20.
      const bool masked = (file.at(at + 40 + 4u * size * size + y * maskRow + x / 8) & (0x80 >> x % 8)) != 0;
      if (masked != (alpha == 0)) ++wrongMask;
      if (alpha == 0 && Le(file, pixel, 4) != 0) ++colouredClear;
      clear += alpha == 0;
      opaque += alpha == 255;
    }
  }
  EXPECT_EQ(wrongMask, 0);
  EXPECT_EQ(colouredClear, 0);
  EXPECT_GT(clear, 0);
  EXPECT_GT(opaque, size * size / 2);
}

void ExpectPng256(const std::vector<std::uint8_t>& file, std::size_t at) {
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < sizeof(signature); ++i) ASSERT_EQ(file.at(at + i), signature[i]);
  EXPECT_EQ(std::string(file.begin() + at + 12, file.begin() + at + 16), "IHDR");
  EXPECT_EQ(Be32(file, at + 16), 256u);
  EXPECT_EQ(Be32(file, at + 20), 256u);
  EXPECT_EQ(file.at(at + 24), 8);  // bits per channel
  EXPECT_EQ(file.at(at + 25), 6);  // RGBA
}

TEST(IconFiles, EveryFileHoldsEverySizeIn32BitsWithAMatchingMask) {
  for (const char* name : kIconFiles) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> file = ReadFile(std::string(TAPWRIGHT_ICON_DIR) + "/" + name);
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(Le(file, 0, 2), 0u);
    ASSERT_EQ(Le(file, 2, 2), 1u);  // an icon, not a cursor
    const int count = static_cast<int>(Le(file, 4, 2));
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
      // Entries of 16 bytes follow a header of 6, so the second starts at 22.
      const std::size_t entry = 6 + 16u * i;
      // The size has a single byte, so 256 is stored as 0.
      const int size = file.at(entry) == 0 ? 256 : file.at(entry);
      EXPECT_EQ(file.at(entry + 1), file.at(entry));
      EXPECT_EQ(Le(file, entry + 4, 2), 1u);  // planes
      EXPECT_EQ(Le(file, entry + 6, 2), 32u);
      const std::uint32_t bytes = Le(file, entry + 8, 4);
      const std::uint32_t offset = Le(file, entry + 12, 4);
      ASSERT_LE(std::size_t{offset} + bytes, file.size());
      SCOPED_TRACE(size);
      if (size == 256) {
        ExpectPng256(file, offset);
      } else {
        ExpectDib(file, offset, bytes, size);
      }
      sizes.insert(size);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  }
}

}  // namespace
}  // namespace tapwright
