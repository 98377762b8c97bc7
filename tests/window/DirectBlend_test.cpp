// Blending straight onto a surface gives SDL's own blitter's pixels, to the bit, on either kind of output.
#include "engine/window/DirectBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface make(int w, int h, Uint32 format) { return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface}; }
Uint32& at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Every alpha with changing colours over changing backgrounds; runs of clear and opaque pixels too, and runs
// of one partly transparent value (a faded shape's inside), several of them along a row, long and short.
void fill(SDL_Surface* picture, SDL_Surface* a, SDL_Surface* b) {
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x) {
      uint32_t alpha = y < 2 ? (x * 7 + y) % 256 : y == 2 ? 0 : y == 3 ? 255 : next() >> 24;
      uint32_t& p = at(picture, x, y) = alpha << 24 | (next() & 0xffffff);
      if (y == 4) p = 0x80123456u;
      if (y == 5 && x >= 3 && x < 40) p = 0xcc1a2a5au;
      if (y == 5 && x >= 45 && x < 60) p = 0x40ffffffu;
      if (y == 5 && x >= 60 && x < 100) p = 0x00ffffffu;
      if (y == 5 && x >= 100) p = 0x01ff00ffu;
      if (y == 6 && x >= 9 && x < 250) p = 0xfe808080u;
      if (y == 7 && x >= 20 && x < 120) p = x < 70 ? 0xfe654321u : 0xfe00ff00u;  // row 6's alpha, other colours
    }
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) at(a, x, y) = at(b, x, y) = next();
}

int differing(SDL_Surface* a, SDL_Surface* b) {
  int differ = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) differ += at(a, x, y) != at(b, x, y);
  return differ;
}
}  // namespace

TEST(DirectBlend, MatchesSdlsBlitterOnEitherOutput) {
  if (!engine::DirectBlend::available()) GTEST_SKIP() << "not built for this processor";
  struct Case {
    Uint32 output;
    int x, y;         // where the picture's corner goes
    SDL_Rect clip;    // within the output
  };
  for (const Case& c : {Case{SDL_PIXELFORMAT_ARGB8888, 3, 2, {0, 0, 300, 20}},
                        Case{SDL_PIXELFORMAT_RGB888, 3, 2, {0, 0, 300, 20}},
                        Case{SDL_PIXELFORMAT_ARGB8888, -5, -1, {0, 0, 300, 20}},   // off the top left
                        Case{SDL_PIXELFORMAT_ARGB8888, 40, 12, {0, 0, 300, 20}},  // off the bottom right
                        Case{SDL_PIXELFORMAT_ARGB8888, 3, 2, {17, 3, 101, 5}}}) {
    SCOPED_TRACE(::testing::Message() << SDL_GetPixelFormatName(c.output) << " at " << c.x << "," << c.y);
    Surface picture = make(263, 12, SDL_PIXELFORMAT_ARGB8888), sdl = make(300, 20, c.output),
            direct = make(300, 20, c.output), spans = make(300, 20, c.output);
    ASSERT_TRUE(picture && sdl && direct && spans);
    ASSERT_TRUE(engine::DirectBlend::canDrawOn(direct.get()));
    fill(picture.get(), sdl.get(), direct.get());
    std::memcpy(spans->pixels, direct->pixels, static_cast<size_t>(direct->pitch) * direct->h);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetClipRect(sdl.get(), &c.clip);
    SDL_Rect to{c.x, c.y, 0, 0};
    ASSERT_EQ(SDL_BlitSurface(picture.get(), nullptr, sdl.get(), &to), 0) << SDL_GetError();
    engine::DirectBlend::blend(picture.get(), direct.get(), c.x, c.y, c.clip.x, c.clip.y, c.clip.x + c.clip.w,
                               c.clip.y + c.clip.h);
    EXPECT_EQ(differing(sdl.get(), direct.get()), 0);
    // Through the picture's runs: opaque stretches copied, clear ones skipped.
    const engine::DirectBlend::Runs runs = engine::DirectBlend::Runs::of(picture.get());
    engine::DirectBlend::blend(picture.get(), spans.get(), c.x, c.y, c.clip.x, c.clip.y, c.clip.x + c.clip.w,
                               c.clip.y + c.clip.h, &runs);
    EXPECT_EQ(differing(sdl.get(), spans.get()), 0) << "through the runs";
  }
}

