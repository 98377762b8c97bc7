/*
 * Feeds PNG and JPEG headers, whole and damaged, to the picture store and checks what it accepts.
 * An accepted picture gets a sprite name, by which its size and original bytes are found again. A
 * refused one gives an empty result.
 */
#include "engine/render/Pictures.h"

#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/TestPictures.h"

using engine::Pictures;

namespace {
std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
}  // namespace

TEST(Pictures, OnlyWholePictureHeadersWithinBoundsAreTaken) {
  harness::Harness h;
  std::vector<uint8_t> png = harness::redPng3x2();
  // Twenty bytes end just after the width, so the height is lacking.
  std::vector<uint8_t> shortPng(png.begin(), png.begin() + 20);
  std::vector<uint8_t> notIhdr = png;
  // Byte 12 is the first letter of the chunk type, which must read IHDR.
  notIhdr[12] = 'X';
  std::vector<uint8_t> hugePng = png;
  hugePng[18] = 0x7f;  // width 0x7f0003
  std::vector<uint8_t> scanFirst{0xff, 0xd8, 0xff, 0xda, 0x00, 0x04, 0x00, 0x00};
  // The segment claims 65535 bytes, but only two follow its length.
  std::vector<uint8_t> longSegment{0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 0x00, 0x00};
  // A length of 3 covers itself and one more byte, leaving no room for height and width.
  std::vector<uint8_t> tinyFrame{0xff, 0xd8, 0xff, 0xc0, 0x00, 0x03, 0x08, 0x00};
  std::vector<uint8_t> fillBytes = harness::jpegHeader(640, 480);
  // JPEG allows extra 0xff bytes ahead of a marker, so the size must still be read.
  fillBytes.insert(fillBytes.begin() + 8, {0xff, 0xff});
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int width, height;  // 0: refused
  };
  const Case cases[] = {
      {"png", png, 3, 2},
      {"jpeg", harness::jpegHeader(640, 480), 640, 480},
      {"jpeg with fill bytes", fillBytes, 640, 480},
      {"empty", {}, 0, 0},
      {"an error page", bytes("<html>not found</html>"), 0, 0},
      {"png cut short", shortPng, 0, 0},
      {"png without its header chunk", notIhdr, 0, 0},
      {"png too large", hugePng, 0, 0},
      {"jpeg of no size", harness::jpegHeader(0, 10), 0, 0},
      {"jpeg too large", harness::jpegHeader(5000, 10), 0, 0},
      {"jpeg scan before any frame", scanFirst, 0, 0},
      {"jpeg segment longer than the file", longSegment, 0, 0},
      {"jpeg frame header too short", tinyFrame, 0, 0},
  };
  for (const auto& c : cases) {
    auto picture = Pictures::add(c.data);
    if (c.width == 0) {
      EXPECT_FALSE(picture) << c.what;
      continue;
    }
    ASSERT_TRUE(picture) << c.what;
    EXPECT_EQ(picture->width, c.width) << c.what;
    EXPECT_EQ(picture->height, c.height) << c.what;
    // The bytes must come back exactly as given, not encoded again.
    EXPECT_EQ(*Pictures::bytesOf(picture->sprite), c.data) << c.what;
    EXPECT_EQ(Pictures::find(picture->sprite), picture) << c.what;
  }
}

TEST(Pictures, EachPictureHasItsOwnSprite) {
  harness::Harness h;
  auto a = Pictures::add(harness::redPng3x2());
  // The same bytes on purpose: equal content must not share a sprite.
  auto b = Pictures::add(harness::redPng3x2());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->sprite, b->sprite) << "a later picture never changes what an earlier sprite shows";
  // A sprite name that was never added as a picture gives an empty result here and null bytes
  // below.
  EXPECT_FALSE(Pictures::find("piece_0"));
  EXPECT_EQ(Pictures::bytesOf("piece_0"), nullptr);
}
