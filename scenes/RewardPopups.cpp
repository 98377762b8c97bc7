/*
 * Builds the coin rewards and offers as canvas objects in code: the map's buttons with their
 * popups, and the subscribe and failure-discount popups, which get a canvas of their own. A
 * builder creates the widgets, adds the component that runs them and stores the widgets in its
 * fields; what happens later is up to that component. Clicks go back to it through an engine::Ref
 * tested first, so a click after the component is gone does nothing. addMapRewards runs the map's
 * builders, and the coin button comes before the first-visit reward, which needs it.
 */
#include "scenes/RewardPopups.h"

#include <cmath>
#include <string>

#include "economy/Calc.h"
#include "economy/CoinsLabel.h"
#include "economy/Dailynew.h"
#include "economy/DiscountStore.h"
#include "economy/DownLoadReward.h"
#include "economy/PlayTimeGift.h"
#include "economy/PlayTimeGiftStarter.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "economy/Store.h"
#include "economy/multiDiscountStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level_map/LevelsController.h"
#include "scenes/SceneObjects.h"
#include "shell/services/AudioClipManager.h"
#include "shell/DownloadFreeGame.h"
#include "shell/MoreGamesNew.h"
#include "shell/SubscribePopup.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

// Canvas units with the origin in the middle, so positions reach 360 to the sides and 640 up and
// down.
const Vector2 kFullScreen{720, 1280};
// Must stay below kMapPopupOrder, so that an open popup's tint covers these buttons.
constexpr int kMapButtonsOrder = 22;
// The subscribe popup's canvas takes this value plus one, so anything meant to lie over all the
// map's popups needs at least 47.
constexpr int kMapPopupOrder = 45;
// The wheel's multipliers, segment after segment counter-clockwise from the top.
constexpr float kMultipliers[] = {2, 0.5f, 1, 0, 3, 0.5f, 1.5f, 1};
// Distance of the segment dividers from the hub. The wheel picture is 2 * 230 + 20 = 480 across,
// which leaves a rim of 10 outside them.
constexpr float kWheelRadius = 230;

engine::Text* label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, int fontSize,
                    Vector2 size = {520, 60}) { return centredText(parent, name, text, at, fontSize, size); }

// The action is forwarded, so a lambda with captures is moved into the button and not copied on
// the way.
template <class F>
engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& text,
                       Vector2 size, Vector3 at, F&& action) {
  return captionedButton(parent, name, sprite, text, size, at, std::forward<F>(action));
}

// A popup of the map: a full-screen tint that is the popup's own image, with a panel on it.
template <class P>
P* popup(GameObject* canvas, const std::string& name, Vector2 panelSize, GameObject*& panel) {
  // P needs a localTint field. The panel is a child of the tint, so hiding or fading the popup's
  // object concerns both, and the panel goes back through the reference for the caller to fill.
  engine::Image* tint = uiImage(canvas, name, "dark_tint", kFullScreen);
  auto* p = tint->gameObject()->addComponent<P>();
  p->localTint = tint;
  engine::Image* back = uiImage(tint->gameObject(), "Panel", "panel", panelSize);
  // Touches on the bare panel go through to the tint behind it, so the popup has one surface that
  // stops them.
  back->raycastTarget = false;
  panel = back->gameObject();
  return p;
}

// P needs a closeButton field and a Close method. panelSize must be the size given to popup,
// because the corner is worked out from it: for {580, 620} the button is centred at (240, 260),
// which leaves 15 units to both edges.
template <class P>
void closeButton(P* p, GameObject* panel, Vector2 panelSize) {
  // A Ref and not the bare pointer goes into the callback, so it can tell when the popup has been
  // destroyed.
  const engine::Ref<P> ref(p);
  p->closeButton = button(panel, "Close", "close_button", "", {70, 70},
                          {panelSize.x / 2 - 50, panelSize.y / 2 - 50, 0}, [ref] {
                            if (ref) ref->Close();
                          });
}

