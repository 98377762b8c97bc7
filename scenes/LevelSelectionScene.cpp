/*
 * Builds the level map scene in code: camera, scrolling strip of level blocks, map buttons,
 * popups, lives displays, loading cover. buildLevelSelectionScene runs the steps in a fixed order,
 * and the LevelsController it creates is passed through them, each step storing in it the objects
 * it made. Map blocks are only registered as templates; the strip refers to them by name. Popups
 * keep their own canvases, and the sorting orders decide which lies on top. Click handlers hold a
 * Ref or look up an Instance when clicked, so a step may refer to a popup that a later step
 * builds.
 */
#include "scenes/LevelSelectionScene.h"

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "effects/Scenery.h"
#include "effects/SmallTweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotBuilt.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "economy/BuyLives.h"
#include "economy/Store.h"
#include "level_map/ChallengeModePanel.h"
#include "level_map/CreateScrollElements.h"
#include "level_map/LevelsController.h"
#include "level_map/LoadLevel.h"
#include "level_screens/TargetPopup.h"
#include "social/ConnectPopUp.h"
#include "social/FBPopups.h"
#include "scenes/Characters.h"
#include "scenes/InGameScene.h"
#include "scenes/MapPopupViews.h"
#include "scenes/RewardPopups.h"
#include "scenes/BoosterViews.h"
#include "scenes/SceneObjects.h"
#include "scenes/SettingPanelView.h"
#include "scenes/SceneryPlaces.h"
#include "scenes/SocialViews.h"
#include "scenes/StoreView.h"
#include "scenes/StartScenes.h"
#include "shell/services/AudioClipManager.h"
#include "shell/ProgressBar.h"
#include "scenes/HelpViews.h"
#include "shell/SettingPanel.h"
#include "shell/loadingHelp.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

// The map is seen 7.5 units wide: three quarters of a later block.
constexpr float kViewHalfWidth = 3.75f;
// Also the number of entries in kPathY, which is indexed by button number; raising this without
// adding heights would read past the array.
constexpr int kButtonsPerBlock = 10;
// The path's heights, level after level; a block continues the wave of the one before.
constexpr std::array<float, 10> kPathY = {0, 1.4f, 2.4f, 1.6f, 0.2f, -1.2f, -2.4f, -1.8f, -0.5f, 0.9f};
// The canvas size the UI positions are laid out for, measured from its centre; the popup tints
// take this size to cover the whole screen.
const engine::Vector2 kFullScreen{720, 1280};
// Above every other canvas order used here: the map UI takes 20 and 21, and the popups run from 40
// up to 47 for the invite popups.
constexpr int kCoverOrder = 100;
constexpr int kPopupOrder = 40;
constexpr int kMapUiOrder = 20;

