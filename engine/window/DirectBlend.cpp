#include "engine/window/DirectBlend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MATCH3_BLEND_AVX2 1
#endif

namespace engine::DirectBlend {

namespace {
// One partly transparent source pixel's part of the blend, the same for every destination pixel under it:
// found once for a run of that pixel, and kept from one row of a picture to the next.
struct FlatPart {
  uint32_t pixel = 0;  // the pixel it is of (a clear one is never asked for)
  uint64_t part = 0;   // the source's part of each channel, in 16 bits each, blue lowest
  const FlatPart& of(uint32_t p) {
    if (p == pixel) return *this;
    pixel = p, part = 0;
    for (int shift = 0; shift < 32; shift += 8)
      part |= static_cast<uint64_t>(((p >> shift) & 255) * (shift == 24 ? 255 : p >> 24) >> 8) << (shift * 2);
    return *this;
  }
};

#if defined(__SSE2__)
// Four pixels a step; the pixels left over one at a time.
void blendRowSse(const uint32_t* src, uint32_t* dst, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i lanes = _mm_set1_epi16(255);
  // The source's own alpha is weighed by 255, its colours by its alpha.
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(a, full), clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
    auto mix = [&](__m128i s16, __m128i d16, __m128i a4) {
      __m128i sw = _mm_srli_epi16(_mm_mullo_epi16(s16, _mm_or_si128(a4, alphaLane)), 8);
      __m128i dw = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a4, lanes)), 8);
      return _mm_add_epi16(sw, dw);
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
    const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
    __m128i v = _mm_packus_epi16(lo, hi);
    v = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, v));
    v = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, v));
    _mm_storeu_si128(out, v);
  }
  for (; i < n; ++i) dst[i] = blendPixel(src[i], dst[i]);
}

#if MATCH3_BLEND_AVX2
__attribute__((target("avx2"))) inline __m256i mix256(__m256i s16, __m256i d16, __m256i a4, __m256i alphaLane,
                                                      __m256i lanes) {
  const __m256i sw = _mm256_srli_epi16(_mm256_mullo_epi16(s16, _mm256_or_si256(a4, alphaLane)), 8);
  const __m256i dw = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_xor_si256(a4, lanes)), 8);
  return _mm256_add_epi16(sw, dw);
}

// Lanes 0 to n - 1 of eight set, for the pixels past a row's last whole step (n < 8).
__attribute__((target("avx2"))) inline __m256i firstLanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight source pixels over eight destination pixels, each as blendPixel() does it.
__attribute__((target("avx2"))) inline __m256i blend8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lanes = _mm256_set1_epi16(255);
  const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i a = _mm256_srli_epi32(s, 24);
  const __m256i opaque = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255)), clear = _mm256_cmpeq_epi32(a, zero);
  const __m256i a16 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  const __m256i aLo = _mm256_unpacklo_epi32(a16, a16), aHi = _mm256_unpackhi_epi32(a16, a16);
  // Unpacking and packing work within each half, so every pixel keeps its place.
  const __m256i lo = mix256(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), aLo, alphaLane, lanes);
  const __m256i hi = mix256(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), aHi, alphaLane, lanes);
  __m256i v = _mm256_packus_epi16(lo, hi);
  v = _mm256_blendv_epi8(v, s, opaque);
  return _mm256_blendv_epi8(v, d, clear);
}

// The same as vectors.
struct FlatWeights {
  __m256i sw;    // the source's part of each channel, as 16-bit lanes
  __m256i keep;  // the weight of the destination's channels, 255 - alpha
};
__attribute__((target("avx2"))) inline FlatWeights flatWeights(const FlatPart& f) {
  return {_mm256_set1_epi64x(static_cast<long long>(f.part)), _mm256_set1_epi16(static_cast<short>(255 - (f.pixel >> 24)))};
}

