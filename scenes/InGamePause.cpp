// The pause road of the InGame scene: the pause button in the HUD's corner, the pause popup with its two
// switches, resume and quit, and the quit board with its answers.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level_screens/PausePanel.h"
#include "level_screens/QuitBoard.h"
#include "scenes/InGameParts.h"
#include "scenes/SceneObjects.h"
#include "shell/services/LateParts.h"

using engine::GameObject;

namespace scenes {
namespace {

// Over the HUD, under the result pages and the cover.
constexpr int kPauseOrder = 45;
const engine::Vector2 kFullScreen{720, 1280};

engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& label,
                       engine::Vector2 size, engine::Vector3 at) {
  engine::Image* image = uiImage(parent, name, sprite, size, at);
  if (!label.empty()) {
    auto* t = uiChild(image->gameObject(), "Label", size)->addComponent<engine::Text>();
    t->text = label;
    t->fontSize = 34;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
  }
  return image->gameObject()->addComponent<engine::Button>();
}

engine::Text* title(GameObject* parent, const std::string& text) {
  auto* t = uiChild(parent, "Title", {520, 80}, {0, 170, 0})->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = 50;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// A popup on its own tint, with its panel.
GameObject* popupRoot(GameObject* canvas, const std::string& name, GameObject*& panel) {
  engine::Image* tint = uiImage(canvas, name, "dark_tint", kFullScreen);
  panel = uiImage(tint->gameObject(), "Panel", "panel", {560, 480})->gameObject();
  panel->getComponent<engine::Image>()->raycastTarget = false;
  return tint->gameObject();
}

void makePausePanel(GameObject* canvas) {
  GameObject* panel = nullptr;
  GameObject* root = popupRoot(canvas, "PausePanel", panel);
  // First on its canvas, under the pause button, whenever it is made.
  root->transform()->setAsFirstSibling();
  title(panel, localText("paused", "Paused"));
  // The switches: the marker over each shows while its switch is on.
  engine::Button* sound = button(panel, "SoundSwitch", "map_switch", localText("sound", "Sound"), {220, 80}, {-120, 50, 0});
  engine::Button* music = button(panel, "MusicSwitch", "map_switch", localText("music", "Music"), {220, 80}, {120, 50, 0});
  GameObject* soundOn = uiImage(sound->gameObject(), "On", "map_switch_on", {40, 40}, {85, 0, 0})->gameObject();
  GameObject* musicOn = uiImage(music->gameObject(), "On", "map_switch_on", {40, 40}, {85, 0, 0})->gameObject();
  engine::Button* resume = button(panel, "Resume", "button", localText("resume", "Resume"), {220, 90}, {-120, -120, 0});
  engine::Button* quit = button(panel, "Quit", "continue_button", localText("quit", "Quit"), {220, 90}, {120, -120, 0});
  auto* pause = root->addComponent<PausePanel>();
  pause->Toggles = {soundOn, musicOn};
  const engine::Ref<PausePanel> ref(pause);
  sound->onClick.addListener("pause", [ref] { if (ref) ref->SoundOnOff(); });
  music->onClick.addListener("pause", [ref] { if (ref) ref->MusicOnOff(); });
  resume->onClick.addListener("pause", [ref] { if (ref) ref->Close(); });
  quit->onClick.addListener("pause", [ref] { if (ref) ref->QuitLevel(); });
}

// The pause button stays in the HUD's corner from the start; the popup it opens is made at the first press.
void makePauseButton(GameObject* canvas) {
  engine::Button* pauseButton = button(canvas, "PauseButton", "map_pause_button", "", {80, 80}, {-305, 430, 0});
  pauseButton->onClick.addListener("pause", [] {
    if (PausePanel* pause = PausePanel::Instance()) pause->PauseGame();
  });
}

void makeQuitBoard(GameObject* canvas) {
  GameObject* panel = nullptr;
  GameObject* root = popupRoot(canvas, "QuitBoard", panel);
  title(panel, localText("quitlevel", "Quit the level?"));
  auto* text = uiChild(panel, "Text", {480, 80}, {0, 40, 0})->addComponent<engine::Text>();
  text->text = localText("quitlife", "You will lose a life.");
  text->fontSize = 32;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  engine::Button* yes = button(panel, "Yes", "continue_button", localText("yes", "Yes"), {200, 90}, {-120, -70, 0});
  engine::Button* no = button(panel, "No", "button", localText("no", "No"), {200, 90}, {120, -70, 0});
  engine::Button* feedback =
      button(panel, "FeedBack", "button", localText("feedback", "Feedback"), {240, 64}, {0, -175, 0});
  auto* board = root->addComponent<QuitBoard>();
  const engine::Ref<QuitBoard> ref(board);
  yes->onClick.addListener("quit", [ref] { if (ref) ref->Yes(); });
  no->onClick.addListener("quit", [ref] { if (ref) ref->No(); });
  feedback->onClick.addListener("quit", [ref] { if (ref) ref->OpenFeedBack(); });
}

}  // namespace

void makePauseObjects() {
  GameObject* canvas = GameObject::create("PauseCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = kPauseOrder;
  // Neither popup shows at the start: both are made the first time they are asked for.
  canvas->addComponent<PauseStandIn>();
  lateParts::leave<PausePanel>(canvas, makePausePanel);
  makePauseButton(canvas);
  lateParts::leave<QuitBoard>(canvas, makeQuitBoard);
}

}  // namespace scenes
