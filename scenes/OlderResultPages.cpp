// The older result pages of the InGame scene: the level-complete page (with its well-done character, stars,
// daily-challenge chest and booster notices) and the level-fail page, sprite pages with named buttons for
// the click dispatcher. They ride with the camera in page units of their own: 6.4 to the top of the screen.
#include "scenes/OlderResultPages.h"

#include <memory>
#include <string>

#include "effects/ButtonAnims.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "level_screens/GoldCoinBox.h"
#include "level_screens/LFAnim.h"
#include "level_screens/LcAnim.h"
#include "level_screens/PopUpNavigator.h"
#include "scenes/Characters.h"
#include "scenes/OlderLevelPages.h"
#include "scenes/SceneObjects.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

// Registered by makeOlderResultPages before anything draws on it and then stamped on the finished
// tree by onPageLayer, so the builders in between set only the order inside the layer.
constexpr const char* kLayer = "OlderPages";
// Over the HUD's layer.
constexpr int kLayerOrder = 20;
// Divisor of the scale in pageHolder: at an orthographic size of 3.2 the holder is scaled by 3.2 /
// 6.4 = 0.5, and y = 6.4 still lands on the top edge of the view.
constexpr float kPageHalfHeight = 6.4f;
// In front of the board and its HUD, inside the camera's reach.
constexpr float kPageDepth = 20;
// In page units, so its height must stay twice kPageHalfHeight. A part is off the page once it
// lies wholly beyond 3.6 to the side or 6.4 up or down.
const engine::Vector2 kScreen{7.2f, 12.8f};

GameObject* sprite(GameObject* parent, const std::string& name, const std::string& look, engine::Vector2 size, Vector3 at,
                   int order) {
  return worldSprite(parent, name, look, size, at, order)->gameObject();
}

engine::TextMesh* label(GameObject* parent, const std::string& name, const std::string& text, Vector3 at, int size,
                        int order) {
  return worldText(parent, name, text, at, size, order);
}

// A dark backdrop that also keeps touches off the board under the page.
GameObject* backdrop(GameObject* page) {
  // Order 0 and a z of 1 put it behind the page's other parts, which use orders from 9 up and
  // smaller z values.
  GameObject* g = sprite(page, "Backdrop", "dark_tint", kScreen, {0, 0, 1}, 0);
  g->getComponent<engine::SpriteRenderer>()->color.a = 0.75f;
  g->addComponent<engine::BoxCollider2D>()->size = kScreen;
  return g;
}

// Every picture and text under the root on the pages' own layer, over the HUD.
void onPageLayer(GameObject* root) {
  // The true argument takes in switched-off objects too. The fail page and many hidden parts are
  // inactive when this runs, and without it they would stay on their old layer and appear under
  // the HUD once shown.
  for (auto* r : root->getComponentsInChildren<engine::SpriteRenderer>(true)) r->sortingLayerName = kLayer;
  for (auto* t : root->getComponentsInChildren<engine::TextMesh>(true)) t->sortingLayerName = kLayer;
}

// The pages' holder, a child of the camera scaled so that page units fit the screen.
GameObject* pageHolder() {
  engine::Camera* cam = engine::Camera::main();
  // A child of the camera, so the pages follow it without any code per frame. With no main camera
  // the holder gets a null parent and a scale of 1.
  GameObject* holder = child(cam ? cam->gameObject() : nullptr, "OlderPages", {0, 0, kPageDepth});
  // Only x and y are scaled. The z offsets of the parts stay in world units, so the depth steps
  // between them do not shrink with a small camera.
  const float scale = cam ? cam->orthographicSize / kPageHalfHeight : 1;
  holder->transform()->setLocalScale({scale, scale, 1});
  return holder;
}

// Fills a GoldCoinBox with its parts and leaves the whole box switched off in lc.GoldBox. Its
// orders of 30 to 32 lie above the result board's 9 to 18 and below the booster notices' 40 to 45.
void makeGoldBox(GameObject* page, LcAnim& lc) {
  GameObject* root = child(page, "GoldBox", {0, 0, -1});
  auto* box = root->addComponent<GoldCoinBox>();
  box->LevelCompletePage = page;
  label(root, "Title", localText("dailyreward", "Daily Challenge Reward"), {0, 3.2f, -0.01f}, 44, 30);
  box->GbClose = namedButton(root, "GoldBoxCLose", "gift", {2.4f, 2.4f}, {0, 0, -0.05f}, 30);
  // Same place as the closed gift and hidden, so the two can be swapped without moving anything.
  box->GbOPen = sprite(root, "GbOPen", "gift_ring", {2.6f, 2.6f}, {0, 0, -0.05f}, 30);
  box->GbOPen->setActive(false);
  GameObject* c50 = label(root, "Coins50", "+50", {0, 0.6f, -0.1f}, 60, 32)->gameObject();
  GameObject* c100 = label(root, "coins100", "+100", {0, 0.6f, -0.1f}, 60, 32)->gameObject();
  for (GameObject* c : {c50, c100}) {
    sprite(c, "Coin", "coin", {0.9f, 0.9f}, {-1.4f, 0, 0.01f}, 31);
    // Flattened to nothing as well as switched off: activating an amount is not enough to show it,
    // its x and y scale must also be raised.
    c->transform()->setLocalScale({0, 0, 1});
    c->setActive(false);
  }
  box->Coins50 = c50;
  box->coins100 = c100;
  box->TapImg = label(root, "TapImg", localText("taptoopen", "Tap to open!"), {0, -2.2f, -0.01f}, 40, 30)->gameObject();
  root->setActive(false);
  lc.GoldBox = root;
}