// Eight destination pixels under that pixel, as blend8() makes them.
__attribute__((target("avx2"))) inline __m256i flatOver8(__m256i d, const FlatWeights& w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), w.keep), 8), w.sw);
  const __m256i hi = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), w.keep), 8), w.sw);
  return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) inline __m256i load(const uint32_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
__attribute__((target("avx2"))) inline void store(uint32_t* at, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
}
// Every lane of the comparison holds.
__attribute__((target("avx2"))) inline bool all(__m256i mask) { return _mm256_movemask_epi8(mask) == -1; }

// The same, eight pixels a step, on processors that have AVX2; the few left over in one masked step. Eight
// source pixels of one value (the inside of a faded shape) take the shorter sum of flatOver8(), and so do
// the steps after them while the value lasts.
__attribute__((target("avx2"))) void blendRowAvx2(const uint32_t* src, uint32_t* dst, int n, FlatPart& flat) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  int i = 0;
  while (i + 8 <= n) {
    const __m256i s = load(src + i);
    const __m256i a = _mm256_srli_epi32(s, 24);
    if (all(_mm256_cmpeq_epi32(a, zero))) {
      i += 8;
      continue;
    }
    if (all(_mm256_cmpeq_epi32(a, full))) {
      store(dst + i, s);
      i += 8;
      continue;
    }
    const __m256i first = _mm256_permutevar8x32_epi32(s, zero);
    if (!all(_mm256_cmpeq_epi32(s, first))) {
      store(dst + i, blend8(s, load(dst + i)));
      i += 8;
      continue;
    }
    const FlatWeights w = flatWeights(flat.of(static_cast<uint32_t>(_mm256_cvtsi256_si32(s))));
    do {
      store(dst + i, flatOver8(load(dst + i), w));
      i += 8;
    } while (i + 8 <= n && all(_mm256_cmpeq_epi32(load(src + i), first)));
  }
  if (i == n) return;
  // The lanes past the row are neither read nor written.
  const __m256i mask = firstLanes(n - i);
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
  const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), mask, blend8(s, d));
}

// One partly transparent pixel value over a row.
__attribute__((target("avx2"))) void blendFlatRowAvx2(uint32_t pixel, uint32_t* dst, int n) {
  const FlatWeights w = flatWeights(FlatPart{}.of(pixel));
  int i = 0;
  for (; i + 8 <= n; i += 8) store(dst + i, flatOver8(load(dst + i), w));
  if (i == n) return;
  const __m256i mask = firstLanes(n - i);
  int* out = reinterpret_cast<int*>(dst + i);
  _mm256_maskstore_epi32(out, mask, flatOver8(_mm256_maskload_epi32(out, mask), w));
}
#endif

#if MATCH3_BLEND_AVX2
// The table's entries at eight places.
__attribute__((target("avx2"))) inline __m256i load8(const uint32_t* table, const int32_t* at) {
  return _mm256_setr_epi32(static_cast<int>(table[at[0]]), static_cast<int>(table[at[1]]), static_cast<int>(table[at[2]]),
                           static_cast<int>(table[at[3]]), static_cast<int>(table[at[4]]), static_cast<int>(table[at[5]]),
                           static_cast<int>(table[at[6]]), static_cast<int>(table[at[7]]));
}

// Eight output pixels of a mapped row at once, when all eight sample well inside the picture (the four
// texels around each sample are in it) and each of them falls in a block of one colour: then that colour,
// tinted, is the pixel, as drawMapped's own steps make it. False (nothing written) otherwise, for the pixels
// to be sampled one by one. fu, fv: the first pixel's sample point in 16.16, du, dv the steps; all of them
// within 32 bits. `tint` as drawMapped takes it.
__attribute__((target("avx2"))) bool sampleBlocks8(const Blocks& blocks, int w, int h, int32_t fu, int32_t fv,
                                                   int32_t du, int32_t dv, uint32_t tint, uint32_t* out) {
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i u = _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
  const __m256i v = _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
  const __m256i iu = _mm256_srai_epi32(u, 16), iv = _mm256_srai_epi32(v, 16);
  // 0 <= iu < w - 1 and 0 <= iv < h - 1 in every lane.
  const __m256i minus1 = _mm256_set1_epi32(-1);
  const __m256i inside = _mm256_and_si256(
      _mm256_and_si256(_mm256_cmpgt_epi32(iu, minus1), _mm256_cmpgt_epi32(_mm256_set1_epi32(w - 1), iu)),
      _mm256_and_si256(_mm256_cmpgt_epi32(iv, minus1), _mm256_cmpgt_epi32(_mm256_set1_epi32(h - 1), iv)));
  if (_mm256_movemask_epi8(inside) != -1) return false;
  // Eight plain loads: a gather is much slower on some processors (and no faster on the others).
  alignas(32) int32_t at[8];
  const __m256i mixedValue = _mm256_set1_epi32(static_cast<int>(Blocks::kMixed));
  // The squares first; the blocks only where one of them is mixed.
  _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                     _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(iv, Blocks::kWideShift), _mm256_set1_epi32(blocks.wideColumns)),
                                      _mm256_srai_epi32(iu, Blocks::kWideShift)));
  __m256i c = load8(blocks.wide.data(), at);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(c, mixedValue)) != 0) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_add_epi32(_mm256_mullo_epi32(iv, _mm256_set1_epi32(w)), iu));
    c = load8(blocks.colour.data(), at);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(c, mixedValue)) != 0) return false;
  }
  if (tint != 0xFFFFFFFFu) {
    // Each channel times the tint's, over 255 rounded: (x + 127) / 255 is (x + 127) * 0x8081 >> 23 for
    // every product of two channels.
    const __m256i byte = _mm256_set1_epi32(255), half = _mm256_set1_epi32(127), k = _mm256_set1_epi32(0x8081);
    __m256i result = _mm256_setzero_si256();
    for (int shift = 0; shift < 32; shift += 8) {
      const __m256i ch = _mm256_and_si256(_mm256_srli_epi32(c, shift), byte);
      const __m256i t = _mm256_set1_epi32(static_cast<int>((tint >> shift) & 255));
      const __m256i x = _mm256_add_epi32(_mm256_mullo_epi32(ch, t), half);
      const __m256i q = _mm256_srli_epi32(_mm256_mullo_epi32(x, k), 23);
      result = _mm256_or_si256(result, _mm256_slli_epi32(q, shift));
    }
    c = result;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), c);
  return true;
}
#endif

