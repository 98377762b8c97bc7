/*
 * Builds the older level map: cameras, road, header, level panel, shop and settings pages,
 * challenge list and opening clouds. Templates, services and the level loader come first; then
 * each builder creates its objects and writes references to them into the components that run the
 * map, chiefly LController, TargetBoard and LsCam. Those components find their parts through these
 * fields or by object name, so names and fields matter as much as looks. The header and pages hang
 * from the level camera and move with it, while the road and the player's marker are objects of
 * the scene itself.
 */
#include "scenes/HelpViews.h"
#include "scenes/OlderMapScene.h"

#include <array>
#include <string>
#include <tuple>

#include "economy/BoosterPanel.h"
#include "effects/AnimationEvents.h"
#include "economy/BuyLivesOlderPage.h"
#include "economy/SelectedBoosterAnim.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/ClipRect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "level_map/ChallengeModeCam.h"
#include "level_map/DailyChallenge.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/LsCam.h"
#include "social/parseScoreLoaderScript.h"
#include "level_map/TargetBoard.h"
#include "level_map/TargetPage.h"
#include "level_map/onMouseDownFun.h"
#include "scenes/InGameScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/SceneObjects.h"
#include "scenes/OlderSounds.h"
#include "scenes/SceneryPlaces.h"
#include "scenes/StartScenes.h"
#include "shell/MoreGamesList.h"
#include "shell/type3Script.h"
#include "shell/AboutPage.h"
#include "shell/SettingPageAnim.h"
#include "shell/services/UIResolutionSet.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

// One road piece is a screen wide and carries five level buttons along a wave.
constexpr float kPieceWidth = 7.2f;
// Tied to the length of kWaveY and to the 1.4 spacing in roadPiece, which spreads five buttons
// from -2.8 to 2.8. A different count needs new heights and a new spacing.
constexpr int kButtonsPerPiece = 5;
constexpr std::array<float, kButtonsPerPiece> kWaveY = {-1.6f, 0.4f, -0.6f, 1.4f, -0.2f};
// Half the camera's view in world units, so the view runs from -6.4 to 6.4. Places further out,
// such as the note at y 40, are off the screen.
constexpr float kHalfHeight = 6.4f;
// One string serves as the template's key, the marker object's name and the name handed to LsCam,
// so the three can't drift apart.
constexpr const char* kFriendMarker = "CustomProfile";
constexpr int kThemes = 3;
// Layers of the pages that ride with the map's camera, by depth (nearer wins a tap) and drawing order.
constexpr float kHudZ = 2;
// A drawing order, cast to int where it is used. It lies above the header's 20 to 23 and below the
// pages' 40 and up, so the dark image dims the header but not an open page.
constexpr float kOverlayOrder = 30;
// Local to the camera, like the other depths here. The dark image stands at -8.997, so a page at
// -9.4 wins a tap over it, and it in turn wins over the header at 2.
constexpr float kPageZ = -9.4f;
constexpr float kSettingsZ = -9.5f;
constexpr float kChallengeZ = -9.6f;
// Nearest of these layers, so the unlock note wins over a page, the challenge list or the booster
// panel open at the same time.
constexpr float kNoteZ = -9.8f;
constexpr float kBoosterPanelZ = -9.7f;

// Themes 0 and 2 share a ground picture; the theme number also goes to the scenery, which can
// still set them apart. Raising kThemes without adding a name here would leave a null pointer in
// the list.
const char* const kGrounds[kThemes] = {"map_ground_0", "map_ground_1", "map_ground_0"};

// Gives back the object instead of the TextMesh, for fields that hold a GameObject. Where a field
// holds the text component itself, worldText is called directly.
GameObject* text(GameObject* parent, const std::string& name, const std::string& s, Vector3 at, int size, int order) {
  return worldText(parent, name, s, at, size, order)->gameObject();
}

// A level button: the collider on the button, its number as its first text, the icon whose colour shows
// the lock, the lock and three stars.
GameObject* levelButton(GameObject* parent, Vector3 at, bool challenge) {
  GameObject* g = child(parent, "Level", at);
  // The touch area is one unit square, the same as the icon, and buttons on the road are 1.4 apart
  // in x, so neighbours don't overlap.
  g->addComponent<engine::BoxCollider2D>()->size = {1, 1};
  auto* b = g->addComponent<LoadThisLevel>();
  b->IsChallengeMode = challenge;
  // A challenge node stands on a panel drawn at 40, so its icon and number need 46 and 47 to show.
  // On the road 5 and 7 are enough, and they keep the buttons under the header.
  text(g, "Lev_No", "", {0, 0.02f, -0.05f}, 34, challenge ? 47 : 7);
  worldSprite(g, "Level_Icon", "map_level_open", {1, 1}, {}, challenge ? 46 : 5);
  GameObject* lock = worldSprite(g, "Lock", "map_level_locked", {0.5f, 0.5f}, {0.3f, 0.3f, -0.06f}, 48)->gameObject();
  lock->setActive(false);
  // Counted from 0 for the place but named from 1: Star1 at x -0.34, Star2 at 0, Star3 at 0.34.
  // They start hidden, as the lock does, until the level's state is known.
  for (int s = 0; s < 3; ++s)
    worldSprite(g, "Star" + std::to_string(s + 1), "map_star", {0.32f, 0.32f},
                {-0.34f + 0.34f * static_cast<float>(s), -0.62f, -0.06f}, 8)
        ->gameObject()
        ->setActive(false);
  return g;
}

