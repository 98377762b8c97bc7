/*
 * Opens the font files once, in order of preference, and hands the faces out set to a size. The
 * constructor fills the list, the lookups walk it from the front, and the destructor closes the
 * faces before SDL_ttf quits. A face is one shared TTF_Font per style, so a returned pointer keeps
 * its size just until the same face is asked for at another size.
 */
#include "engine/window/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Each list holds alternatives for one face: the first file that opens is used and the rest are
// not tried.
struct FaceFiles {
  std::vector<const char*> regular, bold;
};

// Debian's packages: fonts-dejavu-core, fonts-wqy-microhei (or fonts-noto-cjk).
const std::vector<FaceFiles>& faceFiles() {
  static const std::vector<FaceFiles> files{
      {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
      {{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"},
       {}}};
  return files;
}

// Just a size to open at: the recorded sizes start at 0, so the first sized() call with a positive
// size sets the real one.
constexpr int kOpenSize = 24;

TTF_Font* openFirst(const std::vector<const char*>& paths) {
  for (const char* p : paths) {
    // With an error code the check answers false for a path it cannot examine instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    if (TTF_Font* f = TTF_OpenFont(p, kOpenSize)) return f;
    log::warning(std::string("fonts: cannot open ") + p + ": " + TTF_GetError());
  }
  return nullptr;
}
}  // namespace

FontSet::FontSet() {
  if (TTF_Init() != 0) {
    log::error(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError() + "; texts are not drawn");
    return;
  }
  ttfStarted_ = true;
  for (const FaceFiles& files : faceFiles()) {
    Face f;
    f.regular = openFirst(files.regular);
    if (!f.regular) {
      log::warning(std::string("fonts: none of the font files for ") + files.regular.front() +
                   " is there; texts fall back to the other fonts");
      continue;
    }
    f.bold = openFirst(files.bold);
    if (!f.bold) {
      // No bold file: the regular face drawn emboldened.
      f.bold = openFirst(files.regular);
      // The style belongs to the opened font, so the file is opened a second time; setting it on
      // f.regular would embolden regular text too.
      if (f.bold) TTF_SetFontStyle(f.bold, TTF_STYLE_BOLD);
    }
    faces_.push_back(f);
  }
  if (faces_.empty()) log::error("fonts: no font could be opened; texts are not drawn");
}

FontSet::~FontSet() {
  for (Face& f : faces_) {
    if (f.bold) TTF_CloseFont(f.bold);
    TTF_CloseFont(f.regular);
  }
  if (ttfStarted_) TTF_Quit();
}

// Remembers the last size set on each font and skips TTF_SetFontSize when it is unchanged, as that
// call throws away the glyphs SDL_ttf has cached.
TTF_Font* FontSet::sized(Face& f, bool bold, int pixelSize) {
  TTF_Font* font = bold && f.bold ? f.bold : f.regular;
  int& current = font == f.bold ? f.boldSize : f.regularSize;
  if (current != pixelSize) {
    TTF_SetFontSize(font, pixelSize);
    current = pixelSize;
  }
  return font;
}

// Coverage is judged by the regular font even for bold text, so both styles of a character come
// from the same face.
TTF_Font* FontSet::faceFor(char32_t cp, bool bold, int pixelSize) {
  if (faces_.empty()) return nullptr;
  for (Face& f : faces_)
    if (TTF_GlyphIsProvided32(f.regular, cp)) return sized(f, bold, pixelSize);
  return sized(faces_.front(), bold, pixelSize);
}

std::vector<TTF_Font*> FontSet::facesAt(bool bold, int pixelSize) {
  std::vector<TTF_Font*> out;
  for (Face& f : faces_) out.push_back(sized(f, bold, pixelSize));
  return out;
}

bool FontSet::provides(char32_t cp) const {
  for (const Face& f : faces_)
    if (TTF_GlyphIsProvided32(f.regular, cp)) return true;
  return false;
}

}  // namespace engine