#if MATCH3_BLEND_AVX2
bool hasAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}
#endif

// `flat`: kept over the rows of one picture.
void blendRow(const uint32_t* src, uint32_t* dst, int n, FlatPart& flat) {
#if MATCH3_BLEND_AVX2
  if (hasAvx2()) return blendRowAvx2(src, dst, n, flat);
#endif
  (void)flat;
  blendRowSse(src, dst, n);
}

// One pixel value blended over a row as a picture of that colour is.
void blendFlatRow(uint32_t pixel, uint32_t* dst, int n) {
  const uint32_t a = pixel >> 24;
  if (a == 0 || n <= 0) return;
  if (a == 255) return std::fill(dst, dst + n, pixel);
#if MATCH3_BLEND_AVX2
  if (hasAvx2()) return blendFlatRowAvx2(pixel, dst, n);
#endif
  constexpr int kChunk = 64;
  uint32_t colour[kChunk];
  std::fill(colour, colour + kChunk, pixel);
  for (int i = 0; i < n; i += kChunk) blendRowSse(colour, dst + i, std::min(kChunk, n - i));
}
#endif
}  // namespace

uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t weight = shift == 24 ? 255 : a;
    // Never above 255: the two weights add up to at most 255 * 255 / 256.
    out |= ((((s >> shift) & 255) * weight >> 8) + (((d >> shift) & 255) * (255 - a) >> 8)) << shift;
  }
  return out;
}