void makeBoosterNotices(GameObject* page, LcAnim& lc) {
  // Starts off the right side: centred at x = 10 and 5 wide, its left edge is at 7.5 while the
  // page ends at 3.6. It must be both activated and moved to be seen.
  GameObject* card = sprite(page, "Booster_Popup", "panel", {5, 1.6f}, {10, -4.6f, -1.2f}, 40);
  lc.Booster_text = label(card, "Booster_text", "", {0, 0, -0.01f}, 34, 41);
  card->setActive(false);
  lc.Booster_Popup = card;
  // Parked far above the page: its tint is 12.8 tall, so at y = 40 the lower edge is at 33.6, well
  // over the top at 6.4. Moving this one object brings the tint, panel, texts and icons along.
  GameObject* notice = child(page, "boosterunlock", {0, 40, -1.3f});
  lc.blackbg = sprite(notice, "blackbg", "dark_tint", kScreen, {0, 0, 0.1f}, 42);
  sprite(notice, "Panel", "panel", {5.6f, 4}, {0, 0, 0}, 43);
  lc.boostername = label(notice, "boostername", "", {0, 1.3f, -0.01f}, 44, 44);
  lc.boosternametxt = label(notice, "boosternametxt", "", {0, -0.9f, -0.01f}, 32, 44);
  lc.boosternametxt2 = label(notice, "boosternametxt2", "", {0, -1.4f, -0.01f}, 32, 44);
  // The three arrays run in parallel: index 1, for instance, draws hpiece_2 on an object named
  // chacoplus_pwr and stores it in lc.chacoplus_pwr. A new entry needs a place in all three and a
  // higher loop bound.
  const char* const icons[] = {"booster_lollipop", "hpiece_2", "bomb_0", "colorbomb", "booster_swap"};
  engine::Ref<GameObject>* slots[] = {&lc.lolipop_pwr, &lc.chacoplus_pwr, &lc.grid_pwr, &lc.magic_pwr, &lc.swap_pwr};
  const char* const names[] = {"lolipop_pwr", "chacoplus_pwr", "grid_pwr", "magic_pwr", "swap_pwr"};
  for (size_t k = 0; k < 5; ++k) {
    // The icons share one spot on the notice and start hidden, so whoever shows the notice
    // switches on the one that applies.
    GameObject* icon = sprite(notice, names[k], icons[k], {1.4f, 1.4f}, {0, 0.1f, -0.02f}, 45);
    icon->setActive(false);
    *slots[k] = icon;
  }
  notice->setActive(false);
  lc.boosterunlock = notice;
}