GameObject* canvas(const std::string& name, int order) {
  GameObject* c = GameObject::create(name);
  c->addComponent<engine::Canvas>()->sortingOrder = order;
  return c;
}

// ---- the coin wheel ----

void makeWheel(Spinit& spin, Calc& calc, GameObject* panel) {
  // The values and dividers are made as children of the wheel and turn with it, while the pointer
  // belongs to the panel and stands still.
  engine::Image* wheel = uiImage(panel, "Wheel", "spin_wheel", {2 * kWheelRadius + 20, 2 * kWheelRadius + 20}, {0, 60, 0});
  wheel->raycastTarget = false;
  GameObject* w = wheel->gameObject();
  spin.SpinWheel = w;
  calc.centerpoint = w->transform();
  // Taken from the table, so a multiplier more or less changes the segment angle by itself. Eight
  // entries give steps of 45 degrees.
  constexpr int parts = static_cast<int>(std::size(kMultipliers));
  constexpr float step = 360.0f / parts;
  for (int i = 0; i < parts; ++i) {
    // Segment i runs counter-clockwise from the top; its reference point is its far edge, so the first
    // point past the pointer names the segment under it.
    const float middle = (90 + step * (static_cast<float>(i) + 0.5f)) * static_cast<float>(M_PI) / 180;
    // The 90 turns the start from the right-hand side to the top. Segment 0 runs from 90 to 135
    // degrees, so its value sits at 112.5 and its divider at 135.
    const float edge = (90 + step * static_cast<float>(i + 1)) * static_cast<float>(M_PI) / 180;
    // Placed at 0.68 of the radius, 156.4 units from the hub; segment 0's value is at about (-60,
    // 144).
    engine::Text* value = label(w, "Segment" + std::to_string(i), Spinit::shortest(kMultipliers[i]) + "x",
                                {kWheelRadius * 0.68f * std::cos(middle), kWheelRadius * 0.68f * std::sin(middle), 0}, 34,
                                {110, 50});
    // Turns the text so that its top points away from the hub: 22.5 degrees for segment 0, which
    // is its angle of 112.5 less the upright 90.
    value->transform()->setLocalEulerAngles({0, 0, step * (static_cast<float>(i) + 0.5f)});
    GameObject* divider = uiImage(w, "Edge" + std::to_string(i), "spin_divider", {12, 12},
                                  {kWheelRadius * std::cos(edge), kWheelRadius * std::sin(edge), 0})
                              ->gameObject();
    // Both lists grow together: entry i of refpoints and entry i of refValues describe the same
    // segment, and Calc can only match them by that index.
    calc.refpoints.emplace_back(divider->transform());
    calc.refValues.push_back(kMultipliers[i]);
  }
  // Centred at y = 60 + 230 + 50 = 340. At 70 tall its lower end is at 305, just clear of the
  // wheel picture's top at 300.
  GameObject* pointer = uiImage(panel, "Pointer", "spin_pointer", {56, 70}, {0, 60 + kWheelRadius + 50, 0})->gameObject();
  calc.Targetpoint = pointer->transform();
}