namespace {
// The output's rows a few below the one being drawn are fetched while it is drawn: a picture's rows lie an
// output row apart, too far for the processor to see them coming, and each would otherwise wait on memory
// at its first pixel.
constexpr int kRowsAhead = 4;
// A fill's rows are done faster than a blend's: fewer rows ahead are enough.
constexpr int kFillRowsAhead = 2;
void fetchRows(SDL_Surface* output, int x0, int y0, int y1, int x1) {
  auto* to = static_cast<Uint8*>(output->pixels);
  for (int row = y0; row < y1; ++row) {
    const auto* line = reinterpret_cast<const uint32_t*>(to + row * output->pitch);
    // Every cache line of the stretch, the last one too.
    const uintptr_t first = reinterpret_cast<uintptr_t>(line + x0) & ~uintptr_t{63};
    for (uintptr_t at = first; at < reinterpret_cast<uintptr_t>(line + x1); at += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
  }
}

// x / 255, rounded.
inline uint32_t div255(uint32_t x) { return (x + 127) / 255; }

// The part of a row, x0 <= x < x1, whose sample point a + k x (k per pixel) lies within lo < . < hi.
void within(double a, double k, double lo, double hi, int& x0, int& x1) {
  if (k == 0) {
    if (!(a > lo && a < hi)) x1 = x0;
    return;
  }
  double from = (lo - a) / k, to = (hi - a) / k;
  if (from > to) std::swap(from, to);
  // A pixel more each way: the tests per pixel settle the edges.
  x0 = std::max(x0, static_cast<int>(std::floor(std::max(from, -1e9))) - 1);
  x1 = std::min(x1, static_cast<int>(std::ceil(std::min(to, 1e9))) + 1);
}

// a / b rounded down and up, b > 0.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Cuts ka <= k < kb to the steps k where f + k d (fixed point, as a row steps its sample points) lies within
// lo <= . < hi.
void stepsWithin(int64_t f, int64_t d, int64_t lo, int64_t hi, int64_t& ka, int64_t& kb) {
  if (d == 0) {
    if (f < lo || f >= hi) kb = ka;
  } else if (d > 0) {
    ka = std::max(ka, ceilDiv(lo - f, d));
    kb = std::min(kb, ceilDiv(hi - f, d));
  } else {
    ka = std::max(ka, floorDiv(f - hi, -d) + 1);
    kb = std::min(kb, floorDiv(f - lo, -d) + 1);
  }
}

// Rows y0 <= y < y1 cut to those where some pixel samples the picture (its sample point, less half a
// picture pixel, within -1 to w by -1 to h), two rows to spare for the rounding to fixed point: a clip much
// taller than a text turned in it skips the rows above and below the text rather than finding each empty.
void rowsReached(const Map& m, int w, int h, int& y0, int& y1) {
  const double det = m.ux * m.vy - m.uy * m.vx;
  if (!(std::fabs(det) > 1e-12)) return;
  double lo = INFINITY, hi = -INFINITY;
  for (const double su : {-1.0, static_cast<double>(w)})
    for (const double sv : {-1.0, static_cast<double>(h)}) {
      // The output point whose pixel centre samples (su, sv): (su + 0.5, sv + 0.5) = map(x + 0.5, y + 0.5).
      const double du = su + 0.5 - m.u0, dv = sv + 0.5 - m.v0;
      const double y = (m.ux * dv - m.vx * du) / det - 0.5;
      lo = std::min(lo, y), hi = std::max(hi, y);
    }
  if (!(hi - lo < 1e8)) return;
  y0 = std::max(y0, static_cast<int>(std::floor(std::max(lo, -1e9))) - 2);
  y1 = std::min(y1, static_cast<int>(std::ceil(std::min(hi, 1e9))) + 3);
}
}  // namespace

Blocks Blocks::of(const SDL_Surface* picture) {
  Blocks b;
  const int w = picture->w, h = picture->h;
  b.colour.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kMixed);
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  for (int y = 0; y + 1 < h; ++y) {
    const auto* r0 = reinterpret_cast<const uint32_t*>(from + y * picture->pitch);
    const auto* r1 = reinterpret_cast<const uint32_t*>(from + (y + 1) * picture->pitch);
    uint32_t* to = b.colour.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x + 1 < w; ++x) {
      const uint32_t c = r0[x];
      if (c == r0[x + 1] && c == r1[x] && c == r1[x + 1]) to[x] = c >> 24 ? c : 0;
    }
  }
  // A square past the picture's right or bottom edge holds its last column or row, which is mixed.
  b.wideColumns = (w + kWide - 1) / kWide;
  const int wideRows = (h + kWide - 1) / kWide;
  b.wide.assign(static_cast<size_t>(b.wideColumns) * static_cast<size_t>(wideRows), kMixed);
  for (int by = 0; by < wideRows; ++by)
    for (int bx = 0; bx < b.wideColumns; ++bx) {
      const int x0 = bx * kWide, y0 = by * kWide, x1 = std::min(w, x0 + kWide), y1 = std::min(h, y0 + kWide);
      const uint32_t c = b.colour[static_cast<size_t>(y0) * static_cast<size_t>(w) + static_cast<size_t>(x0)];
      bool same = c != kMixed;
      for (int y = y0; same && y < y1; ++y) {
        const uint32_t* row = b.colour.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        same = std::all_of(row + x0, row + x1, [c](uint32_t f) { return f == c; });
      }
      if (same) b.wide[static_cast<size_t>(by) * static_cast<size_t>(b.wideColumns) + static_cast<size_t>(bx)] = c;
    }
  // The middle block's run along its row, grown up and down while the rows hold it all.
  if (w < 2 || h < 2) return b;
  const int cx = (w - 1) / 2, cy = (h - 1) / 2;
  const auto block = [&b, w](int x, int y) { return b.colour[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; };
  const uint32_t c = block(cx, cy);
  if (c == kMixed) return b;
  int u0 = cx, u1 = cx + 1, v0 = cy, v1 = cy + 1;
  while (u0 > 0 && block(u0 - 1, cy) == c) --u0;
  while (u1 < w && block(u1, cy) == c) ++u1;
  const auto rowHolds = [&](int y) {
    for (int x = u0; x < u1; ++x)
      if (block(x, y) != c) return false;
    return true;
  };
  while (v0 > 0 && rowHolds(v0 - 1)) --v0;
  while (v1 < h && rowHolds(v1)) ++v1;
  if (u1 - u0 >= kWide && v1 - v0 >= kWide) b.inside = {u0, v0, u1, v1, c};
  return b;
}

const Blocks& LazyBlocks::of(const SDL_Surface* picture) {
  if (!made_) {
    blocks_ = Blocks::of(picture);
    made_ = true;
  }
  return blocks_;
}