// Adds a child that carries a sprite, with size and position in the parent's units. Callers that
// need the object rather than the renderer go through gameObject() on the result.
engine::SpriteRenderer* sprite(GameObject* parent, const std::string& name, const std::string& spriteName,
                               engine::Vector2 size, Vector3 at, int order) {
  auto* r = child(parent, name, at)->addComponent<engine::SpriteRenderer>();
  r->sprite = spriteName;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

// One level button on its own parent: the button sprite with its collider, number and three stars.
void levelButton(GameObject* block, int i, float x) {
  // The holder carries the place on the path, so everything below it, collider and stars included,
  // is placed relative to the button's centre.
  GameObject* holder = child(block, "Level", {x, kPathY[static_cast<size_t>(i)], 0});
  engine::SpriteRenderer* look = sprite(holder, "Button", "map_level_locked", {1.05f, 1.05f}, {}, 5);
  GameObject* button = look->gameObject();
  button->addComponent<engine::BoxCollider2D>()->size = {1.05f, 1.05f};
  auto* level = button->addComponent<LoadLevel>();
  level->levelText = worldText(button, "Number", "", {0, 0.02f, -0.1f}, 34, 7);
  // The stars stand at x -0.36, 0 and 0.36 under the button; the middle one hangs 0.08 lower, at y
  // -0.70 instead of -0.62.
  for (int s = 0; s < 3; ++s) {
    GameObject* star = sprite(button, "Star" + std::to_string(s + 1), "map_star", {0.36f, 0.36f},
                              {-0.36f + 0.36f * static_cast<float>(s), -0.62f + (s == 1 ? -0.08f : 0.0f), -0.1f}, 8)
                           ->gameObject();
    // Each star starts hidden and is handed to LoadLevel, left to right, so the index in Stars
    // matches its place.
    star->setActive(false);
    level->Stars.push_back(star);
  }
}

// A block: its ground, the path's dots between the buttons, the ten buttons and the cloud cover.
// The block's scenery: candies that sway; under clouds they stay hidden until the block opens and pop in.
// The first block is open from the start and shows them at once.
void blockScenery(GameObject* root, float middle, float width, bool clouded) {
  // The block is switched off while the candies are added and put back to its former state at the
  // end, so it isn't active with a half-filled objList.
  const bool wasActive = root->activeSelf();
  root->setActive(false);
  auto* theme = clouded ? root->addComponent<themeObjsAnimation>() : nullptr;
  // Spread from the block's middle: a later block has middle 3.25 and width 15, which puts the
  // candies at x -1.25, 3.25 and 7.75. Their order 2 keeps them over the path dots (1) and under
  // the buttons (5).
  const Vector3 spots[] = {{middle - width * 0.3f, 2.6f, 1.2f}, {middle, -2.4f, 1.2f}, {middle + width * 0.3f, 2.2f, 1.2f}};
  for (size_t i = 0; i < std::size(spots); ++i) {
    engine::SpriteRenderer* candy = sprite(root, "Theme" + std::to_string(i), "menu_candy", {0.8f, 0.8f}, spots[i], 2);
    auto* sway = candy->gameObject()->addComponent<rotateLoop>();
    sway->angle = 12;
    // Without clouds there is no theme component, so the candy keeps its sway enabled; under
    // clouds the sway is turned off and the candy joins the theme's list.
    if (!theme) continue;
    sway->setEnabled(false);
    theme->objList.emplace_back(candy->gameObject());
  }
  root->setActive(wasActive);
}

GameObject* block(const std::string& name, const std::string& ground, float firstX, float step, float width,
                  bool clouded) {
  GameObject* root = GameObject::create(name);
  const float middle = firstX + step * (kButtonsPerBlock - 1) / 2;
  sprite(root, "Ground", ground, {width, 7.2f}, {middle, 0, 2}, -5);
  sprite(root, "Hill", "map_hill", {width * 0.35f, 1.6f}, {middle, 4.2f, 1.5f}, -4);
  // One dot fewer than buttons, each halfway between two neighbours: in a later block the first
  // lies between (-3.5, 0) and (-2, 1.4), at (-2.75, 0.7).
  for (int i = 0; i + 1 < kButtonsPerBlock; ++i) {
    const Vector3 a{firstX + step * static_cast<float>(i), kPathY[static_cast<size_t>(i)], 1};
    const Vector3 b{firstX + step * static_cast<float>(i + 1), kPathY[static_cast<size_t>(i + 1)], 1};
    sprite(root, "Path" + std::to_string(i), "map_path", {0.28f, 0.28f}, (a + b) * 0.5f, 1);
  }
  // Buttons are created from left to right, so their order among the block's children is also
  // their order along the path.
  for (int i = 0; i < kButtonsPerBlock; ++i) levelButton(root, i, firstX + step * static_cast<float>(i));
  blockScenery(root, middle, width, clouded);
  // The first block is never under clouds: it is open from the start.
  if (clouded) addCloudLayers(root, middle, width);
  return root;
}

// Safe to call on every opening of the scene: the first name stands for the whole set, and finding
// it registered skips the rest. A template added here must therefore be registered in the same
// pass as MapBlockFirst.
void registerMapTemplates() {
  engine::Engine& e = engine::Engine::current();
  if (e.hasTemplate("MapBlockFirst")) return;
  // The first block is scaled to 0.9 and the next begins 10 units on; later blocks are 15 wide.
  e.registerTemplate("MapBlockFirst", [] { return block("MapBlockFirst", "map_ground_0", -3, 0.9f, 10, false); });
  // The two later blocks differ only in their ground sprite. Their names are repeated as strings
  // in makeStrip and have to match.
  e.registerTemplate("MapBlock0", [] { return block("MapBlock0", "map_ground_1", -3.5f, 1.5f, 15, true); });
  e.registerTemplate("MapBlock1", [] { return block("MapBlock1", "map_ground_0", -3.5f, 1.5f, 15, true); });
  e.registerTemplate("MapUnlockEffect", [] {
    GameObject* g = GameObject::create("MapUnlockEffect");
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = "map_unlock_effect";
    r->size = {1.8f, 1.8f};
    r->sortingOrder = 9;
    // The removal is scheduled as the effect is made, so whoever creates one need not clean it up.
    engine::destroy(g, 1.2f);
    return g;
  });
  // Made without a parent, so the code that creates an entry has to place it under a canvas
  // holder. Its children are reached by the names Button and Coins.
  e.registerTemplate("ChallengeEntry", [] {
    GameObject* g = uiChild(nullptr, "ChallengeEntry", {120, 120});
    engine::Image* image = uiImage(g, "Button", "map_level_open", {110, 110});
    image->gameObject()->addComponent<engine::Button>();
    auto* label = uiChild(image->gameObject(), "Coins", {110, 40}, {0, -30, 0})->addComponent<engine::Text>();
    label->fontSize = 26;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The label lies over the button; ignoring raycasts lets a click on the text reach the
    // button's image.
    label->raycastTarget = false;
    return g;
  });
}

// Centred text that never takes clicks, so it can lie on a button. It comes back without a string;
// the caller sets one or hands the text to a component.
engine::Text* uiText(GameObject* parent, const std::string& name, Vector3 at, int fontSize, engine::Vector2 size = {560, 70}) {
  auto* t = uiChild(parent, name, size, at)->addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// The image is both the look and the click area, and the Button goes on the same object. An empty
// label adds no text child, which suits icon buttons and those that need a label of another size.
// The caller adds the listener.
engine::Button* uiButton(GameObject* parent, const std::string& name, const std::string& spriteName,
                         const std::string& label, engine::Vector2 size, Vector3 at) {
  engine::Image* image = uiImage(parent, name, spriteName, size, at);
  if (!label.empty()) uiText(image->gameObject(), "Label", {}, 34, size)->text = label;
  return image->gameObject()->addComponent<engine::Button>();
}

void makeCamera(LevelsController& map) {
  GameObject* g = GameObject::create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->setPosition({0, 0, -10});
  auto* cam = g->addComponent<engine::Camera>();
  // The orthographic size is half the view's height, so the half width is divided by the aspect:
  // 3.75 / 0.5625 is about 6.67. The view is then 7.5 by 13.33 units, and the 8 by 14.4 sky covers
  // it with a small margin.
  cam->orthographicSize = kViewHalfWidth / (720.0f / 1280.0f);
  cam->backgroundColor = {0.55f, 0.80f, 0.95f, 1};
  // The sky moves with the camera.
  map.BG = sprite(g, "BG", "map_bg", {8, 14.4f}, {0, 0, 30}, -20);
  map.LevelsCamera = g;
}

// The blocks' parent is a separate child of the map object, while the avatar hangs on the map
// object itself, so the avatar is not one of the blocks' siblings.
void makeStrip(LevelsController& map) {
  GameObject* strip = child(nullptr, "Map");
  GameObject* holder = child(strip, "Strip");
  auto* view = strip->addComponent<CreateScrollElements>();
  // The first block has its own template; the two in ElementPrefabs are for the blocks after it.
  // All are names, so registerMapTemplates has to run before any block is created.
  view->prefabElement = "MapBlockFirst";
  view->ElementPrefabs = {"MapBlock0", "MapBlock1"};
  view->scrollParent = holder;
  view->isLevelsParent = true;
  view->controller = &map;
  map.scrollViews = {view};
  GameObject* avatar = sprite(strip, "ProfilePic", "map_avatar", {0.8f, 0.8f}, {}, 12)->gameObject();
  map.ProfilePic = avatar;
  // A star flies to it once the map has opened.
  addStarToAvatar(avatar, 1.5f);
}

// The settings panel with its fan of three setting buttons; the fan's settings button stands low on the right
// and slides away with the map's side buttons while a popup is open.
constexpr engine::Vector3 kFanAt{202, -182, 0};

// Takes the map's side buttons as arguments, so they must exist before it is called. The fan is
// found by name under the canvas, which requires makeSettingPanel to have built it there first.
void makeSettings(GameObject* left, const std::vector<GameObject*>& right) {
  GameObject* canvas = GameObject::create("SettingsCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = kPopupOrder + 2;
  SettingPanel* panel = makeSettingPanel(canvas);
  GameObject* fan = canvas->transform()->find("SettingFan")->gameObject();
  fan->transform()->setLocalPosition(kFanAt);
  panel->LevelSelectionLeftButtons = {left};
  for (GameObject* g : right) panel->LevelSelectionRightButtons.push_back(g);
  panel->LevelSelectionRightButtons.emplace_back(fan);
}

void makeMapUi(LevelsController& map) {
  GameObject* root = GameObject::create("MapUI");
  root->addComponent<engine::Canvas>()->sortingOrder = kMapUiOrder;
  engine::Image* top = uiImage(root, "lvlTopImg", "map_top_img", {720, 120}, {0, 580, 0});
  top->raycastTarget = false;
  // Built hidden; the controller gets the object and can show it.
  top->gameObject()->setActive(false);
  map.lvlTopImg = top->gameObject();
  uiText(root, "Title", {0, 560, 0}, 44)->text = localText("lvlselect", "Choose a level");
  engine::Button* daily = uiButton(root, "DialyChallengeIcon", "map_challenge_icon", "", {130, 130}, {-270, -540, 0});
  uiText(daily->gameObject(), "Label", {0, -6, 0}, 24, {100, 36})->text = localText("daily", "Daily");
  // The list is looked up at the click, not here, because makeChallengeList runs after this step;
  // with no list present the click does nothing.
  daily->onClick.addListener("map", [] {
    if (ChallengeModePanel* list = ChallengeModePanel::Instance()) list->Open();
  });
  map.DialyChallengeIcon = daily->gameObject();
  engine::Button* more = uiButton(root, "moreGameButton", "map_more_games", "", {110, 110}, {280, -545, 0});
  // The handler keeps a Ref instead of the raw pointer and tests it, so a click after the
  // controller is gone does nothing.
  const engine::Ref<LevelsController> ref(&map);
  more->onClick.addListener("map", [ref] {
    if (ref) ref->showMoreGame();
  });
  map.moreGameButton = more->gameObject();
  makeSettings(daily->gameObject(), {more->gameObject()});
  makeMapCharacter(root);
}

// The popup component sits on the full-screen tint, and the visible panel is its child. Panel,
// tint, stars and texts are handed over separately so the component can treat each by itself.
void makeTargetPopup() {
  GameObject* canvas = GameObject::create("PopupCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = kPopupOrder;
  // The popup's own image is its tint.
  engine::Image* tint = uiImage(canvas, "TargetPopup", "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  auto* popup = root->addComponent<TargetPopup>();
  popup->localTint = tint;
  engine::Image* panel = uiImage(root, "Popup", "panel", {600, 620}, {0, 40, 0});
  panel->raycastTarget = false;
  popup->PopupPanel = panel->gameObject();
  GameObject* p = panel->gameObject();
  popup->LevelText = uiText(p, "LevelText", {0, 240, 0}, 54);
  // Slots at x -120, 0 and 120, with the middle one 20 higher (140 against 120), which makes a
  // shallow arch.
  for (int s = 0; s < 3; ++s) {
    engine::Image* star = uiImage(p, "Star" + std::to_string(s + 1), "star_slot", {100, 100},
                                  {-120 + 120 * static_cast<float>(s), s == 1 ? 140.0f : 120.0f, 0});
    star->raycastTarget = false;
    popup->Stars.push_back(star->gameObject());
  }
  popup->TargetText = uiText(p, "TargetText", {0, 10, 0}, 36);
  addPreLevelBoosters(p);
  const engine::Ref<TargetPopup> ref(popup);
  engine::Button* play = uiButton(p, "Play", "button", localText("play", "Play"), {260, 90}, {0, -155, 0});
  play->onClick.addListener("popup", [ref] {
    if (ref) ref->PlayThisLevel();
  });
  engine::Button* close = uiButton(p, "Close", "close_button", "", {80, 80}, {260, 270, 0});
  close->onClick.addListener("popup", [ref] {
    if (ref) ref->Close();
  });
  // The logged-out and logged-in alternatives: connect, or the friends' board.
  engine::Button* connect = uiButton(p, "Connect", "map_friends_button", localText("connect", "Connect"), {220, 70},
                                     {0, -250, 0});
  connect->onClick.addListener("popup", [] {
    if (ConnectPopUp* popup = ConnectPopUp::Instance()) popup->Open();
  });
  engine::Button* friends = uiButton(p, "Friends", "map_friends_button", localText("friends", "Friends"), {220, 70},
                                     {0, -250, 0});
  friends->onClick.addListener("popup", [] { FBPopups::OpenFor(false); });
  // Both alternatives are in the list although they share one place, so they are handled along
  // with play and close.
  popup->Buttons = {play->gameObject(), close->gameObject(), connect->gameObject(), friends->gameObject()};
  engine::Image* strip = uiImage(root, "FBStrip", "map_friends_strip", {600, 120}, {0, -360, 0});
  strip->raycastTarget = false;
  // Named as on the result pages, so a strip with no friends in it still says what it is for.
  uiText(strip->gameObject(), "Label", {}, 30, {560, 50})->text = localText("friends", "Friends");
  popup->FBStrip = strip->gameObject();
  addFriendsBoard(strip->gameObject());
  // She peeks from behind the panel's top, clear of the map's buttons at the left.
  engine::Image* girl = uiImage(root, "GirlCharactor", "map_girl", {140, 186}, {-120, 350, 0});
  girl->raycastTarget = false;
  // Siblings on a canvas are drawn in order, and she was added after the panel, so she has to be
  // moved to the front of the list to be drawn behind it. The panel's top edge is at 40 + 310 =
  // 350, which is also her centre, so only her upper half shows.
  girl->transform()->setAsFirstSibling();
  popup->GirlCharactor = girl->gameObject();
  popup->particles = uiChild(root, "particles", {10, 10}, {100, 0, 0});
}

// Same build as the target popup: component on the tint, panel as child. Its canvas lies one order
// higher, so the list covers that popup if both are open. The holder is left empty here.
void makeChallengeList() {
  GameObject* canvas = GameObject::create("ChallengeCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = kPopupOrder + 1;
  engine::Image* tint = uiImage(canvas, "ChallengeModePanel", "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  auto* list = root->addComponent<ChallengeModePanel>();
  list->localTint = tint;
  engine::Image* panel = uiImage(root, "Panel", "panel", {620, 760});
  panel->raycastTarget = false;
  uiText(panel->gameObject(), "Title", {0, 320, 0}, 48)->text = localText("dailychallenge", "Daily Challenges");
  // The entries stand in rows of four.
  GameObject* holder = uiChild(panel->gameObject(), "ScrollPanel", {520, 560}, {0, -20, 0});
  list->ScrollPanel = holder;
  const engine::Ref<ChallengeModePanel> ref(list);
  engine::Button* close = uiButton(panel->gameObject(), "Close", "close_button", "", {80, 80}, {270, 340, 0});
  close->onClick.addListener("list", [ref] {
    if (ref) ref->Close();
  });
  list->Buttons = {close->gameObject()};
}

// The life count and the countdown to the next life, at the top of the map.
void makeLivesBar() {
  GameObject* canvas = GameObject::create("LivesCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = kMapUiOrder + 1;
  // The count (or the word for full) beside the heart, the countdown under it; nothing drawn over the heart.
  engine::Image* heart = uiImage(canvas, "LivesBar", "heart", {60, 60}, {-310, 500, 0});
  heart->raycastTarget = false;
  engine::Text* count = uiText(canvas, "LivesText", {-215, 500, 0}, 28, {120, 40});
  engine::Text* timer = uiText(canvas, "TimerText", {-215, 468, 0}, 20, {120, 24});
  // UpdateLives takes lists of text objects, so the same component serves this bar and the lives
  // page, each with its own instance.
  auto* labels = canvas->addComponent<UpdateLives>();
  labels->LivesTexts = {count->gameObject()};
  labels->TimerTexts = {timer->gameObject()};
  labels->timerEmptyWhenFull = true;
}

// The lives page: a refill for coins, a life for a video, and its close button.
void makeLivesPage() {
  GameObject* canvas = GameObject::create("BuyLivesCanvas");
  // Above the target popup, the challenge list and the settings, so it can open over any of them;
  // the store at kPopupOrder + 4 still comes on top.
  canvas->addComponent<engine::Canvas>()->sortingOrder = kPopupOrder + 3;
  engine::Image* tint = uiImage(canvas, "BuyLives", "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  auto* page = root->addComponent<BuyLives>();
  page->localTint = tint;
  engine::Image* panel = uiImage(root, "Panel", "panel", {600, 640});
  panel->raycastTarget = false;
  GameObject* p = panel->gameObject();
  uiText(p, "Title", {0, 250, 0}, 46)->text = localText("getlives", "More lives");
  engine::Text* count = uiText(p, "LivesText", {0, 150, 0}, 40);
  engine::Text* timer = uiText(p, "TimerText", {0, 90, 0}, 32);
  auto* labels = root->addComponent<UpdateLives>();
  labels->LivesTexts = {count->gameObject()};
  labels->TimerTexts = {timer->gameObject()};
  // The count already says the lives are full; the clock line would only say it again.
  labels->timerEmptyWhenFull = true;
  const engine::Ref<BuyLives> ref(page);
  engine::Button* refill = uiButton(p, "PurchaseLives", "button", localText("refill", "Refill: 100"), {300, 96},
                                    {0, -30, 0});
  refill->onClick.addListener("page", [ref] {
    if (ref) ref->PurchaseLives();
  });
  engine::Button* video = uiButton(p, "VideoButton", "button", localText("watchvideo", "Video: +1"), {300, 96},
                                   {0, -150, 0});
  video->onClick.addListener("page", [ref] {
    if (ref) ref->ShowVideoAd();
  });
  page->VideoButton = video;
  engine::Button* close = uiButton(p, "Close", "close_button", "", {80, 80}, {260, 280, 0});
  close->onClick.addListener("page", [ref] {
    if (ref) ref->HideLivesPage();
  });
  // The page receives the close button both as a component and as an object, and again in Buttons;
  // replacing the button means updating all three.
  page->closeButton = close;
  page->CloseBtn = close->gameObject();
  page->Buttons = {refill->gameObject(), video->gameObject(), close->gameObject()};
}

// The cover over the map while it opens and before a level loads, with the loading screen's tips and bar.
void makeCover(LevelsController& map) {
  GameObject* root = GameObject::create("LoadingCanvas");
  root->addComponent<engine::Canvas>()->sortingOrder = kCoverOrder;
  GameObject* panel = uiChild(root, "LoadingPanel", kFullScreen);
  // Added first under the panel, so the emblem and the bar, being later siblings, are drawn over
  // it.
  engine::Image* cover = uiImage(panel, "LoadingBG", "loading_cover", {LevelsController::kCoverSize, LevelsController::kCoverSize});
  // A radial fill draws only a sector around the centre, as large as the fill amount, so the cover
  // can sweep open or shut instead of merely fading.
  cover->type = engine::Image::Type::Filled;
  cover->fillMethod = engine::Image::FillMethod::Radial360;
  cover->transform()->setLocalScale({1.25f, 1.25f, 1});
  map.LoadingBG = cover;
  GameObject* emblem = uiImage(panel, "LoadingImage", "loading_emblem", {320, 320})->gameObject();
  map.loadingImage = emblem;
  addLoadingTips(panel, 3);
  GameObject* bar = uiChild(panel, "LoadingBar", {420, 40}, {0, -500, 0});
  uiImage(bar, "BarFrame", "loading_bar_bg", {420, 40});
  // The fill starts one full width to the left: centred at -400 it spans -600 to -200, outside the
  // frame's inner part. At 0 it would span -200 to 200 and fill the frame, and at -200 it would
  // reach the middle.
  engine::Image* fill = uiImage(bar, "BarFill", "loading_bar", {400, 26}, {-400, 0, 0});
  auto* progress = bar->addComponent<ProgressBar>();
  progress->ProgressBarImage = fill->gameObject();
  progress->ProgressStatusText = uiText(bar, "BarText", {0, 44, 0}, 28, {200, 40});
  map.LoadingBar = bar;
  map.LoadingPanel = panel;
}

}  // namespace

// Gives code outside this unnamed namespace a way to build the same lives page. Each call makes a
// new canvas and page, so it is meant for a scene that has none yet.
void makeMapLivesPage() { makeLivesPage(); }

// Services and the level loader come first, then the templates, since the later steps build on
// them. The controller is made before the steps that fill it, and the help comes last because it
// needs the camera and the settings panel.
void buildLevelSelectionScene() {
  ensureServices();
  ensureLevelLoader();
  registerMapTemplates();
  AudioClipManager* sounds = GameObject::create("AudioClipManager")->addComponent<AudioClipManager>();
  sounds->Sounds = {"MapBG", "Button", "Loading", "Popup", "SlideOut"};
  GameObject* root = GameObject::create("LevelsController");
  // Its fields are still empty at this point and are filled by the steps below, so nothing may
  // depend on them at the moment the component is added.
  auto* map = root->addComponent<LevelsController>();
  makeCamera(*map);
  makeStrip(*map);
  makeMapUi(*map);
  makeTargetPopup();
  makeChallengeList();
  makeLivesBar();
  makeLivesPage();
  makeMapBoosterPopups(kPopupOrder + 2);
  makeStorePopup(kPopupOrder + 4);
  makeMapInvitePopups(kPopupOrder + 7);
  addMapRewards();
  // The last two buttons are found by name among the objects built so far, so this call has to
  // stay behind the steps that create them.
  addMapButtonMotions(map->DialyChallengeIcon.get(), map->moreGameButton.get(), GameObject::find("SettingsButton"),
                      GameObject::find("SpinWheelBtn"));
  addConnectPopup(kPopupOrder + 6);
  addSocialPopups();
  makeCover(*map);
  // The second argument is the same half height makeCamera gives the camera, about 6.67; the two
  // expressions have to change together.
  GameObject* help = makeMapHelp(map->LevelsCamera.get(), kViewHalfWidth / (720.0f / 1280.0f));
  // The settings panel exists since makeMapUi; without one the help is still built but not linked
  // to it.
  if (SettingPanel* panel = SettingPanel::Instance()) panel->helpManagerObj = help;
}

}  // namespace scenes
