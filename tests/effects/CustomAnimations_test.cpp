#include "effects/CustomAnimations.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/PoolManager.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct EffectsTest : ::testing::Test {
  harness::Harness h;
  CustomAnimations* fx = nullptr;

  void SetUp() override {
    for (const char* name : {"burst0", "burst1", "blast0", "beamH", "beamV", "bomb", "rock", "timer", "blocker0"})
      h.engine().registerTemplate(name, [n = std::string(name)] { return GameObject::create(n); });
    fx = GameObject::create("board")->addComponent<CustomAnimations>();
    fx->PieceDestroyEffects = {"burst0", "burst1"};
    fx->PieceDestroyEffect = "burst0";
    fx->LTDestroyEffects = {"blast0"};
    fx->bombAnim = "bomb";
    fx->horizontalAnim = "beamH";
    fx->verticalAnim = "beamV";
    fx->rockAnim = "rock";
    fx->timerBombAnim = "timer";
    fx->ColorBlockerAnims = {"blocker0"};
    fx->cellPosition = [](int x, int y) { return Vector3{x * 2.0f, y * 3.0f, 1}; };
  }
  engine::SpawnPool& particles() { return engine::PoolManager::pool(CustomAnimations::animPoolName); }
};

TEST_F(EffectsTest, InstanceIsTheSpawnerMadeLast) { EXPECT_EQ(CustomAnimations::Instance(), fx); }

struct Placement {
  animType kind;
  int slot;
  bool pooled;
  const char* shown;  // template name, or null for nothing
  Vector3 at;
};

TEST_F(EffectsTest, EachKindShowsItsTemplateAtItsPlace) {
  // The cell [1, 2] is at (2, 6, 1).
  const Placement cases[] = {
      {animType::GLOBALDESTROY, 1, true, "burst1", {2, 6, 1}},
      {animType::GLOBALDESTROY, 2, true, nullptr, {}},  // no such colour
      {animType::GLOBALDESTROY, -1, false, "burst0", {2, 6, 1}},
      {animType::ARROWH, -1, true, "beamH", {0, 6, 1}},
      {animType::ARROWV, -1, false, "beamV", {2, -4.29f, 1}},
      {animType::BOMB, 0, true, "blast0", {2, 6, 1}},
      {animType::ARROWTRBL, -1, true, nullptr, {}},  // diagonal beams have no colour
      {animType::ARROWTLBR, -1, false, "bomb", {2, 6, 1}},
      {animType::ROCKHIT, -1, true, "rock", {2, 6, -4}},
      {animType::ROCKHIT, -1, false, "rock", {2, 6, 1}},
      {animType::timerBomb, -1, true, "timer", {0, -1, -5}},
      {animType::timerBomb, -1, false, "timer", {2, 6, -4}},
      {animType::COLORBLOCKER, 1, false, nullptr, {}},
      {animType::COLORBLOCKER, 0, false, "blocker0", {2, 6, 1}},
      {animType::LOCKHIT, -1, true, nullptr, {}},  // no template set
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " slot " << c.slot
                                      << (c.pooled ? " pooled" : " plain"));
    fx->usePooling = c.pooled;
    GameObject* effect = fx->doAnim(c.kind, std::array<int, 2>{1, 2}, c.slot);
    if (!c.shown) {
      EXPECT_EQ(effect, nullptr);
      continue;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name, c.shown);
    EXPECT_EQ(effect->transform()->position(), c.at);
    EXPECT_EQ(particles().isSpawned(effect), c.pooled);
  }
}

TEST_F(EffectsTest, PooledEffectsGoBackAfterTheirKindsTime) {
  fx->usePooling = true;
  GameObject* burst = fx->doAnim(animType::GLOBALDESTROY, 0, 0, 0);  // 1 s
  GameObject* rock = fx->doAnim(animType::ROCKHIT, 0, 0, -1);        // 2 s
  GameObject* beam = fx->doAnim(animType::ARROWH, 0, 0, -1);         // returns itself
  h.advance(0.9);
  EXPECT_TRUE(particles().isSpawned(burst));
  h.advance(0.2);
  EXPECT_FALSE(particles().isSpawned(burst));
  EXPECT_TRUE(particles().isSpawned(rock));
  h.advance(1.0);
  EXPECT_FALSE(particles().isSpawned(rock));
  EXPECT_TRUE(particles().isSpawned(beam));
}

TEST_F(EffectsTest, FreeSwapHandMovesAtItsOwnDepthAndReturnsHome) {
  GameObject* hand = GameObject::create("hand");
  hand->transform()->setPosition({9, 9, -3});
  fx->HandPower = hand;
  fx->defaultHandPos = hand->transform()->position();
  fx->startRoutine(fx->HandAnimSwitchFree({0, 0, 5}, {2, 0, 5}));
  EXPECT_EQ(hand->transform()->position(), (Vector3{0, 0, -3}));
  h.advance(0.52);
  EXPECT_EQ(hand->transform()->position(), (Vector3{2, 0, -3}));
  h.advance(0.06);
  EXPECT_EQ(hand->transform()->position(), (Vector3{9, 9, -3}));
}

}  // namespace
