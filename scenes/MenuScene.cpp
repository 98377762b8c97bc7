#include "scenes/MenuScene.h"

#include <string>

#include "effects/ButtonAnims.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/Characters.h"
#include "scenes/SceneObjects.h"
#include "scenes/OlderSounds.h"
#include "scenes/SceneryPlaces.h"
#include "scenes/StartScenes.h"
#include "services/inhouse/gameConfigs.h"
#include "shell/services/setLanguageImg.h"
#include "shell/ExitPage.h"
#include "shell/MainCharacter.h"
#include "shell/Menu.h"
#include "shell/services/UIResolutionSet.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

constexpr float kHalfHeight = 6.4f;
// The exit page keeps its own place, off every scene, seen by its own camera.
constexpr Vector3 kExitAt{1000, 0, 0};

GameObject* makeCamera(const std::string& name, Vector3 at, float depth, engine::Color background) {
  GameObject* g = GameObject::create(name);
  g->tag = "MainCamera";
  g->transform()->setPosition(at);
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = kHalfHeight;
  cam->depth = depth;
  cam->backgroundColor = background;
  return g;
}

// The older exit question, made once a run: it outlives its scene. Its camera is made before any scene's
// own, so while the question shows, taps go to its buttons.
ExitPage* ensureExitPage() {
  if (ExitPage* page = ExitPage::Obj.get()) return page;
  GameObject* root = GameObject::create("ExitPage");
  auto* page = root->addComponent<ExitPage>();
  GameObject* cam = makeCamera("Exitcam", {kExitAt.x, kExitAt.y, -10}, 10, {0.16f, 0.12f, 0.2f, 1});
  cam->transform()->setParent(root->transform(), true);
  page->Exitcam = cam->getComponent<engine::Camera>();
  GameObject* bg = worldSprite(root, "newExitBG", "exit_panel", {6, 4.4f}, kExitAt, 80)->gameObject();
  page->newExitBG = bg;
  page->ExitImg = worldSprite(bg, "ExitImg", "menu_candy", {1.2f, 1.2f}, {0, 2.6f, -0.01f}, 81)->gameObject();
  worldText(bg, "Question", localText("exitq", "Leaving so soon?"), {0, 0.8f, -0.01f}, 44, 81);
  namedButton(bg, "ExtiYes", "exit_quit", {2, 0.9f}, {-1.3f, -1, -0.02f}, 81, localText("quit", "Quit"));
  namedButton(bg, "ExitNo", "exit_feedback", {2, 0.9f}, {1.3f, -1, -0.02f}, 81, localText("no", "No"));
  return page;
}

// The character: parts that each keep their own idle loop.
GameObject* makeCharacter() {
  GameObject* root = child(nullptr, "CharAnimation", {-6, -3.8f, -1});
  root->addComponent<MainCharacter>();
  GameObject* figure = child(root, "Figure", {});
  const struct {
    const char* name;
    const char* sprite;
    engine::Vector2 size;
    Vector3 at;
    AnimType kind;
    float time, amount;
  } parts[] = {{"Body", "menu_candy", {1.6f, 1.6f}, {}, AnimType::ZOOMINOUT, 0.5f, 0.08f},
               {"Head", "piece_3", {0.9f, 0.9f}, {0, 1.1f, -0.01f}, AnimType::ROTATE, 0.6f, 12},
               {"HandL", "piece_6", {0.5f, 0.5f}, {-0.9f, 0.2f, -0.01f}, AnimType::UPDOWN, 0.4f, 0.15f},
               {"HandR", "piece_6", {0.5f, 0.5f}, {0.9f, 0.2f, -0.01f}, AnimType::UPDOWN, 0.4f, -0.15f}};
  for (const auto& p : parts) {
    GameObject* g = worldSprite(figure, p.name, p.sprite, p.size, p.at, 12)->gameObject();
    auto* a = g->addComponent<ButtonAnims>();
    a->TargetAnim = p.kind;
    a->TargetTime = p.time;
    a->Amount = p.amount;
    a->RotateEulerAngles = true;
  }
  // It jumps once it has come in (its slide ends 4.6 s after the menu opens).
  makeOlderMenuCharacter(root, figure, 4.8f);
  return root;
}

