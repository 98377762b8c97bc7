/*
 * Builds the main menu's objects and hands the pieces a MainMenu component works with to its
 * fields. buildMainMenuScene sets up the camera, services and world backdrop first, then the
 * canvases for the menu, the exit question and the cover. Some later steps find earlier objects by
 * name, so both the order of the makers and the names matter. Taps on the buttons travel through
 * bind to a method of MainMenu, ExitPopup, ExitPageImage or UpdatePopup.
 */
#include "scenes/MainMenuScene.h"

#include <array>
#include <string>
#include <vector>

#include "effects/ButtonAnims.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Characters.h"
#include "scenes/RewardPopups.h"
#include "scenes/SceneObjects.h"
#include "scenes/SceneryPlaces.h"
#include "scenes/StartScenes.h"
#include "shell/services/AudioClipManager.h"
#include "services/inhouse/ExitPageImage.h"
#include "shell/ExitPopup.h"
#include "shell/MainMenu.h"
#include "shell/ProgressBar.h"
#include "shell/UpdatePopup.h"

using engine::GameObject;

namespace scenes {
namespace {

// The world backdrop, in world units (the design screen is 7.2 x 12.8 units); the camera starts below
// and tilted and comes to rest facing it.
constexpr float kHalfHeight = 6.4f;
// With a half height of 6.4, and the tilt left aside, the view's bottom edge starts at -3 - 6.4 =
// -9.4. The sky is 20 tall around y -2 and so reaches down to -12; a lower start or a stronger
// tilt needs a taller sky.
constexpr engine::Vector3 kCameraStart{0, -3, MainMenu::kCameraZ};
constexpr float kCameraStartTilt = 15;
// Canvas layers: the menu, then its exit question, then the cover over everything.
constexpr int kMenuOrder = 0;
constexpr int kExitOrder = 20;
// The feedback form takes order 25 (kExitOrder + 5), so the cover must stay above that too, or the
// form would show through it.
constexpr int kCoverOrder = 100;
// The title's holder on the canvas, low enough that letters 2 and 3 drop in from above; the letters stand
// in it where they wait before the title closes up (letters 2 and 3 are placed by the menu itself).
constexpr engine::Vector3 kTitleAt{0, -130, 0};
// Scales positions inside the title as well as sizes: a letter at y 188 stands at 188 * 1.7 - 130
// = 189.6 on the canvas, and a letter 28 wide is drawn 47.6 wide.
constexpr float kTitleScale = 1.7f;
constexpr float kLetterSize = 28;
// One place for each letter slot, from left to right, in the holder's unscaled units. The closest
// pair, at x -34.7 and -4.6, is 30.1 apart, just over the letter size of 28, so these places do
// not overlap.
constexpr std::array<engine::Vector3, 6> kLetterWaits = {{{-125, 188, -54},
                                                          {-34.7f, 186, -54},
                                                          {-4.6f, 192.4f, -54},
                                                          {60, 184, -54},
                                                          {100, 190, -54},
                                                          {135, 186, -54}}};
constexpr engine::Vector3 kWordAt{0, 148, 0};
// The exit question waits below the screen.
constexpr float kExitAwayY = -1400;
constexpr float kCoverScale = 1.25f;
// The menu's sound list, by MenuSounds value.
const std::vector<std::string> kMenuSounds = {"MenuBG",      "Button",      "Loading",  "titleLetter1",
                                              "titleLetter2", "titleLetter3", "titleLetter4", "titleMove",
                                              "titleWord",   "charFall",    "charBounceUp", "charBounceDown"};
// Width of the fill. The frame is 20 wider, which leaves 10 at each end, and the fill's starting
// offset comes from this value too, so the three change together.
constexpr float kBarWidth = 400;

void makeCamera() {
  auto* g = GameObject::create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->setPosition(kCameraStart);
  g->transform()->setLocalEulerAngles({kCameraStartTilt, 0, 0});
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = kHalfHeight;
  cam->backgroundColor = {0.5f, 0.83f, 0.97f, 1};
}

// The position is local to the parent. The order does the layering: in the backdrop it rises from
// -10 for the sky through clouds and hills to -6 for the candies, which are drawn over the rest.
void worldSprite(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                 engine::Vector3 at, int order) {
  auto* r = child(parent, name, at)->addComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
}

void makeBackdrop() {
  // makeBackdropMotion finds this root and its children by name; a sprite renamed here but not
  // there simply stays still.
  GameObject* root = child(nullptr, "Backdrop");
  // Tall enough for the camera's whole way in.
  worldSprite(root, "Sky", "menu_sky", {9, 20}, {0, -2, 5}, -10);
  worldSprite(root, "CloudLeft", "menu_cloud", {2.6f, 1.2f}, {-2.2f, 4.6f, 4}, -9);
  worldSprite(root, "CloudRight", "menu_cloud", {3.2f, 1.4f}, {2.3f, 3.4f, 4}, -9);
  worldSprite(root, "HillFar", "menu_hill_far", {12, 7}, {3, -7.6f, 3}, -8);
  worldSprite(root, "HillNear", "menu_hill", {13, 7}, {-3.5f, -8.4f, 2}, -7);
  worldSprite(root, "CandyLeft", "menu_candy", {0.9f, 0.9f}, {-2.8f, -4.4f, 1}, -6);
  worldSprite(root, "CandyRight", "menu_candy", {0.7f, 0.7f}, {2.9f, -5.2f, 1}, -6);
}

// The backdrop's idle motion: clouds drift to and fro, candies rock.
void makeBackdropMotion() {
  GameObject* root = GameObject::find("Backdrop");
  if (!root) return;
  // The meaning of the amount depends on the kind: 12 for the candy that rocks, 0.15 for the one
  // that bobs. The right cloud's amount has the opposite sign to the left one's, and times and
  // pauses differ from row to row, so the loops do not run in step.
  const struct {
    const char* name;
    AnimType kind;
    float time, amount, pause;
  } loops[] = {{"CloudLeft", AnimType::LEFTRIGHT, 8, 0.5f, 0.5f},
               {"CloudRight", AnimType::LEFTRIGHT, 10, -0.6f, 0.8f},
               {"CandyLeft", AnimType::ROTATE, 1.6f, 12, 0.4f},
               {"CandyRight", AnimType::UPDOWN, 1.4f, 0.15f, 0.6f}};
  for (const auto& l : loops) {
    engine::Transform* t = root->transform()->find(l.name);
    if (!t) continue;
    GameObject* g = t->gameObject();
    // The object is off while the component is added and filled in, so when it is switched on
    // again the animation becomes active with these values and not with its defaults.
    g->setActive(false);
    auto* a = g->addComponent<ButtonAnims>();
    a->TargetAnim = l.kind;
    a->TargetTime = l.time;
    a->Amount = l.amount;
    a->WaitTimeToLoop = l.pause;
    a->RotateEulerAngles = true;
    a->IsDefault = true;
    g->setActive(true);
  }
}

GameObject* canvasRoot(const std::string& name, int order) {
  auto* root = GameObject::create(name);
  root->addComponent<engine::Canvas>()->sortingOrder = order;
  return root;
}

// The text is no tap target, so a caption lying on a button leaves the taps to that button.
engine::Text* label(GameObject* parent, const std::string& text, engine::Vector2 size, int fontSize) {
  auto* t = uiChild(parent, "Label", size)->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                       engine::Vector3 at) {
  return uiImage(parent, name, sprite, size, at)->gameObject()->addComponent<engine::Button>();
}

// Taps call the named operation of the component, as a button bound in a scene would.
template <class T>
void bind(engine::Button* b, T* target, void (T::*fn)()) {
  // The listener keeps a Ref instead of the raw pointer and asks it at each tap, so a button that
  // outlives its target does nothing rather than calling into a destroyed component.
  engine::Ref<T> ref(target);
  b->onClick.addListener([ref, fn] {
    if (T* t = ref.get()) (t->*fn)();
  });
}

void makeTitle(GameObject* canvas, MainMenu* menu) {
  GameObject* title = uiChild(canvas, "Title", {400, 200}, kTitleAt);
  title->transform()->setLocalScale({kTitleScale, kTitleScale, 1});
  std::array<engine::Ref<GameObject>*, 6> slots = {&menu->TitleLetter1, &menu->TitleLetter2, &menu->TitleLetter3,
                                                   &menu->TitleLetter4, &menu->TitleLetter5, &menu->TitleLetter6};
  // The last letter first, so its neighbour's letter stays readable where the closed title overlaps.
  for (size_t i = slots.size(); i-- > 0;) {
    // Object names count from 1 but pictures from 0: i = 5 gives TitleLetter6 with menu_letter_5
    // at kLetterWaits[5]. The loop tests the index before lowering it, so the unsigned value stops
    // after 0 without wrapping round into a bad slot.
    const std::string n = std::to_string(i + 1);
    *slots[i] = uiImage(title, "TitleLetter" + n, "menu_letter_" + std::to_string(i), {kLetterSize, kLetterSize},
                        kLetterWaits[i])
                    ->gameObject();
  }
  // Made after the letters, so it is drawn over them. In canvas units it sits at 148 * 1.7 - 130 =
  // 121.6, below the row of letters.
  menu->TitleWord = uiImage(title, "TitleWord", "menu_title_word", {110, 36}, kWordAt)->gameObject();
}

// The lower row has its centres 160 apart, from -240 to 240. Sign-in is 150 wide and ends at -165,
// while its neighbour starts at -140, so 25 units remain between them; a wider picture soon
// overlaps.
void makeButtons(GameObject* canvas, MainMenu* menu) {
  engine::Button* play = button(canvas, kPlayButton, "menu_play", {320, 110}, {0, -290, 0});
  label(play->gameObject(), localText("play", "Play"), {300, 100}, 56);
  bind(play, menu, &MainMenu::LoadLevelSelection);
  engine::Button* signIn = button(canvas, "SignIn", "menu_signin", {150, 120}, {-240, -460, 0});
  menu->PGSignInText = label(signIn->gameObject(), "Sign in", {140, 110}, 26);
  bind(signIn, menu, &MainMenu::SignIn);
  engine::Button* achievements = button(canvas, "Achievements", "menu_achievements", {120, 120}, {-80, -460, 0});
  bind(achievements, menu, &MainMenu::ShowAchievements);
  engine::Button* leaderboard = button(canvas, "Leaderboard", "menu_leaderboard", {120, 120}, {80, -460, 0});
  bind(leaderboard, menu, &MainMenu::ShowLeaderboard);
  engine::Button* saved = button(canvas, "SavedGames", "menu_savedgames", {120, 120}, {240, -460, 0});
  bind(saved, menu, &MainMenu::cloudBtnClick);
  // The menu gets the five buttons as one group, play first; a new main button has to join this
  // list to be handled with the others.
  for (engine::Button* b : {play, signIn, achievements, leaderboard, saved}) menu->MainButtons.emplace_back(b->gameObject());
  for (engine::Button* b : {achievements, leaderboard, saved}) squashOnClick(b);
}

void makeExitPopup() {
  GameObject* canvas = canvasRoot("ExitCanvas", kExitOrder);
  // The popup's own image is the darkening behind it; both wait below the screen.
  engine::Image* tint = uiImage(canvas, "ExitPopup", "dark_tint", {720, 1280}, {0, kExitAwayY, 0});
  // Only the image is off, not the object, so the ExitPopup component and the panel stay active
  // while they wait. At y -1400 the 1280-high popup has its top edge at -760, which is 120 below
  // the screen's bottom edge at -640.
  tint->setEnabled(false);
  GameObject* popup = tint->gameObject();
  auto* exit = popup->addComponent<ExitPopup>();
  GameObject* panel = uiImage(popup, "Panel", "exit_panel", {560, 400})->gameObject();
  localLabel(panel, "exitq", {500, 120}, 44, {0, 90, 0});
  engine::Button* quit = button(panel, "Quit", "exit_quit", {200, 90}, {-120, -90, 0});
  localLabel(quit->gameObject(), "quit", {190, 80}, 34);
  bind(quit, exit, &ExitPopup::Quit);
  engine::Button* feedback = button(panel, "Feedback", "exit_feedback", {200, 90}, {120, -90, 0});
  localLabel(feedback->gameObject(), "feedback", {190, 80}, 30);
  bind(feedback, exit, &ExitPopup::OpenFeedBack);
  // The promotion over the question: the configuration's picture once downloaded, else the panel's own.
  engine::Button* promo = button(popup, "ExitPageImage", "exit_panel", {460, 200}, {0, 330, 0});
  bind(promo, promo->gameObject()->addComponent<ExitPageImage>(), &ExitPageImage::onTapped);
}

// The update popup, handed to the configuration, which does not show it.
GameObject* makeUpdatePopup(GameObject* canvas) {
  GameObject* popup = uiImage(canvas, "UpdatePopup", "dark_tint", {720, 1280})->gameObject();
  auto* update = popup->addComponent<UpdatePopup>();
  GameObject* panel = uiImage(popup, "Panel", "exit_panel", {520, 360})->gameObject();
  localLabel(panel, "updatetext", {460, 160}, 34, {0, 60, 0});
  engine::Button* now = button(panel, "Update", "exit_quit", {200, 90}, {0, -110, 0});
  localLabel(now->gameObject(), "update", {190, 80}, 34);
  bind(now, update, &UpdatePopup::UpdateGame);
  // Sits across the panel's top right corner: the panel ends at 260 and 180, the button at 275 and
  // 195.
  engine::Button* close = button(panel, "Close", "close_button", {70, 70}, {240, 160, 0});
  bind(close, update, &UpdatePopup::Close);
  // Unlike the exit popup, this one lies in the middle of the screen, so it has to be inactive to
  // stay out of sight.
  popup->setActive(false);
  return popup;
}

void makeCover(MainMenu* menu) {
  GameObject* canvas = canvasRoot("LoadingCanvas", kCoverOrder);
  GameObject* holder = uiChild(canvas, "LoadingCover", {720, 1280});
  // Starts with no size at all, so it hides nothing until it is given one; the scale then draws it
  // a quarter larger than that size.
  engine::Image* cover = uiImage(holder, "LoadingBG", "loading_cover", {0, 0});
  cover->transform()->setLocalScale({kCoverScale, kCoverScale, 1});
  menu->LoadingBG = cover;
  GameObject* emblem = uiImage(holder, "LoadingImage", "loading_emblem", {320, 320}, {0, 80, 0})->gameObject();
  // Zero scale hides the emblem together with its child, the loading bar, so the bar needs no
  // hiding of its own.
  emblem->transform()->setLocalScale({0, 0, 1});
  menu->LoadingImage = emblem;
  // The bar grows in with the emblem, once the cover is nearly whole.
  GameObject* barHolder = uiChild(emblem, "LoadingBar", {kBarWidth + 20, 40}, {0, -540, 0});
  uiImage(barHolder, "BarFrame", "loading_bar_bg", {kBarWidth + 20, 40});
  // Starts one full width to the left: 400 wide and centred on -400, it spans -600 to -200 and
  // ends exactly where a full bar begins.
  engine::Image* fill = uiImage(barHolder, "BarFill", "loading_bar", {kBarWidth, 26}, {-kBarWidth, 0, 0});
  auto* bar = barHolder->addComponent<ProgressBar>();
  bar->ProgressBarImage = fill->gameObject();
}

}  // namespace

// The camera must exist before the menu looks it up, the backdrop before its motion, and the
// MainMenu component before the title, button and cover makers, which write into its fields.
void buildMainMenuScene() {
  makeCamera();
  ensureServices();
  GameObject::create("AudioClipManager")->addComponent<AudioClipManager>()->Sounds = kMenuSounds;
  makeBackdrop();
  makeBackdropMotion();
  makeMenuBoy();
  addMenuSky(kMenuOrder);
  GameObject* canvas = canvasRoot("MenuCanvas", kMenuOrder);
  auto* menu = canvas->addComponent<MainMenu>();
  menu->MainCamera = GameObject::find("Main Camera");
  makeTitle(canvas, menu);
  makeButtons(canvas, menu);
  makeExitPopup();
  // Depends on makeExitPopup having created ExitCanvas. As a later child of that canvas, the
  // update popup is drawn over the exit question.
  menu->gameUpdatePopup = makeUpdatePopup(GameObject::find("ExitCanvas"));
  // The exit popup's feedback form opens over it.
  addSubscribePopup(kExitOrder + 5);
  makeCover(menu);
}

}  // namespace scenes