// Over an area known to hold one pixel value, the picture blended without reading the output is the area
// filled with that value and the picture blended over it: inside the picture, past its edges, and with the
// area cut across it; on outputs with and without alpha, whose filled pixels differ in their top byte.
TEST(DirectBlend, OverAKnownBackgroundAPictureLooksAsOverTheFilledArea) {
  if (!engine::DirectBlend::available()) GTEST_SKIP() << "not built for this processor";
  struct Case {
    Uint32 output;
    int x, y;       // where the picture's corner goes
    SDL_Rect area;  // known to hold the background, on the output
  };
  for (const Case& c : {Case{SDL_PIXELFORMAT_ARGB8888, 3, 2, {0, 0, 300, 20}},  // the area passes the picture
                        Case{SDL_PIXELFORMAT_RGB888, 3, 2, {0, 0, 300, 20}},
                        Case{SDL_PIXELFORMAT_ARGB8888, 3, 2, {20, 3, 64, 6}},   // within it
                        Case{SDL_PIXELFORMAT_ARGB8888, -5, -1, {0, 0, 40, 9}},  // off the top left
                        Case{SDL_PIXELFORMAT_ARGB8888, 40, 12, {30, 10, 270, 10}}}) {  // off the bottom right
    SCOPED_TRACE(::testing::Message() << SDL_GetPixelFormatName(c.output) << " at " << c.x << "," << c.y);
    Surface picture = make(263, 12, SDL_PIXELFORMAT_ARGB8888), filled = make(300, 20, c.output),
            over = make(300, 20, c.output);
    ASSERT_TRUE(picture && filled && over);
    fill(picture.get(), filled.get(), over.get());
    const Uint32 background = SDL_MapRGBA(filled->format, 0x22, 0x34, 0x5e, 255);
    const engine::DirectBlend::Runs runs = engine::DirectBlend::Runs::of(picture.get());
    const int x1 = c.area.x + c.area.w, y1 = c.area.y + c.area.h;
    engine::DirectBlend::fill(filled.get(), c.area.x, c.area.y, x1, y1, background);
    engine::DirectBlend::blend(picture.get(), filled.get(), c.x, c.y, c.area.x, c.area.y, x1, y1, &runs);
    engine::DirectBlend::blendOver(picture.get(), over.get(), c.x, c.y, c.area.x, c.area.y, x1, y1, runs, background);
    EXPECT_EQ(differing(filled.get(), over.get()), 0);
  }
}

// A colour blended over an area is SDL's blit of a picture of that colour, at every alpha and over widths
// that end anywhere within a step of several pixels.
TEST(DirectBlend, AColourOverAnAreaMatchesSdlsBlitOfThatColour) {
  if (!engine::DirectBlend::available()) GTEST_SKIP() << "not built for this processor";
  for (uint32_t pixel : {0x00ff0000u, 0x01ffffffu, 0x80336699u, 0xcc1a2a5au, 0xfe010203u, 0xff445566u})
    for (int width : {1, 3, 7, 8, 9, 15, 16, 17, 33}) {
      SCOPED_TRACE(::testing::Message() << std::hex << pixel << std::dec << " over " << width);
      Surface picture = make(width, 3, SDL_PIXELFORMAT_ARGB8888), sdl = make(40, 6, SDL_PIXELFORMAT_ARGB8888),
              direct = make(40, 6, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_TRUE(picture && sdl && direct);
      fill(make(1, 1, SDL_PIXELFORMAT_ARGB8888).get(), sdl.get(), direct.get());
      SDL_FillRect(picture.get(), nullptr, pixel);
      SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
      SDL_Rect to{2, 1, 0, 0};
      ASSERT_EQ(SDL_BlitSurface(picture.get(), nullptr, sdl.get(), &to), 0) << SDL_GetError();
      engine::DirectBlend::blendColour(direct.get(), 2, 1, 2 + width, 4, pixel);
      EXPECT_EQ(differing(sdl.get(), direct.get()), 0);
    }
}

TEST(DirectBlend, TakesOnlyOutputsWithItsChannelOrder) {
  if (!engine::DirectBlend::available()) GTEST_SKIP() << "not built for this processor";
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGBA8888}) {
    Surface s = make(4, 4, format);
    EXPECT_FALSE(engine::DirectBlend::canDrawOn(s.get())) << SDL_GetPixelFormatName(format);
  }
  EXPECT_FALSE(engine::DirectBlend::canDrawOn(nullptr));
}

