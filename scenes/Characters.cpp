#include "scenes/Characters.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "effects/AnimationEvents.h"
#include "effects/BoyAnimController.h"
#include "effects/CharacterAnimators.h"
#include "effects/FeedAnimController.h"
#include "effects/GirlAnimController.h"
#include "effects/PetAnimation.h"
#include "effects/RewardReveals.h"
#include "effects/Scenery.h"
#include "effects/Tweens.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "level_screens/ResultPage.h"
#include "scenes/SceneObjects.h"

using engine::AnimationEvent;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::GameObject;
using engine::TweenEngine;
using engine::Vector3;

namespace scenes {
namespace {

// Every clip's picture gives a small squash as the clip begins, so each change of clip shows.
constexpr const char* kPulse = "Pulse";
// Clip-end events fire just before a clip's last frame, where the engine ends a one-shot.
constexpr float kEndLead = 0.02f;

using Controller = std::shared_ptr<AnimatorController>;

// A clip that squashes its picture as it begins, calls `atStart` with it and `atEnd` on its last frame.
AnimatorState clip(const std::string& name, float seconds, const std::string& atEnd, const std::string& next,
                   const std::string& atStart = "", bool loop = false) {
  AnimatorState s{.name = name, .duration = seconds, .loop = loop, .next = next};
  s.events.push_back({0, kPulse, {}});
  if (!atStart.empty()) s.events.push_back({0, atStart, {}});
  if (!atEnd.empty()) s.events.push_back({seconds - kEndLead, atEnd, {}});
  return s;
}

AnimatorState still(const std::string& name) { return {.name = name, .duration = 1, .loop = true}; }

AnimatorTransition whenInt(const std::string& from, const std::string& to, const std::string& parameter, int value) {
  return {.from = from, .to = to, .conditions = {AnimatorCondition::equals(parameter, static_cast<float>(value))}};
}

// The squash the clips call, and the animator with the character's controller.
void animate(GameObject* g, const Controller& controller) {
  auto* pulse = g->addComponent<Tweens>();
  pulse->ScaleEffectType = EffectType::JELLYEFFECT;
  pulse->TotalTime = 0.12f;
  pulse->ChangeAmount = 0.12f;
  g->addComponent<engine::Animator>(controller);
}

GameObject* layeredSprite(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                          Vector3 at, int order, const std::string& layer = "Default") {
  engine::SpriteRenderer* r = worldSprite(parent, name, sprite, size, at, order);
  r->sortingLayerName = layer;
  return r->gameObject();
}

engine::Image* picture(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                       Vector3 at = {}) {
  engine::Image* image = uiImage(parent, name, sprite, size, at);
  image->raycastTarget = false;
  return image;
}

// ---- the menu boy: "AnimCount" 2 is his jump; each jump ends with a hop ----
Controller menuBoyClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("AnimCount", 0);
  c->addState(still("Stand"));
  c->addState(clip("Jump", 1.6f, "Finished", "Stand"));
  c->addTransition(whenInt("Stand", "Jump", "AnimCount", 2));
  return c;
}

// ---- the level-map character: "animState" 2 happy, 0 idle ----
Controller mapCharacterClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("animState", 0);
  c->addState(still("Idle"));
  c->addState(clip("Happy", 1.5f, "Finished", "Idle"));
  c->addTransition(whenInt("Idle", "Happy", "animState", 2));
  return c;
}

// ---- the mascot: an idle that picks the next clip at each pass, and the clips that bring it back ----
Controller mascotClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("BrambleCount", 0);
  AnimatorState idle{.name = "Idle", .duration = 6, .loop = true};
  idle.events.push_back({6 - kEndLead, "RandomAnim", {}});
  c->addState(idle);
  const struct {
    const char* name;
    int value;
    float seconds;
    const char* end;
  } clips[] = {{"Clap", 1, 1.2f, "ClapEnded"},         {"Watch", 2, 1.6f, "WatchEnded"},
               {"HintAnim", 4, 1.2f, "HintAnimEnded"}, {"JumpAndClap", 6, 1.4f, "JumpAndClapEnded"},
               {"MoonWalk", 7, 2, "MoonWalkEnded"},    {"Hello", 8, 1.2f, "HelloEnded"}};
  for (const auto& k : clips) {
    c->addState(clip(k.name, k.seconds, k.end, "Idle"));
    c->addTransition(whenInt("Idle", k.name, "BrambleCount", k.value));
  }
  return c;
}

