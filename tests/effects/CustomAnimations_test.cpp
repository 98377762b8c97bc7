/*
 * Checks how the effect spawner turns a kind, a cell and a colour slot into a copy of a template,
 * where the copy is placed and when it goes away. The fixture registers bare objects as templates
 * and maps cells to places by a simple formula, so a name and a position tell which choice was
 * made. Pooled copies are looked up in the pool named by animPoolName, while plain ones live
 * outside it. Kinds that need other objects, such as the board manager, the goals or the shuffle
 * banner, get them from the test before the call.
 */
#include "effects/CustomAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/GameManager.h"
#include "effects/ParticleLifetimes.h"
#include "effects/ShuffleAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "goals/WinningConditions.h"
#include "support/Harness.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct EffectsTest : ::testing::Test {
  harness::Harness h;
  CustomAnimations* fx = nullptr;

  void SetUp() override {
    // Each object is named after its template, which lets a test recognise it; the name is copied
    // into the lambda because the lambda runs later, when a copy is asked for.
    for (const char* name : {"burst0", "burst1", "blast0", "beamH", "beamV", "bomb", "rock", "timer", "blocker0",
                             "star", "rainbow", "surprise", "key"})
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
    fx->starAnim = "star";
    fx->rainbowAnim = "rainbow";
    fx->SurpriseAnim = "surprise";
    // The two axes scale differently so that swapped indexes show: [1, 2] gives (2, 6), but [2, 1]
    // would give (4, 3).
    fx->cellPosition = [](int x, int y) { return Vector3{x * 2.0f, y * 3.0f, 1}; };
  }
  engine::SpawnPool& particles() { return engine::PoolManager::pool(CustomAnimations::animPoolName); }
};

TEST_F(EffectsTest, InstanceIsTheSpawnerMadeLast) { EXPECT_EQ(CustomAnimations::Instance(), fx); }

// Slot -1 means no colour. For GLOBALDESTROY it shows the single PieceDestroyEffect, slot 1 takes
// the second entry of the list, and slot 2 lies past its two entries and shows nothing.
struct Placement {
  animType kind;
  int slot;
  bool pooled;
  const char* shown;  // template name, or null for nothing
  Vector3 at;
};

// Beams use one coordinate of the cell: ARROWH keeps y 6 and starts at x 0, while ARROWV keeps x 2
// and stands at a fixed height of -4.29. Depth can depend on pooling too: a pooled ROCKHIT sits 5
// lower in z, 1 - 5 = -4, and a plain one stays at 1.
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
      {animType::STAR, -1, true, "star", {2, 6, 1}},
      {animType::RAINBOW, -1, false, "rainbow", {2, 6, 1}},
      {animType::SURPRISE, -1, true, "surprise", {2, 6, -4}},
      {animType::ARROWVH, -1, true, "beamV", {2, -4.29f, 1}},  // the column first, at the beam height
      {animType::ARROWVH, -1, false, "beamH", {0, 6, 1}},      // the row first
      {static_cast<animType>(24), 0, true, nullptr, {}},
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
    // Holds in both directions: a pooled copy must be known to the pool, and a plain one must not
    // be.
    EXPECT_EQ(particles().isSpawned(effect), c.pooled);
  }
}

TEST_F(EffectsTest, PooledEffectsGoBackAfterTheirKindsTime) {
  fx->usePooling = true;
  GameObject* burst = fx->doAnim(animType::GLOBALDESTROY, 0, 0, 0);  // 1 s
  GameObject* rock = fx->doAnim(animType::ROCKHIT, 0, 0, -1);        // 2 s
  GameObject* beam = fx->doAnim(animType::ARROWH, 0, 0, -1);         // returns itself
  // The checks come at 0.9, 1.1 and 2.1 s in total, around the ends at 1 and 2 s.
  h.advance(0.9);
  EXPECT_TRUE(particles().isSpawned(burst));
  h.advance(0.2);
  EXPECT_FALSE(particles().isSpawned(burst));
  EXPECT_TRUE(particles().isSpawned(rock));
  h.advance(1.0);
  EXPECT_FALSE(particles().isSpawned(rock));
  // The spawner sets no time for this kind, so a bare template without a lifetime script stays
  // out.
  EXPECT_TRUE(particles().isSpawned(beam));
}