// A picture drawn turned: a quarter turn puts every pixel of an opaque picture where the turn takes it, a
// tint scales its colour and alpha, and nothing is drawn more than a pixel past its edges or outside the clip.
TEST(DirectBlend, ATurnedPictureLandsWhereTheTurnTakesIt) {
  Surface picture = make(7, 5, SDL_PIXELFORMAT_ARGB8888), out = make(20, 20, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(picture && out);
  uint32_t seed = 99;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) at(picture.get(), x, y) = 0xff000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
  SDL_FillRect(out.get(), nullptr, 0xff000000u);
  // Turned a quarter clockwise with its top-left corner at (12, 3): output (x, y) shows picture (y - 3, 12 - x).
  engine::DirectBlend::Map m;
  m.u0 = -3, m.ux = 0, m.uy = 1;
  m.v0 = 12, m.vx = -1, m.vy = 0;
  engine::DirectBlend::drawMapped(picture.get(), out.get(), m, 0xffffffffu, 0, 0, 20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int u = y - 3, v = 11 - x;  // the picture pixel whose centre lies under this one's
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      if (u >= 0 && u < 7 && v >= 0 && v < 5) {
        EXPECT_EQ(at(out.get(), x, y), at(picture.get(), u, v));
      } else if (u < -1 || u > 7 || v < -1 || v > 5) {
        EXPECT_EQ(at(out.get(), x, y), 0xff000000u) << "past the edge";
      }
    }
  // The same, tinted half-transparent red, clipped to the top rows: a white picture shows the tint's colour at
  // its alpha over black, and the rows below the clip stay black.
  SDL_FillRect(picture.get(), nullptr, 0xffffffffu);
  SDL_FillRect(out.get(), nullptr, 0xff000000u);
  engine::DirectBlend::drawMapped(picture.get(), out.get(), m, 0x80ff4000u, 0, 0, 20, 6);
  const uint32_t inside = at(out.get(), 10, 5);
  EXPECT_NEAR(static_cast<int>((inside >> 16) & 255), 128, 1);
  EXPECT_NEAR(static_cast<int>((inside >> 8) & 255), 32, 1);
  EXPECT_EQ(inside & 255, 0u);
  EXPECT_EQ(at(out.get(), 10, 6), 0xff000000u) << "outside the clip";
}