// Makes a whole piece with no parent, centred on its own origin, so the same function can build
// the first piece directly and serve as the maker for the templates.
GameObject* roadPiece(const std::string& name, int theme) {
  GameObject* root = GameObject::create(name);
  // The remainder keeps the index inside the list for a theme number past the last; a negative one
  // would still fall outside.
  worldSprite(root, "Ground", kGrounds[theme % kThemes], {kPieceWidth, 7.2f}, {0, 0, 2}, -5);
  worldSprite(root, "LeftCave", "map_hill", {1.4f, 1.2f}, {-3.2f, -3.2f, 1.5f}, -4);
  worldSprite(root, "RightCave", "map_hill", {1.4f, 1.2f}, {3.2f, -3.4f, 1.5f}, -4);
  // Button i stands at x -2.8 + 1.4 * i with the height from kWaveY, so button 3 is at (1.4, 1.4).
  // The left-to-right order of creation is also the order of the buttons under the root.
  for (int i = 0; i < kButtonsPerPiece; ++i)
    levelButton(root, {-2.8f + 1.4f * static_cast<float>(i), kWaveY[static_cast<size_t>(i)], 0}, false);
  addRoadPieceScenery(root, theme);
  return root;
}

// The names made here, OlderTheme0 to OlderTheme2, must match those that makeRoad puts into the
// map's Themes, since the two are joined by the string alone.
void registerPieces() {
  engine::Engine& e = engine::Engine::current();
  for (int t = 0; t < kThemes; ++t) {
    const std::string name = "OlderTheme" + std::to_string(t);
    // Templates can outlast one building of the scene, so a name already known is left as it is.
    // The lambda copies name and t because it runs later, when the loop's own variables are gone.
    if (!e.hasTemplate(name)) e.registerTemplate(name, [name, t] { return roadPiece(name, t); });
  }
}

GameObject* makeCamera(const std::string& name, float depth) {
  GameObject* g = GameObject::create(name);
  // Both cameras carry this tag, so it can't tell them apart; LController and LsCam are therefore
  // handed theirs by reference.
  g->tag = "MainCamera";
  g->transform()->setPosition({0, 0, -10});
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = kHalfHeight;
  cam->depth = depth;
  cam->backgroundColor = {0.55f, 0.80f, 0.95f, 1};
  return g;
}

// The map's own bar: title, coins, lives, settings and the daily-challenge entry.
void makeHud(GameObject* cam, LController& map, TargetBoard& board) {
  // Depth 2 puts the header behind the pages and the dark image, so an open page takes the tap
  // before a header button under it.
  GameObject* hud = child(cam, "Header", {0, 0, kHudZ});
  // Centred at 5.8 and 1.2 high, the bar reaches from 5.2 to 6.4, exactly the top edge of the
  // view.
  worldSprite(hud, "TopBar", "map_top_img", {7.2f, 1.2f}, {0, 5.8f, 0}, 20);
  text(hud, "Title", localText("lvlselect", "Choose a level"), {0, 5.8f, -0.01f}, 40, 21);
  GameObject* coins = namedButton(hud, "CoinsPlus", "map_friends_button", {1.6f, 0.7f}, {2.5f, 4.8f, 0}, 21);
  board.TotalCoins = worldText(coins, "TotalCoins", "0", {0, 0, -0.01f}, 30, 22);
  // The heart opens the board's own get-more-lives page.
  GameObject* heart = worldSprite(hud, "LifesPlus", "heart", {0.8f, 0.8f}, {-2.8f, 4.8f, 0}, 21)->gameObject();
  // A plain sprite takes no touches, so the heart gets its own collider; its tap goes to
  // Buttonlives and not through a dispatcher name.
  heart->addComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  heart->addComponent<Buttonlives>();
  namedButton(hud, "Setting_Btn", "map_settings_button", {1, 1}, {2.8f, -5.5f, 0}, 21);
  GameObject* daily = worldSprite(hud, "DailyChallenge", "map_challenge_icon", {1.2f, 1.2f}, {-2.6f, -5.3f, 0}, 22)->gameObject();
  daily->addComponent<engine::BoxCollider2D>()->size = {1.2f, 1.2f};
  auto* entry = daily->addComponent<DailyChallenge>();
  entry->DaillyText = text(daily, "DaillyText", localText("daily", "Daily"), {0, -0.06f, -0.01f}, 20, 23);
  // The rays are a sibling of the entry, slightly behind it and one drawing order lower. They can
  // be shown, hidden or turned without moving the icon, but must be moved along with it if its
  // place changes.
  entry->Rays = worldSprite(hud, "Rays", "map_unlock_effect", {1.8f, 1.8f}, {-2.6f, -5.3f, 0.1f}, 21)->gameObject();
  map.Header = hud;
  addOlderMapHudMotions(hud);
}