void drawMapped(const SDL_Surface* picture, SDL_Surface* output, const Map& m, uint32_t tint, int x0, int y0,
                int x1, int y1, const Blocks* blocks) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, output->w);
  y1 = std::min(y1, output->h);
  const int w = picture->w, h = picture->h;
  rowsReached(m, w, h, y0, y1);
  if (x1 <= x0 || y1 <= y0 || w <= 0 || h <= 0) return;
  const uint32_t ta = tint >> 24, tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
  if (ta == 0) return;
  const bool plain = tint == 0xFFFFFFFFu;
  // A pixel as it would be in a picture, tinted.
  const auto tinted = [&](uint32_t c) {
    if (plain) return c;
    return div255((c >> 24) * ta) << 24 | div255(((c >> 16) & 255) * tr) << 16 | div255(((c >> 8) & 255) * tg) << 8 |
           div255((c & 255) * tb);
  };
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  const int pitch = picture->pitch;
  auto texel = [&](int i, int j) -> uint32_t {
    if (i < 0 || j < 0 || i >= w || j >= h) return 0;
    return reinterpret_cast<const uint32_t*>(from + j * pitch)[i];
  };
  auto* to = static_cast<Uint8*>(output->pixels);
  // Each row is sampled into a row of picture pixels first, then blended as an upright picture is.
  std::vector<uint32_t> line(static_cast<size_t>(x1 - x0));
  FlatPart flatPart;
  constexpr double kOne = 65536.0;
#if MATCH3_BLEND_AVX2
  const bool avx2 = hasAvx2();