// The opening button goes on the ui canvas and the wheel on the popups canvas, so the open wheel's
// tint covers the button that opened it.
void makeSpinWheel(GameObject* ui, GameObject* popups) {
  // The clock stays in the scene while the panel comes and goes.
  GameObject* root = uiChild(popups, "SpinWheelRoot", kFullScreen);
  root->addComponent<Dailynew>();
  // A sibling of the panel and not its parent, unlike in popup: the panel can slide while the tint
  // keeps covering the screen.
  engine::Image* tint = uiImage(root, "SpinWheelTint", "dark_tint", kFullScreen);
  GameObject* panel = uiImage(root, "SpinWheel", "panel", {640, 900})->gameObject();
  panel->getComponent<engine::Image>()->raycastTarget = false;
  auto* anim = panel->addComponent<SpinWheelAnim>();
  anim->localTint = tint;
  // The panel drops from 240 to rest 59 canvas units below the middle of the screen.
  anim->unitScale = 20;
  // Spinit and Calc share this object, and the wheel, texts and buttons hang under it, so the
  // board moves as one with the panel.
  GameObject* board = child(panel, "Board");
  auto* spin = board->addComponent<Spinit>();
  auto* calc = board->addComponent<Calc>();
  makeWheel(*spin, *calc, board);
  label(board, "Title", localText("spinwheel", "Lucky Wheel"), {0, 400, 0}, 44);
  spin->TotalMoney = label(board, "TotalMoney", "0", {-170, -270, 0}, 32, {240, 50});
  label(board, "CoinsLabel", localText("coins", "Coins"), {-170, -230, 0}, 24, {240, 40});
  spin->GetNo = label(board, "GetNo", "?", {170, -230, 0}, 30, {240, 40});
  spin->GetCoins = label(board, "GetCoins", " ??", {170, -270, 0}, 32, {240, 50});
  spin->BetAmount = label(board, "BetAmount", "Free", {0, -328, 0}, 34, {160, 60});
  // The bet buttons call static functions and capture nothing, so they hold no link to this
  // Spinit; the BetAmount text has to be refreshed by other code.
  button(board, "Spin_Minus", "button", "-", {80, 64}, {-140, -328, 0}, [] { Buttonminus::lower(); });
  button(board, "Spin_Plus", "button", "+", {80, 64}, {140, -328, 0}, [] { Buttonplus::raise(); });
  const engine::Ref<Spinit> spinRef(spin);
  engine::Button* go = button(board, "SpinButton", "button", localText("spin", "Spin"), {200, 80}, {0, -400, 0}, [spinRef] {
    if (spinRef) spinRef->spin();
  });
  const engine::Ref<SpinWheelAnim> animRef(anim);
  engine::Button* close = button(board, "Spin_Close", "close_button", "", {70, 70}, {275, 405, 0}, [animRef] {
    if (animRef) animRef->HideSpinWheel();
  });
  // Set last because the buttons must exist first, while the close button's own callback already
  // needs a Ref to anim.
  anim->SpinBtn = go->gameObject();
  anim->CloseBtn = close->gameObject();
  button(ui, "SpinWheelBtn", "spin_wheel_button", localText("spin", "Spin"), {120, 120}, {-270, -400, 0}, [animRef] {
    AudioClipManager::Instance()->Play(LevelSelectionSounds::Button);
    if (animRef) animRef->ShowSpinWheel();
  });
}

// ---- the play-time gift and the coin button ----

GameObject* makeCoinButton(GameObject* ui) {
  // The store is looked up at the click and not here, so it may be created after this button.
  // Until there is one, a click does nothing.
  engine::Button* store = button(ui, "StoreButton", "coin", "", {80, 80}, {290, 420, 0}, [] {
    if (Store* s = Store::Instance()) s->OpenStore();
  });
  // The plus sign on a badge at the coin's corner.
  engine::Image* badge = uiImage(store->gameObject(), "PlusBadge", "badge_plus", {36, 36}, {30, -30, 0});
  // The badge overlaps the button; without this it would be the thing hit at that corner.
  badge->raycastTarget = false;
  label(badge->gameObject(), "Plus", "+", {0, 2, 0}, 28, {36, 36});
  // The coins held, left of the coin.
  engine::Text* total = label(ui, "CoinsTotal", "0", {190, 420, 0}, 32, {110, 50});
  // Right-aligned so that a longer number grows to the left. The box ends at 190 + 55 = 245 and
  // the coin begins at 290 - 40 = 250, so the digits never run under the coin.
  total->alignment = engine::TextAnchor::MiddleRight;
  total->raycastTarget = false;
  total->gameObject()->addComponent<CoinsLabel>();
  // Handed back because the first-visit reward keeps it as StoreButtonCoin.
  return store->gameObject();
}

