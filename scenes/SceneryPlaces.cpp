#include "scenes/SceneryPlaces.h"

#include <iterator>
#include <string>
#include <vector>

#include "effects/RewardReveals.h"
#include "effects/Scenery.h"
#include "effects/SmallTweens.h"
#include "effects/rotateInARect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/SceneObjects.h"

using engine::GameObject;
using engine::Vector3;

namespace scenes {
namespace {

// A script whose settings must be in place before it wakes: it is added to the object while the object is
// inactive, set up, and woken by showing the object again.
template <class T, class Setup>
T* addSetUp(GameObject* g, Setup setup) {
  const bool wasActive = g->activeSelf();
  g->setActive(false);
  T* t = g->addComponent<T>();
  setup(*t);
  g->setActive(wasActive);
  return t;
}

GameObject* sprite(GameObject* parent, const std::string& name, const std::string& picture, engine::Vector2 size,
                   Vector3 at, int order) {
  return worldSprite(parent, name, picture, size, at, order)->gameObject();
}

// Makes one instance of a template at a point in front of the main camera, some time after it starts.
class SpawnAfter : public engine::Component {
 public:
  std::string templateName;
  float after = 1;
  Vector3 offset{};  // from the camera's middle; z is the world z

  SpawnAfter() { expose("Spawn", &SpawnAfter::Spawn); }
  void start() override { invoke("Spawn", after); }
  void Spawn() {
    engine::Camera* cam = engine::Camera::main();
    const Vector3 c = cam ? cam->transform()->position() : Vector3{};
    engine::instantiate(templateName, {c.x + offset.x, c.y + offset.y, offset.z});
  }
};

constexpr const char* kStarTemplate = "StarToAvatar";

void registerStar() {
  engine::Engine& e = engine::Engine::current();
  if (e.hasTemplate(kStarTemplate)) return;
  e.registerTemplate(kStarTemplate, [] {
    GameObject* g = GameObject::create(kStarTemplate);
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = "fx_star_spark";
    r->size = {0.7f, 0.7f};
    r->sortingOrder = 15;
    g->addComponent<MOveObj>();
    return g;
  });
}

}  // namespace

void addOlderMenuScenery(GameObject* menuRoot, GameObject* paper) {
  // The far hill grows from behind the near one and settles 30 units below its place in its holder; the
  // holder puts that end just behind the near hill's top.
  GameObject* holder = child(menuRoot, "BgZoom", {0, -29, 0});
  GameObject* far = sprite(holder, "BgFarHill", "menu_hill_far", {3, 1.25f}, {0, 25.7f, 4.5f}, -9);
  // The foreground hill stands up from lying back and grows, mirrored, into a band along the bottom.
  GameObject* near = sprite(menuRoot, "BgNearHill", "menu_hill", {4, 2.2f}, {1.5f, -6.8f, 3.5f}, -7);
  near->transform()->setLocalEulerAngles({60, 0, 0});
  // A cloud bank under the title rises and spreads.
  GameObject* glow = sprite(menuRoot, "BgCloudBank", "menu_cloud", {1.2f, 0.4f}, {0, 0.5f, 4.8f}, -9);
  addSetUp<bgAnim>(holder, [&](bgAnim& a) {
    a.bg1 = far;
    a.bg2 = near;
    a.bg3 = glow;
  });
  // The paper flies once: a quick flash that leaves it clear.
  if (paper) paper->addComponent<ScaleOnEnable>();
}

void addMenuSky(int belowOrder) {
  GameObject* canvas = GameObject::create("MenuSkyCanvas");
  canvas->addComponent<engine::Canvas>()->sortingOrder = belowOrder - 1;
  const struct {
    const char* name;
    engine::Vector2 size;
    Vector3 at;
    int timeValue, cloudIndex;
  } clouds[] = {{"DriftCloud1", {260, 110}, {-100, 540, 0}, 12, 1}, {"DriftCloud2", {200, 90}, {300, 440, 0}, 16, 2}};
  for (const auto& c : clouds) {
    engine::Image* image = uiImage(canvas, c.name, "menu_cloud", c.size, c.at);
    image->raycastTarget = false;
    addSetUp<cloudsMovement>(image->gameObject(), [&](cloudsMovement& m) {
      m.timeValue = c.timeValue;
      m.cloudIndex = c.cloudIndex;
    });
  }
  // The sun's rays turn in the top left corner, behind the clouds' path.
  engine::Image* sun = uiImage(canvas, "SunRays", "fx_wheel", {220, 220}, {-300, 600, 0});
  sun->raycastTarget = false;
  sun->transform()->setAsFirstSibling();
  sun->gameObject()->addComponent<rotateitt>();
  // A firefly goes round a band between the clouds and the title, 5.6 s along and 0.8 s up each side.
  GameObject* patrol = uiChild(canvas, "FireflyPath", {1, 1});
  std::vector<engine::Ref<GameObject>> corners;
  const Vector3 at[] = {{-280, 300, 0}, {280, 300, 0}, {280, 380, 0}, {-280, 380, 0}};
  for (size_t i = 0; i < std::size(at); ++i) corners.emplace_back(uiChild(patrol, "Corner" + std::to_string(i), {1, 1}, at[i]));
  engine::Image* firefly = uiImage(patrol, "Firefly", "fx_star_spark", {34, 34}, at[0]);
  firefly->raycastTarget = false;
  addSetUp<rotateInARect>(firefly->gameObject(), [&](rotateInARect& r) {
    r.poses = corners;
    r.speedMultiplyer = 0.01f;
    r.timeToTake = 1;
  });
  // From below the screen to above the title in fifty seconds, swaying every two and a half.
  engine::Image* teddy = uiImage(canvas, "FlyTeddy", "balloon_teddy", {90, 110}, {-280, -760, 0});
  teddy->raycastTarget = false;
  addSetUp<flyteddyAnimation>(teddy->gameObject(), [](flyteddyAnimation& f) { f.timeValue = 25; });
}

void addRoadPieceScenery(GameObject* piece, int theme) {
  // The jar hangs on its rope from a pivot above the level buttons.
  GameObject* pivot = child(piece, "RopeJar", {-1.9f + 1.9f * static_cast<float>(theme % 3), 3.7f, 0.5f});
  sprite(pivot, "Rope", "scenery_rope", {0.05f, 0.8f}, {0, -0.4f, 0}, 3);
  sprite(pivot, "Jar", "scenery_jar", {0.55f, 0.55f}, {0, -1, -0.01f}, 4);
  addSetUp<RopeJarAnimScript>(pivot, [theme](RopeJarAnimScript& s) {
    // The middle theme's jar swings wide; the others rock gently between two angles.
    s.axis = "z";
    s.time = 1.2f;
    s.ismoveto = theme % 3 != 1;
    s.moveaxis = "z";
    s.movefrom = -25;
    s.moveto = 25;
    s.movetime = 1.3f;
  });
  // A lamp in each cave: a slow glow on the left, a flicker on the right.
  GameObject* slow = sprite(piece, "CaveLightLeft", "scenery_lamp", {0.5f, 0.5f}, {-3.2f, -3.25f, 1.4f}, -3);
  slow->setActive(false);
  slow->addComponent<LightEffect>();
  slow->setActive(true);
  GameObject* quick = sprite(piece, "CaveLightRight", "scenery_lamp", {0.45f, 0.45f}, {3.2f, -3.45f, 1.4f}, -3);
  quick->setActive(false);
  quick->addComponent<LightsEffect>();
  quick->setActive(true);
}

void addCloudLayers(GameObject* block, float middle, float width) {
  GameObject* holder = child(block, "Clouds", {middle, 0, -1});
  auto* layers = block->addComponent<lvlCloudsAnim>();
  const float half = width / 2;
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    GameObject* layer = child(holder, side == 0 ? "CloudLayer1" : "CloudLayer2", {sign * half / 2, 0, 0});
    // A bank a little wider than its half, so the two meet without a gap, and puffs along its inner edge.
    engine::SpriteRenderer* bank = worldSprite(layer, "Bank", "map_clouds", {half + 0.6f, 7.4f}, {}, 20);
    bank->color.a = 0.92f;
    for (int i = 0; i < 3; ++i)
      worldSprite(layer, "Puff" + std::to_string(i), "menu_cloud", {2.2f, 1.4f},
                  {-sign * (half / 2 - 0.6f), 2.4f - 2.4f * static_cast<float>(i), -0.01f}, 21);
    (side == 0 ? layers->cloudLayer1 : layers->cloudLayer2) = layer;
  }
}

