// The scenery the scenes place runs by itself where a player sees it: the older menu's backdrop zoom and
// paper flash, the newer menu's clouds and teddy, the older map's rope jars and lamps, the star that flies to
// the newer map's avatar, and the +1 showcase of a touched teddy's coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "effects/Scenery.h"
#include "effects/SmallTweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "scenes/Characters.h"
#include "scenes/Scenes.h"
#include "shell/Menu.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct SceneryPlaces : ::testing::Test {
  harness::Harness h{1, 0.02f};
  void SetUp() override {
    engine::PlayerPrefs::deleteAll();
    scenes::registerAll(h.engine());
  }
  void TearDown() override { scenes::MapGeneration::older = false; }

  GameObject* found(const char* name) {
    GameObject* g = GameObject::find(name);
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
};

float zAngle(const GameObject* g) {
  float a = std::fmod(g->transform()->localEulerAngles().z, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

float alpha(const GameObject* g) { return g->getComponent<engine::SpriteRenderer>()->color.a; }

TEST_F(SceneryPlaces, OlderMenuBackdropGrowsIntoPlaceAndThePaperFlashesWhenItComesOn) {
  scenes::MapGeneration::older = true;  // the older generation's menu
  h.engine().loadScene("Menu");
  h.frames(1);
  GameObject* far = found("BgFarHill");
  GameObject* near = found("BgNearHill");
  ASSERT_TRUE(far && near);
  EXPECT_NEAR(far->transform()->localScale().x, 1, 1e-3f);
  h.advance(2.1);
  // Far: its scale plus 3, 30 below its place in the holder; near: mirrored, upright, along the bottom.
  EXPECT_NEAR(far->transform()->localScale().x, 4, 1e-3f);
  EXPECT_NEAR(far->transform()->position().y, -4.3f, 1e-3f);
  EXPECT_NEAR(near->transform()->localScale().x, -3, 1e-3f);
  EXPECT_NEAR(near->transform()->position().y, -8.7f, 1e-3f);
  EXPECT_NEAR(std::fmod(near->transform()->localEulerAngles().x + 360, 360.0f), 0, 0.01f);

  // The menu shows its paper at 5 s; a third of a second later it has flashed and is clear.
  GameObject* paper = Menu::obj->PaperParticle.get();
  ASSERT_NE(paper, nullptr);
  for (int i = 0; i < 300 && !paper->activeInHierarchy(); ++i) h.frames(1);
  ASSERT_TRUE(paper->activeInHierarchy());
  h.advance(0.2);
  EXPECT_GT(alpha(paper), 0.5f);
  h.advance(0.2);
  EXPECT_NEAR(alpha(paper), 0, 1e-3f);
}

TEST_F(SceneryPlaces, NewerMenuCloudsDriftLeftAndComeBackFromTheRightWhileTheTeddyRises) {
  h.engine().loadScene("MainMenu");
  h.frames(1);
  GameObject* cloud = found("DriftCloud1");
  GameObject* teddy = found("FlyTeddy");
  ASSERT_TRUE(cloud && teddy);
  const float y0 = teddy->transform()->localPosition().y;
  // Its first crossing takes 12 s from where it stands to -900; then it starts again at 900.
  h.advance(6);
  const float x6 = cloud->transform()->localPosition().x;
  EXPECT_LT(x6, -100);
  EXPECT_GT(x6, -900);
  h.advance(6.1);
  EXPECT_GT(cloud->transform()->localPosition().x, 800);
  h.advance(6);
  EXPECT_LT(cloud->transform()->localPosition().x, 800);
  // The teddy rises from below the screen towards 150 and sways both ways.
  float most = 0, least = 0;
  for (int i = 0; i < 300; ++i) {
    h.frames(1);
    most = std::max(most, zAngle(teddy));
    least = std::min(least, zAngle(teddy));
  }
  EXPECT_GT(teddy->transform()->localPosition().y, y0 + 100);
  EXPECT_LT(teddy->transform()->localPosition().y, 150);
  EXPECT_GT(most, 3);
  EXPECT_LT(least, -3);
}

TEST_F(SceneryPlaces, ABlocksCloudLayersPartAndOnlyTheLeftOnesCloudsFade) {
  h.engine().loadScene("LevelSelection");  // it makes the blocks' templates
  h.frames(1);
  GameObject* block = engine::instantiate("MapBlock0", {100, 0, 0});
  ASSERT_NE(block, nullptr);
  auto* layers = block->getComponent<lvlCloudsAnim>();
  ASSERT_NE(layers, nullptr);
  GameObject* left = layers->cloudLayer1.get();
  GameObject* right = layers->cloudLayer2.get();
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->transform()->parent(), block->transform()->find("Clouds"));
  const float leftX = left->transform()->localPosition().x, rightX = right->transform()->localPosition().x;
  EXPECT_LT(leftX, rightX);
  layers->showCloudAnimation(2, 0);  // as the map parts them
  h.advance(1);
  EXPECT_LT(left->transform()->localPosition().x, leftX - 5);
  EXPECT_GT(right->transform()->localPosition().x, rightX + 5);
  h.advance(0.6);  // 1.6 s: the left clouds have faded, the right ones not
  for (engine::Transform* c : left->transform()->children())
    EXPECT_NEAR(alpha(c->gameObject()), 0, 1e-3f) << c->gameObject()->name;
  for (engine::Transform* c : right->transform()->children())
    EXPECT_GT(alpha(c->gameObject()), 0.9f) << c->gameObject()->name;
  h.advance(0.7);  // 2.3 s
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
}

TEST_F(SceneryPlaces, OlderMapRopeJarsSwingAndTheCaveLampsBlink) {
  scenes::MapGeneration::older = true;
  h.engine().loadScene("LevelSelection");
  h.frames(2);
  GameObject* jar = found("RopeJar");
  GameObject* slow = found("CaveLightLeft");
  GameObject* quick = found("CaveLightRight");
  ASSERT_TRUE(jar && slow && quick);
  float most = -1000, least = 1000;
  bool slowOn = false, slowOff = false, quickOn = false, quickOff = false;
  for (int i = 0; i < 250; ++i) {  // five seconds
    h.frames(1);
    most = std::max(most, zAngle(jar));
    least = std::min(least, zAngle(jar));
    slowOn = slowOn || alpha(slow) > 0.95f;
    slowOff = slowOff || alpha(slow) < 0.05f;
    quickOn = quickOn || alpha(quick) > 0.95f;
    quickOff = quickOff || alpha(quick) < 0.05f;
  }
  // The first piece's jar rocks between -25 and 25.
  EXPECT_NEAR(most, 25, 0.5f);
  EXPECT_NEAR(least, -25, 0.5f);
  EXPECT_TRUE(slowOn && slowOff);
  EXPECT_TRUE(quickOn && quickOff);
}

TEST_F(SceneryPlaces, AStarFliesToTheNewerMapsAvatarOnceTheMapHasOpenedAndGoes) {
  h.engine().loadScene("LevelSelection");
  h.frames(1);
  GameObject* avatar = found("ProfilePic");
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->tag, "Player");
  h.advance(1.4);
  EXPECT_EQ(GameObject::find("StarToAvatar"), nullptr);
  GameObject* star = nullptr;
  for (int i = 0; i < 20 && !star; ++i) {
    h.frames(1);
    star = GameObject::find("StarToAvatar");
  }
  ASSERT_NE(star, nullptr);
  const Vector3 target = avatar->transform()->position();
  EXPECT_GT((star->transform()->position() - target).magnitude(), 1);
  h.advance(0.55);
  EXPECT_LT((star->transform()->position() - target).magnitude(), 1e-3f);
  const engine::Ref<GameObject> ref(star);
  h.advance(1.5);
  EXPECT_FALSE(ref);
}