// ---- the level's girl: one state a value of "AnimCount"; each clip ends by asking for an idle loop ----
Controller girlClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("AnimCount", 0);
  const struct {
    const char* name;
    GirlStates state;
    float seconds;
  } states[] = {{"IdleNorm", GirlStates::IdleNorm, 0},   {"IdleTwo", GirlStates::IdleTwo, 0},
                {"Happy", GirlStates::Happy, 1.5f},     {"Cheerup", GirlStates::Cheerup, 1.5f},
                {"Sad", GirlStates::Sad, 1.5f},         {"Win", GirlStates::Win, 2},
                {"WrongMove", GirlStates::WrongMove, 1.2f}, {"IdleHelp", GirlStates::IdleHelp, 1.5f},
                {"Hint", GirlStates::Hint, 1.2f}};
  for (const auto& k : states) {
    // The idle loops run until a new state is asked for; the others end with the event that picks one.
    c->addState(k.seconds > 0 ? clip(k.name, k.seconds, "Finished", "IdleNorm") : still(k.name));
    c->addTransition({.to = k.name, .conditions = {AnimatorCondition::equals("AnimCount", static_cast<float>(k.state))}});
  }
  return c;
}

// ---- the fox: one clip a "fox_anim" value ----
Controller foxClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("fox_anim", 0);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Fox" + std::to_string(i);
    c->addState(clip(name, 1, "", "", "", true));
    c->addTransition(whenInt("", name, "fox_anim", i));
  }
  return c;
}

// ---- the rescue character: idle, a hit and a sad clip that end in idle, and the dead clip that stays ----
Controller feedClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("animState", 0);
  c->addState(still("Idle"));
  c->addState(clip("Hit", 0.6f, "Finished", "Idle"));
  c->addState(clip("Sad", 1, "Finished", "Idle"));
  c->addState(clip("Dead", 1, "", ""));
  c->addTransition(whenInt("Idle", "Hit", "animState", 1));
  c->addTransition(whenInt("Idle", "Sad", "animState", 2));
  c->addTransition(whenInt("", "Dead", "animState", 3));
  return c;
}

// ---- a pet: one clip that hands the turn on as it ends ----
Controller petClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addState(clip("Play", 2, "AnimDone", "", "", true));
  return c;
}

// ---- the level-complete character: it shows as idle, then is happy ----
Controller completeCharacterClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("animState", 0);
  c->addState(clip("Appear", 0.2f, "", "Idle", "showIdle"));
  c->addState(still("Idle"));
  c->addState(clip("Happy", 1.2f, "", "", "", true));
  c->addTransition(whenInt("Idle", "Happy", "animState", 4));
  return c;
}

// ---- the boy of the fail page: "AnimCount" 0 and 1 his idles, 5 sad; the page asks for sad ----
Controller failBoyClips() {
  auto c = std::make_shared<AnimatorController>();
  c->addInt("AnimCount", 0);
  c->addState(clip("Idle", 2, "Finished", "Idle"));
  c->addState(clip("IdleListening", 1.6f, "Finished", "Idle"));
  // He stays sad while the page shows.
  c->addState(clip("Sad", 1.8f, "", "", "", true));
  const std::pair<const char*, BoyStates> states[] = {
      {"Idle", BoyStates::Idle}, {"IdleListening", BoyStates::IdleListening}, {"Sad", BoyStates::Sad}};
  for (auto [name, value] : states) c->addTransition(whenInt("", name, "AnimCount", static_cast<int>(value)));
  return c;
}

// A jump as a clip plays it: up and back down onto where the figure stands, landing `kLandAt` into the clip.
class ClipHop : public engine::Component {
 public:
  static constexpr float kHeight = 0.7f;
  static constexpr float kLandAt = 0.6f;
  ClipHop() { expose("Hop", &ClipHop::Hop); }
  void awake() override { restY_ = transform()->localPosition().y; }
  void Hop() {
    GameObject* g = gameObject();
    TweenEngine::moveLocalY(g, restY_ + kHeight, kLandAt / 2).setEase(engine::Ease::OutQuad);
    TweenEngine::moveLocalY(g, restY_, kLandAt / 2).setDelay(kLandAt / 2).setEase(engine::Ease::InQuad);
  }

 private:
  float restY_ = 0;
};

