#include "scenes/StartScenes.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenEngine.h"
#include "scenes/SceneObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/inhouse/AsyncLoader.h"
#include "scenes/Scenes.h"
#include "services/inhouse/GameConfigs2015.h"
#include "services/inhouse/ImageLoader.h"
#include "services/inhouse/PloverSdkManager.h"
#include "services/inhouse/PushNotificator.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/BackButton.h"
#include "shell/CorvaneLogoAnim.h"
#include "shell/services/FadeImage.h"
#include "shell/services/ListenerClass.h"
#include "shell/Loading.h"
#include "shell/UpdatePopup.h"
#include "shell/Wait.h"
#include "shell/services/languageSetup.h"
#include "shell/loadRotater.h"
#include "social/GSConfig.h"
#include "social/InitializeParseUser.h"
#include "social/PlayFabInit.h"

using engine::GameObject;

namespace scenes {
namespace {

// The game's name where players see it (invites) and its ads' id with the ad services.
const std::string kGameName = "Mellowmere";
const std::string kAdsId = "mellowmere-1";

// Drawn over every canvas of the scenes.
constexpr int kSpinnerOrder = 500;

// The start scenes are drawn in world units: the design screen (720 x 1280) is 7.2 x 12.8 units.
constexpr float kHalfHeight = 6.4f;
// The walk of the splash character, in seconds; its last frame raises MoonWalkEnded.
constexpr float kWalkSeconds = 2.4f;

void makeCamera(engine::Color background) {
  auto* g = GameObject::create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->setPosition({0, 0, -10});
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = kHalfHeight;
  cam->backgroundColor = background;
}

engine::SpriteRenderer* sprite(GameObject* parent, const std::string& name, const std::string& spriteName,
                               engine::Vector2 size, engine::Vector3 at, int order = 0) {
  auto* r = child(parent, name, at)->addComponent<engine::SpriteRenderer>();
  r->sprite = spriteName;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

std::shared_ptr<engine::AnimatorController> walkController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->addInt("BrambleCount", 1);
  engine::AnimatorState walk{"MoonWalk", kWalkSeconds, false, "Idle"};
  walk.events.push_back({kWalkSeconds, "MoonWalkEnded", {}});
  c->addState(walk);
  c->addState({"Idle", 1, true});
  return c;
}

// The loading spinner over every scene, low in the middle; it keeps its object across scene loads.
GameObject* makeSpinner() {
  GameObject* root = GameObject::create("AsyncLoader");
  root->addComponent<engine::Canvas>()->sortingOrder = kSpinnerOrder;
  engine::Image* wheel = uiImage(root, "Wheel", "loading_wheel", {90, 90}, {0, -520, 0});
  wheel->raycastTarget = false;
  root->addComponent<AsyncLoader>()->wheel = wheel->gameObject();
  return root;
}

}  // namespace

void ensureServices() {
  languageSetup::ensure();
  BackButton::Instance();
  ListenerClass::ensure();
  FadeImage::ensure();
  PlayFabInit::ensure();
  InitializeParseUser::ensure();
}

void buildGameConfigScene() {
  makeCamera({0, 0, 0, 1});
  ensureServices();
  // The run's first loading screen leads to the menu; later ones lead to the level map.
  Loading::LoadScene = MapGeneration::older ? "Menu" : Wait::NextScene;
  // Made once a run: this scene is entered again only to restart with another level document.
  if (!gameConfigs::mee) {
    // The maker's library lives on one persistent object: the configuration and the library start-up
    // object, which answer the configuration's page messages and follow the game-services sign-in.
    GameObject* library = GameObject::create("GameConfigs2015");
    auto* config = library->addComponent<gameConfigs>();
    library->addComponent<GameConfigs2015>();
    config->testingBuild = false;
    config->menuLevelName = "Splash";
    config->menuLevelLoadTime = 0;
    config->gameName = kGameName;
    config->gameXML_ID = 1;
    config->adMobID = kAdsId;
    config->videoAdGameID = kAdsId;
    // The play counters are read here, before any board counts.
    library->addComponent<GSConfig>();
    // The publisher SDK's side of the game: it keeps its object across scene loads, and the SDK's answers
    // come to that object by name.
    auto* sdk = GameObject::create("PloverSdkManager")->addComponent<PloverSdkManager>();
    sdk->adGameID = kAdsId;
    sdk->splashAdPosID = "1001";
    sdk->bannerAdPosID = "1002";
    sdk->rewardAdPosID = "1003";
    sdk->interstitialAdPosID = "1004";
    sdk->fullVedioAdPosID = "1005";
    // The push client is started once a run; its handler stays for the whole run.
    GameObject::create("PushNotificator")->addComponent<PushNotificator>();
    // The library's own object hears the page actions' interstitial message.
    library->addComponent<CBMessages>();
    config->AsyncLoaderObj = makeSpinner();
    // The first scene's loading screen: the configuration's menu-ad step and the splash's load go through it.
    auto* loader = GameObject::create("ImageLoader")->addComponent<ImageLoader>();
    loader->menuLevelName = config->menuLevelName;
    loader->menuLevelLoadTime = 0;
  }
}

void buildSplashScene() {
  makeCamera({0.96f, 0.94f, 0.88f, 1});
  ensureServices();
  sprite(nullptr, "Background", "splash_bg", {7.2f, 12.8f}, {0, 0, 5}, -10);
  GameObject* splash = child(nullptr, "Splash");
  GameObject* character = sprite(splash, "Character", "splash_char", {2, 2}, {-4.5f, 1, 0}, 2)->gameObject();
  // The walk itself: the character crosses to the middle while the animator plays its walk.
  engine::TweenEngine::moveX(character, 0, kWalkSeconds).setEase(engine::Ease::OutQuad);
  GameObject* shadow = sprite(splash, "Shadow", "splash_shadow", {2.2f, 0.5f}, {-4.5f, -0.2f, 0}, 1)->gameObject();
  GameObject* box = sprite(splash, "CorvaneBox", "logo_box", {5, 1.6f}, {0, 8, 0}, 3)->gameObject();
  auto* animator = splash->addComponent<engine::Animator>();
  animator->setController(walkController());
  auto* logo = splash->addComponent<CorvaneLogoAnim>();
  logo->CorvaneBox = box;
  logo->Shadow = shadow;
}

void buildLoadingScene() {
  makeCamera({0.16f, 0.07f, 0.28f, 1});
  ensureServices();
  sprite(nullptr, "Background", "loading_bg", {7.2f, 12.8f}, {0, 0, 5}, -10);
  GameObject* root = child(nullptr, "Loading");
  sprite(root, "Emblem", "loading_emblem", {3, 3}, {0, 2.5f, 0}, 1);
  auto* loading = root->addComponent<Loading>();
  loading->minimumSeconds = 2.5f;
  // The tips in the player's language.
  const languageSetup* lang = languageSetup::langObj.get();
  for (size_t i = 0; lang && i < loading->Loadtext.size(); ++i)
    loading->Loadtext[i] = lang->getNsetText("tip" + std::to_string(i + 1));
  loading->Loadingtxt = worldText(root, "Tip", "", {0, -1.2f, 0}, 34);
  // The bar grows from its left end: the scaled object is a pivot at that end.
  sprite(root, "BarFrame", "loading_bar_bg", {5.2f, 0.5f}, {0, -3, 0}, 1);
  GameObject* pivot = child(root, "LoadingBar", {-2.5f, -3, 0});
  sprite(pivot, "Fill", "loading_bar", {5, 0.3f}, {2.5f, 0, 0}, 2);
  loading->LoadingBar = pivot;
  loading->ProgressStatus = worldText(root, "Percent", "0%", {0, -3.8f, 0}, 30);
  GameObject* wheel = sprite(root, "Wheel", "loading_wheel", {0.9f, 0.9f}, {0, -5.2f, 0}, 3)->gameObject();
  auto* rotater = wheel->addComponent<loadRotater>();
  rotater->bg = sprite(root, "WheelBg", "loading_wheel_bg", {1.3f, 1.3f}, {0, -5.2f, 0}, 2)->gameObject();
  rotater->loadingTxt = worldText(root, "LoadingText", "", {0, -4.4f, 0}, 26);
  if (lang) rotater->word = lang->getNsetText("loading");
}

}  // namespace scenes
