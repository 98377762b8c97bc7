/*
 * Builds the boosters' buttons, popups and hammer, and hands the parts to the components that run
 * them. The functions here create objects, fill in component fields and connect clicks; texts made
 * empty are left for those components to fill. On the strip, addBoosterPacks has to come before
 * addBoosterButton, which passes each count text to the pack it finds there. The in-level popups
 * are left with lateParts until they are needed, while the map's popups are built at once. Click
 * handlers hold an engine::Ref and check it, so a click after the component is gone does nothing.
 */
#include "scenes/BoosterViews.h"

#include <memory>
#include <string>

#include "economy/BoosterPopups.h"
#include "economy/BoosterStatus.h"
#include "economy/inlevel/BoosterStrip.h"
#include "economy/inlevel/ExtraPack.h"
#include "economy/inlevel/Extrapack_btns.h"
#include "economy/counts/StoreManager.h"
#include "effects/LolipopAnim.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "scenes/SceneObjects.h"
#include "shell/services/LateParts.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

const engine::Vector2 kFullScreen{720, 1280};
// The position in this list is the booster's index, shared by the strip's highlights,
// disabledBackgrounds and countTexts and by the pack's specialPacks_txt. Reordering it would pair
// a button with another booster's parts.
const std::string kIds[8] = {"loly_pwr",       "magic_pwr",      "rocketH_pwr",   "rocketV_pwr",
                             "chocoplus_pwr",  "freeSwitch_pwr", "chocogrid_pwr", "colorchanger_pwr"};
// The pre-level boosters' pictures: the colour bomb, the column piece and the row piece they put on the board.
const char* kPreLevelIcons[3] = {"colorbomb", "vpiece_2", "hpiece_2"};

engine::SpriteRenderer* hudSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vector2 size, Vector3 at, int order) {
  engine::SpriteRenderer* r = worldSprite(parent, name, sprite, size, at, order);
  // Puts the sprite on the HUD's sorting layer, the same one addBoosterButton gives its count
  // text, so that their order numbers can be compared.
  r->sortingLayerName = WinningConditions::kHudSortingLayer;
  return r;
}

engine::Text* label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, int size,
                    engine::Vector2 box = {460, 60}) { return centredText(parent, name, text, at, size, box); }

engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                       Vector3 at, const std::string& caption = "") {
  engine::Button* b = uiImage(parent, name, sprite, size, at)->gameObject()->addComponent<engine::Button>();
  // The label's box is as large as the button and sits at its centre, so the caption is centred on
  // the picture. Without a caption no label object is made.
  if (!caption.empty()) label(b->gameObject(), "Label", caption, {}, 30, size);
  return b;
}

// A full-screen root under a canvas of its own; its image is the popup's backdrop.
GameObject* popupRoot(const std::string& name, int order) {
  GameObject* canvas = GameObject::create(name + "Canvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = order;
  // The image's object is returned, not the canvas: the popup component goes on it, and popupPanel
  // reads the backdrop from it.
  return uiImage(canvas, name, "dark_tint", kFullScreen)->gameObject();
}

// The panel, icon, title and description every booster popup shows.
GameObject* popupPanel(GameObject* root, BoosterPopupBase& popup, float height) {
  // Relies on `root` coming from popupRoot, which put the Image there.
  popup.localTint = root->getComponent<engine::Image>();
  engine::Image* bg = uiImage(root, "Panel", "panel", {560, height});
  // The panel is only a picture and must not take touches itself; its buttons do that.
  bg->raycastTarget = false;
  GameObject* panel = bg->gameObject();
  // Title, icon and description hang from the panel's top edge, so they keep their spacing at any
  // height. At 640 they sit at y 260, 140 and 20; at 560 at 220, 100 and -20.
  popup.BoosterTitle = label(panel, "BoosterTitle", "", {0, height / 2 - 60, 0}, 42);
  popup.BoosterIcon = uiImage(panel, "BoosterIcon", "booster_lollipop", {150, 150}, {0, height / 2 - 180, 0});
  popup.BoosterDescription = label(panel, "BoosterDescription", "", {0, height / 2 - 300, 0}, 28, {480, 90});
  return panel;
}

// A template, so that Close is called on the popup's own type and the Ref is of that type as well.
template <class P>
void closeButton(GameObject* panel, P* popup, Vector3 at) {
  const engine::Ref<P> ref(popup);
  button(panel, "Close", "close_button", {70, 70}, at)->onClick.addListener([ref] {
    if (P* p = ref.get()) p->Close();
  });
}

// The hammer's strike clip: "animState" 0 plays it; its events set the state back and send the lollipop home.
std::shared_ptr<engine::AnimatorController> hammerClips() {
  auto c = std::make_shared<engine::AnimatorController>();
  // Starts at -1 because 0 is the value that strikes; starting at 0 would swing the hammer at
  // once.
  c->addInt("animState", -1);
  c->addState({.name = "Rest", .duration = 1, .loop = true});
  engine::AnimatorState hit{.name = "Hit", .duration = 0.5f, .next = "Rest"};
  // The value has to be set back before the clip ends at 0.5 s. If it were still 0 on the return
  // to Rest, the transition would start another strike.
  hit.events.push_back({0.3f, "resetAnimValues", {}});
  // Comes 0.02 s before the end, so that it still fires within the one-shot clip.
  hit.events.push_back({0.48f, "resetLolypop", {}});
  c->addState(hit);
  // Leaves only from Rest, so asking again during a strike does not restart it.
  c->addTransition({.from = "Rest", .to = "Hit", .conditions = {engine::AnimatorCondition::equals("animState", 0)}});
  return c;
}

}  // namespace

