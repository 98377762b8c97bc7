// The older in-level pages of the InGame scene, for a level reached from the older map: the out-of-moves and
// out-of-time pages, the coin purchase page, the skip-level board and the fold-out of music, sound and exit
// buttons. Their buttons are named for the click dispatcher; the pages ride in the older result pages'
// holder, in its page units.
#include "scenes/OlderLevelPages.h"

#include <functional>
#include <string>
#include <utility>

#include "economy/counts/StoreManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "level_screens/PopUpNavigator.h"
#include "scenes/SceneObjects.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

const engine::Vector2 kScreen{7.2f, 12.8f};
// The fold-out's container on the right, over the board (the dark background covers it while open), clear of
// the HUD's panels; its toggle stands above it, under the lives.
const Vector3 kFoldAt{2.5f, -0.5f, -3};
// Behind the pages, which take its taps while they show.
const Vector3 kToggleAt{-3.05f, 3.4f, -0.5f};
constexpr float kFoldButton = 1.3f;
constexpr float kFoldClosedY = -3.94f;

// The fold-out's toggle: a plain button of the scene, not one of the dispatcher's names.
class TapCalls : public engine::Component {
 public:
  std::function<void()> onTap;
  void onMouseUpAsButton() override {
    if (onTap) onTap();
  }
};

GameObject* sprite(GameObject* parent, const std::string& name, const std::string& look, engine::Vector2 size, Vector3 at,
                   int order) {
  return worldSprite(parent, name, look, size, at, order)->gameObject();
}

// A page: a dark backdrop that keeps touches off the board, and its board with a title.
GameObject* page(GameObject* holder, const std::string& name, const std::string& title, engine::Vector2 size) {
  GameObject* g = child(holder, name, {0, 0, -2});
  GameObject* back = sprite(g, "Backdrop", "dark_tint", kScreen, {0, 0, 1}, 0);
  back->getComponent<engine::SpriteRenderer>()->color.a = 0.4f;
  back->addComponent<engine::BoxCollider2D>()->size = kScreen;
  GameObject* board = sprite(g, "Board", "panel", size, {0, 0, 0}, 50);
  worldText(board, "Title", title, {0, size.y / 2 - 0.7f, -0.01f}, 48, 52);
  return g;
}

// The coins held, on the page itself: the page is the label's parent.
engine::TextMesh* coinsLabel(GameObject* page, Vector3 at) {
  sprite(page, "CoinIcon", "coin", {0.6f, 0.6f}, {at.x - 0.8f, at.y, -0.02f}, 52);
  return worldText(page, "Coins", "0", at, 40, 52);
}

engine::TextMesh* offerPage(GameObject* holder, const std::string& name, const std::string& title, const std::string& text,
                            const std::string& keepName, engine::Ref<GameObject>& skip, const std::string& skipName) {
  GameObject* g = page(holder, name, title, {5.8f, 6.2f});
  engine::TextMesh* coins = coinsLabel(g, {0.3f, 1.6f, -0.02f});
  worldText(g, "Description", text, {0, 0.8f, -0.02f}, 30, 52);
  // What continuing costs, on its own line over the button that pays it.
  sprite(g, "Price", "coin", {0.5f, 0.5f}, {-0.35f, 0.2f, -0.02f}, 55);
  worldText(g, "Cost", "25", {0.25f, 0.2f, -0.02f}, 30, 55);
  namedButton(g, keepName, "continue_button", {2.6f, 0.9f}, {0, -0.5f, -0.05f}, 53, localText("continue", "Continue"));
  skip = namedButton(g, skipName, "button", {2.6f, 0.8f}, {0, -1.45f, -0.05f}, 53, "Skip level");
  namedButton(g, "endgame", "exit_quit", {2.6f, 0.8f}, {0, -2.35f, -0.05f}, 53, localText("quit", "Quit"));
  g->setActive(false);
  return coins;
}

void makePurchasePage(GameObject* holder, PopUpNavigator& pages) {
  GameObject* g = page(holder, "PurchasePage", localText("buy", "Buy"), {6, 7.6f});
  pages.purchasePage = g;
  // The store's packs, as the older map's store sells them.
  const char* const packs[] = {"buy_0.99", "buy_4.99", "buy_9.99", "buy_19.99", "buy_49.99", "buy_99.99"};
  const char* const coins[] = {"25", "135", "275", "575", "1475", "3175"};
  GameObject* shelf = sprite(g, "purchase_store_bg", "store_popup", {5.4f, 5.4f}, {0, -0.4f, -0.01f}, 51);
  for (size_t k = 0; k < std::size(packs); ++k) {
    const float x = k % 2 == 0 ? -1.3f : 1.3f;
    const float y = 1.7f - 1.5f * static_cast<float>(k / 2);
    GameObject* pack = namedButton(shelf, packs[k], "button", {2.3f, 1.1f}, {x, y, -0.05f}, 53, coins[k]);
    sprite(pack, "Coin", "coin", {0.45f, 0.45f}, {-0.8f, 0, -0.02f}, 55);
  }
  namedButton(g, "PUR_Close", "close_button", {0.8f, 0.8f}, {2.7f, 3.5f, -0.05f}, 54);
  g->setActive(false);
}

