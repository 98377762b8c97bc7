/*
 * Keeps encoded PNG and JPEG images in memory under generated sprite names, reading their
 * dimensions from the headers without decoding pixels. add() measures the bytes, refuses unusable
 * sizes and stores a copy; find() and bytesOf() look it up by the name add() returned. All of them
 * share one process-wide state.
 */
#include "engine/render/Pictures.h"

#include <map>

namespace engine {

namespace {
struct Entry {
  Picture picture;
  std::vector<uint8_t> bytes;
};
struct State {
  std::map<std::string, Entry> pictures;
  uint64_t next = 1;
};
State& state() {
  static State s;
  return s;
}

// Reads n bytes, most significant first: 0x01 0x02 gives 258. The caller must have checked that
// they are there.
uint32_t be(std::span<const uint8_t> b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

std::optional<std::pair<int, int>> pngSize(std::span<const uint8_t> b) {
  static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just past the height: signature 8, chunk length 4, chunk type 4, width 4,
  // height 4.
  if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin())) return std::nullopt;
  if (be(b, 12, 4) != be(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("IHDR"), 4), 0, 4))
    return std::nullopt;
  // Capped so that a huge unsigned value can't turn negative as an int.
  return std::pair{static_cast<int>(std::min<uint32_t>(be(b, 16, 4), INT32_MAX)),
                   static_cast<int>(std::min<uint32_t>(be(b, 20, 4), INT32_MAX))};
}

// Walks the segments up to the first frame header; every length is checked against the bytes there.
std::optional<std::pair<int, int>> jpegSize(std::span<const uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    const uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // markers without a length
      i += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // image data before any frame header
    const size_t length = be(b, i + 2, 2);
    if (length < 2 || i + 2 + length > b.size()) return std::nullopt;
    // C4, C8 and CC lie within the frame header range but carry no dimensions.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // Length 7 covers the bytes up to i + 8 read below; height is stored before width.
      if (length < 7) return std::nullopt;
      return std::pair{static_cast<int>(be(b, i + 7, 2)), static_cast<int>(be(b, i + 5, 2))};
    }
    // The length counts its own two bytes but not the marker's two.
    i += 2 + length;
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::pair<int, int>> Pictures::sizeOf(std::span<const uint8_t> bytes) {
  if (auto s = pngSize(bytes)) return s;
  return jpegSize(bytes);
}

std::optional<Picture> Pictures::add(std::span<const uint8_t> bytes) {
  const auto size = sizeOf(bytes);
  if (!size || size->first < 1 || size->second < 1 || size->first > kMaxSide || size->second > kMaxSide)
    return std::nullopt;
  auto& s = state();
  Picture picture{"picture:" + std::to_string(s.next++), size->first, size->second};
  s.pictures[picture.sprite] = {picture, std::vector<uint8_t>(bytes.begin(), bytes.end())};
  return picture;
}

std::optional<Picture> Pictures::find(const std::string& sprite) {
  auto it = state().pictures.find(sprite);
  if (it == state().pictures.end()) return std::nullopt;
  return it->second.picture;
}

// The pointer stays good while other pictures are added, as map nodes don't move, but not past
// reset().
const std::vector<uint8_t>* Pictures::bytesOf(const std::string& sprite) {
  auto it = state().pictures.find(sprite);
  return it == state().pictures.end() ? nullptr : &it->second.bytes;
}

// Numbering restarts too, so an old name can come to mean a new picture.
void Pictures::reset() { state() = State{}; }

}  // namespace engine