void addBoosterPacks(GameObject* strip) {
  // The check keeps a second call from adding a second pack.
  if (!strip->getComponent<ExtraPack>()) strip->addComponent<ExtraPack>();
}

void addBoosterButton(GameObject* slot, BoosterStrip& strip, int index) {
  // An index outside 0 to 7 leaves the slot untouched, which keeps the array accesses below in
  // range.
  if (index < 0 || index >= 8) return;
  const size_t at = static_cast<size_t>(index);
  // The booster's id becomes the object's name. Extrapack_btns is given no index here, so the name
  // is what sets one button apart from another.
  GameObject* hit = child(slot, kIds[at]);
  hit->addComponent<engine::BoxCollider2D>()->size = {4, 4};
  hit->addComponent<Extrapack_btns>();
  // The frame is 4.8 wide, larger than the 4 by 4 touch area, while the disabled picture at 3.8
  // stays inside it. Orders 2, 5 and 6 put the frame lowest, the disabled picture over it and the
  // count on top.
  engine::SpriteRenderer* frame = hudSprite(slot, "Highlight", "booster_highlight", {4.8f, 4.8f}, {0, 0, -0.05f}, 2);
  // Both the frame and the disabled picture start hidden; the strip keeps their objects so that
  // they can be switched on later.
  frame->gameObject()->setActive(false);
  strip.highlights[at] = frame->gameObject();
  engine::SpriteRenderer* off = hudSprite(slot, "Disabled", "booster_disabled", {3.8f, 3.8f}, {0, 0, -0.3f}, 5);
  off->gameObject()->setActive(false);
  strip.disabledBackgrounds[at] = off->gameObject();
  // In the slot's lower right corner, over the booster's picture.
  engine::TextMesh* count = worldText(slot, "Count", "", {1.05f, -1.05f, -0.2f}, 28, 6);
  count->sortingLayerName = WinningConditions::kHudSortingLayer;
  count->characterSize = 0.55f;
  strip.countTexts[at] = count->gameObject();
  // The pack gets the text component itself, while the strip keeps its object. Without a pack on
  // the strip's object this step is skipped, and a pack added later would not receive this text.
  if (ExtraPack* pack = strip.gameObject()->getComponent<ExtraPack>()) pack->specialPacks_txt[at] = count;
}

void addLollipopHammer(GameObject* space) {
  GameObject* lolly = child(space, "LolipopAnim", {-40, -10, -8});
  hudSprite(lolly, "Stick", "booster_lollipop", {3, 3}, {}, 30);
  GameObject* pivot = child(lolly, "HammerPivot");
  // The hammer sits 1.2 above the pivot's origin, so turning the pivot swings it through an arc
  // instead of spinning it in place. Order 31 draws it over the stick at 30.
  GameObject* hammer = hudSprite(pivot, "Hammer", "booster_hammer", {2.4f, 2.4f}, {0, 1.2f, -0.1f}, 31)->gameObject();
  hammer->addComponent<engine::Animator>(madeOnce<hammerClips>());
  hammer->addComponent<hammerAnim>();
  lolly->addComponent<LolipopAnim>()->Hammer = hammer;
}

namespace {

// Both at once, the buy popup's canvas first: on the same order, the later canvas draws over the other.
void makeLevelBoosterPopups(int order) {
  {
    GameObject* root = popupRoot("BoosterBuyPanel", order);
    auto* buy = root->addComponent<BoosterBuyPanel>();
    GameObject* panel = popupPanel(root, *buy, 640);
    uiImage(panel, "CostCoin", "coin", {48, 48}, {-50, -110, 0})->raycastTarget = false;
    buy->BoosterCost = label(panel, "BoosterCost", "", {30, -110, 0}, 36, {160, 60});
    buy->CoinsText = label(panel, "CoinsText", "", {0, -280, 0}, 28, {300, 50});
    // The listener keeps a Ref rather than the raw pointer, since the button's handler could
    // otherwise reach a popup that has been destroyed.
    const engine::Ref<BoosterBuyPanel> ref(buy);
    button(panel, "Buy", "button", {260, 90}, {0, -200, 0}, localText("buy", "Buy"))->onClick.addListener([ref] {
      if (BoosterBuyPanel* p = ref.get()) p->BoosterPurchase();
    });
    // The panel is 560 by 640, so its corner is at 280, 320. The 70-wide button centred on 240,
    // 280 ends at 275, 315, which leaves 5 units on both sides; the other close buttons here keep
    // the same margin.
    closeButton(panel, buy, {240, 280, 0});
  }
  {
    GameObject* root = popupRoot("BoosterLockPopup", order);
    auto* lock = root->addComponent<BoosterLockPopup>();
    GameObject* panel = popupPanel(root, *lock, 560);
    lock->BoosterUnlockText = label(panel, "BoosterUnlockText", "", {0, -170, 0}, 34);
    closeButton(panel, lock, {240, 240, 0});
  }
}

}  // namespace