#endif
  const bool made = blocks && blocks->colour.size() == static_cast<size_t>(w) * static_cast<size_t>(h) &&
                    blocks->wideColumns == (w + Blocks::kWide - 1) / Blocks::kWide &&
                    blocks->wide.size() == static_cast<size_t>(blocks->wideColumns) *
                                               static_cast<size_t>((h + Blocks::kWide - 1) / Blocks::kWide);
  const uint32_t* flat = made ? blocks->colour.data() : nullptr;
  for (int y = y0; y < y1; ++y) {
    // The sample point of the pixel's centre, moved half a picture pixel so that the four texels around it
    // start at its whole part.
    const double yc = y + 0.5;
    const double su = m.u0 + m.ux * (x0 + 0.5) + m.uy * yc - 0.5, sv = m.v0 + m.vx * (x0 + 0.5) + m.vy * yc - 0.5;
    int xs = x0, xe = x1;
    within(su - m.ux * x0, m.ux, -1, w, xs, xe);
    within(sv - m.vx * x0, m.vx, -1, h, xs, xe);
    if (xe <= xs) continue;
    int64_t fu = std::llround((su + m.ux * (xs - x0)) * kOne), fv = std::llround((sv + m.vx * (xs - x0)) * kOne);
    const int64_t du = std::llround(m.ux * kOne), dv = std::llround(m.vx * kOne);
    uint32_t* out = line.data();
    // The pixels xa <= x < xb sample the picture's inside.
    int xa = xe, xb = xe;
    if (flat && !blocks->inside.empty()) {
      const Blocks::Inside& in = blocks->inside;
      int64_t ka = 0, kb = xe - xs;
      stepsWithin(fu, du, int64_t{in.u0} << 16, int64_t{in.u1} << 16, ka, kb);
      stepsWithin(fv, dv, int64_t{in.v0} << 16, int64_t{in.v1} << 16, ka, kb);
      if (ka < kb) xa = xs + static_cast<int>(ka), xb = xs + static_cast<int>(kb);
    }
    const uint32_t insideColour = xa < xb ? tinted(blocks->inside.colour) : 0;
#if MATCH3_BLEND_AVX2
    // Stretches of one colour, eight pixels at a time, where the sample points stay within 32 bits; a block
    // that is not all of one colour is sampled pixel by pixel below.
    int blockEnd = xs;  // the pixels before it were tried as a block
    const bool eights = flat && avx2 && std::llabs(du) < (int64_t{1} << 24) && std::llabs(dv) < (int64_t{1} << 24);
#endif
    for (int x = xs; x < xe; ++x, fu += du, fv += dv, ++out) {
      if (x >= xa && x < xb) {
        const int n = xb - x;
        std::fill(out, out + n, insideColour);
        x += n, fu += n * du, fv += n * dv, out += n;
        if (x == xe) break;
      }
#if MATCH3_BLEND_AVX2
      if (eights && x >= blockEnd && xe - x >= 8) {
        blockEnd = x + 8;
        const int64_t lastU = fu + 7 * du, lastV = fv + 7 * dv;
        const auto fits = [](int64_t a) { return a > INT32_MIN / 2 && a < INT32_MAX / 2; };
        if (fits(fu) && fits(fv) && fits(lastU) && fits(lastV) &&
            sampleBlocks8(*blocks, w, h, static_cast<int32_t>(fu), static_cast<int32_t>(fv), static_cast<int32_t>(du),
                          static_cast<int32_t>(dv), tint, out)) {
          x += 7, fu += 7 * du, fv += 7 * dv, out += 7;
          continue;
        }
      }
#endif
      *out = 0;
      const int iu = static_cast<int>(fu >> 16), iv = static_cast<int>(fv >> 16);
      if (iu < -1 || iv < -1 || iu >= w || iv >= h) continue;
      uint32_t c[4];
      const bool inside = iu >= 0 && iv >= 0 && iu + 1 < w && iv + 1 < h;
      if (inside) {
        const auto* r0 = reinterpret_cast<const uint32_t*>(from + iv * pitch) + iu;
        const auto* r1 = reinterpret_cast<const uint32_t*>(reinterpret_cast<const Uint8*>(r0) + pitch);
        c[0] = r0[0], c[1] = r0[1], c[2] = r1[0], c[3] = r1[1];
      } else {
        c[0] = texel(iu, iv), c[1] = texel(iu + 1, iv), c[2] = texel(iu, iv + 1), c[3] = texel(iu + 1, iv + 1);
      }
      if ((c[0] | c[1] | c[2] | c[3]) >> 24 == 0) continue;
      // Inside a run of one colour (most of a shape): that colour, with no weighing.
      if (c[0] == c[1] && c[0] == c[2] && c[0] == c[3]) {
        *out = tinted(c[0]);
        continue;
      }
      const uint32_t wu = static_cast<uint32_t>(fu >> 8) & 255, wv = static_cast<uint32_t>(fv >> 8) & 255;
      const uint32_t wt[4] = {(256 - wu) * (256 - wv), wu * (256 - wv), (256 - wu) * wv, wu * wv};
      // Of one alpha (inside a shape's shading): the colours weighed as they are.
      if ((c[0] ^ c[1]) >> 24 == 0 && (c[0] ^ c[2]) >> 24 == 0 && (c[0] ^ c[3]) >> 24 == 0) {
        uint32_t r = 32768, g = 32768, b = 32768;
        for (int k = 0; k < 4; ++k) {
          r += ((c[k] >> 16) & 255) * wt[k];
          g += ((c[k] >> 8) & 255) * wt[k];
          b += (c[k] & 255) * wt[k];
        }
        *out = tinted((c[0] & 0xff000000u) | (r >> 16) << 16 | (g >> 16) << 8 | (b >> 16));
        continue;
      }
      // Sums of alpha and of premultiplied colour, each weighed (the weights add up to 65536), within 32 bits:
      // a is alpha x 256, r, g and b colour x alpha x 256.
      uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        const uint32_t wa = wt[k] * (c[k] >> 24) >> 8;
        a += wa;
        r += ((c[k] >> 16) & 255) * wa;
        g += ((c[k] >> 8) & 255) * wa;
        b += (c[k] & 255) * wa;
      }
      const uint32_t alpha = (a + 128) >> 8;
      if (alpha == 0) continue;
      // Back to a colour and its alpha, as a picture holds them: (sum + a / 2) / a, whole, for each channel.
      // One division for the three, in doubles: a sum is below 2^24 and a below 2^16, so the product with
      // the inverse lies within 2^-43 of the true quotient, which is either whole or at least 2^-16 from the
      // next whole number; 2^-30 more puts it at or just above the whole part it has, never past the next.
      const double inverse = 1.0 / a;
      const auto colour = [&](uint32_t sum) {
        return std::min<uint32_t>(static_cast<uint32_t>(static_cast<double>(sum + a / 2) * inverse + 0x1p-30), 255);
      };
      *out = tinted(alpha << 24 | colour(r) << 16 | colour(g) << 8 | colour(b));
    }
    const int n = xe - xs;
#if defined(__SSE2__)
    blendRow(line.data(), reinterpret_cast<uint32_t*>(to + y * output->pitch) + xs, n, flatPart);
#else
    auto* row = reinterpret_cast<uint32_t*>(to + y * output->pitch) + xs;
    for (int i = 0; i < n; ++i) row[i] = blendPixel(line[i], row[i]);
#endif
  }
}

bool available() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

bool canDrawOn(const SDL_Surface* output) {
  const SDL_PixelFormat* f = output ? output->format : nullptr;
  return available() && f && !SDL_MUSTLOCK(output) && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000 && f->Gmask == 0x0000ff00 &&
         f->Bmask == 0x000000ff;
}

