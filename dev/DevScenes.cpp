/*
 * Builds the developer scenes in code and registers a builder for each under the name it opens by.
 * A builder makes the camera and the objects, and gives the scene's component the references it
 * works with: the form gets its three input fields, the grid viewer its block template and level
 * count. Small helpers make the camera, labels and fields. Both grid scenes come from one function
 * template and differ only in the viewer type.
 */
#include "dev/DevScenes.h"

#include <string>

#include "dev/TestXMLURL.h"
#include "dev/testlevels.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/SceneObjects.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace dev {
namespace {

// The grid viewer works in the design screen's pixels.
constexpr float kPixelHalfHeight = 640;

// The caller chooses the scale of its scene here: 6.4 shows 12.8 units from bottom to top, while
// the grid viewer's 640 shows 1280, one unit to a design pixel.
void camera(float halfHeight) {
  GameObject* g = GameObject::create("Main Camera");
  g->tag = "MainCamera";
  g->transform()->setPosition({0, 0, -10});
  auto* cam = g->addComponent<engine::Camera>();
  cam->orthographicSize = halfHeight;
  cam->backgroundColor = {0.2f, 0.22f, 0.28f, 1};
}

engine::Text* text(GameObject* parent, const std::string& name, const std::string& s, Vector3 at, Vector2 size) {
  auto* t = scenes::uiChild(parent, name, size, at)->addComponent<engine::Text>();
  t->text = s;
  t->fontSize = 30;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // Labels let the pointer through, so one that lies on a button or an input box does not take the
  // press meant for it.
  t->raycastTarget = false;
  return t;
}

// The box picture and the input field sit on one object; the typed text goes to an empty child
// label, 20 narrower and 10 lower than the box so that it keeps clear of the edge.
engine::InputField* field(GameObject* parent, const std::string& name, Vector3 at) {
  engine::Image* box = scenes::uiImage(parent, name, "panel", {560, 70}, at);
  auto* input = box->gameObject()->addComponent<engine::InputField>();
  input->textComponent = text(box->gameObject(), "Text", "", {}, {540, 60});
  input->characterLimit = 254;
  return input;
}

void buildTestXMLURL() {
  camera(6.4f);
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  auto* screen = canvas->addComponent<TestXMLURL>();
  text(canvas, "Title", "Level source (developer)", {0, 420, 0}, {640, 60});
  text(canvas, "AddressLabel", "Level XML address (http or https)", {0, 260, 0}, {640, 50});
  screen->address = field(canvas, "Address", {0, 200, 0});
  text(canvas, "CoinsLabel", "Coins", {0, 100, 0}, {640, 50});
  screen->coinsCount = field(canvas, "coinsCount", {0, 40, 0});
  text(canvas, "LevelLabel", "Highest unlocked level", {0, -60, 0}, {640, 50});
  screen->leveUnlock = field(canvas, "leveUnlock", {0, -120, 0});
  engine::Image* apply = scenes::uiImage(canvas, "Apply", "continue_button", {300, 90}, {0, -260, 0});
  text(apply->gameObject(), "Text", "Apply", {}, {280, 80});
  // The listener keeps a Ref and asks it for the screen at each press, so a press that finds no
  // screen does nothing.
  engine::Ref<TestXMLURL> ref(screen);
  apply->gameObject()->addComponent<engine::Button>()->onClick.addListener("apply", [ref] {
    if (TestXMLURL* s = ref.get()) s->apply();
  });
}

// One block of ten buttons in two rows of five. The blocks stand turned as the holder is (its z axis up
// the screen), so the buttons lie at (x, 0, height) in the block, turned back flat to the screen.
GameObject* blockTemplate() {
  GameObject* block = GameObject::create("Block");
  for (int j = 0; j < 10; ++j) {
    // Column is j % 5 and row is j / 5 in whole numbers, with the first five in the lower row: j =
    // 7 gives column 2, row 1, so x = 0 and height 60.
    const Vector3 at{-240 + 120 * static_cast<float>(j % 5), 0, -60 + 120 * static_cast<float>(j / 5)};
    GameObject* b = scenes::worldSprite(block, "Button", "map_level_open", {100, 100}, at, 1)->gameObject();
    // Cancels the holder's turn of -90 degrees about x; without it the buttons would be seen edge
    // on.
    b->transform()->setLocalEulerAngles({90, 0, 0});
    auto* number = b->addComponent<engine::TextMesh>();
    number->fontSize = 34;
    number->characterSize = 1;
    number->anchor = engine::TextAnchor::MiddleCenter;
    number->alignment = engine::TextAlignment::Center;
    number->sortingOrder = 3;
  }
  // The template itself stays hidden; testlevels::start switches on the copies it makes.
  block->setActive(false);
  return block;
}

// Viewer must be testlevels or a class with the same obj and totallevels fields.
template <class Viewer>
void buildGridViewer(int levels) {
  camera(kPixelHalfHeight);
  GameObject* block = blockTemplate();
  GameObject* holder = GameObject::create("Holder");
  // Its own z axis points up the screen, the way the column scrolls.
  holder->transform()->setEulerAngles({-90, 0, 0});
  holder->transform()->setPosition({0, -400, 0});
  auto* viewer = holder->addComponent<Viewer>();
  // Both fields are filled after the component is added, so a viewer may read them in start() but
  // not in its constructor.
  viewer->obj = block;
  viewer->totallevels = levels;
}

}  // namespace

void registerDeveloperScenes(engine::Engine& engine) {
  engine.registerScene("TestXMLURL", buildTestXMLURL);
  // 100 levels make ten blocks of ten buttons, since the viewer divides the count by ten.
  engine.registerScene("testlevels", [] { buildGridViewer<testlevels>(100); });
  engine.registerScene("testlevels1", [] { buildGridViewer<testlevels1>(100); });
}

}  // namespace dev