void addOlderMapHudMotions(GameObject* hud) {
  if (!hud) return;
  if (engine::Transform* heart = hud->transform()->find("LifesPlus"))
    addSetUp<scaleInOutAnim>(heart->gameObject(), [](scaleInOutAnim& a) { a.timeValue = 0.6f; });
  if (engine::Transform* gear = hud->transform()->find("Setting_Btn")) gear->gameObject()->addComponent<settingIconRotate>();
}

void addMapButtonMotions(GameObject* daily, GameObject* more, GameObject* gear, GameObject* wheel) {
  if (daily) daily->addComponent<rotateInOut>();
  // The settings sheet slides these buttons sideways; the bob is up and down only.
  if (more)
    addSetUp<moveUpDownAnim>(more, [](moveUpDownAnim& m) {
      m.timeValue = 0.8f;
      m.moveDiff = 10;
    });
  if (gear) gear->addComponent<settingIconRotate>();
  if (wheel) wheel->addComponent<punchScale>();
}

void squashOnClick(engine::Button* button) {
  if (!button) return;
  const engine::Ref<GameObject> ref(button->gameObject());
  button->onClick.addListener("squash", [ref] {
    if (ref) buttonclickAnim::btnClickAnimation(ref.get());
  });
}

void squashOnPress(GameObject* button) {
  if (button) button->addComponent<mouseDownEffect>();
}

void addStarToAvatar(GameObject* avatar, float after) {
  if (!avatar) return;
  avatar->tag = "Player";
  registerStar();
  // It starts over the map's title, nearer the camera than the map.
  addSetUp<SpawnAfter>(child(nullptr, "StarToAvatarSpawner"), [after](SpawnAfter& s) {
    s.templateName = kStarTemplate;
    s.after = after;
    s.offset = {0, 5, -2};
  });
}

}  // namespace scenes