// A picture's blocks of one colour change no pixel of a turned drawing: regions of one colour (opaque, half
// clear, clear with colour in it), edges of many colours between them, drawn at small and large turns,
// mirrored and scaled, plain and tinted, over a background of changing colours.
// Regions small enough that only squares of the clear regions are of one colour, large ones where many
// squares are, and larger still, the picture's middle one inside a region.
TEST(DirectBlend, APicturesBlocksChangeNoPixelOfATurnedDrawing) {
  constexpr int kW = 61, kH = 45, kOut = 120;
  struct Regions {
    int w, h;
  };
  for (const Regions regions : {Regions{13, 11}, Regions{29, 23}, Regions{40, 30}}) {
  SCOPED_TRACE(::testing::Message() << "regions of " << regions.w << " x " << regions.h);
  Surface picture = make(kW, kH, SDL_PIXELFORMAT_ARGB8888);
  Surface plain = make(kOut, kOut, SDL_PIXELFORMAT_ARGB8888), fast = make(kOut, kOut, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(picture && plain && fast);
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int region = (x / regions.w + y / regions.h) % 4;
      const uint32_t colours[] = {0xff2050a0u, 0x80ffc000u, 0x00ffffffu, 0x00123456u};
      at(picture.get(), x, y) = (x % regions.w == 0 || y % regions.h == 0) ? next() : colours[region];
    }
  const engine::DirectBlend::Blocks blocks = engine::DirectBlend::Blocks::of(picture.get());
  // Each square of one colour is that of every block in it; the large regions have such squares.
  int squares = 0;
  constexpr int kWide = engine::DirectBlend::Blocks::kWide;
  for (size_t k = 0; k < blocks.wide.size(); ++k) {
    const uint32_t c = blocks.wide[k];
    if (c == engine::DirectBlend::Blocks::kMixed) continue;
    ++squares;
    const int x0 = static_cast<int>(k % static_cast<size_t>(blocks.wideColumns)) * kWide;
    const int y0 = static_cast<int>(k / static_cast<size_t>(blocks.wideColumns)) * kWide;
    for (int y = y0; y < std::min(kH, y0 + kWide); ++y) {
      for (int x = x0; x < std::min(kW, x0 + kWide); ++x) {
        ASSERT_EQ(blocks.colour[static_cast<size_t>(y * kW + x)], c) << x << "," << y;
      }
    }
  }
  if (regions.w > 2 * kWide) {
    EXPECT_GT(squares, 10);
  }
  // The inside about the middle is blocks of its colour; the middle of the largest regions is one.
  const engine::DirectBlend::Blocks::Inside& in = blocks.inside;
  for (int y = in.v0; y < in.v1; ++y) {
    for (int x = in.u0; x < in.u1; ++x) {
      ASSERT_EQ(blocks.colour[static_cast<size_t>(y * kW + x)], in.colour) << x << "," << y;
    }
  }
  if (regions.w == 40) {
    EXPECT_EQ(in.u1 - in.u0, 38);
    EXPECT_EQ(in.v1 - in.v0, 28);
  }
  struct Case {
    double degrees, scale;
    bool mirrored;
    uint32_t tint;
  };
  for (const Case& c : {Case{3, 1, false, 0xffffffffu}, Case{-6, 1, false, 0xffffffffu}, Case{30, 0.9, false, 0xffffffffu},
                        Case{6, 1.3, true, 0xffffffffu}, Case{4, 1, false, 0xc080ff40u}, Case{-75, 1.1, false, 0x40ffffffu}}) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, scale " << c.scale);
    // Output (x, y) samples the picture at its centre plus the turned offset from the output's centre.
    const double a = c.degrees * 3.14159265358979 / 180, k = 1 / c.scale, mx = c.mirrored ? -1 : 1;
    engine::DirectBlend::Map m;
    m.ux = mx * k * std::cos(a), m.uy = k * std::sin(a);
    m.vx = -k * std::sin(a), m.vy = k * std::cos(a);
    m.u0 = kW / 2.0 - (m.ux * kOut / 2 + m.uy * kOut / 2);
    m.v0 = kH / 2.0 - (m.vx * kOut / 2 + m.vy * kOut / 2);
    uint32_t bg = 3;
    for (int y = 0; y < kOut; ++y)
      for (int x = 0; x < kOut; ++x) at(plain.get(), x, y) = at(fast.get(), x, y) = (bg = bg * 1664525u + 1013904223u);
    engine::DirectBlend::drawMapped(picture.get(), plain.get(), m, c.tint, 2, 1, kOut - 3, kOut);
    engine::DirectBlend::drawMapped(picture.get(), fast.get(), m, c.tint, 2, 1, kOut - 3, kOut, &blocks);
    int differ = 0;
    for (int y = 0; y < kOut; ++y)
      for (int x = 0; x < kOut; ++x) differ += at(plain.get(), x, y) != at(fast.get(), x, y);
    EXPECT_EQ(differ, 0);
  }
  }
}

