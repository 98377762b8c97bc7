// The out-of-moves popup, the buy-more button's touch and the coin store of the InGame scene.
#include <string>

#include "economy/Store.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/AddMoves.h"
#include "goals/NoMovesPanel.h"
#include "goals/WinningConditions.h"
#include "scenes/InGameParts.h"
#include "scenes/SceneObjects.h"
#include "scenes/Scenes.h"
#include "scenes/StoreView.h"
#include "shell/services/LateParts.h"

namespace scenes {
namespace {

// Popups sit over the HUD; the store over the popup it was opened from.
constexpr int kOfferOrder = 20;
constexpr int kStoreOrder = 21;
const engine::Vector2 kFullScreen{720, 1280};

engine::Text* uiLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                      engine::Vector3 at, int fontSize) {
  auto* label = uiChild(parent, name, {480, 80}, at)->addComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

engine::Button* uiButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                         engine::Vector3 at, engine::Vector2 size) {
  engine::Image* image = uiImage(parent, name, sprite, size, at);
  return image->gameObject()->addComponent<engine::Button>();
}

// A full-screen root under its own canvas; its image is the dark layer that also keeps touches off the board.
engine::GameObject* popupRoot(const std::string& canvasName, const std::string& name, int order) {
  auto* canvasObject = engine::GameObject::create(canvasName);
  canvasObject->addComponent<engine::Canvas>()->sortingOrder = order;
  auto* root = uiChild(canvasObject, name, kFullScreen);
  root->addComponent<engine::Image>()->color = {0, 0, 0, 0};
  return root;
}

void makeNoMovesPanel(const WinningConditions* goals) {
  engine::GameObject* root = popupRoot("NoMovesCanvas", "NoMovesPanel", kOfferOrder);
  auto* panel = root->addComponent<NoMovesPanel>();
  if (goals && !goals->TimerImage.empty()) panel->TimerImage = goals->TimerImage;
  uiImage(root, "PopupBg", "nomoves_popup", {560, 700});
  panel->Icon = uiImage(root, "Icon", "nomoves_icon", {160, 160}, {0, 150, 0});
  panel->Title = uiLabel(root, "Title", "", {0, 280, 0}, 44);
  panel->Description = uiLabel(root, "Description", "", {0, 20, 0}, 28);
  uiImage(root, "CostCoin", "coin", {48, 48}, {-40, -90, 0});
  panel->CostText = uiLabel(root, "CostText", "25", {30, -90, 0}, 36);
  uiImage(root, "CoinsIcon", "coin", {40, 40}, {-60, -300, 0});
  panel->CoinsText = uiLabel(root, "CoinsText", "0", {20, -300, 0}, 30);
  const engine::Ref<NoMovesPanel> ref(panel);
  engine::Button* go = uiButton(root, "ContinueButton", "continue_button", {0, -190, 0}, {280, 90});
  go->onClick.addListener([ref] {
    if (NoMovesPanel* p = ref.get()) p->ContinuePlaying();
  });
  uiLabel(go->gameObject(), "Label", localText("continue", "Continue"), {0, 0, 0}, 34);
  engine::Button* close = uiButton(root, "CloseButton", "close_button", {250, 320, 0}, {70, 70});
  close->onClick.addListener([ref] {
    if (NoMovesPanel* p = ref.get()) p->Close();
  });
}

// The buy-more button takes touches on its rectangle (a clear UI image as its hit area).
void makeBuyMoreTouch(const WinningConditions* goals) {
  engine::GameObject* plus = goals ? goals->PlusMovesObj.get() : engine::GameObject::find("PlusMovesObj");
  if (!plus || plus->getComponent<AddMoves>()) return;
  if (!plus->getComponent<engine::UIRect>()) plus->addComponent<engine::UIRect>()->sizeDelta = {50, 50};
  if (!plus->getComponent<engine::Graphic>()) plus->addComponent<engine::Image>()->color = {1, 1, 1, 0};
  plus->addComponent<AddMoves>();
}

}  // namespace

void makeOutOfMovesObjects(engine::GameObject* board, engine::GameObject* hud) {
  WinningConditions* goals = board ? board->getComponent<WinningConditions>() : nullptr;
  // A level reached from the older map makes its offer on the older out-of-moves page.
  // Nothing shows the offer before the moves run out: it is made the first time it is asked for.
  if (!MapGeneration::older) {
    const engine::Ref<WinningConditions> ref(goals);
    lateParts::leave<NoMovesPanel>(hud, [ref](engine::GameObject*) { makeNoMovesPanel(ref.get()); });
  }
  // Nothing shows the store at the start: it is made the first time it is asked for.
  lateParts::leave<Store>(hud, [](engine::GameObject*) { makeStorePopup(kStoreOrder); });
  makeBuyMoreTouch(goals);
}

}  // namespace scenes
