#pragma once
// Pictures that arrive while the game runs (downloads), each drawn under a sprite name of its own: a
// sprite renderer or UI image naming it draws the whole picture. Only PNG and JPEG pictures are taken,
// and only up to kMaxSide pixels a side; their size is read from their header, so a download that is
// not a picture (an error page, a cut-off file) is refused before anything tries to draw it.
// Main thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Picture {
  std::string sprite;
  int width = 0, height = 0;
  bool operator==(const Picture&) const = default;
};

class Pictures {
 public:
  static constexpr int kMaxSide = 4096;
  // The new picture's sprite, or nullopt when the bytes are not a picture taken here.
  static std::optional<Picture> add(std::span<const uint8_t> bytes);
  static std::optional<Picture> find(const std::string& sprite);
  // The picture's file bytes, for whoever decodes it to draw; null for any other sprite name.
  static const std::vector<uint8_t>* bytesOf(const std::string& sprite);
  // Width and height from a PNG or JPEG header; nullopt for anything else.
  static std::optional<std::pair<int, int>> sizeOf(std::span<const uint8_t> bytes);
  static void reset();
};

}  // namespace engine
