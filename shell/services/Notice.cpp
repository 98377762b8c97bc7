/*
 * Builds a canvas with a tinted strip and one line of text, then leaves it to a timed destroy. No
 * pointer to it is stored: the canvas name is how showing() finds a live notice and how show()
 * finds the one to replace.
 */
#include "shell/services/Notice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/languageSetup.h"

namespace {
constexpr const char* kName = "NoticeCanvas";
}

engine::GameObject* Notice::showing() { return engine::GameObject::find(kName); }

engine::GameObject* Notice::show(const std::string& key, const std::string& english) {
  if (engine::GameObject* old = showing()) {
    // Switched off first, so the old strip is out of sight at once, whenever the destroy takes
    // effect.
    old->setActive(false);
    engine::destroy(old);
  }
  const languageSetup* lang = languageSetup::ensure();
  const std::string local = lang ? lang->getNsetText(key) : std::string();
  engine::GameObject* canvas = engine::GameObject::create(kName);
  canvas->addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  engine::GameObject* strip = engine::GameObject::create("Notice");
  strip->transform()->setParent(canvas->transform(), false);
  strip->addComponent<engine::UIRect>()->sizeDelta = {640, 110};
  strip->transform()->setLocalPosition({0, -380, 0});
  auto* back = strip->addComponent<engine::Image>();
  back->sprite = "dark_tint";
  // Neither the strip nor its text takes touches, so the buttons under the notice keep working.
  back->raycastTarget = false;
  engine::GameObject* line = engine::GameObject::create("NoticeText");
  line->transform()->setParent(strip->transform(), false);
  line->addComponent<engine::UIRect>()->sizeDelta = {600, 100};
  auto* text = line->addComponent<engine::Text>();
  text->text = local.empty() ? english : local;
  text->fontSize = 28;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  // The delay belongs to this canvas, so a notice that replaces it gets its own full 2.5 seconds.
  engine::destroy(canvas, kSeconds);
  return canvas;
}
