#pragma once
// A picture with its own alpha blended straight onto a software renderer's output, several pixels at a time.
// SDL's blitter does one at a time, and a whole frame spent most of its time there. The arithmetic is the
// one SDL's blitter uses on x86 processors, so a frame is the same to the bit drawn either way; elsewhere
// SDL rounds differently and this is not used (available() is false).
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine::DirectBlend {

// Built for a processor where the arithmetic matches SDL's.
bool available();
// The output takes pictures here: 32-bit pixels with red, green and blue where ARGB8888 has them.
bool canDrawOn(const SDL_Surface* output);
// Where each row of a picture is clear, opaque or in between, found once for a picture blended often: the
// opaque stretches are then copied whole and the clear ones skipped, the pixels the same.
struct Runs {
  struct Span {
    uint16_t from = 0, to = 0;  // picture columns, `to` excluded
    bool opaque = false;        // else partly transparent
    bool flat = false;          // partly transparent, all of one value (the inside of a faded shape)
  };
  std::vector<uint32_t> rows;  // row y's spans are spans[rows[y]] up to spans[rows[y + 1]]
  std::vector<Span> spans;     // the rows' stretches that are not clear, left to right
  size_t flatPixels = 0;       // in the flat spans
  // Of an ARGB8888 picture of at most 65535 pixels a side.
  static Runs of(const SDL_Surface* picture);
};
// `picture` (ARGB8888) with its top-left corner at (x, y) on the output, only within clip (x0, y0 to x1,
// y1, ends excluded; the caller keeps it on the output). `runs`: the picture's, when known.
void blend(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1,
           const Runs* runs = nullptr);
// The same where the output is known to hold `background` all over the clip, which it may pass the picture:
// every pixel of the clip is written (the background where the picture is not, what blend() would make of
// it where the picture is) without reading the output first.
void blendOver(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1,
               const Runs& runs, uint32_t background);
// The area (x0, y0 to x1, y1, ends excluded, on the output) in one pixel value. Plain stores keep the output
// in the processor's cache for the blending that follows (SDL's fill bypasses the cache).
void fill(SDL_Surface* output, int x0, int y0, int x1, int y1, uint32_t pixel);
// One pixel value (0xAARRGGBB) blended over the area as blend() blends a picture of that colour.
void blendColour(SDL_Surface* output, int x0, int y0, int x1, int y1, uint32_t pixel);
// Where a turned, mirrored or scaled picture samples: the picture's point (u, v), in its pixels from its
// top-left corner, under the output's point (x, y) is u = u0 + ux x + uy y, v = v0 + vx x + vy y.
struct Map {
  double u0 = 0, ux = 1, uy = 0;
  double v0 = 0, vx = 0, vy = 1;
};
// Where a picture is of one colour over each two-by-two block of its pixels, for drawing it turned: a
// sample that falls within such a block takes that colour as it is, with no weighing.
struct Blocks {
  // A block of more than one colour (a clear value no block of one colour is given: those are 0).
  static constexpr uint32_t kMixed = 0x00FFFFFFu;
  // By the block's top-left pixel, a row of the picture's width each; the last row and column are mixed.
  std::vector<uint32_t> colour;
  // The same for the samples of a whole square of kWide x kWide top-left pixels (its corners' colour when
  // all of them are of one, else mixed), a row of `wideColumns` each: most of a shape's inside, and the clear
  // around a text, is found here, in a table a sixty-fourth the size, so that a drawing after a sleep waits
  // on far fewer of the memory's lines.
  static constexpr int kWideShift = 3, kWide = 1 << kWideShift;
  std::vector<uint32_t> wide;
  int wideColumns = 0;
  // A rectangle of blocks all of one colour about the picture's middle (a shape's inside), when there is one
  // at least kWide blocks a side: the blocks u0 <= u < u1 by v0 <= v < v1 by their top-left pixels. A row of
  // a drawing samples it over one stretch, found at once, and writes that colour there with no look-up.
  struct Inside {
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    uint32_t colour = 0;
    bool empty() const { return u1 <= u0 || v1 <= v0; }
  } inside;
  static Blocks of(const SDL_Surface* picture);
};
// A picture's blocks, found the first time they are asked for and kept with the picture (most pictures are
// never drawn turned). The picture must stay as it was.
class LazyBlocks {
 public:
  const Blocks& of(const SDL_Surface* picture);

 private:
  bool made_ = false;
  Blocks blocks_;
};
// `picture` (ARGB8888) drawn through the map, smoothed (each output pixel takes the four picture pixels around
// its centre, weighed by their alpha so that clear pixels lend it no colour), tinted by `tint` (0xAARRGGBB,
// each channel a factor of 255) and blended over the output within the clip as blend() blends; the picture's
// edges fade out over a pixel as a filtered texture's do.
// `blocks`: the picture's, when known (the same pixels, faster).
void drawMapped(const SDL_Surface* picture, SDL_Surface* output, const Map& map, uint32_t tint, int x0, int y0,
                int x1, int y1, const Blocks* blocks = nullptr);
// One pixel as blend() does it (source over destination, both 0xAARRGGBB).
uint32_t blendPixel(uint32_t source, uint32_t destination);
// One pixel as SDL's software renderer blends a textured triangle's texel: with exact divisions by 255,
// where its blitter shifts by 8.
uint32_t blendPixelDividing(uint32_t source, uint32_t destination);
// `picture` blended as blend() does it but with that arithmetic; `runs` as blend() takes them.
void blendDividing(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1,
                   const Runs& runs);

}  // namespace engine::DirectBlend
