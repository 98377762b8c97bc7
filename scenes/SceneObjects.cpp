#include "scenes/SceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/languageSetup.h"
#include "shell/setLanguageText.h"

namespace scenes {

engine::GameObject* child(engine::GameObject* parent, const std::string& name, engine::Vector3 at) {
  auto* g = engine::GameObject::create(name);
  if (parent) g->transform()->setParent(parent->transform(), false);
  g->transform()->setLocalPosition(at);
  return g;
}

engine::GameObject* uiChild(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                            engine::Vector3 at) {
  engine::GameObject* g = child(parent, name, at);
  g->addComponent<engine::UIRect>()->sizeDelta = size;
  return g;
}

engine::Image* uiImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 size, engine::Vector3 at) {
  auto* image = uiChild(parent, name, size, at)->addComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

engine::GameObject* localLabel(engine::GameObject* parent, const std::string& key, engine::Vector2 size, int fontSize,
                               engine::Vector3 at) {
  engine::GameObject* g = uiChild(parent, key, size, at);
  auto* text = g->addComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  auto* local = g->addComponent<setLanguageText>();
  local->txtAttribute = key;
  local->txtFontSize = fontSize;
  return g;
}

std::string localText(const char* key, const char* fallback) {
  const languageSetup* l = languageSetup::langObj.get();
  std::string text = l ? l->getNsetText(key) : std::string{};
  return text.empty() ? fallback : text;
}

}  // namespace scenes
