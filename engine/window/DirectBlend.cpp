#include "engine/window/DirectBlend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::DirectBlend {

namespace {
#if defined(__SSE2__)
// Four pixels a step; the pixels left over one at a time.
void blendRow(const uint32_t* src, uint32_t* dst, int n) {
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

void blend(const SDL_Surface* picture, SDL_Surface* output, int x, int y, int x0, int y0, int x1, int y1) {
#if defined(__SSE2__)
  x0 = std::max({x0, x, 0});
  y0 = std::max({y0, y, 0});
  x1 = std::min({x1, x + picture->w, output->w});
  y1 = std::min({y1, y + picture->h, output->h});
  if (x1 <= x0 || y1 <= y0) return;
  const auto* from = static_cast<const Uint8*>(picture->pixels);
  auto* to = static_cast<Uint8*>(output->pixels);
  for (int row = y0; row < y1; ++row)
    blendRow(reinterpret_cast<const uint32_t*>(from + (row - y) * picture->pitch) + (x0 - x),
             reinterpret_cast<uint32_t*>(to + row * output->pitch) + x0, x1 - x0);
#else
  (void)picture, (void)output, (void)x, (void)y, (void)x0, (void)y0, (void)x1, (void)y1;
#endif
}

void fill(SDL_Surface* output, int x0, int y0, int x1, int y1, uint32_t pixel) {
  auto* to = static_cast<Uint8*>(output->pixels);
  for (int row = y0; row < y1; ++row) {
    auto* line = reinterpret_cast<uint32_t*>(to + row * output->pitch);
    std::fill(line + x0, line + x1, pixel);
  }
}

}  // namespace engine::DirectBlend
