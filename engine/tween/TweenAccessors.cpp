/*
 * Holds the two tables through which tweens reach colours and volumes, one entry per component
 * type. Each is built on first use with the engine's own components already in it, then shared by
 * registration, which changes it, and lookup, which searches it from the back.
 */
#include "engine/tween/TweenAccessors.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::vector<TweenAccessors::Erased<Color>>& TweenAccessors::colors() {
  // The engine's own drawing components fade out of the box; others may register themselves.
  static std::vector<Erased<Color>> table{
      erase<Graphic, Color>([](const Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }),
      erase<SpriteRenderer, Color>([](const SpriteRenderer& s) { return s.color; },
                                   [](SpriteRenderer& s, Color c) { s.color = c; }),
      erase<TextMesh, Color>([](const TextMesh& t) { return t.color; }, [](TextMesh& t, Color c) { t.color = c; })};
  // Handed out by reference, so a type registered later lands in this same table.
  return table;
}

std::vector<TweenAccessors::Erased<float>>& TweenAccessors::volumes() {
  static std::vector<Erased<float>> table{erase<AudioSource, float>(
      [](const AudioSource& a) { return a.volume; }, [](AudioSource& a, float v) { a.volume = v; })};
  return table;
}

}  // namespace engine