GameObject* makeLevelCompletePage(GameObject* holder) {
  // Built whole, then woken: the page hides its parts and itself as it wakes.
  GameObject* page = child(holder, "LevelCom");
  backdrop(page);
  auto* lc = page->addComponent<LcAnim>();

  // The board, buttons and mascot hang under this body, apart from the page's other children, so
  // they can be hidden together while the backdrop and the well-done character stay.
  GameObject* body = child(page, "LcPage", {0, 0, -0.5f});
  lc->LcPage = body;
  GameObject* board1 = sprite(body, "Board1", "panel", {6.4f, 5.6f}, {0, 1.4f, 0}, 10);
  lc->Board1 = board1;
  label(board1, "Title", localText("levelcomplete", "Level Complete!"), {0, 2.2f, -0.01f}, 46, 12);
  lc->Level_no = label(board1, "Level_no", "", {0, 1.5f, -0.01f}, 40, 12);
  const float starX[] = {-1.5f, 0, 1.5f};
  const float starY[] = {0.3f, 0.6f, 0.3f};
  engine::Ref<GameObject>* stars[] = {&lc->Star1, &lc->Star2, &lc->Star3};
  engine::Ref<GameObject>* anchors[] = {&lc->StarEff_1_posi, &lc->StarEff_2_posi, &lc->StarEff_3_posi};
  // Star k gets an empty slot (order 11), a full star over it (order 13) and a bare anchor a
  // little nearer the camera, all at one x and y. For k = 0 these are StarSlot1, Star1 and
  // StarEff_1_posi at (-1.5, 0.3).
  for (size_t k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    sprite(board1, "StarSlot" + n, "star_slot", {1.2f, 1.2f}, {starX[k], starY[k], -0.01f}, 11);
    *stars[k] = sprite(board1, "Star" + n, "star_full", {1.2f, 1.2f}, {starX[k], starY[k], -0.02f}, 13);
    *anchors[k] = child(board1, "StarEff_" + n + "_posi", {starX[k], starY[k], -0.03f});
  }
  GameObject* effect = sprite(board1, "Effect", "fx_star_spark", {2, 2}, {0, 0, -0.04f}, 14);
  effect->setActive(false);
  lc->Effect = effect;
  lc->Score = label(board1, "Score", "0", {0, -0.8f, -0.01f}, 52, 12);
  lc->BestScoreTxt = label(board1, "BestScoreTxt", localText("best", "Best"), {-0.9f, -1.7f, -0.01f}, 34, 12)->gameObject();
  lc->BestScore = label(board1, "BestScore", "", {0.9f, -1.7f, -0.01f}, 34, 12);
  // No field of the page keeps this button; its name is the only handle on it, so renaming it cuts
  // it off from the click dispatcher.
  namedButton(board1, "LC_Close", "close_button", {0.8f, 0.8f}, {2.7f, 2.3f, -0.05f}, 15);

  GameObject* board2 = sprite(body, "Board2", "panel", {6.4f, 1.8f}, {0, -2.48f, 0.1f}, 10);
  lc->Board2 = board2;
  // A child of the body and not of Board2, although it sits at the same height of -2.48: moving
  // Board2 does not carry the button with it.
  GameObject* next = namedButton(body, "LC_Next", "continue_button", {1.4f, 0.6f}, {1.2f, -2.48f, -0.1f}, 16);
  label(next, "Text", localText("next", "Next"), {0, 0, -0.01f}, 22, 17);
  lc->NextBtn = next;
  GameObject* share = sprite(body, "FBButton", "map_friends_button", {1.8f, 0.8f}, {-1.4f, -2.48f, -0.1f}, 16);
  label(share, "Text", localText("share", "Share"), {0, 0, -0.01f}, 26, 17);
  lc->FBButton = share;
  lc->FbfreecoinsImg = sprite(share, "FbfreecoinsImg", "coin", {0.5f, 0.5f}, {0.8f, 0.35f, -0.02f}, 18);
  // Small enough to stay on the page where its entrance leaves it, at the page's right edge.
  lc->FbLike = sprite(body, "FbLike", "heart", {0.6f, 0.6f}, {7.65f, 5.5f, -0.1f}, 16);
  lc->Cake = sprite(body, "Cake", "result_cake", {1.6f, 1.6f}, {-2.4f, -0.6f, -0.15f}, 16);
  lc->Invitefrnd = sprite(body, "Invitefrnd", "map_friends_strip", {7.2f, 1.4f}, {0, -5.4f, 0}, 9);
  GameObject* good = label(body, "GoodJob", localText("goodjob", "Good Job!"), {0, 4.6f, -0.1f}, 56, 18)->gameObject();
  // Hidden twice over, by zero alpha and by zero scale, so both have to be raised before the words
  // can be read.
  good->getComponent<engine::TextMesh>()->color.a = 0;
  good->transform()->setLocalScale({0, 0, 1});
  lc->GoodJob = good;
  GameObject* mascot = sprite(body, "Charactor", "splash_char", {1.5f, 1.5f}, {-2.4f, 5, -0.2f}, 18);
  mascot->addComponent<CharacterLevelComplete>();
  makeOlderCompleteCharacter(mascot);
  lc->Charactor = mascot;
  body->setActive(false);

  // Waits above the page: 3 tall at y = 14, its lower edge is at 12.5. The z of -5 brings it in
  // front of the other parts and, with the holder 20 away, still leaves it 15 in front of the
  // camera.
  GameObject* well = sprite(page, "Welldone_Char", "map_girl", {3, 3}, {-0.9f, 14, -5}, 20);
  label(well, "Text", localText("welldone", "Well done!"), {0.9f, -1.8f, -0.01f}, 52, 21);
  lc->Welldone_Char = well;
  lc->GPlusStrip = child(page, "GPlusStrip");
  // Under the page and not under the body, so it can show while the body is off; order 40 puts it
  // over the board.
  GameObject* fbPopup = sprite(page, "FBpopup", "panel", {5, 2.4f}, {0, 0, -1.4f}, 40);
  namedButton(fbPopup, "FBpopup_close", "close_button", {0.6f, 0.6f}, {2.3f, 1, -0.01f}, 41);
  fbPopup->setActive(false);
  lc->FBpopup = fbPopup;
  makeGoldBox(page, *lc);
  makeBoosterNotices(page, *lc);
  return page;
}

