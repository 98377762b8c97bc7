/*
 * Builds or reuses one persistent overlay, whose visibility is simply its object's active state.
 */
#include "shell/services/FadeImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

FadeImage* FadeImage::ensure() {
  if (FadeImage* kept = Instance.get()) return kept;
  auto* root = engine::GameObject::create("FadeImage");
  // Above every scene's canvas.
  root->addComponent<engine::Canvas>()->sortingOrder = 1000;
  auto* rect = root->addComponent<engine::UIRect>();
  rect->sizeDelta = {4000, 4000};
  root->addComponent<engine::Image>()->sprite = "transparent_bg";
  // Not stored here: awake() registers the component in Instance.
  return root->addComponent<FadeImage>();
}

void FadeImage::awake() {
  Instance = this;
  engine::dontDestroyOnLoad(gameObject());
  gameObject()->setActive(false);
}

void FadeImage::onDestroy() {
  // Clears the reference only if it still points here, so a later overlay that took over stays
  // registered.
  if (Instance.get() == this) Instance = nullptr;
}

void FadeImage::SetFade(bool shown) { gameObject()->setActive(shown); }