Runs Runs::of(const SDL_Surface* picture) {
  Runs r;
  r.rows.reserve(static_cast<size_t>(picture->h) + 1);
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  for (int y = 0; y < picture->h; ++y) {
    r.rows.push_back(static_cast<uint32_t>(r.spans.size()));
    const auto* row = reinterpret_cast<const uint32_t*>(from + y * picture->pitch);
    int x = 0;
    while (x < picture->w) {
      const uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int end = x + 1;
      while (end < picture->w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      if (opaque) {
        r.spans.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end), true});
        x = end;
        continue;
      }
      // Stretches of one value long enough to be worth a span of their own.
      constexpr int kLongest = 8;
      int from = x;
      for (int at = x; at < end;) {
        int same = at + 1;
        while (same < end && row[same] == row[at]) ++same;
        if (same - at >= kLongest) {
          if (from < at) r.spans.push_back({static_cast<uint16_t>(from), static_cast<uint16_t>(at), false});
          r.spans.push_back({static_cast<uint16_t>(at), static_cast<uint16_t>(same), false, true});
          r.flatPixels += static_cast<size_t>(same - at);
          from = same;
        }
        at = same;
      }
      if (from < end) r.spans.push_back({static_cast<uint16_t>(from), static_cast<uint16_t>(end), false});
      x = end;
    }
  }
  r.rows.push_back(static_cast<uint32_t>(r.spans.size()));
  return r;
}

void blend(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1,
           const Runs* runs) {
#if defined(__SSE2__)
  x0 = std::max({x0, x, 0});
  y0 = std::max({y0, y, 0});
  x1 = std::min({x1, x + picture->w, output->w});
  y1 = std::min({y1, y + picture->h, output->h});
  if (x1 <= x0 || y1 <= y0) return;
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  auto* to = static_cast<Uint8*>(output->pixels);
  fetchRows(output, x0, y0, std::min(y1, y0 + kRowsAhead), x1);
  FlatPart flat;
  if (runs && runs->rows.size() == static_cast<size_t>(picture->h) + 1) {
    for (int row = y0; row < y1; ++row) {
      fetchRows(output, x0, row + kRowsAhead, std::min(y1, row + kRowsAhead + 1), x1);
      const auto* src = reinterpret_cast<const uint32_t*>(from + (row - y) * picture->pitch);
      auto* dst = reinterpret_cast<uint32_t*>(to + row * output->pitch);
      for (uint32_t k = runs->rows[row - y]; k < runs->rows[row - y + 1]; ++k) {
        const Runs::Span& span = runs->spans[k];
        const int a = std::max(x0, x + span.from), b = std::min(x1, x + span.to);
        if (a >= b) continue;
        if (span.opaque) std::copy(src + (a - x), src + (b - x), dst + a);
        else if (span.flat) blendFlatRow(src[a - x], dst + a, b - a);
        else blendRow(src + (a - x), dst + a, b - a, flat);
      }
    }
    return;
  }
  for (int row = y0; row < y1; ++row) {
    fetchRows(output, x0, row + kRowsAhead, std::min(y1, row + kRowsAhead + 1), x1);
    blendRow(reinterpret_cast<const uint32_t*>(from + (row - y) * picture->pitch) + (x0 - x),
             reinterpret_cast<uint32_t*>(to + row * output->pitch) + x0, x1 - x0, flat);
  }
#else
  (void)picture, (void)output, (void)x, (void)y, (void)x0, (void)y0, (void)x1, (void)y1, (void)runs;
#endif
}

namespace {
#if defined(__SSE2__)
// n copies of the pixel from `at` on, four at a time: the stretches between and within a picture's spans are
// short, too short for the string store's start.
inline void fillShort(uint32_t* at, int n, uint32_t pixel) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  int i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), four);
  for (; i < n; ++i) at[i] = pixel;
}
#endif
}  // namespace

void blendOver(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1,
               const Runs& runs, uint32_t background) {
#if defined(__SSE2__)
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, output->w);
  y1 = std::min(y1, output->h);
  if (x1 <= x0 || y1 <= y0) return;
  // The picture's columns within the area.
  const int p0 = std::max(x0, x), p1 = std::min(x1, x + picture->w);
  if (runs.rows.size() != static_cast<size_t>(picture->h) + 1 || p1 <= p0) {
    fill(output, x0, y0, x1, y1, background);
    return blend(picture, output, x, y, x0, y0, x1, y1);
  }
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  auto* to = static_cast<Uint8*>(output->pixels);
  FlatPart flat;
  // Every pixel is written, none read first: the rows ahead are asked for as a fill's are.
  fetchRows(output, x0, y0, std::min(y1, y0 + kFillRowsAhead), x1);
  for (int row = y0; row < y1; ++row) {
    if (row + kFillRowsAhead < y1) fetchRows(output, x0, row + kFillRowsAhead, row + kFillRowsAhead + 1, x1);
    auto* dst = reinterpret_cast<uint32_t*>(to + row * output->pitch);
    if (row < y || row >= y + picture->h) {
      fillShort(dst + x0, x1 - x0, background);
      continue;
    }
    const auto* src = reinterpret_cast<const uint32_t*>(from + (row - y) * picture->pitch);
    int done = x0;  // the row is written up to here
    for (uint32_t k = runs.rows[row - y]; k < runs.rows[row - y + 1]; ++k) {
      const Runs::Span& span = runs.spans[k];
      const int a = std::max(p0, x + span.from), b = std::min(p1, x + span.to);
      if (a >= b) continue;
      // Clear between the spans: the background as it is.
      fillShort(dst + done, a - done, background);
      if (span.opaque) {
        std::copy(src + (a - x), src + (b - x), dst + a);
      } else if (span.flat) {
        fillShort(dst + a, b - a, blendPixel(src[a - x], background));
      } else {
        fillShort(dst + a, b - a, background);
        blendRow(src + (a - x), dst + a, b - a, flat);
      }
      done = b;
    }
    fillShort(dst + done, x1 - done, background);
  }
