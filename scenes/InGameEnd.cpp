// The end of the level in the InGame scene: the celebration banner with its tint, the conversion effect
// and the dimming layer of the leftover bonus, and the popup switcher with its two result pages (made when
// the level ends on them).
#include <iterator>
#include <string>

#include "board/TeskLevelParserXML.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/BoomEffect.h"
#include "goals/WinningConditions.h"
#include "level_screens/LcFBShare.h"
#include "level_screens/LevelComplete.h"
#include "level_screens/LevelFail.h"
#include "level_screens/PopUpNavigator.h"
#include "scenes/Characters.h"
#include "scenes/EffectTemplates.h"
#include "scenes/InGameParts.h"
#include "scenes/OlderResultPages.h"
#include "scenes/Scenes.h"
#include "scenes/SceneObjects.h"
#include "scenes/SocialViews.h"
#include "shell/services/LateParts.h"

using engine::GameObject;

namespace scenes {
namespace {

// Over the HUD and the offer popups, under the closing cover.
constexpr int kBannerOrder = 40;
constexpr int kResultOrder = 50;
// World layers: the dimming layer between the cell floor and the pieces; the conversion effect and the
// banner's tint over the board.
constexpr int kDimOrder = 7;
constexpr int kEffectOrder = 25;
constexpr int kTintOrder = 30;
// The banner's tint is scaled to 5 while it shows: its holder makes that cover the screen.
constexpr float kTintHolderScale = 40;
// The banner's holder: its place on the screen and its scale.
constexpr float kBannerHolderY = 700;
constexpr float kBannerHolderScale = 2;
// Where the banner waits, in its holder, above the screen before it flies in.
constexpr float kBannerStartY = 120;
const engine::Vector2 kFullScreen{720, 1280};

engine::Text* uiLabel(GameObject* parent, const std::string& name, const std::string& text, engine::Vector3 at,
                      int fontSize) {
  return centredText(parent, name, text, at, fontSize, {520, 90});
}

engine::Button* uiButton(GameObject* parent, const std::string& name, const std::string& label, engine::Vector3 at) {
  engine::Image* image = uiImage(parent, name, "button", {220, 90}, at);
  uiLabel(image->gameObject(), "Label", label, {}, 34)->transform()->setLocalScale({1, 1, 1});
  return image->gameObject()->addComponent<engine::Button>();
}

GameObject* worldSprite(GameObject* parent, const std::string& name, const std::string& sprite, int order,
                        engine::Vector3 at, engine::Vector3 scale, float alpha) {
  GameObject* g = child(parent, name, at);
  g->transform()->setLocalScale(scale);
  auto* r = g->addComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color.a = alpha;
  return g;
}

void registerConversionEffect(const std::string& name) {
  engine::Engine& e = engine::Engine::current();
  if (name.empty() || e.hasTemplate(name)) return;
  e.registerTemplate(name, [name] {
    auto* g = GameObject::create(name);
    g->transform()->setLocalScale({2, 2, 1});
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = "star";
    r->sortingOrder = kEffectOrder;
    return g;
  });
}

// The layer behind the pieces that darkens while pieces are converted; the size of the level's board.
void makeDimmingLayer(GameObject* board, WinningConditions& goals) {
  if (goals.pieceBackTransImg) return;
  const LevelVO& vo = TeskLevelParserXML::currentLevelVo();
  const float cell = 4;
  const engine::Vector3 size{static_cast<float>(vo.bwidth + 1) * cell, static_cast<float>(vo.bheight + 1) * cell, 1};
  goals.pieceBackTransImg = worldSprite(board, "pieceBackTransImg", "dark_tint", kDimOrder, {0, 0, 1}, size, 0);
}

// The dark layer of the celebration, at scale 0 until the banner shows.
void makeBannerTint(WinningConditions& goals) {
  if (goals.TargetTint) return;
  GameObject* holder = child(nullptr, "BoomTintHolder", {0, 0, -15});
  holder->transform()->setLocalScale({kTintHolderScale, kTintHolderScale, 1});
  goals.TargetTint = worldSprite(holder, "BoomTint", "dark_tint", kTintOrder, {}, {0, 0, 1}, 0);
}

// The banner flies in its holder's coordinates: the holder's place and scale put the hover above the middle
// of the screen and the exit wholly past its right edge.
void makeBanner() {
  auto* root = GameObject::create("BoomCanvas");
  root->addComponent<engine::Canvas>()->sortingOrder = kBannerOrder;
  GameObject* banner = uiChild(root, "BoomEffect", kFullScreen);
  auto* boom = banner->addComponent<BoomEffect>();
  GameObject* holder = uiChild(banner, "BannerHolder", kFullScreen, {0, kBannerHolderY, 0});
  holder->transform()->setLocalScale({kBannerHolderScale, kBannerHolderScale, 1});
  const float inHolder = 1 / kBannerHolderScale;
  engine::Image* glow = uiImage(holder, "crushGlowImg", "circle", {640 * inHolder / 130, 240 * inHolder / 130},
                                {BoomEffect::kHoverX, BoomEffect::kHoverY, 0});
  glow->color = {1, 0.85f, 0.3f, 0};
  glow->raycastTarget = false;
  glow->transform()->setLocalScale({0, 0, 1});
  boom->crushGlowImg = glow->gameObject();
  boom->GlowImg = glow;
  engine::Image* plate = uiImage(holder, "crushEffect", "goal_popup", {560, 180}, {0, kBannerStartY, 0});
  plate->transform()->setLocalScale({inHolder, inHolder, 1});
  plate->raycastTarget = false;
  boom->CrushBG = plate;
  boom->crushEffect = plate->gameObject();
  boom->Title.push_back(uiLabel(plate->gameObject(), "Title", localText("levelcomplete", "Level Complete!"), {}, 52)
                            ->gameObject());
  // Stars around the hovering banner, in screen units.
  const engine::Vector3 hover{0, kBannerHolderY + BoomEffect::kHoverY * kBannerHolderScale, 0};
  const engine::Vector3 around[] = {{-250, 130, 0}, {250, 130, 0}, {-200, -140, 0}, {200, -140, 0}};
  for (size_t i = 0; i < std::size(around); ++i) {
    engine::Image* star = uiImage(banner, "Particle" + std::to_string(i), "star", {56, 56}, hover + around[i]);
    star->raycastTarget = false;
    star->gameObject()->setActive(false);
    boom->LevelCompleteParticles.push_back(star->gameObject());
  }
  engine::Image* sparkle = uiImage(banner, "crushParticleEffect", "star", {72, 72}, hover + engine::Vector3{0, 150, 0});
  sparkle->raycastTarget = false;
  sparkle->gameObject()->setActive(false);
  boom->crushParticleEffect = sparkle->gameObject();
  boom->particleCam = child(root, "particleCam");
  boom->particleCam->setActive(false);
  makeBalloons(boom->particleCam.get());
}

// A result page: its dark backdrop, a panel (drawn at 0.8 of its size) with the title and the level line,
// the character beside it, the friends' strip under it, and the map and replay buttons; hidden until its
// result.
template <class Page>
Page* makeResultPage(GameObject* parent, const std::string& name, const std::string& title) {
  engine::Image* tint = uiImage(parent, name, "dark_tint", kFullScreen);
  GameObject* root = tint->gameObject();
  auto* page = root->addComponent<Page>();
  page->localTint = tint;
  GameObject* panel = uiImage(root, "Panel", "panel", {700, 760})->gameObject();
  panel->getComponent<engine::Image>()->raycastTarget = false;
  panel->transform()->setLocalScale({ResultPage::kPanelScale, ResultPage::kPanelScale, 1});
  page->panel = panel;
  page->title = uiLabel(panel, "Title", title, {0, 300, 0}, 60);
  page->LevelNo = uiLabel(panel, "LevelNo", "", {0, 230, 0}, 40);
  page->mapButton = uiButton(panel, "MapButton", localText("map", "Map"), {-150, -290, 0});
  page->replayButton = uiButton(panel, "ReplayButton", localText("replay", "Replay"), {150, -290, 0});
  page->Buttons = {page->mapButton->gameObject(), page->replayButton->gameObject()};
  engine::Image* character = uiImage(root, "Character", "ingame_char", {150, 150}, {-230, 400, 0});
  character->raycastTarget = false;
  page->character = character->gameObject();
  engine::Image* strip = uiImage(root, "FBStrip", "map_friends_strip", {620, 130}, {0, -400, 0});
  strip->raycastTarget = false;
  uiLabel(strip->gameObject(), "Label", localText("friends", "Friends"), {}, 30);
  page->FBStrip = strip->gameObject();
  addFriendsBoard(strip->gameObject());
  root->setActive(false);
  return page;
}

// The stars of the level-complete page light one after the other: an effect shrinks onto each, a burst
// flashes where it lit.
void addStars(LevelComplete& page, GameObject* panel) {
  const engine::Vector3 at[] = {{-170, 110, 0}, {0, 140, 0}, {170, 110, 0}};
  for (size_t i = 0; i < std::size(at); ++i) {
    engine::Image* star = uiImage(panel, "Star" + std::to_string(i + 1), "star_slot", {130, 130}, at[i]);
    star->raycastTarget = false;
    page.Stars.push_back(star);
    page.starPositions[i] = star->transform()->position();
  }
  page.StarsSprites = {"star_full"};
  engine::Image* effect = uiImage(panel, "StarEffect", "star_glow", {50, 50});
  effect->raycastTarget = false;
  effect->gameObject()->setActive(false);
  page.StarEffect = effect->gameObject();
  engine::Image* burst = uiImage(panel, "StarParticle", "fx_star_spark", {190, 190});
  burst->raycastTarget = false;
  burst->gameObject()->setActive(false);
  page.StarParticle = burst->gameObject();
}

LevelComplete* makeLevelComplete(GameObject* root) {
  auto* page = makeResultPage<LevelComplete>(root, "LevelComplete", localText("levelcomplete", "Level Complete!"));
  GameObject* panel = page->panel.get();
  addStars(*page, panel);
  uiLabel(panel, "ScoreLabel", localText("score", "Score"), {0, 0, 0}, 32);
  page->Score = uiLabel(panel, "Score", "0", {0, -50, 0}, 52);
  GameObject* best = uiChild(panel, "BestScoreParent", {520, 60}, {0, -150, 0});
  uiLabel(best, "BestLabel", localText("best", "Best"), {-90, 0, 0}, 30);
  page->BestScore = uiLabel(best, "BestScore", "", {70, 0, 0}, 34);
  page->BestScoreParent = best;
  engine::Image* gift = uiImage(panel, "ChallengeGiftBox", "gift", {100, 100}, {0, -160, 0});
  gift->raycastTarget = false;
  // Beside the box, clear of the star bar under it.
  uiLabel(gift->gameObject(), "Coins", "50", {90, 0, 0}, 32);
  gift->gameObject()->setActive(false);
  page->ChallengeGiftBox = gift->gameObject();
  page->MenuSound = "MenuBG";
  makeStarBar(panel, {0, -218, 0});
  return page;
}

LevelFail* makeLevelFail(GameObject* root) {
  auto* page = makeResultPage<LevelFail>(root, "LevelFail", localText("levelfailed", "Level Failed"));
  GameObject* panel = page->panel.get();
  uiLabel(panel, "ScoreLabel", localText("score", "Score"), {0, 120, 0}, 32);
  page->Score = uiLabel(panel, "Score", "0", {0, 60, 0}, 52);
  // A row of the five lives under the score.
  for (int i = 0; i < 5; ++i) {
    engine::Image* life = uiImage(panel, "Life" + std::to_string(i + 1), "heart", {80, 80},
                                  {-200 + 100 * static_cast<float>(i), -80, 0});
    life->raycastTarget = false;
    page->Lives.push_back(life);
  }
  return page;
}

// The newer pages, each made the first time the switcher needs it (lateParts makes it inside a build, so
// that none of a page's parts wakes before all are on): the result pages stay hidden until shown, the
// friend-beaten page hides itself as it wakes. A page goes where it would stand had the scene made them all:
// the level-complete page right after the backdrop, the level-fail page after it.
void leaveNewerPages(GameObject* root) {
  lateParts::leave<LevelComplete>(root, [](GameObject* owner) {
    auto* pages = owner->getComponent<PopUpNavigator>();
    LevelComplete* page = makeLevelComplete(owner);
    makeResultCharacters(page, nullptr);
    if (GameObject* dark = pages->blackbg.get())
      page->transform()->setSiblingIndex(dark->transform()->getSiblingIndex() + 1);
    pages->setLevelCompletePage(page->gameObject());
  });
  lateParts::leave<LevelFail>(root, [](GameObject* owner) {
    LevelFail* page = makeLevelFail(owner);
    makeResultCharacters(nullptr, page);
    owner->getComponent<PopUpNavigator>()->setLevelFailPage(page->gameObject());
  });
  lateParts::leave<LcFBShare>(root, [](GameObject*) { addFriendBeatenPage(kResultOrder + 1); });
}

// The switcher; the pages of a level reached from the older map are made with it, the newer ones when
// first needed.
void makePopUpNavigator() {
  auto* root = GameObject::create("PopUpNavigator");
  root->addComponent<engine::Canvas>()->sortingOrder = kResultOrder;
  engine::Image* dark = uiImage(root, "blackbg", "dark_tint", kFullScreen);
  dark->gameObject()->setActive(false);
  auto* pages = root->addComponent<PopUpNavigator>();
  pages->blackbg = dark->gameObject();
  if (MapGeneration::older) {
    makeOlderResultPages(*pages);
    return;
  }
  leaveNewerPages(root);
}

}  // namespace

void makeEndOfLevelObjects(GameObject* board) {
  auto* goals = board ? board->getComponent<WinningConditions>() : nullptr;
  if (!goals) return;
  registerConversionEffect(goals->splPieceConvertObj);
  makeDimmingLayer(board, *goals);
  makeBannerTint(*goals);
  makeBanner();
  makePopUpNavigator();
  // The older pages open the friend-beaten page on their own, so it waits made in their scenes.
  if (MapGeneration::older) addFriendBeatenPage(kResultOrder + 1);
}

}  // namespace scenes