TEST_F(SceneryPlaces, ATouchedTeddysCoinShrinksAwayAndItsPlusOneOpensThenAllGoes) {
  GameObject* layer = GameObject::create("Layer");
  layer->setActive(false);  // the balloons stay put; only their templates are wanted
  scenes::makeBalloons(layer);
  GameObject* fx = engine::instantiate("BalloonCoin", {0, 0, 0}, {270, 0, 0});
  ASSERT_NE(fx, nullptr);
  engine::Transform* coin = fx->transform()->find("Face/Coin");
  engine::Transform* strip = fx->transform()->find("Face/PlusOne");
  engine::Transform* sparkles = fx->transform()->find("Face/Sparkles");
  ASSERT_TRUE(coin && strip && sparkles);
  const engine::Ref<GameObject> ref(fx);
  h.advance(0.5);
  EXPECT_NEAR(coin->localScale().x, 1.3f, 0.02f);  // grown from 1
  EXPECT_NEAR(strip->localScale().y, 0, 1e-3f);
  h.advance(1.2);  // 1.7 s: the coin is gone, the strip opened with the sparkles
  EXPECT_NEAR(coin->localScale().x, 0, 1e-3f);
  EXPECT_TRUE(sparkles->gameObject()->activeSelf());
  EXPECT_GT(strip->localScale().y, 0.8f);
  h.advance(0.8);  // 2.5 s
  EXPECT_FALSE(ref);
}

// The largest swing either way of a value over some frames.
template <class F>
std::pair<float, float> range(harness::Harness& h, int frames, F value) {
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < frames; ++i) {
    h.frames(1);
    lo = std::min(lo, value());
    hi = std::max(hi, value());
  }
  return {lo, hi};
}

