/*
 * Builds the coin store as a tree of engine objects and wires its taps. The Store component sits
 * on the full-screen tint, and the panel, texts and buttons hang below it. While building, the
 * function fills the store's lists and text pointers, so the component can reach widgets it did
 * not create. Pack taps go to a static call with the pack's index, while the video and close taps
 * first check that the store still exists.
 */
#include "scenes/StoreView.h"

#include <string>

#include "economy/Store.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneObjects.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

const engine::Vector2 kFullScreen{720, 1280};
// The packs stand in two columns over the video button; the reveal pairs them (0, 4), (1, 3), (2, video).
const Vector3 kPackAt[] = {{-140, 140, 0}, {140, 140, 0}, {-140, 0, 0}, {140, 0, 0}, {0, -140, 0}};

engine::Text* label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, int size,
                    engine::Vector2 box = {240, 50}) { return centredText(parent, name, text, at, size, box); }

// The Button is added to the image's own object, so the caller can hang labels below it through
// gameObject().
engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                       Vector3 at) {
  return uiImage(parent, name, sprite, size, at)->gameObject()->addComponent<engine::Button>();
}

}  // namespace

Store* makeStorePopup(int sortingOrder) {
  GameObject* canvas = GameObject::create("StoreCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  engine::Image* tint = uiImage(canvas, "Store", "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  auto* store = root->addComponent<Store>();
  store->localTint = tint;
  engine::Image* panelImage = uiImage(root, "StorePanel", "store_popup", {600, 800});
  panelImage->raycastTarget = false;
  GameObject* panel = panelImage->gameObject();
  label(panel, "StoreTitle", localText("store", "Store"), {0, 330, 0}, 44, {400, 70});
  uiImage(panel, "CoinIcon", "coin", {50, 50}, {-70, 250, 0})->raycastTarget = false;
  store->CoinsText = label(panel, "CoinsText", "0", {30, 250, 0}, 36, {160, 60});
  // The listeners hold this reference by value and test it at each tap; a raw pointer would dangle
  // if the store were destroyed first.
  const engine::Ref<Store> ref(store);
  // Object names count from 1 but the purchase index counts from 0: the first pass makes Pack1 at
  // (-140, 140), and its tap calls BuyProduct(0).
  for (int i = 0; i < static_cast<int>(std::size(kPackAt)); ++i) {
    engine::Button* pack = button(panel, "Pack" + std::to_string(i + 1), "button", {240, 110}, kPackAt[i]);
    label(pack->gameObject(), "Coins", "+50", {0, 22, 0}, 34);
    store->BuyTexts.push_back(label(pack->gameObject(), "BuyText", "Buy", {0, -26, 0}, 26));
    pack->onClick.addListener("store", [i] { Store::BuyProduct(i); });
    store->Buttons.push_back(pack->gameObject());
  }
  // Between the packs and the video: why the packs take no tap in a build without a payment service.
  engine::Text* noSale = label(panel, "NoSaleText", Store::kNoSaleEnglish, {0, -226, 0}, 22, {540, 56});
  noSale->raycastTarget = false;
  noSale->gameObject()->setActive(false);
  store->NoSaleText = noSale;
  engine::Button* video = button(panel, "VideoButton", "button", {300, 100}, {0, -305, 0});
  label(video->gameObject(), "Label", "▶ +50", {}, 32, {300, 60});
  video->onClick.addListener("store", [ref] {
    if (ref) ref->showRewardAd();
  });
  // Added after the five packs, so the video button has index 5 in Buttons, behind the packs' 0 to
  // 4.
  store->Buttons.push_back(video->gameObject());
  engine::Button* close = button(panel, "CloseButton", "close_button", {70, 70}, {255, 355, 0});
  close->onClick.addListener("store", [ref] {
    if (ref) ref->CloseStore();
  });
  return store;
}

}  // namespace scenes