// Same plan as the complete page but with no body in between: the boards and buttons are direct
// children of the page, so the entrance can move or scale them one by one.
GameObject* makeLevelFailPage(GameObject* holder) {
  GameObject* page = child(holder, "LevelFailNew");
  backdrop(page);
  auto* lf = page->addComponent<LFAnim>();
  GameObject* board1 = sprite(page, "Board1", "panel", {6.4f, 6}, {0, 0.8f, -0.5f}, 10);
  lf->Board1 = board1;
  label(board1, "Title", localText("levelfailed", "Level Failed"), {0, 2.3f, -0.01f}, 46, 12);
  sprite(board1, "Sad", "result_char_sad", {2.2f, 2.2f}, {0, 0.5f, -0.01f}, 11);
  namedButton(board1, "LF_Close", "close_button", {0.8f, 0.8f}, {2.7f, 2.5f, -0.05f}, 15);
  // Order 12 against the board's 10 lays the ribbon over it. As a sibling of Board1, it does not
  // follow when that board moves.
  GameObject* ribbon = sprite(page, "Board2", "panel", {6.4f, 1.4f}, {0, 1.6f, -0.6f}, 12);
  label(ribbon, "Text", localText("outofmoves", "Try again!"), {0, 0, -0.01f}, 40, 13);
  lf->Board2 = ribbon;
  // Its buttons are drawn small and scaled in by the entrance.
  GameObject* retry = namedButton(page, "LF_Replay", "continue_button", {0.5f, 0.22f}, {0.9f, -1.6f, -0.7f}, 16);
  label(retry, "Text", localText("retry", "Retry"), {0, 0, -0.01f}, 8, 17);
  lf->RetryBtn = retry;
  GameObject* share = sprite(page, "FbButton", "map_friends_button", {0.6f, 0.28f}, {-1.2f, -1.6f, -0.7f}, 16);
  label(share, "Text", localText("share", "Share"), {0, 0, -0.01f}, 9, 17);
  lf->FbButton = share;
  lf->FreeCoinsImage = sprite(share, "FreeCoinsImage", "coin", {0.18f, 0.18f}, {0.28f, 0.13f, -0.02f}, 18);
  lf->Cake = sprite(page, "Cake", "result_cake", {0.5f, 0.5f}, {-2.4f, -0.4f, -0.7f}, 16);
  // The page's own clip starts the entrance once the page shows.
  auto clips = std::make_shared<engine::AnimatorController>();
  // The event halfway through the clip, at 0.1 of 0.2 seconds, names its method by a string. The
  // compiler does not check it, so a rename of startPageAnimation has to be repeated here.
  engine::AnimatorState enter{.name = "Enter", .duration = 0.2f};
  enter.events.push_back({0.1f, "startPageAnimation", {}});
  clips->addState(enter);
  page->addComponent<engine::Animator>(clips);
  return page;
}

}  // namespace

void makeOlderResultPages(PopUpNavigator& pages) {
  // The check lets this run again for a later scene without adding the layer a second time.
  if (!engine::SortingLayers::has(kLayer)) engine::SortingLayers::add(kLayer, kLayerOrder);
  GameObject* holder = pageHolder();
  // Order -1 and a z of 2 keep it behind the pages' own backdrops, which have order 0 and a z of
  // 1.
  GameObject* dark = sprite(holder, "blackbg", "dark_tint", kScreen, {0, 0, 2}, -1);
  dark->getComponent<engine::SpriteRenderer>()->color.a = 0.5f;
  dark->getComponent<engine::SpriteRenderer>()->sortingLayerName = kLayer;
  dark->setActive(false);
  pages.blackbg = dark;
  // The scene's objects wake once it is built: the complete page then hides itself; the fail page waits
  // switched off and wakes when the loss shows it.
  GameObject* fail = makeLevelFailPage(holder);
  fail->setActive(false);
  GameObject* complete = makeLevelCompletePage(holder);
  makeOlderLevelPages(holder, pages);
  // Has to follow the last builder, because it changes only what already hangs under the holder;
  // the pages from makeOlderLevelPages are covered for the same reason.
  onPageLayer(holder);
  pages.setLevelCompletePage(complete);
  pages.setLevelFailPage(fail);
}

}  // namespace scenes