TEST_F(SceneryPlaces, NewerMenuSunTurnsTheFireflyGoesRoundAndItsSideButtonsSquashWhenClicked) {
  h.engine().loadScene("MainMenu");
  h.frames(1);
  GameObject* sun = found("SunRays");
  GameObject* firefly = found("Firefly");
  ASSERT_TRUE(sun && firefly);
  const float a0 = zAngle(sun);
  h.frames(5);
  EXPECT_NEAR(std::fmod(a0 - zAngle(sun) + 360, 360.0f), 10, 0.01f);  // two degrees a frame
  // Its first leg runs right along the bottom of the band, then it goes up the right side.
  h.advance(2.8);
  EXPECT_NEAR(firefly->transform()->localPosition().y, 300, 1e-3f);
  EXPECT_NEAR(firefly->transform()->localPosition().x, 0, 20);
  h.advance(3.2);
  EXPECT_NEAR(firefly->transform()->localPosition().x, 280, 1e-3f);
  EXPECT_GT(firefly->transform()->localPosition().y, 300);
  // A click squashes the button from its rest scale, and it settles back.
  h.advance(4);  // the menu's buttons have popped in
  GameObject* saved = found("SavedGames");
  ASSERT_NE(saved, nullptr);
  saved->getComponent<engine::Button>()->onClick.invoke();
  h.advance(0.15);
  EXPECT_GT(std::abs(saved->transform()->localScale().x - 1), 0.02f);
  h.advance(1.2);
  EXPECT_NEAR(saved->transform()->localScale().x, 1, 1e-3f);
}

TEST_F(SceneryPlaces, NewerMapSideButtonsSwayBobAndPunch) {
  h.engine().loadScene("LevelSelection");
  h.frames(1);
  GameObject* gear = found("SettingsButton");
  GameObject* daily = found("DialyChallengeIcon");
  GameObject* more = found("moreGameButton");
  GameObject* wheel = found("SpinWheelBtn");
  ASSERT_TRUE(gear && daily && more && wheel);
  const float restY = more->transform()->localPosition().y;
  h.advance(1);
  const float restScale = wheel->transform()->localScale().y;
  // To 8.9 s: the gear rocks 8 degrees either way from the start, the icon from a second or so on; the
  // button bobs 10 either way; the wheel's button holds still.
  auto [gearLo, gearHi] = range(h, 150, [&] { return zAngle(gear); });
  EXPECT_NEAR(gearLo, -8, 0.2f);
  EXPECT_NEAR(gearHi, 8, 0.2f);
  auto [dailyLo, dailyHi] = range(h, 150, [&] { return zAngle(daily); });
  EXPECT_LT(dailyLo, -7);
  EXPECT_GT(dailyHi, 7);
  auto [lo, hi] = range(h, 94, [&] { return more->transform()->localPosition().y; });
  EXPECT_NEAR(lo, restY - 10, 0.5f);
  EXPECT_NEAR(hi, restY + 10, 0.5f);
  EXPECT_NEAR(wheel->transform()->localScale().y, restScale, 1e-3f);
  // From 9 s it punches.
  auto [s0, s1] = range(h, 30, [&] { return wheel->transform()->localScale().y; });
  EXPECT_GT(s1 - s0, 0.05f);
}

TEST_F(SceneryPlaces, OlderMapHeartBreathesAndItsGearRocks) {
  scenes::MapGeneration::older = true;
  h.engine().loadScene("LevelSelection");
  h.frames(1);
  GameObject* heart = found("LifesPlus");
  GameObject* gear = found("Setting_Btn");
  ASSERT_TRUE(heart && gear);
  const float rest = heart->transform()->localScale().x;
  auto [lo, hi] = range(h, 200, [&] { return heart->transform()->localScale().x; });
  EXPECT_NEAR(lo, rest, 1e-3f);
  EXPECT_NEAR(hi, rest + 0.1f, 1e-3f);
  auto [gearLo, gearHi] = range(h, 150, [&] { return zAngle(gear); });
  EXPECT_NEAR(gearLo, -8, 0.2f);
  EXPECT_NEAR(gearHi, 8, 0.2f);
}

TEST_F(SceneryPlaces, OlderMenuGameServiceButtonsSquashAsTheyArePressedAndReleased) {
  scenes::MapGeneration::older = true;  // the older generation's menu
  h.engine().loadScene("Menu");
  h.advance(6);  // slid in
  GameObject* lb = found("Leader Button");
  ASSERT_NE(lb, nullptr);
  auto* squash = lb->getComponent<mouseDownEffect>();
  ASSERT_NE(squash, nullptr);
  squash->onMouseDown();
  h.advance(0.1);
  EXPECT_GT(lb->transform()->localScale().x, 1.02f);
  squash->onMouseUp();
  h.advance(1.1);
  EXPECT_NEAR(lb->transform()->localScale().x, 1, 1e-3f);
}

}  // namespace