// The level panel: its boards, the three booster slots, the buttons, stars and texts.
void makePanel(GameObject* boardRoot, TargetBoard& board) {
  GameObject* panel = child(boardRoot, "LS_TargetBoard", {0, 0, kPageZ});
  panel->setActive(false);
  board.LS_TargetBoard = panel;
  auto* page = panel->addComponent<TargetPage>();
  GameObject* b1 = worldSprite(panel, "Board1", "panel", {6.2f, 5}, {0, 1.2f, 0}, 41)->gameObject();
  page->Board1 = b1;
  board.levelno_text = worldText(b1, "levelno_text", "", {0, 1.8f, -0.01f}, 52, 43);
  board.target_Score = worldText(b1, "target_Score", "", {0, -0.4f, -0.01f}, 34, 43);
  // Pointers to the board's three separate star fields, so one loop can create the stars and fill
  // the fields. The middle star stands 0.2 higher than the outer two.
  std::array<engine::Ref<GameObject>*, 3> stars{&board.star1, &board.star2, &board.star3};
  for (size_t s = 0; s < 3; ++s)
    *stars[s] = worldSprite(b1, "star" + std::to_string(s + 1), "map_star", {0.8f, 0.8f},
                            {-1 + static_cast<float>(s), s == 1 ? 0.9f : 0.7f, -0.01f}, 43)
                    ->gameObject();
  // The resting height comes from TargetPage itself, so the place built here agrees with the one
  // the page's own code uses.
  GameObject* b2 = worldSprite(panel, "Board2", "panel", {6.2f, 2.4f}, {0, TargetPage::kBoard2RestY, 0}, 42)->gameObject();
  page->Board2 = b2;
  // One row for each slot, pointing at the fields that the loop below fills. The pointers lead
  // into components that outlive this table, so the table itself can be local.
  struct Slot {
    const char* name;
    engine::Ref<GameObject>* look;
    engine::Ref<GameObject>*buy, *plus, *lock, *unlock;
    engine::Ref<engine::TextMesh>* count;
  };
  // Rows are in slot order from left to right, and the board's numbered fields follow the slot,
  // not the booster's number. Swapping two rows changes which slot each set of fields controls.
  const Slot slots[] = {
      {"ColorBomb", &page->ColorBomb, &board.BS_PlusImg1, &board.B_plus1, &board.Booster1_Lock, &board.Booster1_Unlock,
       &board.Booster1_plustext},
      {"Hpower", &page->Hpower, &board.BS_PlusImg2, &board.B_plus2, &board.Booster2_Lock, &board.Booster2_Unlock,
       &board.Booster2_plustext},
      {"Vpower", &page->Vpower, &board.BS_PlusImg3, &board.B_plus3, &board.Booster3_Lock, &board.Booster3_Unlock,
       &board.Booster3_plustext},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Slot& s = slots[i];
    // The slots stand at x -1.8, 0 and 1.8; with touch areas 1.2 wide, 0.6 stays free between
    // them.
    GameObject* slot = child(b2, s.name, {-1.8f + 1.8f * static_cast<float>(i), 0, -0.02f});
    *s.look = slot;
    // A tap on the slot picks or buys its booster (the click dispatcher, by the slot's name).
    slot->addComponent<engine::BoxCollider2D>()->size = {1.2f, 1.2f};
    slot->addComponent<onMouseDownFun>();
    GameObject* tick = worldSprite(slot, "Tick", "booster_tick", {0.4f, 0.4f}, {-0.4f, 0.4f, -0.02f}, 46)->gameObject();
    // No booster is picked when the panel is built, so the tick starts hidden.
    tick->setActive(false);
    *(i == 0 ? &board.BoosterTick1 : i == 1 ? &board.BoosterTick2 : &board.BoosterTick3) = tick;
    *s.unlock = worldSprite(slot, "Unlock", "piece_" + std::to_string(i), {0.9f, 0.9f}, {}, 44)->gameObject();
    *s.lock = worldSprite(slot, "Lock", "map_level_locked", {0.9f, 0.9f}, {0, 0, -0.01f}, 45)->gameObject();
    *s.buy = worldSprite(slot, "BuyImg", "map_switch", {0.4f, 0.4f}, {0.4f, -0.4f, -0.02f}, 46)->gameObject();
    (*s.buy)->setActive(false);
    // The slot's "Plus" opens the booster panel for the booster its parent names (slot 1 is itself named
    // for its booster; slots 2 and 3 show boosters 3 and 2).
    GameObject* plusParent = i == 0 ? slot : child(slot, i == 1 ? "HR_Power" : "VR_Power");
    *s.plus = namedButton(plusParent, "Plus", "map_switch_on", {0.4f, 0.4f}, {0.4f, 0.4f, -0.04f}, 46);
    *s.count = worldText(slot, "Count", "", {0.4f, -0.4f, -0.03f}, 26, 47);
  }
  // The pick marks as the booster panel's check marks: slot 1 holds booster 1, slot 2 booster 3, slot 3 booster 2.
  auto* marks = b2->addComponent<SelectedBoosterAnim>();
  // Must follow the loop, which fills the BoosterTick fields. Board and marks then refer to the
  // same three objects, so a tick switched by one of them is switched for the other too.
  marks->RightMark = board.BoosterTick1;
  marks->RightMark_H = board.BoosterTick2;
  marks->RightMark_V = board.BoosterTick3;
  page->PlayBtn = namedButton(panel, "TR_Play", "button", {2.6f, 0.9f}, {0, -2.4f, -0.05f}, 44,
                              localText("play", "Play"));
  page->TrClose = namedButton(panel, "TR_Close", "close_button", {0.8f, 0.8f}, {2.8f, 3.5f, -0.05f}, 44);
  page->FbBtn = namedButton(panel, "FB_Share", "map_friends_button", {1.8f, 0.6f}, {0, -3.3f, -0.05f}, 44,
                            localText("connect", "Connect"));
  // The page and the board share this one button, so hiding it through either field hides it for
  // both.
  board.FB_Share = page->FbBtn;
  // Has the same place and size as the connect button, so the two would cover each other if both
  // were shown.
  page->InviteBtn = worldSprite(panel, "InviteBtn", "map_friends_button", {1.8f, 0.6f}, {0, -3.3f, -0.05f}, 44)->gameObject();
  page->Cake = worldSprite(panel, "Cake", "menu_candy", {1, 1}, {-2.5f, 3.2f, -0.05f}, 45)->gameObject();
}

