/*
 * Lays UTF-8 text out in lines, draws it in white through SDL_ttf and keeps the textures in a
 * bounded cache. Text is decoded to code points, split at line breaks, wrapped to the width, then
 * cut into runs of one font face; the measured runs give the size and the drawing positions. get
 * and measure clamp the style and build the key the same way, so measure finds what get has
 * stored. The list owns the entries and the index holds iterators into it, so the two must change
 * together.
 */
#include "engine/window/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
using Codes = std::u32string;

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxSide = 8192;

// Invalid or truncated sequences become U+FFFD, one per bad byte.
Codes decodeUtf8(const std::string& s) {
  Codes out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
    // impossible lead. For C3 A9 the length is 2, the lead leaves 3, and (3 << 6) | 0x29 makes
    // U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = s[i + k];
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The least code point each length may carry, so overlong forms are refused: C0 80 decodes to
    // 0, below 0x80. Surrogates and values above 0x10FFFF fail as well.
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? cp : kReplacement);
    // After a bad byte only that byte is skipped, so good text behind it survives: E2 41 gives
    // U+FFFD and then "A".
    i += ok ? len : 1;
  }
  return out;
}

// Expects code points as decodeUtf8 leaves them, so four bytes are enough. U+20AC becomes E2 82
// AC.
std::string encodeUtf8(const Codes& codes) {
  std::string out;
  for (char32_t c : codes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool drawable(char32_t c) { return c >= 0x20 && c != 0x7F; }
// The no-break space is not counted, so words joined by it stay on one line.
bool isSpace(char32_t c) { return c == ' ' || c == 0x3000; }
// Lines may break between any two of these (CJK and wider scripts), not only at spaces.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }

struct Run {
  TTF_Font* font;
  std::string utf8;
  int width;
};
struct Line {
  std::vector<Run> runs;
  int width = 0;
};
// All in pixels: `ascent` is the first baseline measured from the top, `skip` the distance from
// one baseline to the next.
struct Layout {
  std::vector<Line> lines;
  int width = 0, height = 0, ascent = 0, skip = 0;
};

// Consecutive glyphs of the same face become one run.
Line lineOf(FontSet& fonts, const Codes& codes, const TextStyle& st) {
  Line line;
  Codes pending;
  TTF_Font* face = nullptr;
  // Ends the run in `face`, so it has to be called before `face` changes and once more after the
  // last glyph.
  auto flush = [&] {
    if (pending.empty()) return;
    Run r{face, encodeUtf8(pending), 0};
    int h = 0;
    TTF_SizeUTF8(face, r.utf8.c_str(), &r.width, &h);
    line.width += r.width;
    line.runs.push_back(std::move(r));
    pending.clear();
  };
  for (char32_t c : codes) {
    if (c == '\t') c = ' ';
    // Control characters vanish here, so "\r\n" breaks a line just as "\n" does.
    if (!drawable(c)) continue;
    TTF_Font* f = fonts.faceFor(c, st.bold, st.pixelSize);
    if (f != face) flush();
    face = f;
    pending.push_back(c);
  }
  flush();
  return line;
}

Codes trimmed(Codes s) {
  while (!s.empty() && isSpace(s.back())) s.pop_back();
  size_t lead = 0;
  while (lead < s.size() && isSpace(s[lead])) ++lead;
  return s.substr(lead);
}

// Pieces a line may break between: a word with the spaces after it, or one wide-script glyph.
std::vector<Codes> tokens(const Codes& para) {
  std::vector<Codes> out;
  Codes cur;
  for (size_t i = 0; i < para.size(); ++i) {
    char32_t c = para[i];
    // A wide glyph ends the word before it. After a space nothing is cut, which keeps a wide space
    // together with the spaces it follows.
    if (breaksAnywhere(c) && !cur.empty() && !isSpace(cur.back())) out.push_back(std::exchange(cur, {}));
    cur.push_back(c);
    bool next = i + 1 < para.size();
    // A token ends at the last space of a row or after a wide glyph that no space follows: "go 日本"
    // gives "go ", "日" and "本".
    bool boundary = isSpace(c) ? next && !isSpace(para[i + 1]) : breaksAnywhere(c) && next && !isSpace(para[i + 1]);
    if (boundary) out.push_back(std::exchange(cur, {}));
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Greedy wrapping; a token wider than the line on its own is cut glyph by glyph.
std::vector<Codes> wrap(FontSet& fonts, const Codes& para, const TextStyle& st) {
  if (st.wrapWidth <= 0) return {para};
  // Measured without outer spaces, so a space hanging over the end of a line does not force a
  // break.
  auto width = [&](const Codes& s) { return lineOf(fonts, trimmed(s), st).width; };
  std::vector<Codes> lines;
  Codes cur;
  for (const Codes& tok : tokens(para)) {
    if (cur.empty() || width(cur + tok) <= st.wrapWidth) {
      cur += tok;
    } else {
      lines.push_back(trimmed(cur));
      cur = tok;
    }
    // A single glyph is left alone even when it is too wide, so each pass takes at least one glyph
    // and the loop ends. With glyphs 10 wide and a limit of 30, "abcdefg" becomes "abc", "def" and
    // "g".
    while (cur.size() > 1 && width(cur) > st.wrapWidth) {
      size_t n = cur.size() - 1;
      while (n > 1 && width(cur.substr(0, n)) > st.wrapWidth) --n;
      lines.push_back(trimmed(cur.substr(0, n)));
      cur = cur.substr(n);
    }
  }
  // Pushed even when empty, so an empty paragraph still takes up a line.
  lines.push_back(trimmed(cur));
  return lines;
}

Layout layOut(FontSet& fonts, const std::string& text, const TextStyle& st) {
  Layout out;
  Codes codes = decodeUtf8(text);
  size_t start = 0;
  // With <= a text that ends in '\n' gets a last empty line: "a\n" lays out as two lines.
  while (start <= codes.size()) {
    size_t end = std::min(codes.find(U'\n', start), codes.size());
    for (const Codes& l : wrap(fonts, codes.substr(start, end - start), st)) out.lines.push_back(lineOf(fonts, l, st));
    start = end + 1;
  }
  std::set<TTF_Font*> used;
  for (const Line& l : out.lines)
    for (const Run& r : l.runs) used.insert(r.font);
  // Text without a single run, such as bare line breaks, still needs a height, so the face for a
  // space supplies the metrics.
  if (used.empty()) used.insert(fonts.faceFor(' ', st.bold, st.pixelSize));
  int descent = 0, skip = 0;
  for (TTF_Font* f : used) {
    out.ascent = std::max(out.ascent, TTF_FontAscent(f));
    // SDL_ttf gives the descent as a negative number, hence the sign change.
    descent = std::max(descent, -TTF_FontDescent(f));
    skip = std::max(skip, TTF_FontLineSkip(f));
  }
  out.skip = std::max(1, static_cast<int>(std::lround(skip * st.lineSpacing)));
  for (const Line& l : out.lines) out.width = std::max(out.width, l.width);
  // With ascent 12, descent 4, skip 20 and three lines the height is 12 + 4 + 40 = 56.
  out.height = out.ascent + descent + out.skip * static_cast<int>(out.lines.size() - 1);
  return out;
}

// Lines are aligned within the widest line, not within wrapWidth.
int lineX(const Layout& lay, const Line& line, TextAlignment a) {
  if (a == TextAlignment::Center) return (lay.width - line.width) / 2;
  if (a == TextAlignment::Right) return lay.width - line.width;
  return 0;
}

// The caller owns the surface; null when it could not be created.
SDL_Surface* drawLayout(const Layout& lay, TextAlignment alignment) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, lay.width, lay.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // Transparent white, so filtered edges do not darken towards black.
  SDL_FillRect(surface, nullptr, 0x00FFFFFF);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lay.lines.size(); ++i) {
    const Line& line = lay.lines[i];
    int x = lineX(lay, line, alignment), baseline = lay.ascent + lay.skip * static_cast<int>(i);
    for (const Run& r : line.runs) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.utf8.c_str(), white)) {
        // Runs of different faces share a baseline: with a layout ascent of 14, a face of ascent
        // 10 starts 4 pixels down on the first line.
        SDL_Rect at{x, baseline - TTF_FontAscent(r.font), s->w, s->h};
        SDL_BlitSurface(s, nullptr, surface, &at);
        SDL_FreeSurface(s);
      }
      // Advances by the width measured in lineOf, even if the run failed to render, so later runs
      // stay where the layout put them.
      x += r.width;
    }
  }
  return surface;
}

