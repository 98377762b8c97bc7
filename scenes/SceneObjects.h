#pragma once
// Small builders the scene files share: plain children, UI rectangles and images, and texts by key.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace scenes {

// A new object under parent (at the scene's root when parent is null), at a local position.
engine::GameObject* child(engine::GameObject* parent, const std::string& name, engine::Vector3 at = {});
// A child with a UI rectangle of the given size.
engine::GameObject* uiChild(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector3 at = {});
// A UI child that draws a sprite.
engine::Image* uiImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 size, engine::Vector3 at = {});
// A centred UI text child that takes no touch.
engine::Text* centredText(engine::GameObject* parent, const std::string& name, const std::string& text,
                          engine::Vector3 at, int fontSize, engine::Vector2 size);
// A sprite button with an optional centred caption (font 30) whose click runs `action`.
engine::Button* captionedButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                const std::string& caption, engine::Vector2 size, engine::Vector3 at,
                                std::function<void()> action);
// A UI text child that shows the key's text in the player's language and follows language changes.
engine::GameObject* localLabel(engine::GameObject* parent, const std::string& key, engine::Vector2 size, int fontSize,
                               engine::Vector3 at = {});
// The key's text in the player's language, or the fallback while the table has none.
std::string localText(const char* key, const char* fallback);
// A centred world-space text child.
engine::TextMesh* worldText(engine::GameObject* parent, const std::string& name, const std::string& text,
                            engine::Vector3 at, int fontSize, int order = 5);
// A world sprite child of the given size, drawn at `order`.
engine::SpriteRenderer* worldSprite(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                    engine::Vector2 size, engine::Vector3 at, int order);
// A sprite button of the older screens: a collider whose object's name chooses the action (the click
// dispatcher), with an optional label.
engine::GameObject* namedButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                engine::Vector2 size, engine::Vector3 at, int order, const std::string& label = "");
// Runs `fill`, which adds the parts of the new object g, so that none of them wakes before all are on.
// Outside a scene build a component wakes as it is added, so g is held inactive meanwhile; in a build every
// part waits for the build's end anyway, and holding g would only walk its subtree off and on again.
template <class Fill>
void assembleAsleep(engine::GameObject* g, Fill&& fill) {
  const bool hold = !engine::Engine::current().building();
  if (hold) g->setActive(false);
  fill();
  if (hold) g->setActive(true);
}
// What Make gives, made on the first call and the same object on every call after: for set-ups that are
// only read once made (an animator only reads its controller), so each level does not build them again.
template <auto Make>
const auto& madeOnce() {
  static const auto kMade = Make();
  return kMade;
}
// The loading tips of a loading cover on its panel: the backing, `pictures` tip pictures with their texts
// and the title.
void addLoadingTips(engine::GameObject* panel, int pictures);

}  // namespace scenes