// All effects of one kind shown by a call, by template name and place.
std::vector<std::pair<std::string, Vector3>> shownSince(size_t before) {
  std::vector<std::pair<std::string, Vector3>> out;
  const auto all = GameObject::allObjects();
  // Works by position in the list: new objects are expected at its end, so nothing may be
  // destroyed between taking the count and this call.
  for (size_t i = before; i < all.size(); ++i) out.emplace_back(all[i]->name, all[i]->transform()->position());
  // Sorted by name, x and y, so the comparison does not depend on the order in which the beams
  // were made.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first, a.second.x, a.second.y) < std::tie(b.first, b.second.x, b.second.y);
  });
  return out;
}

TEST_F(EffectsTest, TheCrossBeamsStayOnTheGridAndThePlainColumnOfARowAndColumnBlastStartsAtZero) {
  auto* gm = GameObject::create("manager")->addComponent<GameManager>();
  fx->gm = gm;
  gm->boardWidth = 3;
  gm->boardHeight = 3;
  // Counted after the manager is created, so that only the beams come after this index.
  const size_t before = GameObject::allObjects().size();
  fx->doAnim(animType::ARROWTX, 0, 0, -1);  // a corner: two neighbours lie off the grid
  const std::vector<std::pair<std::string, Vector3>> want = {
      {"beamH", {0, 0, 1}}, {"beamH", {0, 3, 1}}, {"beamV", {0, 0, 1}}, {"beamV", {2, 0, 1}}};
  // At [0, 0] the blast covers rows 0 and 1 and columns 0 and 1; row -1 and column -1 are dropped.
  // Column 1 stands at x 2 and row 1 at y 3.
  EXPECT_EQ(shownSince(before), want);
  const size_t after = GameObject::allObjects().size();
  fx->doAnim(animType::ARROWVH, 1, 2, -1);
  // The plain column beam stands at y 0 here, whereas the pooled one in the placement table stands
  // at -4.29.
  const std::vector<std::pair<std::string, Vector3>> cross = {{"beamH", {0, 6, 1}}, {"beamV", {2, 0, 1}}};
  EXPECT_EQ(shownSince(after), cross);
}

TEST_F(EffectsTest, PooledCrossBeamsGoBackAfterThreeSeconds) {
  fx->usePooling = true;
  fx->doAnim(animType::ARROWTX, 0, 0, -1);  // no board manager: only the two copies at the cell
  EXPECT_EQ(particles().spawnedCount(), 2u);
  // 2.9 s and then 3.1 s in total bracket the three seconds, and both copies must go back.
  h.advance(2.9);
  EXPECT_EQ(particles().spawnedCount(), 2u);
  h.advance(0.2);
  EXPECT_EQ(particles().spawnedCount(), 0u);
}