// A sample between pixels of different alphas is their colours weighed by weight and alpha, each channel's
// sum divided by the alpha's and rounded down, exactly: two pixels side by side (one opaque, one nearly so,
// where the least change of colour shows through the blend) sampled at every fraction between them, against
// the sum worked out here in whole numbers. The colours are chosen so that the quotients are whole numbers
// where they can be, where a division that is not exact would round the wrong way.
TEST(DirectBlend, ASampleBetweenAlphasDividesExactly) {
  Surface picture = make(2, 1, SDL_PIXELFORMAT_ARGB8888), out = make(1, 1, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(picture && out);
  const uint32_t background = 0xff102030u;
  int whole = 0;
  for (uint32_t alpha = 200; alpha < 255; alpha += 3)
    for (uint32_t wu = 1; wu < 256; ++wu) {
      // The weights of the two pixels (those of the row below, outside the picture, count nothing).
      const uint32_t wl = (256 - wu) * 256 * 255 >> 8, wr = wu * 256 * alpha >> 8, a = wl + wr;
      // The right pixel's channel d above the left one's makes the sum l a + d wr: whole when d wr + a / 2 is
      // a multiple of a.
      std::vector<int> steps;
      for (int d = -200; d <= 200 && steps.size() < 3; ++d)
        if ((static_cast<int64_t>(d) * wr + a / 2) % a == 0) steps.push_back(d);
      while (steps.size() < 3) steps.push_back(static_cast<int>(steps.size()) + 1);
      uint32_t left = 0xff000000u, right = alpha << 24;
      for (int k = 0; k < 3; ++k) {
        const int l = steps[static_cast<size_t>(k)] < 0 ? 230 : 20 + 7 * k;
        left |= static_cast<uint32_t>(l) << (8 * k);
        right |= static_cast<uint32_t>(l + steps[static_cast<size_t>(k)]) << (8 * k);
      }
      at(picture.get(), 0, 0) = left;
      at(picture.get(), 1, 0) = right;
      engine::DirectBlend::Map m;
      m.u0 = wu / 256.0;  // the sample lies wu / 256 of the way from the left pixel to the right one
      at(out.get(), 0, 0) = background;
      engine::DirectBlend::drawMapped(picture.get(), out.get(), m, 0xffffffffu, 0, 0, 1, 1);
      uint32_t sample = ((a + 128) >> 8) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sum = ((left >> shift) & 255) * wl + ((right >> shift) & 255) * wr;
        whole += (sum + a / 2) % a == 0;
        sample |= std::min<uint32_t>((sum + a / 2) / a, 255) << shift;
      }
      ASSERT_EQ(at(out.get(), 0, 0), engine::DirectBlend::blendPixel(sample, background))
          << "alpha " << alpha << ", at " << wu << "/256, " << std::hex << left << " and " << right;
    }
  EXPECT_GT(whole, 100) << "too few quotients whole to tell";
}

// A fill writes its value over the area and nothing around it: over whole rows that lie one after another, a
// part of each row, and whole rows of an output whose rows are longer than its width.
TEST(DirectBlend, AFillCoversItsAreaAndNothingElse) {
  struct Case {
    int pitchPixels;  // of the output's rows
    SDL_Rect area;
  };
  for (const Case& c : {Case{37, {0, 0, 37, 11}}, Case{37, {0, 3, 37, 5}}, Case{37, {5, 2, 13, 7}},
                        Case{37, {36, 10, 1, 1}}, Case{40, {0, 1, 37, 9}}}) {
    SCOPED_TRACE(::testing::Message() << c.area.x << "," << c.area.y << " " << c.area.w << "x" << c.area.h
                                      << ", rows of " << c.pitchPixels);
    std::vector<Uint32> pixels(static_cast<size_t>(c.pitchPixels) * 12, 0x12345678u);
    Surface out{SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 37, 11, 32, c.pitchPixels * 4, SDL_PIXELFORMAT_ARGB8888),
                SDL_FreeSurface};
    ASSERT_TRUE(out);
    engine::DirectBlend::fill(out.get(), c.area.x, c.area.y, c.area.x + c.area.w, c.area.y + c.area.h, 0xff0a0b0cu);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < c.pitchPixels; ++x) {
        const bool inside = x >= c.area.x && x < c.area.x + c.area.w && y >= c.area.y && y < c.area.y + c.area.h;
        ASSERT_EQ(pixels[static_cast<size_t>(y * c.pitchPixels + x)], inside ? 0xff0a0b0cu : 0x12345678u) << x << "," << y;
      }
  }
}
