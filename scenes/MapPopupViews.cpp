/*
 * Builds the map's rate, remove-ads and share popups from one common frame. makePopup creates the
 * canvas, tint, popup component, titled panel and close button, and makeMapInvitePopups then adds
 * a body text and an action button to each. Every button's callback holds its popup by a Ref and
 * checks it before calling.
 */
#include "scenes/MapPopupViews.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneObjects.h"
#include "shell/MapPopups.h"

using engine::GameObject;

namespace scenes {
namespace {

const engine::Vector2 kFullScreen{720, 1280};
// Coins a share of the game pays.
constexpr int kShareCoins = 50;

// The popup's object is its own tint; the panel carries the title, the body, the action and the close.
struct PopupParts {
  GameObject* root;
  GameObject* panel;
};

// P is deduced from the pointer passed in, which is overwritten with the new component. P must
// offer localTint, closeButton and Close().
template <class P>
PopupParts makePopup(const std::string& name, int order, const char* titleKey, P*& popup) {
  GameObject* canvas = GameObject::create(name + "Canvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = order;
  engine::Image* tint = uiImage(canvas, name, "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  popup = root->addComponent<P>();
  popup->localTint = tint;
  engine::Image* panelImage = uiImage(root, "Panel", "panel", {560, 460});
  // The panel takes no taps, so those that miss its buttons are left to the full-screen tint
  // behind it.
  panelImage->raycastTarget = false;
  GameObject* panel = panelImage->gameObject();
  localLabel(panel, titleKey, {480, 70}, 44, {0, 170, 0});
  const engine::Ref<P> ref(popup);
  popup->closeButton = captionedButton(panel, "CloseButton", "close_button", "", {70, 70}, {250, 200, 0}, [ref] {
    if (ref) ref->Close();
  });
  return {root, panel};
}

}  // namespace

// Uses three orders in a row: given 30, the popups draw at 30, 31 and 32, so the caller must keep
// all three free.
void makeMapInvitePopups(int sortingOrder) {
  RatePopup* rate = nullptr;
  PopupParts r = makePopup("RatePopup", sortingOrder, "rateus", rate);
  // Left empty here and handed to the popup, whereas the other two bodies get their text at once.
  rate->HelpText = centredText(r.panel, "HelpText", "", {0, 30, 0}, 32, {480, 160});
  const engine::Ref<RatePopup> rateRef(rate);
  captionedButton(r.panel, "RateNow", "button", localText("ratenow", "Rate now"), {240, 90}, {0, -150, 0}, [rateRef] {
    if (rateRef) rateRef->RateNow();
  });

  RemoveAdsPopup* ads = nullptr;
  PopupParts a = makePopup("RemoveAdsPopup", sortingOrder + 1, "removeads", ads);
  localLabel(a.panel, "removeadsdesc", {480, 160}, 32, {0, 30, 0});
  const engine::Ref<RemoveAdsPopup> adsRef(ads);
  captionedButton(a.panel, "Purchase", "button", localText("buy", "Buy"), {240, 90}, {0, -150, 0}, [adsRef] {
    if (adsRef) adsRef->Purchase();
  });

  SharePopup* share = nullptr;
  PopupParts s = makePopup("SharePopup", sortingOrder + 2, "sharegame", share);
  localLabel(s.panel, "sharedesc", {480, 160}, 32, {0, 30, 0});
  const engine::Ref<SharePopup> shareRef(share);
  captionedButton(s.panel, "Share", "button", localText("share", "Share"), {240, 90}, {0, -150, 0}, [shareRef] {
    if (shareRef) shareRef->AddCoins(kShareCoins);
  });
}

}  // namespace scenes