void makeBoosterPopups(GameObject* hud, int order) {
  // Neither shows at the start: the pair is made the first time either is asked for.
  const lateParts::Maker make = [order](GameObject*) { makeLevelBoosterPopups(order); };
  // The same maker is left under both types because one run builds both popups. It copies `order`,
  // as it runs after this function has returned, and ignores the object it is given, since each
  // popup gets its own canvas.
  lateParts::leave<BoosterBuyPanel>(hud, make);
  lateParts::leave<BoosterLockPopup>(hud, make);
}

void addPreLevelBoosters(GameObject* panel) {
  // kPreLevelIcons has three pictures, so kBoosters must not be larger than 3.
  for (int i = 0; i < preLevel::kBoosters; ++i) {
    // With three boosters, x is -150, 0 and 150, which centres the row on the panel.
    const float x = -150 + 150 * static_cast<float>(i);
    engine::Button* b = button(panel, "Booster" + std::to_string(i + 1), "booster_slot", {84, 84}, {x, -62, 0});
    GameObject* g = b->gameObject();
    auto* status = g->addComponent<BoosterStatus>();
    // The index counts from 0 while the object names count from 1: "Booster1" has index 0.
    status->BoosterIndex = i;
    status->button = b;
    engine::Image* unlock = uiImage(g, "Unlock", kPreLevelIcons[i], {64, 64});
    // The icon lies over the button, so it must let touches through; the tick below does the same.
    unlock->raycastTarget = false;
    status->Unlock = unlock->gameObject();
    // The count is a child of the icon, so hiding Unlock hides the count with it.
    status->BoostersHaveText = label(unlock->gameObject(), "Count", "+", {30, -30, 0}, 26, {60, 40});
    engine::Image* tick = uiImage(g, "Tick", "booster_tick", {40, 40}, {32, 32, 0});
    tick->raycastTarget = false;
    tick->gameObject()->setActive(false);
    status->Tick = tick->gameObject();
    const engine::Ref<BoosterStatus> ref(status);
    b->onClick.addListener("booster", [ref] {
      if (BoosterStatus* s = ref.get()) s->BoosterClick();
    });
  }
}

void makeMapBoosterPopups(int order) {
  {
    GameObject* root = popupRoot("BoosterPopup", order);
    auto* popup = root->addComponent<BoosterPopup>();
    // Set up by hand instead of through popupPanel, because this popup keeps a list of icons, one
    // for each pre-level booster, where the others have a single one.
    popup->localTint = root->getComponent<engine::Image>();
    engine::Image* bg = uiImage(root, "Panel", "panel", {560, 620});
    bg->raycastTarget = false;
    GameObject* panel = bg->gameObject();
    popup->BoosterTitle = label(panel, "BoosterTitle", "", {0, 250, 0}, 42);
    // The icons are stacked on the same spot in booster order, so the list index is the booster
    // index and only the wanted one should be showing.
    for (int i = 0; i < preLevel::kBoosters; ++i)
      popup->BoosterIcon.push_back(uiImage(panel, "Icon" + std::to_string(i + 1), kPreLevelIcons[i], {150, 150}, {0, 120, 0}));
    popup->BoosterDescription = label(panel, "BoosterDescription", "", {0, -10, 0}, 28, {480, 90});
    uiImage(panel, "CostCoin", "coin", {48, 48}, {-50, -100, 0})->raycastTarget = false;
    popup->BoosterCost = label(panel, "BoosterCost", "", {30, -100, 0}, 36, {160, 60});
    const engine::Ref<BoosterPopup> ref(popup);
    engine::Button* buy = button(panel, "Buy", "button", {260, 90}, {0, -200, 0}, localText("buy", "Buy"));
    buy->onClick.addListener("booster", [ref] {
      if (BoosterPopup* p = ref.get()) p->PurchaseBooster();
    });
    engine::Button* close = button(panel, "Close", "close_button", {70, 70}, {240, 270, 0});
    close->onClick.addListener("booster", [ref] {
      if (BoosterPopup* p = ref.get()) p->Close();
    });
    // The list holds buy first and close second.
    popup->Buttons = {buy->gameObject(), close->gameObject()};
  }
  {
    GameObject* root = popupRoot("BoosterUnlockPanel", order);
    auto* unlock = root->addComponent<BoosterUnlockPanel>();
    GameObject* panel = popupPanel(root, *unlock, 560);
    // This text is fixed when the popup is built and is not stored in a field, unlike the title
    // and description from popupPanel.
    label(panel, "Unlocked", localText("unlocked", "Unlocked!"), {0, -190, 0}, 34);
    closeButton(panel, unlock, {240, 240, 0});
  }
}

}  // namespace scenes