// A page that waits hidden: a panel with its close button.
GameObject* page(GameObject* parent, const std::string& name, const std::string& sprite, Vector3 at,
                 const std::string& closeName, const std::string& title) {
  GameObject* g = worldSprite(parent, name, sprite, {5.8f, 6.4f}, at, 50)->gameObject();
  // The collider covers the whole panel, so a tap beside its buttons stops here and does not reach
  // what lies behind.
  g->addComponent<engine::BoxCollider2D>()->size = {5.8f, 6.4f};
  // An empty title or close name leaves that part out; the purchase thank-you page, for one, has
  // no close button.
  if (!title.empty()) text(g, "Title", title, {0, 2.6f, -0.01f}, 44, 51);
  if (!closeName.empty()) namedButton(g, closeName, "close_button", {0.8f, 0.8f}, {2.4f, 2.7f, -0.02f}, 52);
  // Hidden last, for every page made here. A caller whose page must run its own code from the
  // start has to switch it on again, as the about page and the free-games page do.
  g->setActive(false);
  return g;
}

// The free-lives page's drag list of the maker's other games: one tile per entry of the configuration
// (a tile named by its entry; tiles without an entry hide themselves).
void makeMoreGamesList(GameObject* page) {
  GameObject* list = child(page, "MoreGamesList", {0, 1.2f, -0.02f});
  list->addComponent<MoreGamesList>();
  for (int i = 0; i < 3; ++i) {
    // The tiles are named 0, 1 and 2, and the name is what ties a tile to its entry, so it must
    // stay a plain index. They stand 1.7 apart and are 1.5 wide, which leaves a gap of 0.2.
    GameObject* tile = worldSprite(list, std::to_string(i), "panel", {1.5f, 1.5f},
                                   {(static_cast<float>(i) - 1) * 1.7f, 0, -0.01f}, 52)->gameObject();
    tile->addComponent<engine::BoxCollider2D>()->size = {1.5f, 1.5f};
    tile->addComponent<TryitButton>();
  }
}

// The board's get-more-lives page: five lives for 100 coins, or its close. Its open button is the header's heart.
void makeGetMoreLives(GameObject* boardRoot) {
  // The name is taken from Buttonlives, which looks the page up by it; a name typed here by hand
  // could differ and the heart would find nothing.
  GameObject* lives = worldSprite(boardRoot, Buttonlives::kPageName, "panel", {5.8f, 6.4f}, {0, 0, kPageZ}, 50)->gameObject();
  lives->addComponent<engine::BoxCollider2D>()->size = {5.8f, 6.4f};
  text(lives, "Title", localText("getlives", "More lives"), {0, 2.6f, -0.01f}, 44, 51);
  worldSprite(lives, "Heart", "heart", {1.6f, 1.6f}, {0, 0.8f, -0.01f}, 51);
  auto* anim = lives->addComponent<GetMoreLifeAnim>();
  GameObject* refill = worldSprite(lives, "GetmorelifeBT", "button", {3, 0.9f}, {0, -1.2f, -0.02f}, 52)->gameObject();
  refill->addComponent<engine::BoxCollider2D>()->size = {3, 0.9f};
  // Refill and close work through components of their own, so unlike the namedButton objects their
  // names don't choose the action.
  refill->addComponent<RefillLives>();
  // The price is written into the caption and not read from RefillLives, so a changed price needs
  // a changed text as well.
  text(refill, "Label", localText("refill", "Refill: 100"), {0, 0, -0.01f}, 30, 53);
  GameObject* close = worldSprite(lives, "CloseBt", "close_button", {0.8f, 0.8f}, {2.4f, 2.7f, -0.02f}, 52)->gameObject();
  close->addComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  close->addComponent<Closeit>();
  anim->GetmorelifeBT = refill;
  anim->CloseBt = close;
  // Left active: the open button finds the page by name when it starts, then hides it.
}