// The starter sits on the canvas object and the gift on a child of it, so switching the gift off
// leaves the starter running.
void makePlayTimeGift(GameObject* ui) {
  ui->addComponent<PlayTimeGiftStarter>();
  GameObject* root = uiChild(ui, "PlayTimeGift", {130, 130}, {-270, -260, 0});
  auto* gift = root->addComponent<PlayTimeGift>();
  gift->circlImgBG = uiImage(root, "RingBG", "gift_ring_bg", {130, 130})->gameObject();
  engine::Image* ring = uiImage(root, "Ring", "gift_ring", {130, 130});
  // A filled radial picture can be drawn as a part of the circle, which lets the gift show
  // progress by changing only the fill amount; the full ring behind it stays as the track.
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Radial360;
  ring->raycastTarget = false;
  gift->circlImg = ring;
  gift->myText = label(root, "GiftText", "", {0, 0, 0}, 20, {120, 70});
  // Inside the ring, under its line: above it the count stood over the map's first level.
  gift->totalTimeMinsText = label(root, "TotalMinutes", "0", {0, -50, 0}, 18, {100, 24});
  const engine::Ref<PlayTimeGift> ref(gift);
  // Lies over GiftText in the middle of the ring and starts hidden, so the countdown is what the
  // player sees until the gift switches the button on.
  gift->claimNowButton = button(root, "ClaimNow", "button", localText("claim", "Claim"), {120, 56}, {0, 0, 0}, [ref] {
                           if (ref) ref->ClaimClicked();
                         })->gameObject();
  gift->claimNowButton->setActive(false);
}

// ---- the map's popups ----

void makeFirstVisitReward(GameObject* popups, GameObject* storeCoin) {
  engine::Engine& e = engine::Engine::current();
  // Templates belong to the engine and outlast the map, so a second visit must not register this
  // one again. The factory gives the coin no parent; whoever spawns it has to put it under a
  // canvas to be drawn.
  if (!e.hasTemplate("CoinParticles"))
    e.registerTemplate("CoinParticles", [] { return uiImage(nullptr, "CoinParticles", "coin", {48, 48})->gameObject(); });
  GameObject* panel = nullptr;
  auto* reward = popup<DownLoadReward>(popups, "DownLoadReward", {560, 520}, panel);
  label(panel, "Title", localText("welcomegift", "Welcome!"), {0, 190, 0}, 46);
  label(panel, "Text", localText("welcomecoins", "A gift of 100 coins"), {0, 110, 0}, 32);
  reward->ClaimCoin = uiImage(panel, "ClaimCoin", "coin", {110, 110}, {0, 0, 0})->gameObject();
  // This coin is on the buttons' canvas while ClaimCoin is on the popups' canvas, so their local
  // positions cannot be compared directly.
  reward->StoreButtonCoin = storeCoin;
  const engine::Ref<DownLoadReward> ref(reward);
  // The claim button fills the closeButton field, and no corner button is made: the only way out
  // built here is to claim, through Close.
  reward->closeButton = button(panel, "ClaimButton", "button", localText("claim", "Claim"), {240, 90}, {0, -160, 0}, [ref] {
    if (ref) ref->Close();
  });
}

void makeMapDiscount(GameObject* popups) {
  GameObject* panel = nullptr;
  auto* store = popup<multiDiscountStore>(popups, "multiDiscountStore", {580, 620}, panel);
  label(panel, "Title", localText("specialoffer", "Special offer"), {0, 240, 0}, 46);
  closeButton(store, panel, {580, 620});
  GameObject* offers = child(panel, "Offers");
  // Placed on the offers' parent, so it stays active while single offers are switched on and off
  // below it.
  auto* pick = offers->addComponent<randomDiscount>();
  const char* names[] = {"500 coins", "1200 coins", "3000 coins"};
  for (int i = 0; i < 3; ++i) {
    // The three offers lie on the same spot and start hidden, so only one may be shown at a time
    // or their names and prices overprint.
    GameObject* offer = uiChild(offers, "Offer" + std::to_string(i), {500, 360}, {0, -20, 0});
    engine::Image* pack = uiImage(offer, "Pack", "coin", {140, 140}, {0, 80, 0});
    pack->raycastTarget = false;
    label(offer, "Name", names[i], {0, -20, 0}, 34);
    // Entry i of both price lists belongs to Offer i. kNoPrice stands in the text until a real
    // price is written, so an offer shown early has no invented amount on it.
    pick->oldPrices_txt.emplace_back(label(offer, "OldPrice", randomDiscount::kNoPrice, {-110, -100, 0}, 30, {200, 50}));
    pick->NewPrices_txt.emplace_back(label(offer, "NewPrice", randomDiscount::kNoPrice, {110, -100, 0}, 38, {200, 50}));
    offer->setActive(false);
  }
}

