#pragma once
// The fonts texts are drawn with: DejaVu Sans for Latin text, a CJK font (WenQuanYi Micro Hei, else Noto Sans
// CJK) for the Chinese texts, each glyph from the first face that has it. A glyph no face has is drawn from the
// Latin face (its missing-glyph box). Missing font files are logged once; with no face at all nothing is drawn.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontSet {
 public:
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  bool empty() const { return faces_.empty(); }
  // The face for one code point at a pixel size (the size is set on the face it returns).
  TTF_Font* faceFor(char32_t codePoint, bool bold, int pixelSize);
  // Every face used at that style, sized, for line metrics.
  std::vector<TTF_Font*> facesAt(bool bold, int pixelSize);
  // Some face has a glyph for the code point.
  bool provides(char32_t codePoint) const;

 private:
  struct Face {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    int regularSize = 0, boldSize = 0;
  };
  TTF_Font* sized(Face& f, bool bold, int pixelSize);

  std::vector<Face> faces_;  // in order of preference
  bool ttfStarted_ = false;
};

}  // namespace engine