// The booster-unlock note, waiting above the screen.
void makeNote(GameObject* boardRoot, TargetBoard& board) {
  // Both switched off and placed far above the view, whose top is 6.4. Showing the note takes two
  // steps: switching it on and bringing it down.
  GameObject* note = worldSprite(boardRoot, "boosterunlock", "panel", {5.6f, 3.6f}, {0, 40, kNoteZ}, 60)->gameObject();
  note->setActive(false);
  board.boosterunlock = note;
  board.boostername = worldText(note, "boostername", "", {0, 1.2f, -0.01f}, 44, 61);
  board.boosternametxt = worldText(note, "boosternametxt", "", {0, -0.7f, -0.01f}, 30, 61);
  board.boosternametxt2 = worldText(note, "boosternametxt2", "", {0, -1.2f, -0.01f}, 30, 61);
  // The position in this list picks the picture: the first field gets piece_0, the last piece_4.
  // Reordering the fields changes which picture each one shows.
  const std::array<engine::Ref<GameObject>*, 5> pictures{&board.lolipop_pwr, &board.chacoplus_pwr, &board.grid_pwr,
                                                         &board.magic_pwr, &board.swap_pwr};
  for (size_t i = 0; i < pictures.size(); ++i)
    *pictures[i] = worldSprite(note, "power" + std::to_string(i), "piece_" + std::to_string(i), {1, 1}, {0, 0.3f, -0.01f}, 61)
                       ->gameObject();
  // A sibling of the note and not its child, so it stays over the screen while the note moves. It
  // lies 0.1 behind the note and one drawing order lower.
  board.blackbg = worldSprite(boardRoot, "blackbg", "dark_tint", {8, 14}, {0, 0, kNoteZ + 0.1f}, 59)->gameObject();
  board.blackbg->setActive(false);
}

// The booster panel: the offer of one booster (its picture and title), the coins, buy and close, and
// arrows sliding its pages.
void makeBoosterPanel(GameObject* boardRoot) {
  GameObject* g = child(boardRoot, "BoosterPanel", {0, 0.4f, kBoosterPanelZ});
  auto* panel = g->addComponent<BoosterPanel>();
  GameObject* bg = worldSprite(g, "bg", "panel", {5.8f, 6.2f}, {}, 62)->gameObject();
  bg->addComponent<engine::BoxCollider2D>()->size = {5.8f, 6.2f};
  panel->bg = bg;
  panel->closebtn = namedButton(g, "BPClose", "close_button", {0.8f, 0.8f}, {2.6f, 2.8f, -0.05f}, 66);
  child(g, "BoosterPannelCam", {0, 0, -0.01f})->addComponent<BoosterPannelCam>();
  // The container slides between two stops and each page is offset by the negative of its stop. At
  // kLeftX the offer lands on x 0, since kLeftX - kLeftX = 0, and at kRightX the list does. New
  // stops in BosterPannelMove therefore need no change here.
  GameObject* all = child(g, "AllBoosterPannel", {BosterPannelMove::kLeftX, 0, -0.01f});
  GameObject* offer = child(all, "Offer", {-BosterPannelMove::kLeftX, 0, 0});
  panel->boostername_title = text(offer, "boostername_title", "", {0, 2.1f, -0.01f}, 44, 64);
  // Used by both pages: the large picture on the offer and the icon in the list. The order must
  // match the titles below, or a booster would be listed under another's name.
  const char* pictures[] = {"colorbomb", "piece_1", "piece_2"};
  std::array<engine::Ref<GameObject>*, 3> refs{&panel->booster1, &panel->booster2, &panel->booster3};
  for (size_t i = 0; i < 3; ++i) {
    *refs[i] = worldSprite(offer, "booster" + std::to_string(i + 1), pictures[i], {1.6f, 1.6f}, {0, 0.6f, -0.01f}, 64)
                   ->gameObject();
    (*refs[i])->setActive(false);
  }
  text(offer, "Deal", "3 for 25", {0, -0.7f, -0.01f}, 34, 64);
  // The second page lists the three boosters.
  GameObject* list = child(all, "List", {-BosterPannelMove::kRightX, 0, 0});
  const char* titles[] = {"Color Cake", "Horizontal Power", "Vertical Power"};
  for (size_t i = 0; i < 3; ++i) {
    // The rows stand at y 1.4, 0.2 and -1.
    const float y = 1.4f - 1.2f * static_cast<float>(i);
    worldSprite(list, "Icon" + std::to_string(i + 1), pictures[i], {0.9f, 0.9f}, {-1.6f, y, -0.01f}, 64);
    text(list, "Name" + std::to_string(i + 1), titles[i], {0.6f, y, -0.01f}, 30, 64);
  }
  // The first entry spells out std::tuple because a braced list alone gives the compiler no type
  // to deduce; the second entry is then converted to that type.
  for (auto [name, sprite, x] : {std::tuple{"Left_Arrow", "tut_arrow_3", -2.4f}, {"Right_Arrow", "tut_arrow_1", 2.4f}}) {
    GameObject* arrow = worldSprite(g, name, sprite, {0.6f, 0.6f}, {x, 0.6f, -0.05f}, 66)->gameObject();
    arrow->addComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
    // Both arrows move the same container, so each has to be told apart by its object's name or
    // place, not by this field.
    arrow->addComponent<BosterPannelMove>()->AllBoosterPannel = all;
  }
  // The coins, the buy button and the arrows hang from the panel and not from the sliding
  // container, so they stay put while the pages move.
  GameObject* coins = worldSprite(g, "Coins", "coin", {0.6f, 0.6f}, {-1, -1.6f, -0.02f}, 64)->gameObject();
  panel->TotalCoins = text(coins, "TotalCoins", "0", {0.9f, 0, -0.01f}, 32, 65);
  namedButton(g, "BOOSTER_BUY", "button", {2.4f, 0.8f}, {0, -2.5f, -0.05f}, 65, localText("buy", "Buy"));
}