// ---- the older screens' character: six clips asked for by booleans; `firstClip` once it has come in ----
Controller olderCharacterClips(float firstAt, const char* firstClip) {
  auto c = std::make_shared<AnimatorController>();
  const struct {
    const char* flag;
    const char* state;
    float seconds;
    const char* begin;
    const char* end;
  } clips[] = {{"IdleAnim", "Idle", 2, "IdleClipStart", "IdleClipEnd"},
               {"IdleWatchAnim", "IdleWatch", 1.6f, "IdleWatchClipStart", "IdleWatchClipEnd"},
               {"SadAnim", "Sad", 1.8f, "SadClipStart", "SadClipEnd"},
               {"JumpAnim", "Jump", 1, "JumpClipStart", "JumpClipEnd"},
               {"RotationAnim", "Rotation", 1.2f, "RotateClipStart", "RotateClipEnd"},
               {"HappyAnim", "Happy", 1.4f, "HappyClipStart", "HappyClipEnd"}};
  for (const auto& k : clips) c->addBool(k.flag);
  AnimatorState wait{.name = "Appear", .duration = firstAt + 0.1f, .next = "Rest"};
  wait.events.push_back({firstAt, firstClip, {}});
  c->addState(wait);
  // Between clips it rests until the next request.
  c->addState(still("Rest"));
  for (const auto& k : clips) {
    AnimatorState s = clip(k.state, k.seconds, k.end, "Rest", k.begin);
    if (std::string(k.state) == "Jump") s.events.insert(s.events.begin(), {0, "Hop", {}});
    c->addState(s);
    c->addTransition({.from = "", .to = k.state, .conditions = {AnimatorCondition::isTrue(k.flag)}});
  }
  return c;
}

void registerBalloonTemplates() {
  engine::Engine& e = engine::Engine::current();
  const std::pair<const char*, const char*> balloons[] = {{"TeddyBalloon", "balloon_teddy"},
                                                          {"TeddyBalloonFirst", "balloon_teddy_first"}};
  for (auto [name, sprite] : balloons) {
    if (e.hasTemplate(name)) continue;
    e.registerTemplate(name, [sprite] {
      // Touches pay only on objects whose name says "teddy".
      GameObject* g = GameObject::create("teddy");
      auto* r = g->addComponent<engine::SpriteRenderer>();
      r->sprite = sprite;
      r->size = {4, 4};
      r->sortingLayerName = WinningConditions::kHudSortingLayer;
      r->sortingOrder = 45;
      g->addComponent<engine::BoxCollider2D>()->size = {4, 4};
      g->addComponent<lvlCompleteBalloonAnim>();
      g->addComponent<teddyTouchEvent>();
      return g;
    });
  }
  if (e.hasTemplate("BalloonCoin")) return;
  e.registerTemplate("BalloonCoin", [] {
    // It is made turned 270 degrees about x; its face is turned back to the camera.
    GameObject* g = GameObject::create("BalloonCoin");
    GameObject* face = child(g, "Face");
    face->transform()->setLocalEulerAngles({90, 0, 0});
    // The coin grows, shrinks away, and the "+1" strip opens with sparkles where it was.
    const std::string& layer = WinningConditions::kHudSortingLayer;
    GameObject* sparkles = layeredSprite(face, "Sparkles", "fx_star_spark", {1.6f, 1.6f}, {0, 0, -0.01f}, 46, layer);
    sparkles->setActive(false);
    GameObject* strip = layeredSprite(face, "PlusOne", "goal_strip", {2.6f, 1.2f}, {0, 0, -0.02f}, 47, layer);
    engine::TextMesh* plus = worldText(strip, "Text", "+1", {0, 0, -0.01f}, 48, 48);
    plus->sortingLayerName = layer;
    strip->transform()->setLocalScale({1, 0, 1});
    GameObject* coin = layeredSprite(face, "Coin", "coin", {2, 2}, {}, 46, layer);
    coin->transform()->setLocalScale({1.3f, 1.3f, 1});
    assembleAsleep(coin, [&] {
      auto* show = coin->addComponent<ScaleObject>();
      show->CoinParticles = sparkles;
      show->CoinsShowCase = strip;
    });
    engine::destroy(g, 2.4f);
    return g;
  });
}

}  // namespace