void makeGameServices(Menu& menu) {
  GameObject* group = child(nullptr, "GplusParent", {-2.3f, -5.6f, -1});
  menu.Gsignin = namedButton(group, "G_signin", "menu_signin", {1.4f, 1}, {}, 20, "Sign in");
  menu.Gsignout = namedButton(group, "G_signout", "menu_signin", {1.4f, 1}, {}, 20, "Sign out");
  menu.GplusParent = group;
  menu.Ach = namedButton(nullptr, "ACH BT", "menu_achievements", {1, 1}, {0.6f, -5.6f, -1}, 20);
  menu.LB = namedButton(nullptr, "Leader Button", "menu_leaderboard", {1, 1}, {2.3f, -5.6f, -1}, 20);
  squashOnPress(menu.Ach.get());
  squashOnPress(menu.LB.get());
}

}  // namespace

void buildMenuScene() {
  ExitPage* exit = ensureExitPage();
  GameObject* cam = makeCamera("Main Camera", {0, 0, -20}, 0, {0.5f, 0.83f, 0.97f, 1});
  ensureServices();
  // The older screens play their clicks and the mascot's steps through their own player; the menu's music
  // is the sound service's.
  addOlderSoundPlayer("MenuBG", false);
  cam->addComponent<UIResolutionSet>()->UICamera = cam->getComponent<engine::Camera>();
  // The back key's exit toggle reaches the older exit page here.
  if (gameConfigs::mee) gameConfigs::newExitObjectU5 = exit->gameObject();

  GameObject* root = child(nullptr, "Menu", {0, 0, 0});
  auto* menu = root->addComponent<Menu>();
  worldSprite(root, "Sky", "menu_sky", {9, 14}, {0, 0, 5}, -10);
  worldSprite(root, "Hill", "menu_hill", {10, 5}, {0, -5.4f, 4}, -8);
  menu->Cloud1 = worldSprite(nullptr, "Cloud1", "menu_cloud", {3.2f, 1.4f}, {-1.6f, 3, 1}, -6)->gameObject();
  menu->Cloud2 = worldSprite(nullptr, "Cloud2", "menu_cloud", {3.6f, 1.6f}, {1.6f, -1, 1}, -6)->gameObject();
  menu->fanL = worldSprite(nullptr, "fanL", "piece_3", {1, 1}, {-2.9f, 5.4f, 0}, -5)->gameObject();
  menu->fanR = worldSprite(nullptr, "fanR", "piece_3", {1, 1}, {2.9f, 5.4f, 0}, -5)->gameObject();

  GameObject* title = child(nullptr, "Tittle", {0, 3.4f, -0.5f});
  title->addComponent<engine::Animator>();
  menu->Tittle = title;
  // The older menu's title is the game's whole name (the newer menu spells the first part letter by letter).
  GameObject* word = worldSprite(title, "TittleAnimation", "older_title_word", {6.4f, 1.6f}, {}, 10)->gameObject();
  word->transform()->setLocalScale({0, 0, 0});
  word->addComponent<engine::Animator>()->setEnabled(false);
  // The title's word is a picture of the player's language.
  word->addComponent<setLanguageImg>()->imgName = "older_title_word";
  menu->TittleAnimation = word;

  menu->Play = namedButton(nullptr, "Menu_Play", "menu_play", {2.8f, 1.2f}, {-0.0233f, -9, -0.96f}, 20,
                           localText("play", "Play"));
  menu->FbShare = namedButton(nullptr, "FbShare", "map_friends_button", {2.2f, 0.8f}, {-0.042f, -10, -1.16f}, 20,
                              localText("connect", "Connect"));
  menu->CharAnimation = makeCharacter();
  menu->PaperParticle = worldSprite(nullptr, "PaperParticle", "map_unlock_effect", {2.4f, 2.4f}, {-2.2f, -3, -0.8f}, 11)
                            ->gameObject();
  addOlderMenuScenery(root, menu->PaperParticle.get());
  GameObject* unlimited = worldSprite(nullptr, "UnlimitedPopup", "panel", {5.6f, 4}, {0, 0, -3}, 40)->gameObject();
  worldText(unlimited, "Text", localText("unlimited", "Unlimited lives!"), {0, 0.6f, -0.01f}, 40, 41);
  namedButton(unlimited, "Unlimited_close", "close_button", {0.8f, 0.8f}, {2.5f, 1.7f, -0.02f}, 42);
  unlimited->setActive(false);
  menu->UnlimitedPopup = unlimited;
  makeGameServices(*menu);
  GameObject* tint = worldSprite(nullptr, "Tint", "dark_tint", {9, 14}, {0, 0, -5}, 90)->gameObject();
  menu->Tint = tint;
}

}  // namespace scenes