TextStyle normalised(TextStyle st) {
  st.pixelSize = std::clamp(st.pixelSize, 1, 512);
  st.wrapWidth = std::max(0, st.wrapWidth);
  // Written as a negation so that NaN is replaced along with zero and negative values.
  if (!(st.lineSpacing > 0)) st.lineSpacing = 1;
  return st;
}

std::string keyOf(const std::string& text, const TextStyle& st) {
  return text + '\0' + std::to_string(st.pixelSize) + (st.bold ? "b" : "r") + std::to_string(st.wrapWidth) + "/" +
         std::to_string(static_cast<int>(st.alignment)) + "/" + std::to_string(std::lround(st.lineSpacing * 100));
}
}  // namespace

// At least one entry is allowed, so evict cannot drop the one get has just added and is about to
// return.
TextCache::TextCache(SDL_Renderer* renderer, size_t maxEntries, bool keepPixels)
    : renderer_(renderer), maxEntries_(std::max<size_t>(1, maxEntries)), keepPixels_(keepPixels) {}

// The renderer is not owned, but it must still exist here because its textures are destroyed.
TextCache::~TextCache() {
  for (Cached& c : entries_) release(c.entry);
}

// Copies of the entry handed out earlier keep their raw pointers, which are dangling after this.
void TextCache::release(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  SDL_FreeSurface(e.pixels);
  e = {};
}