// The daily-challenge list: twenty nodes in a column that drags up and down.
void makeChallengeList(GameObject* boardRoot, LController& map, TargetBoard& board) {
  GameObject* panel = worldSprite(boardRoot, "ChallengeMode", "panel", {6, 10}, {0, 0, kChallengeZ}, 40)->gameObject();
  panel->addComponent<engine::BoxCollider2D>()->size = {6, 10};
  // Hidden by a zero scale while staying active, unlike the pages that are switched off. Opening
  // it means scaling it up; setActive alone would show nothing.
  panel->transform()->setLocalScale({0, 0, 1});
  board.ChallengeMode = panel;
  text(panel, "Title", localText("dailychallenge", "Daily Challenges"), {0, 4.4f, -0.01f}, 40, 45);
  namedButton(panel, "ChallengeClose", "close_button", {0.8f, 0.8f}, {2.6f, 4.6f, -0.02f}, 49);
  // The nodes show (and take a touch) only in the window under the title, as the column drags through it.
  GameObject* window = child(panel, "ListWindow");
  auto* clip = window->addComponent<engine::ClipRect>();
  // With the offset below, the window reaches from -4.8 to 3.7 on a panel from -5 to 5, which
  // keeps nodes from showing over the title at 4.4 or the close button at 4.6.
  clip->size = {6, 8.5f};
  clip->offset = {0, -0.55f};
  GameObject* column = child(window, "Column", {ChallengeModeCam::kColumnX, -1.24f, -0.01f});
  column->addComponent<ChallengeModeCam>();
  // The drag keeps the column at its x; the nodes stand about the panel's middle.
  for (int k = 0; k < LController::kChallengeNodes; ++k) {
    // Three to a row. Subtracting kColumnX cancels the column's own x, so the nodes stand at -1.4,
    // 0 and 1.4 on the panel. For k = 7 the remainder is 1 and the row 2, giving panel x 0 and
    // column y 3.2 - 3.2 = 0.
    GameObject* group = child(column, "Group" + std::to_string(k + 1),
                              {-1.4f - ChallengeModeCam::kColumnX + 1.4f * static_cast<float>(k % 3),
                               3.2f - 1.6f * static_cast<float>(k / 3), 0});
    GameObject* node = levelButton(group, {}, true);
    // The number and the reward both on the node.
    node->transform()->find("Lev_No")->setLocalPosition({0, 0.14f, -0.05f});
    // Added after levelButton has made Lev_No, so the number stays the node's first text; the
    // reward must not come before it.
    text(node, "Coins", "", {0, -0.28f, -0.05f}, 22, 47);
    // Pushed in order, so index k holds the group of challenge k + 1. The entry is the group, with
    // the node as its child.
    map.DaillyLevels.emplace_back(group);
  }
}

void makeSwitches(GameObject* settings, TargetBoard& board) {
  // Ties the two button names, the text key and the two board fields of one setting together, so a
  // new setting is one more row.
  struct Switch {
    const char* on;
    const char* off;
    const char* label;
    engine::Ref<GameObject>*onLook, *offLook;
  };
  const Switch switches[] = {{"Sound_On", "Sound_Off", "sound", &board.sound_on, &board.sound_off},
                             {"Music_On", "Music_Off", "music", &board.music_on, &board.music_off},
                             {"Notific_On", "Notific_Off", "notifications", &board.Notific_on, &board.Notific_off},
                             {"Hints_On", "Hints_Off", "hints", &board.Hints_on, &board.Hints_off}};
  for (size_t i = 0; i < std::size(switches); ++i) {
    const Switch& s = switches[i];
    // Rows 0.9 apart: 1.6, 0.7, -0.2 and -1.1. A fifth row would fall at -2, on top of the about,
    // help and more-games buttons at -1.95.
    const float y = 1.6f - 0.9f * static_cast<float>(i);
    text(settings, std::string(s.label) + "Label", localText(s.label, s.label), {-1, y, -0.01f}, 30, 53);
    *s.onLook = namedButton(settings, s.on, "map_switch_on", {0.7f, 0.7f}, {1.4f, y, -0.02f}, 53);
    *s.offLook = namedButton(settings, s.off, "map_switch", {0.7f, 0.7f}, {1.4f, y, -0.02f}, 53);
    // The page starts with every switch on; the board turns off those the player has switched off.
    (*s.offLook)->setActive(false);
  }
}