void makeFreeGame(GameObject* popups) {
  GameObject* panel = nullptr;
  auto* offer = popup<DownloadFreeGame>(popups, "DownloadFreeGame", {580, 700}, panel);
  label(panel, "Title", localText("freegame", "Try our new game"), {0, 290, 0}, 42);
  // Starts on the placeholder sprite and is kept in GameImage, so the popup has something to show
  // before a picture of the game is set.
  offer->GameImage = uiImage(panel, "GameImage", DownloadFreeGame::kPlaceholderSprite, {440, 420}, {0, 20, 0});
  const engine::Ref<DownloadFreeGame> ref(offer);
  button(panel, "Install", "button", localText("install", "Install"), {240, 90}, {0, -270, 0}, [ref] {
    if (ref) ref->Download();
  });
  closeButton(offer, panel, {580, 700});
}

void makeMoreGames(GameObject* popups) {
  GameObject* panel = nullptr;
  auto* more = popup<MoreGamesNew>(popups, "MoreGamesNew", {600, 720}, panel);
  label(panel, "Title", localText("moregames", "More games"), {0, 300, 0}, 44);
  auto* tiles = panel->addComponent<NewMoreFun>();
  for (int i = 0; i < 2; ++i) {
    // Tile 0 is at y = 120 and tile 1 at 120 - 280 = -160; at 250 tall they leave a gap of 30.
    GameObject* tile = uiChild(panel, "Tile" + std::to_string(i), {480, 250}, {0, 120 - 280 * static_cast<float>(i), 0});
    uiImage(tile, "Picture", DownloadFreeGame::kPlaceholderSprite, {460, 230})->raycastTarget = false;
    tile->addComponent<engine::Button>();
    tiles->moreGameObj.emplace_back(tile);
  }
  closeButton(more, panel, {600, 720});
}

// An entry field: its box, the text it shows and the field itself.
engine::InputField* field(GameObject* parent, const std::string& name, const std::string& placeholder, Vector2 size,
                          Vector3 at) {
  engine::Image* box = uiImage(parent, name, "input_box", size, at);
  auto* input = box->gameObject()->addComponent<engine::InputField>();
  // One text serves for both the hint and the typed words, so it is created already showing the
  // placeholder. It is 20 narrower than the box, which leaves 10 at either side.
  engine::Text* shown = label(box->gameObject(), "Text", placeholder, {}, 28, {size.x - 20, size.y});
  shown->alignment = engine::TextAnchor::MiddleLeft;
  shown->color = {0.15f, 0.2f, 0.3f, 1};
  input->textComponent = shown;
  input->placeholder = placeholder;
  input->characterLimit = 254;
  return input;
}

engine::Toggle* toggle(GameObject* parent, const std::string& name, const std::string& text, Vector3 at) {
  engine::Image* box = uiImage(parent, name, "map_switch", {200, 70}, at);
  label(box->gameObject(), "Label", text, {-20, 0, 0}, 28, {150, 60});
  GameObject* mark = uiImage(box->gameObject(), "On", "map_switch_on", {30, 30}, {75, 0, 0})->gameObject();
  auto* t = box->gameObject()->addComponent<engine::Toggle>();
  // Sets the state without raising the event, so nothing hides the mark for us; the next line does
  // it by hand. From then on the listener keeps mark and state together.
  t->setIsOnWithoutNotify(false);
  mark->setActive(false);
  t->onValueChanged.addListener(name, [mark = engine::Ref<GameObject>(mark)](bool on) {
    if (mark) mark->setActive(on);
  });
  return t;
}

}  // namespace