// Neither moves an entry to the front nor stores a new one, so measuring does not affect what is
// evicted. The texture is null even on a hit.
TextCache::Entry TextCache::measure(const std::string& text, const TextStyle& style) {
  if (text.empty() || fonts_.empty()) return {};
  TextStyle st = normalised(style);
  // A text drawn before has its size at hand (asked every frame while it moves).
  if (auto it = index_.find(keyOf(text, st)); it != index_.end())
    return {nullptr, it->second->entry.width, it->second->entry.height, nullptr, nullptr};
  Layout lay = layOut(fonts_, text, st);
  return {nullptr, lay.width, lay.height, nullptr, nullptr};
}

TextCache::Entry TextCache::get(const std::string& text, const TextStyle& style) {
  if (text.empty() || fonts_.empty()) return {};
  TextStyle st = normalised(style);
  std::string key = keyOf(text, st);
  if (auto it = index_.find(key); it != index_.end()) {
    // splice moves the node without invalidating iterators, so the index needs no update.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->entry;
  }
  Layout lay = layOut(fonts_, text, st);
  Entry e{nullptr, lay.width, lay.height, nullptr, nullptr};
  // A text with no width, or with a side beyond kMaxSide, gets no texture but is still stored with
  // its size, so it is not laid out again on each call.
  if (lay.width > 0 && lay.height > 0 && lay.width <= kMaxSide && lay.height <= kMaxSide) {
    if (SDL_Surface* s = drawLayout(lay, st.alignment)) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      // The surface has one owner: the entry when the pixels are kept, otherwise it is freed here.
      if (e.texture && keepPixels_) {
        e.pixels = s;
        e.blocks = std::make_shared<DirectBlend::LazyBlocks>();
      } else {
        SDL_FreeSurface(s);
      }
    }
  }
  entries_.push_front({key, e});
  index_[key] = entries_.begin();
  evict();
  return e;
}

void TextCache::evict() {
  while (entries_.size() > maxEntries_) {
    Cached& last = entries_.back();
    release(last.entry);
    // The key lives in the list node, so the index entry has to go before pop_back.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

// Control characters are skipped because they are not drawn, and invalid bytes are looked up as
// U+FFFD. Empty text counts as covered.
bool TextCache::covers(const std::string& text) const {
  for (char32_t c : decodeUtf8(text))
    if (c != '\n' && drawable(c) && !fonts_.provides(c)) return false;
  return true;
}

}  // namespace engine