// The more-games button wears the animated icon: the icon pulses and two sparks run round the button.
void makeMoreGamesButton(GameObject* settings) {
  GameObject* button =
      namedButton(settings, "Moregames", "button", {1.6f, 0.7f}, {1.6f, -1.95f, -0.02f}, 53, localText("more", "More"));
  // Moves the caption right to make room for the icon at -0.5. The check covers a button that has
  // no child of that name.
  if (engine::Transform* label = button->transform()->find("Label")) label->setLocalPosition({0.22f, 0, -0.01f});
  auto* icon = button->addComponent<type3Script>();
  icon->MGIcon = worldSprite(button, "MGIcon", "map_more_games", {0.5f, 0.5f}, {-0.5f, 0, -0.01f}, 54)->gameObject();
  icon->type3Spark1 = worldSprite(button, "type3Spark1", "more_games_spark", {0.22f, 0.22f}, {0, 0, -0.02f}, 55)->gameObject();
  icon->type3Spark2 = worldSprite(button, "type3Spark2", "more_games_spark", {0.22f, 0.22f}, {0, 0, -0.02f}, 55)->gameObject();
}

// The sliding container: settings, about and more-games pages.
void makeSettingPages(GameObject* cam, TargetBoard& board) {
  // Starts at twice the closed x, further out than where the container rests when closed. Its
  // depth serves for the pages inside, which are made at the origin.
  GameObject* container = child(cam, "SettingPageAnim", {SettingPageAnim::kClosedX * 2, SettingPageAnim::kY, kSettingsZ});
  auto* pages = container->addComponent<SettingPageAnim>();
  GameObject* settings = page(container, "SettingPage", "panel", {}, "Setting_Close", localText("settings", "Settings"));
  makeSwitches(settings, board);
  namedButton(settings, "About_Btn", "button", {1.6f, 0.7f}, {-1.6f, -1.95f, -0.02f}, 53, localText("about", "About"));
  namedButton(settings, "LS_Help", "button", {1.6f, 0.7f}, {0, -1.95f, -0.02f}, 53, localText("help", "Help"));
  makeMoreGamesButton(settings);
  namedButton(settings, "Setting_HomeBT", "button", {2, 0.7f}, {0, -2.75f, -0.02f}, 53, localText("home", "Home"));
  pages->FreeCoinsImg = worldSprite(settings, "FreeCoinsImg", "coin", {0.6f, 0.6f}, {-2.4f, 2.6f, -0.02f}, 54)->gameObject();
  GameObject* about = page(container, "AboutPage", "panel", {}, "About_Close", localText("about", "About"));
  about->setActive(true);  // hidden by its own first frame
  about->addComponent<AboutPage>();
  text(about, "Body", "Mellowmere", {0, 0, -0.01f}, 34, 53);
  pages->SettingPage = settings;
  pages->AboutPage = about;
  // Its close gives the map back, as the about page's does.
  pages->MoreGamePage = page(container, "MoreGamePage", "panel", {}, "MG_Close", localText("more", "More games"));
  // This and the next are empty objects with no camera component; they give the container
  // something to hold in those fields.
  pages->MgCamera = child(container, "MgCamera");
  pages->HelpCam = child(container, "HelpCam");
}