TEST_F(EffectsTest, NoMoreMovesShowsTheBoardsBannerWhereItsTemplateStandsAndTheShuffleBannerAlways) {
  h.engine().registerTemplate("banner", [] {
    GameObject* g = GameObject::create("banner");
    // A place and a turn unlike any cell's, so that a banner moved to [5, 5] or set upright would
    // be noticed.
    g->transform()->setPosition({1, 7, -20});
    g->transform()->setEulerAngles({0, 0, 30});
    return g;
  });
  GameObject::create("goals")->addComponent<WinningConditions>();
  GameObject* shuffle = GameObject::create("ShuffleAnimation");
  shuffle->transform()->setLocalScale({2, 2, 1});
  shuffle->addComponent<ShuffleAnimation>();
  fx->usePooling = true;
  fx->noMoreMoves = "banner";
  GameObject* banner = fx->doAnim(animType::NOMOREMOVES, 5, 5, -1);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->transform()->position(), (Vector3{1, 7, -20})) << "not at the cell";
  EXPECT_NEAR(banner->transform()->eulerAngles().z, 30, 1e-3);
  EXPECT_TRUE(particles().isSpawned(banner));
  fx->noMoreMoves.clear();
  // Lets the banners of the first call run out, so what is seen next belongs to the second call.
  h.advance(3.1);
  EXPECT_EQ(fx->doAnim(animType::NOMOREMOVES, 0, 0, -1), nullptr);
  h.advance(1.02);
  // 1.02 s into its second run the shuffle banner stands at the scale it was set up with, although
  // no board banner was shown.
  EXPECT_EQ(shuffle->transform()->localScale(), (Vector3{2, 2, 1})) << "the shuffle banner plays without one";
}

TEST_F(EffectsTest, TheKeyOutOfFrostFliesToTheBearIconAndIsGoneAfterTwoAndAHalfSeconds) {
  h.engine().registerTemplate("key", [] { return GameObject::create("key"); });
  fx->FindKeyAnim = "key";
  auto* goals = GameObject::create("goals")->addComponent<WinningConditions>();
  GameObject* hud = GameObject::create("hud");
  GameObject* icon = GameObject::create("bearIcon");
  icon->transform()->setParent(hud->transform(), false);
  icon->transform()->setLocalPosition({5, 20, 0});
  goals->TargetRef = {nullptr, icon};
  // An index into TargetRef; entry 1 is the icon and entry 0 is left null.
  goals->KeyTargetRef = 1;
  fx->usePooling = true;  // never pooled
  GameObject* key = fx->doAnim(animType::FINDKEY, 1, 2, -1);
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(particles().isSpawned(key));
  // The key joins the icon's parent for the flight, yet keeps the world place of the cell it came
  // from.
  EXPECT_EQ(key->transform()->parent(), hud->transform());
  EXPECT_EQ(key->transform()->position(), (Vector3{2, 6, 1})) << "placed on the cell again";
  EXPECT_EQ(key->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  // A Ref turns false once its object is destroyed, so the end can be tested without touching a
  // dead pointer.
  const engine::Ref<GameObject> alive(key);
  h.advance(2.4);
  // 2.4 s and then 2.55 s bracket the end at 2.5 s, with the flight already over at the first.
  ASSERT_TRUE(alive);
  EXPECT_EQ(key->transform()->position().x, 5) << "landed on the icon";
  h.advance(0.15);
  EXPECT_FALSE(alive);

  goals->KeyTargetRef = 7;  // no such icon: no flight, still gone in time
  const engine::Ref<GameObject> lost(fx->doAnim(animType::FINDKEY, 1, 2, -1));
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->transform()->parent(), nullptr);
  h.advance(2.55);
  EXPECT_FALSE(lost);
}

