// The loading screen of the InGame scene: in front of everything, with the cover that hides the board until
// the level opens and hides it again when the level is left.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "goals/WinningConditions.h"
#include "shell/services/AudioClipManager.h"
#include "scenes/InGameParts.h"
#include "scenes/SceneObjects.h"
#include "shell/services/PopUpSoundAnim.h"
#include "shell/ProgressBar.h"
#include "shell/loadingHelp.h"

using engine::GameObject;

namespace scenes {
namespace {

// In front of the HUD and of every popup.
constexpr int kCoverSortingOrder = 100;
// The cover is square; at this scale its full size reaches past the reference screen's height.
constexpr float kCoverScale = 1.25f;
constexpr int kHelpPictures = 3;
// The bar image starts this far left of its frame and slides into it as the scene loads.
constexpr float kBarWidth = 400;
// The level's music: the music slot of the sound list, started as the cover opens.
constexpr const char* kLevelMusic = "GameBG";

engine::Image* makeCover(GameObject* panel) {
  engine::Image* cover = uiImage(panel, "LoadingBG", "loading_cover", {WinningConditions::kCoverSize,
                                                                     WinningConditions::kCoverSize});
  cover->type = engine::Image::Type::Filled;
  cover->fillMethod = engine::Image::FillMethod::Radial360;
  cover->transform()->setLocalScale({kCoverScale, kCoverScale, 1});
  return cover;
}

void makeHelp(GameObject* panel) {
  addLoadingTips(panel, kHelpPictures);
  // As the level opens: with its tip.
  panel->getComponent<loadingHelp>()->showHelp();
}

GameObject* makeBar(GameObject* panel) {
  GameObject* holder = uiChild(panel, "LoadingBar", {kBarWidth + 20, 40}, {0, -500, 0});
  uiImage(holder, "BarFrame", "loading_bar_bg", {kBarWidth + 20, 40});
  engine::Image* fill = uiImage(holder, "BarFill", "loading_bar", {kBarWidth, 26}, {-kBarWidth, 0, 0});
  auto* text = uiChild(holder, "BarText", {200, 40}, {0, 44, 0})->addComponent<engine::Text>();
  text->text = "0%";
  text->fontSize = 28;
  text->alignment = engine::TextAnchor::MiddleCenter;
  auto* bar = holder->addComponent<ProgressBar>();
  bar->ProgressBarImage = fill->gameObject();
  bar->ProgressStatusText = text;
  // Shown once the level has opened, for the next time the screen closes.
  holder->setActive(false);
  return holder;
}

}  // namespace

void makeLoadingCover(GameObject* board) {
  auto* goals = board ? board->getComponent<WinningConditions>() : nullptr;
  if (!goals) return;
  auto* root = GameObject::create("LoadingCanvas");
  root->addComponent<engine::Canvas>()->sortingOrder = kCoverSortingOrder;
  root->addComponent<PopUpSoundAnim>();
  GameObject* panel = uiChild(root, "LoadingPanel", {720, 1280});
  // Touches go through while the level opens; the cover stops them once the level is being left.
  panel->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  goals->LoadingBG = makeCover(panel);
  GameObject* emblem = uiImage(panel, "LoadingImage", "loading_emblem", {320, 320})->gameObject();
  emblem->transform()->setLocalScale({0.7f, 0.7f, 0.7f});
  goals->loadingImage = emblem;
  makeHelp(panel);
  goals->LoadingBar = makeBar(panel);
  goals->LoadingPanel = panel;
  AudioClipManager::Instance()->Sounds[static_cast<size_t>(InGameSounds::BG)] = kLevelMusic;
}

}  // namespace scenes