void makeBoard(GameObject* cam, LController& map) {
  GameObject* root = child(cam, "TargetBoardRoot", {0, 0, 0});
  GameObject* holder = child(root, "TargetBoard");
  // The board's fields are set before it wakes (the scene wakes as a whole).
  auto* board = holder->addComponent<TargetBoard>();
  // Slightly off centre but larger than the view: it spans -3.88 to 4.12 across and -7.269 to
  // 6.731 up, so it still covers the edges at 3.6 and 6.4.
  engine::SpriteRenderer* black = worldSprite(holder, "BlackImage", "dark_tint", {8, 14}, {0.12f, -0.269f, -8.997f},
                                              static_cast<int>(kOverlayOrder));
  black->gameObject()->addComponent<engine::BoxCollider2D>()->size = {8, 14};
  board->BlackImage = black->gameObject();
  makePanel(holder, *board);
  board->Settings = child(holder, "Settings", {5.93f, 1, -9.022213f});
  board->Storepage = page(holder, "Storepage", "store_popup", {0, 0, kPageZ}, "LS_PUR_Close", localText("store", "Store"));
  // Waits below the screen as well as hidden: its top edge is at -10.5 + 3.2 = -7.3, under the
  // view's lower edge at -6.4.
  board->Buy_succesPage = page(holder, "Buy_succesPage", "panel", {0, -10.5f, kPageZ}, "", "Thank you");
  board->FreeLivesPopup = page(holder, "FreeLivesPopup", "panel", {0, 0, kPageZ}, "FreeLivesClose", "Free lives");
  // The popup must exist before this line, since its two buttons and the games list are made as
  // its children.
  board->FreeLiveClaim = namedButton(board->FreeLivesPopup.get(), "freeLivesClaim", "button", {2, 0.7f}, {0, -1, -0.02f}, 53);
  board->FreeLiveDownLoad = namedButton(board->FreeLivesPopup.get(), "freeLivesDownload", "button", {2, 0.7f}, {0, -2, -0.02f}, 53);
  makeMoreGamesList(board->FreeLivesPopup.get());
  board->FreeDownloadGames = page(holder, "FreeDownloadGames", "panel", {0, 0, kPageZ}, "FreeDownloadClose", "Free games");
  // Switched on again after page() hid it, then scaled to nothing, so it is active from the start
  // but can't be seen until it is scaled up.
  board->FreeDownloadGames->setActive(true);
  board->FreeDownloadGames->transform()->setLocalScale({0, 0, 1});
  board->FBpopup = page(holder, "FBpopup", "panel", {0, 0, kPageZ}, "FBpopClose", localText("connect", "Connect"));
  makeGetMoreLives(holder);
  makeChallengeList(holder, map, *board);
  makeNote(holder, *board);
  makeBoosterPanel(holder);
  makeHud(cam, map, *board);
  makeSettingPages(cam, *board);
}

void makeRoad(LController& map) {
  // The first piece is built directly, at the origin and with theme 0, so the map has a road
  // before any template is used.
  GameObject* first = roadPiece("Piece0", 0);
  map.pieces = {first};
  for (int t = 0; t < kThemes; ++t) map.Themes.push_back("OlderTheme" + std::to_string(t));
  // Both are one piece width: with the first piece centred on 0, a neighbour at 7.2 meets it edge
  // to edge at 3.6.
  map.PathStartVal = kPieceWidth;
  map.PathDistance = kPieceWidth;
  // The camera reaches from the first button to the last.
  map.CameraOccupancy = 2.8f;
  // The x of the first button in roadPiece. If the button spacing changes there, this and the
  // value above must change with it.
  map.MinVal = -2.8f;
  // Has no parent, so it can move from piece to piece. Order 12 draws it over the level buttons
  // and over friends' markers at 11.
  map.MovingIcon1 = worldSprite(nullptr, "MovingIcon1", "map_avatar", {0.8f, 0.8f}, {0, 0, LController::kMarkerZ}, 12)->gameObject();
}

}  // namespace

void buildOlderLevelSelectionScene() {
  ensureServices();
  addOlderSoundPlayer("MapBG", false);
  ensureLevelLoader();
  // Before the road is made, so that the theme names handed to the map already have makers behind
  // them.
  registerPieces();
  GameObject* intro = makeCamera("IntroCamera", 1);
  GameObject* cam = makeCamera("LevelCamera", 0);
  cam->addComponent<UIResolutionSet>()->UICamera = cam->getComponent<engine::Camera>();
  GameObject* mapRoot = GameObject::create("LController");
  auto* map = mapRoot->addComponent<LController>();
  mapRoot->addComponent<randomFBPopup>();
  // Set along with the other fields while the scene is still being built, before LController wakes
  // and needs its camera.
  map->levelCam = cam;
  makeRoad(*map);
  makeBoard(cam, *map);
  makeMapLivesPage();
  auto* opening = GameObject::create("LsCam")->addComponent<LsCam>();
  // A friend's marker: the player's marker's look with the friend's picture on it.
  engine::Engine& e = engine::Engine::current();
  if (!e.hasTemplate(kFriendMarker))
    e.registerTemplate(kFriendMarker, [] {
      engine::SpriteRenderer* face = worldSprite(nullptr, kFriendMarker, "map_avatar", {0.6f, 0.6f}, {}, 11);
      // ProfilePic points at the marker's own renderer, so a friend's picture takes the place of
      // the avatar on the same sprite.
      face->gameObject()->addComponent<FBFriendLevelSelection>()->ProfilePic = face;
      return face->gameObject();
    });
  opening->CustomProfile = kFriendMarker;
  opening->cam1 = intro;
  opening->cam2 = cam;
  makeMapHelp(cam, kHalfHeight);
  // The clouds ride with the intro camera and draw at 70, over the pages. This one covers y -6 to
  // 1 and the other -1 to 6, so they overlap in the middle and no gap shows there while they are
  // closed.
  opening->Cloud1 = worldSprite(intro, "Cloud1", "map_clouds", {8, 7}, {0, -2.5f, 5}, 70)->gameObject();
  opening->Cloud2 = worldSprite(intro, "Cloud2", "map_clouds", {8, 7}, {0, 2.5f, 5}, 70)->gameObject();
}

}  // namespace scenes