TEST_F(EffectsTest, ALifespanOnTheTemplateEndsPlainAndPooledCopiesOfKindsWithoutATime) {
  // The life is the duration plus the particle lifetime, 0.5 + 0.25 = 0.75 s, so the beam is still
  // there at 0.7 s and gone at 0.8 s.
  h.engine().registerTemplate("beamLife", [] {
    GameObject* g = GameObject::create("beamLife");
    auto* ps = g->addComponent<engine::ParticleSystem>();
    ps->startLifetime = 0.25f;
    ps->duration = 0.5f;
    g->addComponent<Lifespan>();
    return g;
  });
  fx->horizontalAnim = "beamLife";
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "pooled" : "plain");
    fx->usePooling = pooled;
    // The lifetime script asks the board whether it pools.
    GameManager* board = GameObject::create("board")->addComponent<GameManager>();
    // Must agree with fx->usePooling: the spawner decides where the copy comes from, and this
    // decides how the script gets rid of it.
    board->usingPools = pooled;
    GameManager::mee = board;
    const engine::Ref<GameObject> beam(fx->doAnim(animType::ARROWH, 0, 0, -1));
    ASSERT_TRUE(beam);
    h.advance(0.7);
    EXPECT_TRUE(beam && beam->activeInHierarchy());
    EXPECT_TRUE(CustomAnimations::census(0).overdue.empty());
    h.advance(0.1);
    if (pooled) {
      // A pooled copy still exists after its end and has only gone back to the pool, while a plain
      // one is destroyed.
      ASSERT_TRUE(beam);
      EXPECT_FALSE(particles().isSpawned(beam.get()));
    } else {
      EXPECT_FALSE(beam);
    }
    // An effect must leave the count by either way out, or the census would report it as overdue
    // later.
    EXPECT_EQ(CustomAnimations::census(0).live, 0u);
    engine::destroy(board->gameObject());
    // Cleared along with the board, so the pointer does not outlive the object between rounds.
    GameManager::mee = nullptr;
    h.frames(1);
  }
}

TEST_F(EffectsTest, TheCensusTellsOfAnEffectShownPastItsEnd) {
  fx->usePooling = false;
  GameObject* rock = fx->doAnim(animType::ROCKHIT, 0, 0, -1);  // plain, no lifetime script
  ASSERT_NE(rock, nullptr);
  h.advance(CustomAnimations::kUnboundedEffectSeconds - 0.5);
  EXPECT_EQ(CustomAnimations::census(1).live, 1u);
  EXPECT_TRUE(CustomAnimations::census(1).overdue.empty());
  // Together the two waits end 1.1 s past kUnboundedEffectSeconds, just over the 1 given to
  // census, so the rock is now reported.
  h.advance(1.6);
  const auto late = CustomAnimations::census(1).overdue;
  ASSERT_EQ(late.size(), 1u);
  // Only the template name and the kind number are looked for, which leaves the rest of the text
  // free to change.
  EXPECT_NE(late[0].find("rock (kind 11)"), std::string::npos) << late[0];
  engine::destroy(rock);
  // The destroyed rock must drop out of the census by itself, without any call to the spawner.
  h.frames(1);
  EXPECT_EQ(CustomAnimations::census(1).live, 0u);
}

TEST_F(EffectsTest, DeSpawnReturnsTheEffectToItsPoolAfterItsWait) {
  // Taken straight from the pool and not through doAnim, so no time of its kind is running and
  // only DeSpawn can return it.
  GameObject* burst = particles().spawn("burst0");
  fx->startRoutine(fx->DeSpawn(burst, 0.5f));
  h.advance(0.45);
  EXPECT_TRUE(particles().isSpawned(burst));
  h.advance(0.1);
  EXPECT_FALSE(particles().isSpawned(burst));
}

TEST_F(EffectsTest, FreeSwapHandMovesAtItsOwnDepthAndReturnsHome) {
  GameObject* hand = GameObject::create("hand");
  // The depth of -3 differs from the 5 of both end points, which shows that only x and y are taken
  // from them.
  hand->transform()->setPosition({9, 9, -3});
  fx->HandPower = hand;
  // The place the hand goes back to; it has to be set before the routine starts.
  fx->defaultHandPos = hand->transform()->position();
  fx->startRoutine(fx->HandAnimSwitchFree({0, 0, 5}, {2, 0, 5}));
  // No time has passed yet: the routine places the hand at the first point as soon as it is
  // started.
  EXPECT_EQ(hand->transform()->position(), (Vector3{0, 0, -3}));
  // The hand has arrived at 0.52 s and is home again at 0.58 s, so it rests on the target only
  // briefly.
  h.advance(0.52);
  EXPECT_EQ(hand->transform()->position(), (Vector3{2, 0, -3}));
  h.advance(0.06);
  EXPECT_EQ(hand->transform()->position(), (Vector3{9, 9, -3}));
}

}  // namespace
