#include "scenes/SocialViews.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneObjects.h"
#include "social/ConnectPopUp.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

const Vector2 kFullScreen{720, 1280};

engine::Text* label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, int fontSize,
                    Vector2 size = {520, 60}) {
  auto* t = uiChild(parent, name, size, at)->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

template <class F>
engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& text,
                       Vector2 size, Vector3 at, F&& action) {
  engine::Image* image = uiImage(parent, name, sprite, size, at);
  if (!text.empty()) label(image->gameObject(), "Label", text, {}, 30, size);
  auto* b = image->gameObject()->addComponent<engine::Button>();
  b->onClick.addListener(name, std::forward<F>(action));
  return b;
}

GameObject* canvas(const std::string& name, int order) {
  GameObject* c = GameObject::create(name);
  c->addComponent<engine::Canvas>()->sortingOrder = order;
  return c;
}

}  // namespace

void addConnectPopup(int sortingOrder) {
  GameObject* c = canvas("ConnectCanvas", sortingOrder);
  engine::Image* tint = uiImage(c, "ConnectPopUp", "dark_tint", kFullScreen);
  auto* popup = tint->gameObject()->addComponent<ConnectPopUp>();
  popup->localTint = tint;
  const Vector2 size{560, 520};
  engine::Image* back = uiImage(tint->gameObject(), "Panel", "panel", size);
  back->raycastTarget = false;
  GameObject* panel = back->gameObject();
  label(panel, "Title", localText("connect", "Connect"), {0, 190, 0}, 44);
  label(panel, "Body", localText("connectbody", "Play with your friends and keep your progress"), {0, 60, 0}, 30,
        {480, 140});
  button(panel, "Connect", "map_friends_button", localText("connect", "Connect"), {300, 90}, {0, -120, 0}, [] {});
  const engine::Ref<ConnectPopUp> ref(popup);
  popup->closeButton = button(panel, "Close", "close_button", "", {70, 70}, {size.x / 2 - 30, size.y / 2 - 30, 0}, [ref] {
    if (ref) ref->Close();
  });
}

}  // namespace scenes