void makeMenuBoy() {
  GameObject* backdrop = GameObject::find("Backdrop");
  // The bar under his feet; it punches as he lands.
  GameObject* bar = layeredSprite(backdrop, "JumpBar", "menu_jumpbar", {1.5f, 0.22f},
                                menuBoyAnimController::kRest + Vector3{0, -0.78f, 0.5f}, -5);
  bar->addComponent<jumpbarAnimation>();
  // He waits above the screen and falls in.
  GameObject* boy = layeredSprite(nullptr, "MenuBoy", "menu_boy", {1.2f, 1.35f},
                                menuBoyAnimController::kRest + Vector3{0, 9, 0}, -4);
  assembleAsleep(boy, [&] {
    animate(boy, madeOnce<menuBoyClips>());
    boy->addComponent<menuBoyAnimController>();
  });
}

void makeOlderMenuCharacter(GameObject* root, GameObject* figure, float arrivesAt) {
  // The bar under its feet rides in with it and punches as it lands.
  GameObject* bar = layeredSprite(root, "JumpBar", "menu_jumpbar", {1.9f, 0.24f},
                                  figure->transform()->localPosition() + Vector3{0, -0.85f, 0.02f}, 11);
  bar->addComponent<jumpbarAnimation>();
  figure->setActive(false);
  figure->addComponent<ClipHop>();
  animate(figure, olderCharacterClips(arrivesAt, "playJumpAnim"));
  figure->addComponent<CharController>();
  figure->setActive(true);
}

void makeMapCharacter(GameObject* mapCanvas) {
  // The root breathes; its figure carries the animator that runs in bursts.
  // Above the settings button, clear of the buttons down the left side.
  GameObject* root = uiChild(mapCanvas, "LevelMapCharacter", {90, 115}, {285, -300, 0});
  assembleAsleep(root, [&] {
    GameObject* figure = picture(root, "Figure", "map_char", {85, 110})->gameObject();
    animate(figure, madeOnce<mapCharacterClips>());
    figure->addComponent<lvlSelectionCharAnim>();
    root->addComponent<LS_CharAnim>()->Char = figure->getComponent<engine::Animator>();
  });
}

void makeLevelCharacters(GameObject* space, GameManager& gm, WinningConditions& goals) {
  // The mascot, left of the goals across from the level's girl.
  GameObject* mascot = child(space, "MascotHolder", {-14.5f, 13, -5});
  GameObject* bramble = layeredSprite(mascot, "Mascot", "mascot", {4.2f, 4.2f}, {}, 2, WinningConditions::kHudSortingLayer);
  assembleAsleep(bramble, [&] {
    animate(bramble, madeOnce<mascotClips>());
    bramble->addComponent<BramblecharAnim>();
  });

  // Two pets beside the top panels take turns.
  GameObject* pets = child(space, "Pets", {0, 0, -5});
  assembleAsleep(pets, [&] {
    auto* turns = pets->addComponent<PetAnimation>();
    const std::pair<const char*, Vector3> spots[] = {{"pet_0", {-10.5f, 21, 0}}, {"pet_1", {10, 20.5f, 0}}};
    engine::Ref<engine::Animator>* slots[] = {&turns->Pet_One, &turns->Pet_Two};
    for (size_t i = 0; i < 2; ++i) {
      GameObject* pet = layeredSprite(pets, "Pet" + std::to_string(i + 1), spots[i].first, {3, 3}, spots[i].second,
                                      2, WinningConditions::kHudSortingLayer);
      animate(pet, madeOnce<petClips>());
      pet->addComponent<AfterAnimation>();
      *slots[i] = pet->getComponent<engine::Animator>();
    }
  });

  if (GameObject* fox = gm.Fox.get()) {
    animate(fox, madeOnce<foxClips>());
    fox->addComponent<FoxAnimss>();
  }
  if (GameObject* feed = goals.FeedingCharacter.get()) {
    animate(feed, madeOnce<feedClips>());
    feed->addComponent<FeedAnimController>();
  }
}

