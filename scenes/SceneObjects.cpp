/*
 * Builds the objects of a scene from a few layers. Each builder makes its object through child(),
 * adds the component that draws or reacts, and returns a pointer so the caller can set what the
 * arguments leave out. The UI builders go through uiChild(), which gives the object its rectangle
 * first; the world builders take a sorting order instead. Texts come either fixed, as a string, or
 * by a language key.
 */
#include "scenes/SceneObjects.h"

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "level_map/onMouseDownFun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/languageSetup.h"
#include "shell/loadingHelp.h"
#include "shell/services/setLanguageText.h"

namespace scenes {

engine::GameObject* child(engine::GameObject* parent, const std::string& name, engine::Vector3 at) {
  auto* g = engine::GameObject::create(name);
  // The position is set after the parenting, so `at` is counted from the parent; without a parent
  // it is a place in the world.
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

engine::Text* centredText(engine::GameObject* parent, const std::string& name, const std::string& text,
                          engine::Vector3 at, int fontSize, engine::Vector2 size) {
  auto* t = uiChild(parent, name, size, at)->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // The text may lie over a button's picture, as in captionedButton, and must leave the touch to
  // it.
  t->raycastTarget = false;
  return t;
}

engine::Button* captionedButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                const std::string& caption, engine::Vector2 size, engine::Vector3 at,
                                std::function<void()> action) {
  engine::Image* image = uiImage(parent, name, sprite, size, at);
  // The caption's rectangle is as large as the button, so its centre is the button's centre. An
  // empty caption makes no "Label" child at all.
  if (!caption.empty()) centredText(image->gameObject(), "Label", caption, {}, 30, size);
  auto* b = image->gameObject()->addComponent<engine::Button>();
  b->onClick.addListener(name, std::move(action));
  return b;
}

engine::GameObject* localLabel(engine::GameObject* parent, const std::string& key, engine::Vector2 size, int fontSize,
                               engine::Vector3 at) {
  engine::GameObject* g = uiChild(parent, key, size, at);
  auto* text = g->addComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  // The text stays empty here: setLanguageText gets the key and the font size, which is therefore
  // set on both components.
  auto* local = g->addComponent<setLanguageText>();
  local->txtAttribute = key;
  local->txtFontSize = fontSize;
  return g;
}

// Looks the text up once, at the call, so unlike localLabel the result does not follow a later
// language change. The fallback serves both when there is no language object and when the key
// gives an empty text; it must not be null, since a string is made from it.
std::string localText(const char* key, const char* fallback) {
  const languageSetup* l = languageSetup::langObj.get();
  std::string text = l ? l->getNsetText(key) : std::string{};
  if (text.empty()) return fallback;
  return text;
}

engine::TextMesh* worldText(engine::GameObject* parent, const std::string& name, const std::string& text,
                            engine::Vector3 at, int fontSize, int order) {
  auto* t = child(parent, name, at)->addComponent<engine::TextMesh>();
  t->text = text;
  t->fontSize = fontSize;
  // Fixed for all callers, so fontSize alone sets one world text apart from another in size.
  t->characterSize = 0.1f;
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  t->sortingOrder = order;
  return t;
}

engine::SpriteRenderer* worldSprite(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                    engine::Vector2 size, engine::Vector3 at, int order) {
  auto* r = child(parent, name, at)->addComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

engine::GameObject* namedButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                engine::Vector2 size, engine::Vector3 at, int order, const std::string& label) {
  // No action is passed in: the name picks it, so renaming the object changes what a click does.
  // The collider takes the sprite's size, which keeps the touch area equal to the picture.
  engine::GameObject* g = worldSprite(parent, name, sprite, size, at, order)->gameObject();
  g->addComponent<engine::BoxCollider2D>()->size = size;
  g->addComponent<onMouseDownFun>();
  // The label lies slightly in front and one order higher: on a button at order 5 it is drawn at
  // 6.
  if (!label.empty()) worldText(g, "Label", label, {0, 0, -0.01f}, 30, order + 1);
  return g;
}

void addLoadingTips(engine::GameObject* panel, int pictures) {
  auto* help = panel->addComponent<loadingHelp>();
  help->helpBackImg = uiImage(panel, "HelpBG", "loading_help_bg", {640, 160}, {0, -250, 0})->gameObject();
  // With `pictures` 2 this makes Help0 and Help1 from the sprites loading_help_0 and
  // loading_help_1 and the keys help0 and help1, so art and texts must exist up to `pictures` - 1.
  // They share one place over the backing and are all left active here.
  for (int i = 0; i < pictures; ++i) {
    const std::string n = std::to_string(i);
    engine::GameObject* picture =
        uiImage(panel, "Help" + n, "loading_help_" + n, {600, 120}, {0, -250, 0})->gameObject();
    localLabel(picture, "help" + n, {560, 110}, 34);
    // Pushed in counting order, so an index in helpPrefabs is also the number in the picture's
    // name.
    help->helpPrefabs.push_back(picture);
  }
  help->titleImg = uiImage(panel, "Title", "loading_title", {520, 130}, {0, 300, 0})->gameObject();
  localLabel(help->titleImg.get(), "loading", {480, 110}, 48);
}

}  // namespace scenes