void makeSkipLevelBoard(GameObject* holder, PopUpNavigator& pages) {
  GameObject* g = page(holder, "SkipLevelBg", "Skip level", {5.6f, 5});
  pages.SkipLevelBg = g;
  sprite(g, "CostCoin", "coin", {0.7f, 0.7f}, {-0.6f, 0.9f, -0.02f}, 52);
  pages.skiplevelcost = worldText(g, "skiplevelcost", std::to_string(StoreManager::skiplevel_amt), {0.3f, 0.9f, -0.02f}, 48, 52);
  pages.skiptotalmoney = worldText(g, "skiptotalmoney", "", {0, 0, -0.02f}, 32, 52);
  namedButton(g, "Skip_Level_Yes", "continue_button", {2, 0.9f}, {-1.2f, -1.4f, -0.05f}, 53, "Skip");
  namedButton(g, "Skip_Level_No", "exit_quit", {2, 0.9f}, {1.2f, -1.4f, -0.05f}, 53, localText("quit", "Quit"));
  g->setActive(false);
}

// A switch of the fold-out: its button holds the on and off looks, each a dispatcher button of its own.
GameObject* foldSwitch(GameObject* container, const std::string& name, const std::string& caption,
                       const std::string& on, const std::string& off, engine::Ref<GameObject>& onLook,
                       engine::Ref<GameObject>& offLook) {
  GameObject* b = child(container, name, {0, kFoldClosedY, -0.1f});
  onLook = namedButton(b, on, "button", {kFoldButton, kFoldButton}, {}, 61, caption);
  offLook = namedButton(b, off, "settings_switch_off", {kFoldButton, kFoldButton}, {}, 61, caption);
  offLook->setActive(false);
  b->transform()->setLocalScale({0, 0, 0});
  return b;
}

void makeFoldOut(GameObject* holder, PopUpNavigator& pages) {
  GameObject* container = child(holder, "ExitButtons", kFoldAt);
  pages.musicBtn = foldSwitch(container, "musicBtn", localText("music", "Music"), "iMusic_On", "iMusic_Off", pages.music_on, pages.music_off);
  pages.soundBtn = foldSwitch(container, "soundBtn", localText("sound", "Sound"), "iSound_On", "iSound_Off", pages.sound_on, pages.sound_off);
  GameObject* exit = namedButton(container, "Exit", "exit_quit", {kFoldButton, kFoldButton}, {0, kFoldClosedY, -0.1f}, 61,
                                 localText("quit", "Quit"));
  exit->transform()->setLocalScale({0, 0, 0});
  pages.Exit = exit;
  GameObject* toggle = sprite(holder, "ExitButtonsToggle", "settings_gear", {0.7f, 0.7f}, kToggleAt, -2);
  toggle->addComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
  const engine::Ref<PopUpNavigator> ref(&pages);
  toggle->addComponent<TapCalls>()->onTap = [ref] {
    if (PopUpNavigator* p = ref.get()) p->ShowExitButtons();
  };
}

}  // namespace

void makeOlderLevelPages(GameObject* holder, PopUpNavigator& pages) {
  pages.totalcoins = offerPage(holder, "NoMovesPage", localText("omoves", "Out of moves!"),
                               localText("omdesc", "Get 5 extra moves and keep playing!"), "keepmoving",
                               pages.skipmoveBtn, "SkipMoveLevel");
  pages.TotCoins = offerPage(holder, "NoTimePage", localText("otime", "Out of time!"),
                             localText("boodesc3", "Adds extra time to your level."), "Time_keepmoving",
                             pages.skiptimeBtn, "SkipTimeLevel");
  pages.noMovesPage = pages.totalcoins->transform()->parent()->gameObject();
  pages.noTimePage = pages.TotCoins->transform()->parent()->gameObject();
  makePurchasePage(holder, pages);
  makeSkipLevelBoard(holder, pages);
  makeFoldOut(holder, pages);
}

}  // namespace scenes