#else
  fill(output, x0, y0, x1, y1, background);
  blend(picture, output, x, y, x0, y0, x1, y1, &runs);
#endif
}

void blendColour(SDL_Surface* output, int x0, int y0, int x1, int y1, uint32_t pixel) {
  if (x1 <= x0 || y1 <= y0) return;
#if defined(__SSE2__)
  auto* to = static_cast<Uint8*>(output->pixels);
  for (int row = y0; row < y1; ++row) blendFlatRow(pixel, reinterpret_cast<uint32_t*>(to + row * output->pitch) + x0, x1 - x0);
#else
  (void)output, (void)pixel;
#endif
}

namespace {
// n copies of the pixel from `at` on. Over a long stretch the processor's string store is faster than a loop
// of vector stores (it may write whole cache lines without reading them first), and it leaves the lines in
// its cache for the blending that follows.
void fillRun(uint32_t* at, size_t n, uint32_t pixel) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm volatile("rep stosl" : "+D"(at), "+c"(n) : "a"(pixel) : "memory");
#else
  std::fill(at, at + n, pixel);
#endif
}
}  // namespace

void fill(SDL_Surface* output, int x0, int y0, int x1, int y1, uint32_t pixel) {
  if (x1 <= x0 || y1 <= y0) return;
  auto* to = static_cast<Uint8*>(output->pixels);
  const size_t width = static_cast<size_t>(x1 - x0);
  // Whole rows with nothing between them: one stretch.
  if (x0 == 0 && x1 == output->w && static_cast<size_t>(output->pitch) == width * 4)
    return fillRun(reinterpret_cast<uint32_t*>(to + y0 * output->pitch), width * static_cast<size_t>(y1 - y0), pixel);
  // The rows a little below are asked for while a row is filled: after a sleep none of the output is in the
  // processor's cache, and a row at a time would wait on each row's memory in turn.
  fetchRows(output, x0, y0, std::min(y1, y0 + kFillRowsAhead), x1);
  for (int row = y0; row < y1; ++row) {
    if (row + kFillRowsAhead < y1) fetchRows(output, x0, row + kFillRowsAhead, row + kFillRowsAhead + 1, x1);
    fillRun(reinterpret_cast<uint32_t*>(to + row * output->pitch) + x0, width, pixel);
  }
}

uint32_t blendPixelDividing(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = ((s >> shift) & 255) * a / 255;
    out |= (c + (255 - a) * ((d >> shift) & 255) / 255) << shift;
  }
  return out | (a + (255 - a) * (d >> 24) / 255) << 24;
}

void blendDividing(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1,
                   const Runs& runs) {
  x0 = std::max({x0, x, 0});
  y0 = std::max({y0, y, 0});
  x1 = std::min({x1, x + picture->w, output->w});
  y1 = std::min({y1, y + picture->h, output->h});
  if (x1 <= x0 || y1 <= y0 || runs.rows.size() != static_cast<size_t>(picture->h) + 1) return;
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  auto* to = static_cast<Uint8*>(output->pixels);
  for (int row = y0; row < y1; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(from + (row - y) * picture->pitch);
    auto* dst = reinterpret_cast<uint32_t*>(to + row * output->pitch);
    for (uint32_t k = runs.rows[row - y]; k < runs.rows[row - y + 1]; ++k) {
      const Runs::Span& span = runs.spans[k];
      const int a = std::max(x0, x + span.from), b = std::min(x1, x + span.to);
      if (span.opaque) std::copy(src + (a - x), src + std::max(a, b) - x, dst + a);
      else
        for (int i = a; i < b; ++i) dst[i] = blendPixelDividing(src[i - x], dst[i]);
    }
  }
}

}  // namespace engine::DirectBlend