// The caller picks the order, since this popup has a canvas of its own and must lie over whatever
// else that scene draws.
void addSubscribePopup(int sortingOrder) {
  GameObject* root = canvas("SubscribeCanvas", sortingOrder);
  GameObject* panel = nullptr;
  auto* form = popup<SubscribePopup>(root, "SubscribePopup", {600, 720}, panel);
  form->Heading = label(panel, "Heading", "", {0, 290, 0}, 40);
  form->description = label(panel, "Description", localText("subscribedesc", "News and gifts by e-mail"), {0, 200, 0}, 28)
                          ->gameObject();
  form->MyEmail = field(panel, "MyEmail", "you@example.com", {480, 70}, {0, 110, 0});
  form->feedbackMsg = field(panel, "FeedbackMsg", localText("feedbackhint", "Your message"), {480, 140}, {0, -10, 0});
  form->toggleLike = toggle(panel, "ToggleLike", localText("like", "Like"), {-120, -130, 0});
  form->toggleDisLike = toggle(panel, "ToggleDisLike", localText("dislike", "Dislike"), {120, -130, 0});
  const engine::Ref<SubscribePopup> ref(form);
  // Made with an empty caption; the visible label is added below, so that the form holds the Text
  // and can change the wording.
  engine::Button* submit = button(panel, "Submit", "button", "", {240, 90}, {0, -240, 0}, [ref] {
    if (ref) ref->Subscribe();
  });
  form->subscribeButton = label(submit->gameObject(), "Label", localText("submit", "Submit"), {}, 32, {240, 90});
  closeButton(form, panel, {600, 720});
}

// Put together by hand in the same shape as popup, with the tint as parent of the panel. OK is the
// only button made, and it closes the offer.
void addFailureDiscount(int sortingOrder) {
  GameObject* root = canvas("DiscountCanvas", sortingOrder);
  engine::Image* tint = uiImage(root, "DiscountStore", "dark_tint", kFullScreen);
  auto* offer = tint->gameObject()->addComponent<DiscountStore>();
  offer->localTint = tint;
  GameObject* panel = uiImage(tint->gameObject(), "Panel", "panel", {560, 560})->gameObject();
  panel->getComponent<engine::Image>()->raycastTarget = false;
  label(panel, "Title", localText("specialoffer", "Special offer"), {0, 200, 0}, 44);
  label(panel, "Text", localText("discounttext", "Coins at a discount"), {0, 110, 0}, 30);
  // Borrows the map offers' text for a missing price, so both discount popups look the same until
  // prices are filled in.
  offer->OldPrice = label(panel, "OldPrice", randomDiscount::kNoPrice, {-110, 0, 0}, 30, {200, 50});
  offer->NewPrice = label(panel, "NewPrice", randomDiscount::kNoPrice, {110, 0, 0}, 38, {200, 50});
  const engine::Ref<DiscountStore> ref(offer);
  button(panel, "OfferButton", "button", localText("ok", "OK"), {220, 90}, {0, -170, 0}, [ref] {
    if (ref) ref->Close();
  });
}

// Popups on the shared canvas are stacked in the order they are built, later ones over earlier
// ones, so changing these calls changes which one is on top when two are open.
void addMapRewards() {
  GameObject* ui = canvas("RewardsCanvas", kMapButtonsOrder);
  GameObject* popups = canvas("RewardPopupsCanvas", kMapPopupOrder);
  GameObject* coin = makeCoinButton(ui);
  makePlayTimeGift(ui);
  makeSpinWheel(ui, popups);
  makeFirstVisitReward(popups, coin);
  makeMapDiscount(popups);
  makeFreeGame(popups);
  makeMoreGames(popups);
  addSubscribePopup(kMapPopupOrder + 1);
}

}  // namespace scenes