namespace {

void makeRewardReveal(GameObject* page) {
  // Over the panel's top; it opens once the page is up.
  GameObject* root = uiChild(page, "FrostwickEffect", {300, 300}, {0, 380, 0});
  assembleAsleep(root, [&] {
    auto* reveal = root->addComponent<FrostwickEffect>();
    reveal->Speed = 3;
    GameObject* wheel = picture(root, "EffectWheel", "fx_wheel", {300, 300})->gameObject();
    wheel->setActive(false);
    GameObject* popup = picture(root, "Popup", "reward_popup", {130, 130})->gameObject();
    popup->setActive(false);
    GameObject* sparkle = picture(root, "ParticlesFrostwick", "fx_star_spark", {60, 60}, {0, 90, 0})->gameObject();
    sparkle->setActive(false);
    reveal->EffectWheel = wheel;
    reveal->Popup = popup;
    reveal->ParticlesFrostwick = sparkle;
    const Vector3 out[] = {{-110, 40, 0}, {0, 120, 0}, {110, 40, 0}};
    for (size_t i = 0; i < 3; ++i) {
      GameObject* gem = picture(root, "Gem" + std::to_string(i), "gem_" + std::to_string(i), {50, 50}, out[i])->gameObject();
      gem->setActive(false);
      reveal->Gems.emplace_back(gem);
    }
    // Its clip starts the reveal a moment after the page opens.
    auto clips = std::make_shared<AnimatorController>();
    AnimatorState wait{.name = "Wait", .duration = 1.2f};
    wait.events.push_back({1, "ShowEffect", {}});
    clips->addState(wait);
    root->addComponent<engine::Animator>(clips);
  });
}

}  // namespace

// The pages' own characters (they grow in with the page's buttons) get their clips.
void makeLevelGirl(GameObject* girl, WinningConditions& goals) {
  animate(girl, madeOnce<girlClips>());
  girl->addComponent<GirlAnimController>();
  // The level's character is the girl: she celebrates the win and frowns at a swap that makes nothing.
  goals.isGirlCharacter = true;
}

void makeResultCharacters(ResultPage* completePage, ResultPage* failPage) {
  if (completePage) {
    if (GameObject* g = completePage->character.get()) {
      g->name = "LevelCompleteCharacter";
      animate(g, madeOnce<completeCharacterClips>());
      g->addComponent<lvlCompleteCharAnimController>();
    }
    makeRewardReveal(completePage->gameObject());
  }
  if (failPage) {
    // The page makes its boy sad once its buttons are in.
    if (GameObject* g = failPage->character.get()) {
      g->name = "LevelFailCharacter";
      if (auto* image = g->getComponent<engine::Image>()) image->sprite = "result_char_sad";
      animate(g, madeOnce<failBoyClips>());
      g->addComponent<BoyAnimController>();
    }
  }
}

void makeOlderCompleteCharacter(GameObject* g) {
  if (!g) return;
  // It comes on turning round.
  animate(g, olderCharacterClips(0, "playRotationAnim"));
  g->addComponent<CharController>();
}

void makeBalloons(GameObject* layer) {
  if (!layer) return;
  registerBalloonTemplates();
  // The hint: a strip at the top of the screen with its close button; it leaves the board free to touch.
  GameObject* canvas = GameObject::create("BalloonHintCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = 45;
  GameObject* hint = picture(canvas, "balloonHint", "panel", {640, 150}, {0, 520, 0})->gameObject();
  auto* text = uiChild(hint, "Text", {520, 130}, {-40, 0, 0})->addComponent<engine::Text>();
  text->text = localText("balloonhint", "Touch a teddy balloon: a coin for each!");
  text->fontSize = 32;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  engine::Button* close = uiImage(hint, "Close", "close_button", {70, 70}, {280, 40, 0})->gameObject()
                              ->addComponent<engine::Button>();
  hint->setActive(false);

  // Balloons start in a column at world y -5, 6 apart; the hint comes when the first reaches the root's height:
  // above the board (its room ends 0.55 of the camera's half height over the camera's middle), where the
  // teddy is free to touch.
  engine::Camera* cam = engine::Camera::main();
  const float above = cam ? cam->transform()->position().y + 0.55f * cam->orthographicSize : 20;
  GameObject* root = child(layer, "Balloons", {0, above, 0});
  balloonMovement* balloons = nullptr;
  assembleAsleep(root, [&] {
    balloons = root->addComponent<balloonMovement>();
    balloons->teddyObj2 = "TeddyBalloonFirst";
    balloons->teddyObj = "TeddyBalloon";
    balloons->coinEffect = "BalloonCoin";
    balloons->totalTeddys = 5;
    balloons->distance = 6;
    balloons->balloonHint = hint;
  });
  const engine::Ref<balloonMovement> ref(balloons);
  close->onClick.addListener("balloons", [ref] {
    if (ref) ref->CloseHint();
  });
}

}  // namespace scenes
